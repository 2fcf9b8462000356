#include "core/safesave.h"

#include "core/filenames.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

QString cannotSaveMessage(const QString &name, const QString &reason)
{
    return QStringLiteral("Filen ") + name + QStringLiteral(" kan ikke gemmes: ") + reason;
}

namespace {

// An older backup that cannot be written (made read-only, or another user's
// in the user's own folder) is about to be replaced anyway: it is made
// writable by its owner, or else removed, so that it never stops the save.
// A link is left alone: the file it points to is not the backup's own.
void clearOlderBackup(const QString &backupName)
{
    const QFileInfo older(backupName);
    if (!older.isFile() || older.isSymLink() || older.isWritable())
        return;
    if (!QFile::setPermissions(backupName, older.permissions() | QFileDevice::WriteOwner))
        QFile::remove(backupName);
}

}  // namespace

bool backupExisting(const QString &file, const QString &backupName, QString &error)
{
    if (!QFileInfo::exists(file))
        return true;
    clearOlderBackup(backupName);
    return copyFile(file, backupName, &error);
}

bool writeLinesSafely(const QString &file, const std::function<void(const LineSink &)> &produce, QString &error,
                      bool *lossless)
{
    platform::TextFileWriter writer(file);
    if (!writer.open()) {
        error = cannotSaveMessage(file, writer.errorString());
        return false;
    }
    // Lines are gathered into chunks, so that the writer encodes and
    // buffers large chunks instead of one short line at a time.
    constexpr qsizetype chunkChars = 1 << 16;
    QString chunk;
    chunk.reserve(chunkChars + 1024);
    produce([&writer, &chunk](const QString &line) {
        chunk += line;
        chunk += QLatin1String("\r\n");
        if (chunk.size() >= chunkChars) {
            writer.write(chunk);
            chunk.resize(0);
        }
    });
    writer.write(chunk);
    if (!writer.commit()) {
        error = cannotSaveMessage(file, writer.errorString());
        return false;
    }
    if (lossless)
        *lossless = writer.lossless();
    return true;
}
