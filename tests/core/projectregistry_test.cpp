/*
 * Checks how the last-used and the default project folder are kept under one registry key, and the
 * folder and file tests that go with them. The readers give back a stored value only if it names
 * an existing folder, and two of them also put it in the global QelPrjDir. Each test works in its
 * own temporary folder and reaches the registry directly as well, so a writer and a reader that
 * agree on a wrong value name would still fail.
 */
#include "core/projectregistry.h"

#include "core/projectdirs.h"
#include "platform/registry.h"
#include "support/baselayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString qelKey = QStringLiteral("Software\\qel");

class ProjectRegistry : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString folder(const QString &name) const
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // Leaves an empty file behind: WriteOnly creates it, and the QFile destructor closes it before
    // the path is used.
    QString file(const QString &name) const
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir m_dir;
};

// The three readers, each with the value it reads and what it gives back.
struct FolderReader {
    const char *name;
    const char *valueName;
    std::function<QString()> read;  // the folder found, or empty
    // True where a successful read also lands in QelPrjDir; getDefProj answers through its
    // argument and must leave the global alone.
    bool setsPrjDir;
};

const FolderReader readers[] = {
    {"readLastProj", "Lastproj", [] { return readLastProj() ? QelPrjDir : QString(); }, true},
    {"readDefProj", "Defproj", [] { return readDefProj() ? QelPrjDir : QString(); }, true},
    {"getDefProj", "Defproj",
     [] {
         // A non-empty start value shows that a failed read empties the argument instead of
         // leaving it.
         QString dir = QStringLiteral("old");
         getDefProj(dir);
         return dir;
     },
     false},
};

TEST_F(ProjectRegistry, ReadersTakeAnEnterableFolderTrimmedAndNeverChangeTheCurrentFolder)
{
    // The blank inside the name must survive, since only blanks at the ends of the stored value
    // are trimmed.
    const QString project = folder(QStringLiteral("Projekt A"));
    const QString deleted = folder(QStringLiteral("gone"));
    QDir(deleted).removeRecursively();
    const QString plainFile = file(QStringLiteral("zupo.par"));
    const struct {
        const char *what;
        // No value at all and a stored empty string are separate cases: nullopt skips the write
        // after clearRegistry, an empty QString does not.
        std::optional<QString> stored;
        QString found;
    } cases[] = {
        {"folder with blanks around it", QStringLiteral("  ") + project + QStringLiteral(" "), project},
        {"folder as stored", project, project},
        {"value missing", std::nullopt, QString()},
        {"value empty", QString(), QString()},
        {"blanks only", QStringLiteral("   "), QString()},
        {"deleted folder", deleted, QString()},
        {"a file, not a folder", plainFile, QString()},
    };
    for (const FolderReader &reader : readers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
            qeltest::clearRegistry();
            if (c.stored)
                platform::Registry(qelKey).writeString(QString::fromLatin1(reader.valueName), *c.stored);
            // Set anew for every case, so that a failed read can be told by the old value still
            // standing.
            QelPrjDir = QStringLiteral("/before");
            EXPECT_EQ(reader.read(), c.found);
            const bool prjDirSet = reader.setsPrjDir && !c.found.isEmpty();
            EXPECT_EQ(QelPrjDir, prjDirSet ? c.found : QStringLiteral("/before"));
            EXPECT_EQ(QDir::currentPath(), qeltest::startFolder);
        }
    }
}

TEST_F(ProjectRegistry, WritersStoreUnchangedUnderTheSharedKey)
{
    QelPrjDir = QStringLiteral(" /data/Ærø projekt/ ");
    writeLastProj();
    writeDefProj(QStringLiteral("/data/standard"));
    const platform::Registry key(qelKey);
    // The readers trim, the writers do not: the outer blanks and the letters outside ASCII are
    // stored as given.
    EXPECT_EQ(key.readString(QStringLiteral("Lastproj")), QStringLiteral(" /data/Ærø projekt/ "));
    EXPECT_EQ(key.readString(QStringLiteral("Defproj")), QStringLiteral("/data/standard"));
}

TEST_F(ProjectRegistry, AnEmptyDefaultClearsIt)
{
    // Stored and read back first, so the empty result below comes from the second write and not
    // from a value that was never there.
    writeDefProj(folder(QStringLiteral("std")));
    QString dir;
    getDefProj(dir);
    ASSERT_FALSE(dir.isEmpty());
    writeDefProj(QString());
    getDefProj(dir);
    EXPECT_TRUE(dir.isEmpty());
    EXPECT_FALSE(readDefProj());
}

TEST_F(ProjectRegistry, DirExists)
{
    const QString project = folder(QStringLiteral("p"));
    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("   "), false},
        {project, true},
        {project + QStringLiteral("/"), true},
        {project + QStringLiteral(" "), false},  // taken as passed, not trimmed
        {file(QStringLiteral("a.pkt")), false},
        {m_dir.filePath(QStringLiteral("missing")), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dirExists(c.path), c.exists) << c.path.toStdString();
}

TEST_F(ProjectRegistry, DirWritableLeavesNoTestFileBehind)
{
    const QString project = folder(QStringLiteral("p"));
    EXPECT_TRUE(dirWritable(project));
    EXPECT_TRUE(dirWritable(project + QStringLiteral("/")));
    EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ProjectRegistry, DirWritableFalseWhereNoNewFileCanBeMade)
{
    const QString taken = folder(QStringLiteral("taken"));
    // dirWritable must give false when this name is taken, and must not truncate or delete the
    // file; the four bytes are read back below to show it.
    QFile existing(taken + QStringLiteral("/chk.tmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    ASSERT_EQ(existing.write("keep"), 4);
    existing.close();

    const QString cases[] = {taken, QStringLiteral("/proc"), m_dir.filePath(QStringLiteral("missing")), QString()};
    for (const QString &dir : cases)
        EXPECT_FALSE(dirWritable(dir)) << dir.toStdString();

    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep"));
}

TEST_F(ProjectRegistry, FileReadOnly)
{
    const QString writable = file(QStringLiteral("w.pkt"));
    const QString readOnly = file(QStringLiteral("r.pkt"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    EXPECT_FALSE(fileReadOnly(writable));
    EXPECT_TRUE(fileReadOnly(readOnly));
    // A file that does not exist counts as read-only.
    EXPECT_TRUE(fileReadOnly(m_dir.filePath(QStringLiteral("missing.pkt"))));
}

}  // namespace
