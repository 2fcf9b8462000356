/*
 * Exercises the list of recent files: its order and limit, its menu entries and the registry key
 * that keeps it. makeList sets the menu, the key and the limit before CreateFileList, which loads
 * the stored files and builds the entries. After that each AddFile brings the list, the menu and
 * the store up to date together, so the cases compare all three. The menu belongs to the fixture
 * and therefore outlives the lists made inside a case.
 */
#include "params/recentfiles.h"

#include "platform/registry.h"
#include "support/baselayer.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString listKey = QStringLiteral("software\\qel\\recenttest");
// Lies below listKey, so deleting listKey clears the stored files too.
const QString storeKey = listKey + QStringLiteral("\\RecentFiles");

// Both ends are included: numbered(1, 3) gives p1, p2 and p3.
QStringList numbered(int first, int last)
{
    QStringList files;
    for (int i = first; i <= last; ++i)
        files << QStringLiteral("/data/p%1.pkt").arg(i);
    return files;
}

class RecentFiles : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        // Stands for the items a window already has; the list must add its entries after it and
        // leave it in place.
        m_menu.addAction(QStringLiteral("&Åbn"));  // the menu's own item
    }

    // A list as a window sets it up: properties, then the loading step.
    std::unique_ptr<TRecentFileList2> makeList(int maxFiles = 8)
    {
        // The properties have to be set before CreateFileList, which needs the key to load from
        // and the menu to fill.
        auto list = std::make_unique<TRecentFileList2>();
        list->setFileMenu(&m_menu);
        list->setIniFileName(listKey);
        list->setMaxRecFiles(maxFiles);
        list->CreateFileList();
        return list;
    }
    // The menu after its own item; "-" for a separator.
    QStringList menuCaptions() const
    {
        QStringList captions;
        for (const QAction *action : m_menu.actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Drops the menu's own item, which is always the first.
        return captions.mid(1);
    }
    // Writes the values directly, so that Num can disagree with the number of files. The stored
    // names count from 1: files[0] becomes File1.
    static void store(const QString &num, const QStringList &files)
    {
        platform::Registry key(storeKey);
        key.writeString(QStringLiteral("Num"), num);
        for (int i = 0; i < files.size(); ++i)
            key.writeString(QStringLiteral("File%1").arg(i + 1), files[i]);
    }

    QMenu m_menu;
};

TEST_F(RecentFiles, FirstFileAddsTheSeparatorAndEntryOne)
{
    auto list = makeList();
    EXPECT_EQ(menuCaptions(), QStringList());
    list->AddFile(QStringLiteral("/data/a.pkt"));
    EXPECT_EQ(menuCaptions(), (QStringList{"-", "&1 /data/a.pkt"}));
    list->AddFile(QStringLiteral("/data/b.pkt"));
    EXPECT_EQ(menuCaptions(), (QStringList{"-", "&1 /data/b.pkt", "&2 /data/a.pkt"}));
}

TEST_F(RecentFiles, ListedFileMovesToTheTopWithItsStoredSpelling)
{
    auto list = makeList();
    for (const QString &file : QStringList{"/data/A.pkt", "/data/b.pkt", "/data/c.pkt"})
        list->AddFile(file);
    // The comparison ignores case. The list was c, b, A; the known entry moves up and gives A, c,
    // b, spelled as it was first added.
    list->AddFile(QStringLiteral("/DATA/a.PKT"));
    EXPECT_EQ(list->files(), (QStringList{"/data/A.pkt", "/data/c.pkt", "/data/b.pkt"}));
    EXPECT_EQ(readRecentFiles(listKey), list->files());
}

TEST_F(RecentFiles, NeverMoreThanTheLimit)
{
    // With a limit of 8, twelve stored files load as p1 to p8, and adding one more drops p8, the
    // oldest of those kept.
    const struct {
        const char *what;
        QStringList stored;
        QStringList afterLoading;
        QStringList afterAdding;  // of "/data/new.pkt"
    } cases[] = {
        {"ninth file drops the oldest", numbered(1, 8), numbered(1, 8), QStringList{"/data/new.pkt"} + numbered(1, 7)},
        {"a longer stored list is cut", numbered(1, 12), numbered(1, 8), QStringList{"/data/new.pkt"} + numbered(1, 7)},
        {"room left", numbered(1, 3), numbered(1, 3), QStringList{"/data/new.pkt"} + numbered(1, 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the entries that the previous one stored.
        platform::Registry::deleteKey(listKey);
        writeRecentFiles(listKey, c.stored);
        auto list = makeList(8);
        EXPECT_EQ(list->files(), c.afterLoading);
        list->AddFile(QStringLiteral("/data/new.pkt"));
        EXPECT_EQ(list->files(), c.afterAdding);
        EXPECT_EQ(readRecentFiles(listKey), c.afterAdding);
    }
}

TEST_F(RecentFiles, KeptInTheStoreInItsLayout)
{
    {
        auto list = makeList();
        list->AddFile(QStringLiteral("/data/a.pkt"));
        list->AddFile(QStringLiteral("/data/b b.pkt"));
    }
    // Opened with other capitals than it was written with, since key names ignore case.
    const platform::Registry key(QStringLiteral("Software\\qel\\RECENTTEST\\recentfiles"));
    EXPECT_EQ(key.readString(QStringLiteral("Num")), QStringLiteral("2"));
    EXPECT_EQ(key.readString(QStringLiteral("File1")), QStringLiteral("/data/b b.pkt"));
    EXPECT_EQ(key.readString(QStringLiteral("File2")), QStringLiteral("/data/a.pkt"));

    // A second, empty menu shows that the entries come from the store alone. It has no item of its
    // own, so the separator is first and three actions are expected.
    QMenu otherMenu;
    TRecentFileList2 reloaded;
    reloaded.setFileMenu(&otherMenu);
    reloaded.setIniFileName(listKey);
    reloaded.CreateFileList();
    EXPECT_EQ(reloaded.files(), (QStringList{"/data/b b.pkt", "/data/a.pkt"}));
    ASSERT_EQ(otherMenu.actions().size(), 3);
    EXPECT_TRUE(otherMenu.actions()[0]->isSeparator());
    EXPECT_EQ(otherMenu.actions()[1]->text(), QStringLiteral("&1 /data/b b.pkt"));
}

TEST_F(RecentFiles, StoredListsThatLoadAsTheyShould)
{
    // Num limits how many entries are looked at, and empty ones among them are left out. A Num
    // that is negative or no number counts as none, and one that is too large gives just the files
    // that are there.
    const struct {
        const char *what;
        QString num;
        QStringList stored;
        QStringList loaded;
    } cases[] = {
        {"empty entries are skipped", "4", {"/a.pkt", "", "/c.pkt", "/d.pkt"}, {"/a.pkt", "/c.pkt", "/d.pkt"}},
        {"Num not a number", "tre", {"/a.pkt"}, {}},
        {"Num negative", "-2", {"/a.pkt"}, {}},
        {"Num larger than the entries", "99999999", {"/a.pkt", "/b.pkt"}, {"/a.pkt", "/b.pkt"}},
        {"Num smaller than the entries", "1", {"/a.pkt", "/b.pkt"}, {"/a.pkt"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::Registry::deleteKey(listKey);
        store(c.num, c.stored);
        EXPECT_EQ(makeList()->files(), c.loaded);
    }
    // With no key at all the list is simply empty.
    platform::Registry::deleteKey(listKey);
    EXPECT_EQ(makeList()->files(), QStringList());
}

TEST_F(RecentFiles, EntriesCallOnClickWithTheFile)
{
    auto list = makeList();
    list->AddFile(QStringLiteral("/data/Hansen & Søn.pkt"));
    list->AddFile(QStringLiteral("/data/b.pkt"));
    QStringList clicked;
    list->OnClick = [&clicked](const QString &file) { clicked << file; };
    // The newest file comes first, so entry 1 is the one added first.
    const QList<QAction *> entries = list->entryActions();
    ASSERT_EQ(entries.size(), 2);
    // Qt takes a single ampersand in a menu text as a shortcut mark, so the caption doubles it.
    // OnClick must still get the real file name.
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 /data/Hansen && Søn.pkt"));
    entries[1]->trigger();
    entries[0]->trigger();
    EXPECT_EQ(clicked, (QStringList{"/data/Hansen & Søn.pkt", "/data/b.pkt"}));
}

TEST_F(RecentFiles, ReloadingReplacesTheEntriesAndKeepsOneSeparator)
{
    writeRecentFiles(listKey, {"/a.pkt", "/b.pkt"});
    auto list = makeList();
    // makeList has loaded once already; a second load must not double the entries or the
    // separator.
    list->CreateFileList();
    EXPECT_EQ(menuCaptions(), (QStringList{"-", "&1 /a.pkt", "&2 /b.pkt"}));
}

TEST_F(RecentFiles, WithoutMenuNothingHappensAndWithoutKeyNothingIsStored)
{
    // Without a menu AddFile does nothing, even though the key is set.
    TRecentFileList2 noMenu;
    noMenu.setIniFileName(listKey);
    noMenu.AddFile(QStringLiteral("/a.pkt"));
    EXPECT_EQ(noMenu.files(), QStringList());

    // Without a key the list works in memory only. The last check covers both objects, as neither
    // may create the stored key.
    TRecentFileList2 noKey;
    noKey.setFileMenu(&m_menu);
    noKey.AddFile(QStringLiteral("/a.pkt"));
    EXPECT_EQ(noKey.files(), QStringList{"/a.pkt"});
    EXPECT_FALSE(platform::Registry::keyExists(storeKey));
}

}  // namespace
