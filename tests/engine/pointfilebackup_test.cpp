// The backup that a save makes of the file it replaces (data.pkt to
// data.bak) never stands in the way of a later save.
//
// Root passes permission bits by, so the saves run in a child process
// without root's privileges (tests/core/withoutroot.h).

#include "engine/pointfilewrite.h"

#include "pointfilewritefixture.h"
#include "withoutroot.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using qeltest::str;
using qeltest::WriterDocumentTest;

class PointFileBackup : public WriterDocumentTest {
protected:
    // A document of one point named data.pkt in the test folder, which the
    // child process may write in.
    QString namedDocument()
    {
        point(QStringLiteral("1"), QStringLiteral("K1"), 100.0, 200.0);
        dataChanged = true;
        dataFileName = path(QStringLiteral("data.pkt"));
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(QFile::encodeName(dir.path()).constData(), qeltest::nobodyUid, qeltest::nobodyUid), 0);
        }
        return dataFileName;
    }

    static bool setMode(const QString &file, mode_t mode)
    {
        return ::chmod(QFile::encodeName(file).constData(), mode) == 0;
    }

    // "&Gem" with a backup; the failure's message when it did not save.
    static QString saveWithBackup()
    {
        bool ok = false;
        const SaveOutcome saved = Save_win(saveMethodWhole, ok, true);
        if (saved.result == SaveResult::Saved && ok)
            return QString();
        return QStringLiteral("not saved: ") + saved.messages.join(QLatin1Char('|'));
    }
};

TEST_F(PointFileBackup, TheBackupOfAReadOnlyFileIsWritableByItsOwner)
{
    const QString file = namedDocument();
    const QString backup = path(QStringLiteral("data.bak"));
    const QString problem = qeltest::runWithoutRoot([&file, &backup]() {
        writeBytes(file, "old content\r\n");
        if (!setMode(file, 0444))
            return QStringLiteral("chmod");
        if (saveWithBackup().isEmpty())
            return QStringLiteral("a read-only file was replaced");
        if (readBytes(backup) != QByteArray("old content\r\n"))
            return QStringLiteral("the backup does not hold the old content");
        struct stat info {};
        if (::stat(QFile::encodeName(backup).constData(), &info) != 0)
            return QStringLiteral("no backup");
        const mode_t mode = info.st_mode & 07777;
        return mode == 0644 ? QString() : QStringLiteral("backup mode %1").arg(mode, 0, 8);
    });
    EXPECT_EQ(str(problem), "") << "the file's mode, made writable by its owner";
}

TEST_F(PointFileBackup, AnOlderBackupThatCannotBeWrittenDoesNotStopTheSave)
{
    struct Case {
        const char *what;
        // Puts the older backup (or the file whose save leaves it) in
        // place, in the child process; a text on failure.
        std::function<QString(const QString &file, const QString &backup)> plant;
        bool needsRoot;  // the backup belongs to another user
    };
    const Case cases[] = {
        {"left by the save of a read-only file",
         [](const QString &file, const QString &backup) {
             if (!setMode(file, 0444))
                 return QStringLiteral("chmod");
             // The file itself cannot be saved while it is read-only; its
             // backup is made all the same.
             if (saveWithBackup().isEmpty())
                 return QStringLiteral("a read-only file was replaced");
             if (!QFileInfo::exists(backup))
                 return QStringLiteral("no backup was made");
             // The user makes the file writable again.
             return setMode(file, 0644) ? QString() : QStringLiteral("chmod");
         },
         false},
        {"made read-only by its owner",
         [](const QString &, const QString &backup) {
             writeBytes(backup, "older backup\r\n");
             return setMode(backup, 0444) ? QString() : QStringLiteral("chmod");
         },
         false},
        {"belonging to another user", [](const QString &, const QString &) { return QString(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;  // only root can give a file to another user
        startOver();
        const QString file = namedDocument();
        const QString backup = path(QStringLiteral("data.bak"));
        QFile::remove(file);
        QFile::remove(backup);
        if (c.needsRoot) {
            // root's own read-only backup in nobody's folder
            writeBytes(backup, "older backup\r\n");
            ASSERT_TRUE(setMode(backup, 0444));
        }
        const QString problem = qeltest::runWithoutRoot([&c, &file, &backup]() {
            writeBytes(file, "old content\r\n");
            if (const QString planted = c.plant(file, backup); !planted.isEmpty())
                return QStringLiteral("planting: ") + planted;
            if (const QString saved = saveWithBackup(); !saved.isEmpty())
                return saved;
            if (readBytes(backup) != QByteArray("old content\r\n"))
                return QStringLiteral("the backup does not hold the old content");
            if (!readBytes(file).startsWith(" 8 1==> "))
                return QStringLiteral("the file was not written");
            // And the save after it makes its backup as well.
            if (const QString saved = saveWithBackup(); !saved.isEmpty())
                return QStringLiteral("second save ") + saved;
            return QString();
        });
        EXPECT_EQ(str(problem), "");
    }
}

// A backup name planted as a link to another file (in a shared folder,
// anyone's file that the saving user may write) is replaced by the backup;
// the file it pointed to stays as it was.
TEST_F(PointFileBackup, ABackupThatIsALinkIsReplacedNotWrittenThrough)
{
    const QString file = namedDocument();
    const QString backup = path(QStringLiteral("data.bak"));
    const QString other = path(QStringLiteral("andens.pkt"));
    writeBytes(file, "old content\r\n");
    writeBytes(other, "another user's file\r\n");
    ASSERT_EQ(::symlink(QFile::encodeName(other).constData(), QFile::encodeName(backup).constData()), 0);

    EXPECT_EQ(str(saveWithBackup()), "");
    EXPECT_EQ(readBytes(other), QByteArray("another user's file\r\n"));
    const QFileInfo made(backup);
    EXPECT_FALSE(made.isSymLink());
    EXPECT_TRUE(made.isFile());
    EXPECT_EQ(readBytes(backup), QByteArray("old content\r\n"));
    EXPECT_TRUE(readBytes(file).startsWith(" 8 1==> "));
}

}  // namespace
