/*
 * Checks the menus from their text table to the running command. Table lines are parsed into
 * definitions with level, name, shortcut, hint and options; build() makes the actions on a menu
 * bar, and the tests then find them by name. Items start disabled, and connecting a command
 * enables them. A triggered command that runs out of memory must end in a message, with the
 * document restored. The context menus of the map are built separately and put their actions into
 * a hash by name.
 */
#include "mainwindow/mainmenus.h"

#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

#include <new>

namespace {

TEST(MainMenus, TableLinesAreParsedWithTheirFields)
{
    // The fields are caption, name, shortcut, hint and options, with a bar between them. Two
    // blanks of indent make one level, and a lone "-" is a separator. Empty fields keep the later
    // ones in place, as in the line of "Snap &Z", whose option is the fifth field.
    const QList<MenuDef> defs = parseMenuDefs("&Filer | Filer1\n"
                                              "  &Ny | New1 | Ctrl+N | Ny fil\n"
                                              "  -\n"
                                              "  &Kopiér  | Kopir1\n"
                                              "  Snap &Z | SnapZ1 | | | check\n"
                                              "    &1 | A1 | Ctrl+1 | | radio=udsnit tag=1\n"
                                              "  Skjult | | | | hidden\n");
    // The separator counts as a definition of its own, so seven lines give seven entries.
    ASSERT_EQ(defs.size(), 7);
    EXPECT_EQ(defs[0].level, 0);
    EXPECT_EQ(defs[1].caption, "&Ny");
    EXPECT_EQ(defs[1].name, "New1");
    EXPECT_EQ(defs[1].shortcut, "Ctrl+N");
    EXPECT_EQ(defs[1].hint, "Ny fil");
    EXPECT_TRUE(defs[2].separator);
    // Two blanks stand before the bar in the table: one belongs to the bar, the other to the
    // caption.
    EXPECT_EQ(defs[3].caption, "&Kopiér ");  // the caption keeps its own trailing blank
    EXPECT_TRUE(defs[4].checkable);
    // Four blanks of indent, so this item lies under "Snap &Z" and not beside it.
    EXPECT_EQ(defs[5].level, 2);
    EXPECT_EQ(defs[5].radioGroup, "udsnit");
    EXPECT_EQ(defs[5].tag, 1);
    EXPECT_TRUE(defs[6].hidden);
    // The parser leaves an empty name field empty; in the built menus every item does have a name.
    EXPECT_TRUE(defs[6].name.isEmpty());
}

TEST(MainMenus, NamesMadeFromCaptionsKeepOnlyPlainLettersAndDigits)
{
    // The letter "Å", the "&" and the dots all fall away, which leaves "bn", and a "1" is added at
    // the end.
    EXPECT_EQ(menuNameFromCaption("Å&bn..."), "bn1");
    EXPECT_EQ(menuNameFromCaption("Zoom &skala"), "Zoomskala1");
    // What is left, "2D3D", begins with a digit, so an "N" goes in front before the "1" is added
    // behind.
    EXPECT_EQ(menuNameFromCaption("&2D --> 3D"), "N2D3D1");
}

class BuiltMenus : public qeltest::GuiLayerTest {
protected:
    void SetUp() override { menus.build(&bar); }
    // Declared before the menus, so it is destroyed after them and the bar outlives the object
    // that was built on it.
    QMenuBar bar;
    TMainMenus menus;
};

TEST_F(BuiltMenus, EveryItemHasItsOwnNameAndStartsDisabled)
{
    QSet<QString> names;
    // Keeps the loop below from passing on an empty or half-built list.
    ASSERT_GT(menus.items().size(), 250);
    for (QAction *item : menus.items()) {
        EXPECT_FALSE(item->objectName().isEmpty()) << item->text().toStdString();
        // Commands find their item by this name, so two items with the same one could not be told
        // apart.
        EXPECT_FALSE(names.contains(item->objectName())) << item->objectName().toStdString();
        names.insert(item->objectName());
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
}

TEST_F(BuiltMenus, ItemsCarryTheirCaptionsShortcutsAndHints)
{
    struct Expect {
        const char *name;
        const char *caption;
        const char *shortcut;
        const char *hint;
    };
    const Expect table[] = {
        {"New1", "&Ny", "Ctrl+N", ""},
        {"Open1", "Å&bn...", "Ctrl+O", ""},
        {"Save1", "&Gem", "Ctrl+S", ""},
        {"Undo1", "&Undo", "Ctrl+Z", ""},
        {"Punkt1", "&Punkt", "Alt+P", "Tegn punkter (kode 0)"},
        {"Cirkel1", "&Cirkel", "", "Tegn cirkel (kode 3-3-8)"},
        {"Snappunkt1", "Snap &punkt", "Ctrl+F9", ""},
        {"Retvinkels1", "&Retvinkel lås", "Ctrl+R", ""},
        {"Slet4", "&Slet", "Ctrl+Del", ""},
        {"Vis2", "&Vis", "Ctrl+Ins", "Vis valgte punkter fremhævet"},
        {"Kopir1", "&Kopiér ", "", ""},
        {"Udsnit41", "&4", "Ctrl+4", ""},
        {"Findnste1", "Find &næste", "F3", ""},
        {"Afstand1", "&Afstand", "Ctrl+F6", ""},
        {"Acceptrauto1", "&Acceptér auto", "", "Acceptér redigeringsfunktioner uden bekræftelse"},
        {"KMSmatr1", "KMS &matr.", "", ""},
        {"About1", "&Om Tyx...", "", ""},
    };
    // Empty texts in the table are demands as well: such an item must have no shortcut or no hint.
    for (const Expect &e : table) {
        QAction *item = menus.item(e.name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->text(), QString::fromUtf8(e.caption)) << e.name;
        // The portable form reads the same on every platform and in every language, as in
        // "Ctrl+N"; the native form would not.
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), e.shortcut) << e.name;
        EXPECT_EQ(item->statusTip(), QString::fromUtf8(e.hint)) << e.name;
    }
}

TEST_F(BuiltMenus, HiddenItemsAreBuiltButNotShown)
{
    for (const char *name : {"HPGLPlot1", "Undo2", "IndstInfo1", "Vendlinie1", "Lukhuller1"}) {
        // Being hidden differs from being left out: the item can still be looked up by its name.
        ASSERT_NE(menus.item(name), nullptr) << name;
        EXPECT_FALSE(menus.item(name)->isVisible()) << name;
    }
}

TEST_F(BuiltMenus, SubmenusHangWhereTheirPathsSay)
{
    const std::pair<const char *, const char *> paths[] = {
        {"N1001", "Netmenu1"}, {"KMSmatr1", "Export1"},      {"Opgave1", "Oprindelse1"}, {"Trilateration1", "N3Dskringer1"},
        {"egn1", "Menuer1"},   {"Vlgobjekt1", "Vlgspeciel1"}, {"GemListe1", "Tekster2"}};
    for (const auto &[item, menu] : paths) {
        ASSERT_NE(menus.item(item), nullptr) << item;
        // An action has the menu it hangs in as its parent, which is how its place is read here.
        EXPECT_EQ(menus.item(item)->parent(), menus.menu(menu)) << item;
    }
    const QList<QAction *> top = bar.actions();
    QStringList captions;
    for (QAction *menu : top)
        captions << menu->text();
    // Only the first and the last menu are held to their places; for those between, the loop below
    // asks no more than that they are there.
    EXPECT_EQ(captions.first(), "&Filer");
    EXPECT_EQ(captions.last(), "&Hjælp");
    for (const char *caption : {"&Editér", "&Vis", "&Skærm", "&Rediger", "&Udvælg", "V&algte", "Te&gn", "&Tekst",
                                "&Konstruktion", "&Målefunktioner", "K&oder", "&Par", "&DHM", "Spe&cial"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
}

TEST_F(BuiltMenus, RadioItemsTickOneAnotherOffAndMayAllBeUnticked)
{
    menus.setChecked("N1001", true);
    menus.setChecked("N5001", true);
    EXPECT_FALSE(menus.isChecked("N1001"));
    // Unticks the one item still ticked. A group that insisted on one ticked item would keep it
    // and fail the check.
    menus.setChecked("N5001", false);
    EXPECT_FALSE(menus.isChecked("N5001"));
}

TEST_F(BuiltMenus, ConnectingAnItemEnablesItAndRunsItsCommand)
{
    int runs = 0;
    QObject context;
    menus.connect("Exit1", &context, [&runs] { ++runs; });
    EXPECT_TRUE(menus.isConnected("Exit1"));
    EXPECT_TRUE(menus.item("Exit1")->isEnabled());
    // The command runs inside trigger(), so the counter can be read straight afterwards.
    menus.item("Exit1")->trigger();
    EXPECT_EQ(runs, 1);
    // Connecting one item must leave the others as they were.
    EXPECT_FALSE(menus.isConnected("Open1"));
}

// A command of the menus that runs out of memory half-way is refused by
// the name its caption gives, in Danish, in the error window; what it
// changed under its undo step goes back and no level stays. Nothing
// leaves the menu item.
TEST_F(BuiltMenus, ACommandThatRunsOutOfMemoryIsRefusedByNameWithTheDocumentAsItWas)
{
    // The command is the caption without its "&" and dots: "Å&bn..." is named "Åbn" in the
    // message.
    struct Item {
        const char *name;
        const char *command;
    } items[] = {{"Dantrekanter1", "Dan trekanter"}, {"Kopiervalgte1", "Kopier valgte"}, {"Open1", "Åbn"}};
    qeltest::appendPoint(QStringLiteral("1"), QStringLiteral("K1.0"), 1.0, 2.0);
    // Appending the point may have set the flag. It is cleared so that a true at the end could
    // only come from the failed command.
    dataChanged = false;
    QObject context;
    for (const Item &item : items) {
        SCOPED_TRACE(item.name);
        // Each round expects exactly one message, so those of the round before have to go.
        resetErrorWindow();
        const int levels = undoLevel;
        // The undo step is still open when the exception is thrown, so both the moved point and
        // the appended one fall under it.
        menus.connect(QLatin1String(item.name), &context, [] {
            UndoStepScope step(QStringLiteral("Kommando"));
            pktFirst->xp = 5.0;
            qeltest::appendPoint(QStringLiteral("2"), QStringLiteral("K1.0"), 3.0, 4.0);
            throw std::bad_alloc();
        });
        // Must return normally: an exception that got out of the item would end the test here.
        menus.item(QLatin1String(item.name))->trigger();
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral("Der er ikke hukommelse nok til \"%1\": kommandoen er ikke udført, og "
                                             "dokumentet er som før.")
                                  .arg(QString::fromUtf8(item.command))});
        EXPECT_EQ(numPkt, 1);
        // Back from 5 to the 1 it was made with.
        EXPECT_EQ(pktFirst->xp, 1.0);
        // With point 2 gone, the first and the last point are the same again; a last pointer left
        // on the removed point would show here.
        EXPECT_EQ(pktFirst, pktLast);
        EXPECT_EQ(undoLevel, levels);
        EXPECT_FALSE(dataChanged);
    }
}

TEST(MapPopupMenus, TheThreeMenusOfTheMapAreBuilt)
{
    QWidget map;
    // Filled by the call below, with the object names as keys.
    QHash<QString, QAction *> items;
    const MapPopupMenus popups = buildMapPopupMenus(&map, items);
    ASSERT_TRUE(popups.PopupMenu1 && popups.PopupMenu2 && popups.PopupMenu3);
    // This menu gets its items only when it is about to show, from the points under the cursor at
    // that moment.
    EXPECT_TRUE(popups.PopupMenu3->actions().isEmpty());
    EXPECT_FALSE(items.value("Redigr1")->isVisible());
    EXPECT_EQ(items.value("Afbryd1")->text(), "&Afbryd");
    EXPECT_EQ(items.value("Sletsidste1")->shortcut().toString(), "S");
    QStringList captions;
    // Only separators are skipped. actions() lists hidden items too, so the captions below say
    // what was built and in which order, not what the user sees.
    for (QAction *item : popups.PopupMenu1->actions())
        if (!item->isSeparator())
            captions << item->text();
    EXPECT_EQ(captions, QStringList({"Redigér", "Vælg objekt", "Zoom ind", "Zoom ud", "Tilpas", "Vindue Center",
                                     "Vindue Center - Indtast", "Panorér", "Opdatér", "Vis menu'er", "Fuld skærm"}));
}

}  // namespace
