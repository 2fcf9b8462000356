#include "core/safesave.h"

#include "core/filenames.h"
#include "platform/textfile.h"

#include <QFileInfo>

QString cannotSaveMessage(const QString &name, const QString &reason)
{
    return QStringLiteral("Filen ") + name + QStringLiteral(" kan ikke gemmes: ") + reason;
}

bool backupExisting(const QString &file, const QString &backupName, QString &error)
{
    if (!QFileInfo::exists(file))
        return true;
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
