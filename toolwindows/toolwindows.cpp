/*
 * Builds the floating tool windows from their names: a static table describes those that are rows
 * of buttons, and three further names lead to classes of their own. The list of names is derived
 * from that table, and creating all windows walks the list, so a new table entry needs no other
 * registration here. Creation ends by tying the window's opener in the main menu to its open().
 * Later calls find a window again by its name, to hand over the WMS fetch or to refresh a shown
 * value, and pass silently over one that was not created.
 */
#include "toolwindows/toolwindows.h"

#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "params/servicelists.h"
#include "toolwindows/buttontoolwindow.h"
#include "toolwindows/sketchtoolwindow.h"
#include "toolwindows/toolwindowhost.h"
#include "toolwindows/valuetoolwindows.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

using Calls = ButtonCalls;

// The windows of one row of buttons.
struct ButtonWindowDef {
    TToolWindowFrame::Setup setup;
    TButtonToolWindow::Layout layout;
    // TwebTFrm hangs its service menu on the first button, so the WMS row has to stay in front in
    // that window's entry.
    std::vector<ToolButtonDef> buttons;
};

// Captions are decoded as UTF-8 because they hold Danish letters: read as Latin-1, the two bytes
// of the å in "Målefunktioner" would show as two characters. Names, keys and openers go through
// Latin-1 and so have to stay plain ASCII. A window set up here keeps its position but not its
// size.
TToolWindowFrame::Setup setup(const char *name, const char *caption, const char *stateKey, const char *opener)
{
    return {QLatin1String(name), QString::fromUtf8(caption), QLatin1String(stateKey), QLatin1String(opener),
            TToolWindowFrame::Keeps::Position};
}

// Built at the first call and kept for the rest of the run, so references into it stay valid. The
// order of the entries becomes the order of creation. Item names are lookup keys, not captions:
// "Linieflge1" belongs to "Liniefølge" but lacks its ø, and correcting it here alone would break
// the match.
const std::vector<ButtonWindowDef> &buttonWindows()
{
    static const std::vector<ButtonWindowDef> windows = {
        {setup("TtegnTFrm", "Tegn", "menut1", "egn1"),
         {2, false},
         {{"Punkt", "point", Calls::MenuItem, "Punkt1"},
          {"Linie", "line", Calls::MenuItem, "Linie1"},
          {"Liniefølge", "linestring", Calls::MenuItem, "Linieflge1"},
          {"Spline", "spline", Calls::MenuItem, "Spline1"},
          {"Flade", "area", Calls::MenuItem, "Flade1"},
          {"Cirkel", "circle", Calls::MenuItem, "Cirkel1"},
          {"Bue", "arc", Calls::MenuItem, "Bue1"},
          {"Boks", "box", Calls::MenuItem, "Boks1"},
          {"Tekst", "Abc", Calls::MenuItem, "Nytekst1"}}},
        {setup("TmaalTFrm", "Målefunktioner", "menum1", "Mlefunktioner2"),
         {10, false},
         {{"Afstand", "Afs", Calls::MenuItem, "Afstand1"},
          {"Areal, Punkter", "A p", Calls::MenuItem, "Arealpunkter1"},
          {"Areal, Flade", "A f", Calls::MenuItem, "Arealflade1"},
          {"Vinkel", "Vkl", Calls::MenuItem, "Vinkel2linier1"}}},
        {setup("TUdvTFrm", "Udvælg", "menuu1", "Udvlg2"),
         {0, true},
         {{"Vis", "Vis", Calls::MenuItem, "Vis2", 0, true},
          {"Vælg punkt", "+P", Calls::PickState, "Vælg punkt", selectPointState},
          {"Fravælg punkt", "-P", Calls::PickState, "Fravælg punkt", deselectPointState},
          {"Vælg Alle", "+A", Calls::MenuItem, "Vlgalle1"},
          {"Fravælg Alle", "-A", Calls::MenuItem, "Fravlgalle1"},
          {"Vælg i vindue", "+V", Calls::MenuItem, "Vlgivindue1"},
          {"Vælg Objekt", "+O", Calls::MenuItem, "Vlgobjekt1"},
          {"Vælg kode", "+K", Calls::MenuItem, "Punktkode1"},
          {"Vælg gruppe", "+G", Calls::MenuItem, "Gruppe1"},
          {"Kopiér", "Kop", Calls::MenuItem, "Kopir1"},
          {"Flyt", "Flyt", Calls::MenuItem, "Flyt2"},
          {"Slet", "Slet", Calls::MenuItem, "Slet4"}}},
        {setup("TredTfrm", "Redigér Punkt", "menur1", "Redigr2"),
         {10, false},
         {{"Nyt Punkt", "Ny", Calls::MenuItem, "Nytpunkt1"},
          {"Flyt Punkt", "Flyt", Calls::MenuItem, "FlytPunktTekst1"},
          {"Slet Punkt", "Slet", Calls::MenuItem, "SletPunktTekst1"},
          {"Find Punkt", "Find", Calls::MenuItem, "Findpunkt1"},
          {"Find næste Punkt", "F>", Calls::MenuItem, "Findnste1"}}},
        {setup("TD3TFrm", "3D", "menudt1", "N3D3"),
         {2, false},
         {{"Vis valgte data i 3D", "3D", Calls::MenuItem, "Vis3D1", 0, true},
          {"Vis 3D DHM", "DHM", Calls::MenuItem, "Vis3Dmodel1", 0, true}}},
        {setup("TZoomVaTFrm", "Panorér Valgte", "menuz1", "Panorrvalgte1"),
         {5, false},
         {{"Første valgte", "|<", Calls::MenuItem, "N1valgte1"},
          {"Forrige", "<", Calls::MenuItem, "Sidste1"},
          {"Næste", ">", Calls::MenuItem, "Nste1"}}},
        {setup("TredObjTfrm", "Redigér", "menuro1", "Redigrobjekt1"),
         {10, false},
         {{"Kopiér objekt", "Kop", Calls::MenuItem, "KopierPunktTekst1"},
          {"Flyt objekt", "Flyt", Calls::MenuItem, "FlytObjekt1"},
          {"Rotér objekt", "Rot", Calls::MenuItem, "Rotrobjekt1"},
          {"Slet objekt", "Slet", Calls::MenuItem, "Sletobjekt1"},
          {"Skift objektkode", "Kode", Calls::MenuItem, "Nyobjektkode1"}}},
        {setup("TkonstruTFrm", "Konstruktion", "menuk1", "Konstruktion2"),
         {0, true},
         {{"Ortogonal", "Ort", Calls::MenuItem, "Ortogonal2"},
          {"Polær", "Pol", Calls::MenuItem, "Polr1"},
          {"Skæring: Cirk./Cirk. 1", "CC1", Calls::MenuItem, "CirkCirk11"},
          {"Skæring: Cirk./Cirk. 2", "CC2", Calls::MenuItem, "CirkCirk21"},
          {"Skæring: linie/linie", "LL", Calls::MenuItem, "LinieLinie1"},
          {"Skæring: linie/cirkel", "LC", Calls::MenuItem, "CirkelLinie1"},
          {"Forlæng til skæring 1", "Fo1", Calls::MenuItem, "Linieforlng11"},
          {"Forlæng til skæring 2", "Fo2", Calls::MenuItem, "Linieforlng21"},
          {"Hjørne Afskæring: Cirkelbue", "HjC", Calls::MenuItem, "Cirkelbue2"},
          {"Hjørne Afskæring: Linie", "HjL", Calls::MenuItem, "Linie2"},
          {"Cirkel centrum", "CiC", Calls::MenuItem, "Centrum1"},
          {"Cirkel center/radius", "CiR", Calls::MenuItem, "Radius1"}}},
        {setup("TwebTFrm", "WEB", "menuw1", "Web1"),
         {15, false},
         {{"WMS administration", "WMS", Calls::MenuItem, "WEBMapServer1"},
          {"WFS administration", "WFS", Calls::MenuItem, "WFSadmin1"},
          {"WCS Administration", "WCS", Calls::MenuItem, "WCSadmin1"}}},
        {setup("TNavTF", "Navigér", "menunav1", "Nav1"),
         {10, false},
         {{"Zoom ind", "zoomin", Calls::ToolBarButton, "VindueButton"},
          {"Zoom ud", "zoomout", Calls::ToolBarButton, "ZoomUdButton"},
          {"Panorér", "pan", Calls::ToolBarButton, "PanButton"},
          {"Opdatér", "refresh", Calls::ToolBarButton, "OpdaterButton"},
          {"Tilpas", "fit", Calls::ToolBarButton, "BitBtn1"},
          {"Forrige vindue", "back", Calls::ToolBarButton, "ToolButton20"},
          {"Næste vindue", "forward", Calls::ToolBarButton, "ToolButton21"}}},
    };
    return windows;
}

// "WEB": "WMS administration" drops down a menu of the WMS services, made
// again each time it opens (one item per service, in list order, named
// "SM" and its index); an item fetches that service's map at once.
class TwebTFrm : public TButtonToolWindow {
public:
    TwebTFrm(QMainWindow &main, const ButtonWindowDef &def)
        : TButtonToolWindow(main, def.setup, def.buttons, def.layout)
    {
        QToolButton *wms = buttons().front();
        auto *menu = new QMenu(wms);
        menu->setObjectName(QStringLiteral("WMSServiceMenu"));
        connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
            // Deletes the actions the menu owns, and their connections with them, so reopening
            // neither piles up entries nor makes one click fetch twice.
            menu->clear();
            // wmsHigh is the last index, not a count: at 2 the items SM0, SM1 and SM2 appear, at
            // -1 none.
            for (int index = 0; index <= wmsHigh; ++index) {
                QAction *item = menu->addAction(wmsServices[size_t(index)].Navn);
                item->setObjectName(QStringLiteral("SM%1").arg(index));
                // Judged as the menu opens, so a fetch installed after the window was created
                // enables the items at the next opening.
                item->setEnabled(bool(WMSUpdateOne));
                connect(item, &QAction::triggered, this, [this, index] {
                    // Calling an empty std::function throws, hence this second test behind the
                    // disabled item.
                    if (WMSUpdateOne)
                        WMSUpdateOne(index);
                });
            }
        });
        wms->setMenu(menu);
        // This mode splits an arrow off the button: the arrow opens the menu, while a click on the
        // rest still works as the button's own. The 14 extra pixels make room for the arrow, and
        // the window is fitted again because the button's width has changed.
        wms->setPopupMode(QToolButton::MenuButtonPopup);
        wms->setFixedWidth(buttonWidth + 14);
        fitSize();
    }

    std::function<void(int)> WMSUpdateOne;
};

}  // namespace

const QStringList &toolWindowNames()
{
    // Filled once, at the first call: the button windows in table order, then the three with
    // classes of their own. A name added by hand here also needs its branch in createToolWindow,
    // or creating all windows would skip it without a word.
    static const QStringList names = [] {
        QStringList list;
        for (const ButtonWindowDef &def : buttonWindows())
            list.append(def.setup.name);
        list << QStringLiteral("TskiterparTFrm") << QStringLiteral("TKoteFrm") << QStringLiteral("TsymbRotFrm");
        return list;
    }();
    return names;
}

QWidget *createToolWindow(const QString &name, QMainWindow &main)
{
    TToolWindowFrame *window = nullptr;
    if (name == QLatin1String("TskiterparTFrm"))
        window = new TskiterparTFrm(main);
    else if (name == QLatin1String("TKoteFrm"))
        window = new TKoteFrm(main);
    else if (name == QLatin1String("TsymbRotFrm"))
        window = new TsymbRotFrm(main);
    // The three names handled above do not occur in the table, so the loop leaves their window
    // alone. It does not stop at a match: names in the table have to be unique, or a second window
    // would be made and returned in place of the first.
    for (const ButtonWindowDef &def : buttonWindows()) {
        if (def.setup.name != name)
            continue;
        if (name == QLatin1String("TwebTFrm"))
            window = new TwebTFrm(main, def);
        else
            window = new TButtonToolWindow(main, def.setup, def.buttons, def.layout);
    }
    if (!window)
        return nullptr;
    window->hide();
    if (!window->setup().opener.isEmpty()) {
        // The starter may be called after the window is gone; the QPointer is null by then and
        // nothing happens. open() is virtual, so for "Kote" and "Symbol rotation" this call also
        // puts the keyboard in the edit.
        const QPointer<TToolWindowFrame> opened(window);
        window->host().commands().connectMenuItem(window->setup().opener, [opened] {
            if (opened)
                opened->open();
        });
    }
    return window;
}

// Existing windows are not looked for, so a second call would make a second set.
void createToolWindows(QMainWindow &main)
{
    for (const QString &name : toolWindowNames())
        createToolWindow(name, main);
}

void setWMSUpdateOne(QMainWindow &main, std::function<void(int service)> command)
{
    // A failed lookup stays null through dynamic_cast, so a command handed over before the WEB
    // window exists is dropped: install it after creation. A later call replaces the command, and
    // an empty one disables the items at the next opening.
    if (auto *web = dynamic_cast<TwebTFrm *>(findToolWindow(main, QStringLiteral("TwebTFrm"))))
        web->WMSUpdateOne = std::move(command);
}

namespace {

// Shows the value again in the window of that name if it has the expected class. A hidden window
// can be skipped because it reads its value anew in aboutToBePlaced each time it is shown.
// showValue() replaces the text of the edit, including anything typed there and not yet taken.
template <typename Window>
void showValueOf(QMainWindow &main, const QString &name)
{
    if (auto *window = dynamic_cast<Window *>(findToolWindow(main, name)))
        if (window->isVisible())
            window->showValue();
}

}  // namespace

// Reads curIRot as it is at the call, so the new rotation has to be stored first; the same holds
// for defaultZ and the height below.
void showActiveRotation(QMainWindow &main) { showValueOf<TsymbRotFrm>(main, QStringLiteral("TsymbRotFrm")); }

void showActiveHeight(QMainWindow &main) { showValueOf<TKoteFrm>(main, QStringLiteral("TKoteFrm")); }
