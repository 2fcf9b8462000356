#include "core/filenames.h"

#include "params/zupopar.h"
#include "support/baselayer.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every kind k has the folder "/dirs/k<k>/".
class FileNames : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        for (int k = 0; k < numFileKinds; ++k)
            fileDirs[size_t(k)] = QStringLiteral("/dirs/k%1/").arg(k);
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST_F(FileNames, FirstExt)
{
    const struct {
        const char *list;
        const char *ext;
    } cases[] = {
        {"pkt", "PKT"}, {"pkt,txt", "PKT"}, {"  pkt txt", "PKT"}, {"\tkod", "KOD"}, {"", ""}, {"   ", ""},
        {"æøå", "æøå"},  // only a to z change
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(firstExt(QString::fromUtf8(c.list)), QString::fromUtf8(c.ext));
    }
}

TEST_F(FileNames, FullFileName)
{
    fileExts[3] = "res2 txt";  // "." + firstExt of kinds 1 to 9 chooses them too
    fileExts[7] = "pkx";
    const struct {
        const char *name;
        int kindNr;
        const char *full;
    } cases[] = {
        // the folder of the extension's kind
        {"data.pkt", 0, "/dirs/k7/data.pkt"},
        {"data.PKT", 3, "/dirs/k7/data.PKT"},
        {"data.for", 0, "/dirs/k7/data.for"},
        {"data.pkx", 0, "/dirs/k7/data.pkx"},
        {"a.kod", 0, "/dirs/k1/a.kod"},
        {"std.sym", 0, "/dirs/k1/std.sym"},
        {"x.tmp", 0, "/dirs/k2/x.tmp"},
        {"data.bak", 8, "/dirs/k2/data.bak"},
        {"list.res", 0, "/dirs/k3/list.res"},
        {"list.res2", 0, "/dirs/k3/list.res2"},
        {"plot.plt", 0, "/dirs/k4/plot.plt"},
        {"raw.sdr", 0, "/dirs/k5/raw.sdr"},
        {"raw.DAT", 0, "/dirs/k5/raw.DAT"},
        {"net.obs", 0, "/dirs/k6/net.obs"},
        {"fix.fas", 0, "/dirs/k8/fix.fas"},
        {"map.tab", 2, "/dirs/k9/map.tab"},  // the GIS group comes after the tables
        {"roads.json", 0, "/dirs/k9/roads.json"},
        {"run.mak", 0, "/dirs/k10/run.mak"},
        {"map.dsf", 0, "/dirs/k12/map.dsf"},
        {"pic.svg", 0, "/dirs/k13/pic.svg"},
        {"tree.stl", 0, "/dirs/k17/tree.stl"},
        // no kind from the extension: the kind one lower than kindNr, else the default folder
        {"notes.xyz", 3, "/dirs/k2/notes.xyz"},
        {"notes.xyz", 0, "/dirs/k0/notes.xyz"},
        {"notes.xyz", 14, "/dirs/k13/notes.xyz"},
        {"noext", 2, "/dirs/k1/noext"},
        // blanks and control characters at both ends go
        {"  data.pkt\t\r\n", 0, "/dirs/k7/data.pkt"},
        // names that stay as they are
        {"/home/x/data.pkt", 0, "/home/x/data.pkt"},
        {"sub/data.pkt", 0, "sub/data.pkt"},
        {"C:/data/a.kod", 0, "C:/data/a.kod"},
        {"c:a.kod", 0, "c:a.kod"},
        {"a.kd", 5, "a.kd"},
        {"abcd", 5, "abcd"},
        {"zupo.par", 8, "zupo.par"},
        {"ZUPO.PAR", 0, "ZUPO.PAR"},
        {"zupo.adm", 2, "zupo.adm"},
        {"proj.prj", 2, "proj.prj"},
        {"help.Hlp", 2, "help.Hlp"},
        {"  ", 0, ""},
        // a colon that is no drive letter is part of the name
        {"ab:c.kod", 0, "/dirs/k1/ab:c.kod"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.kindNr));
        EXPECT_EQ(fullFileName(QString::fromLatin1(c.name), c.kindNr), QString::fromLatin1(c.full));
    }
}

TEST_F(FileNames, FullFileNameWithEmptyFolders)
{
    fileDirs[7].clear();
    EXPECT_EQ(fullFileName("data.pkt", 3), "/dirs/k2/data.pkt");  // the kind's folder is empty
    EXPECT_EQ(fullFileName("data.pkt", 8), "/dirs/k0/data.pkt");  // and the given kind's too
    fileDirs[0].clear();
    EXPECT_EQ(fullFileName("data.pkt", 0), "data.pkt");
    fileDirs[1] = "/dirs/noslash";
    EXPECT_EQ(fullFileName("a.kod", 0), "/dirs/noslash/a.kod");
}

TEST_F(FileNames, ChangeExtExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path() + "/";
    ASSERT_TRUE(writeAll(base + "DATA.BAK", "old"));
    ASSERT_TRUE(writeAll(base + "data.lis", "list"));
    QDir::current().mkpath(base + "dir.v2");

    const struct {
        QString file;
        const char *ext;
        QString newName;
        bool exists;
    } cases[] = {
        {base + "data.pkt", ".lis", base + "data.lis", true},
        {base + "data.pkt", "lis", base + "data.lis", true},
        {base + "data.pkt", ".bak", base + "DATA.BAK", true},  // found whatever its case
        {base + "data.pkt", ".fli", base + "data.fli", false},
        {base + "data", ".lis", base + "data.lis", true},  // added when there is none
        {base + "dir.v2/file", ".bak", base + "dir.v2/file.bak", false},
        {base + "data.lis.pkt", "", base + "data.lis", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + c.ext);
        QString newName;
        bool exists = !c.exists;
        changeExtExists(c.file, QString::fromLatin1(c.ext), newName, exists);
        EXPECT_EQ(newName, c.newName);
        EXPECT_EQ(exists, c.exists);
    }

    // A relative name is made absolute against the current folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QString newName;
    bool exists = false;
    changeExtExists("data.pkt", ".lis", newName, exists);
    QDir::setCurrent(before);
    EXPECT_EQ(newName, QDir(dir.path()).absoluteFilePath("data.lis"));
    EXPECT_TRUE(exists);
}

TEST_F(FileNames, CopyFileCopiesAndReplaces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("data.pkt");
    const QString dest = dir.filePath("data.bak");
    QByteArray content(" 6 17 4100 1 2\r\n 8 æøå\r\n");
    content.append('\0').append(QByteArray(200000, 'x'));  // binary and more than one chunk
    ASSERT_TRUE(writeAll(source, content));

    QString error = "stale";
    EXPECT_TRUE(copyFile(source, dest, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readAll(dest), content);

    // Onto an existing, longer destination: replaced, not overlaid.
    ASSERT_TRUE(writeAll(dest, QByteArray(300000, 'o')));
    ASSERT_TRUE(writeAll(source, "short"));
    EXPECT_TRUE(copyFile(source, dest));
    EXPECT_EQ(readAll(dest), "short");

    // The source is found whatever the case of its name.
    EXPECT_TRUE(copyFile(dir.filePath("DATA.PKT"), dir.filePath("copy.pkt")));
    EXPECT_EQ(readAll(dir.filePath("copy.pkt")), "short");

    // The copy keeps the mode of the file it copies, made writable by its
    // owner, so that a read-only file leaves no copy that the next copy
    // could not replace.
    const struct {
        mode_t source;
        mode_t copy;
    } modes[] = {{0600, 0600}, {0644, 0644}, {0640, 0640}, {0444, 0644}, {0400, 0600}, {0440, 0640}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.source);
        ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), m.source), 0);
        EXPECT_TRUE(copyFile(source, dest));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(dest).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, m.copy);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);

    // An empty file copies as an empty file.
    ASSERT_TRUE(writeAll(source, QByteArray()));
    EXPECT_TRUE(copyFile(source, dest));
    EXPECT_EQ(readAll(dest), QByteArray());
}

TEST_F(FileNames, CopyFileReportsFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("data.pkt");
    const QString dest = dir.filePath("data.bak");
    ASSERT_TRUE(writeAll(source, "new"));
    ASSERT_TRUE(writeAll(dest, "old"));

    QString error;
    EXPECT_FALSE(copyFile(dir.filePath("missing.pkt"), dest, &error));
    EXPECT_TRUE(error.startsWith("Filen " + dir.filePath("missing.pkt") + " kan ikke læses")) << error.toStdString();
    EXPECT_EQ(readAll(dest), "old");

    EXPECT_FALSE(copyFile(dir.path(), dest, &error));  // a folder is no file to copy
    EXPECT_TRUE(error.contains("kan ikke læses")) << error.toStdString();
    EXPECT_EQ(readAll(dest), "old");

    const QString unreachable = dir.filePath("no/such/folder/data.bak");
    EXPECT_FALSE(copyFile(source, unreachable, &error));
    EXPECT_TRUE(error.startsWith("Filen " + unreachable + " kan ikke gemmes")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(unreachable));

    // A copy cut short (a full disk, a file-size limit) keeps the old
    // destination and gives the system's reason.
    ASSERT_TRUE(writeAll(source, QByteArray(300000, 'n')));
    {
        qeltest::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(copyFile(source, dest, &error));
    }
    EXPECT_EQ(error.toStdString(),
              ("Filen " + dest + " kan ikke gemmes: ").toStdString() + std::strerror(EFBIG));
    EXPECT_EQ(readAll(dest), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.bak", "data.pkt"})) << "no leftovers";

    // A destination that is a link is neither written through nor lost
    // when the copy is cut short.
    const QString linked = dir.filePath("andens.pkt");
    const QString link = dir.filePath("link.bak");
    ASSERT_TRUE(writeAll(linked, "another file"));
    ASSERT_EQ(::symlink(QFile::encodeName(linked).constData(), QFile::encodeName(link).constData()), 0);
    {
        qeltest::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(copyFile(source, link, &error));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(linked), "another file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".link.bak")),
              QStringList()) << "no leftovers";

    // A destination that is a folder is not replaced.
    QDir(dir.path()).mkdir("target");
    EXPECT_FALSE(copyFile(source, dir.filePath("target"), &error));
    EXPECT_TRUE(error.contains("kan ikke gemmes")) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("target")).isDir());
}

}  // namespace
