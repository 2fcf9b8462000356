// The display and snap switches of the menus "&Vis", "&Skærm", "&Par" and
// "&Tekst" and of the tool bar: each entry flips one setting or sets one
// value, brings the check marks and button images in line (updateChecks)
// and, for what the map shows, redraws it. None refuses while a drawing is
// open and none changes the command state.
//
// Where they are kept: the tyx.par settings (params/tyxpar.h) are written
// when the main window closes, the registry switches by saveTyxKeys; the
// switches of this run only (mainwindow/mainstate.h) start from their
// defaults at every start. "&Farver - Cursor" opens its dialog
// (mainwindow/colorcursorform.h).

#include "mainwindow/tyxmainform.h"

#include "commandfacets/memoryshortage.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "windows/pkttextform.h"
#include "engine/blocknumbers.h"
#include "engine/viewwindows.h"
#include "mainwindow/colorcursorform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// One switch: a flag or a "J"/"N" text, the menu item and tool button that
// show it, whether the map is redrawn, and what turning it on does besides.
struct Switch {
    const char *item;
    bool *flag = nullptr;
    QString *yesNo = nullptr;
    bool redraw = false;
    const char *button = nullptr;
    void (*whenTurnedOn)() = nullptr;
};

bool isOn(const Switch &s) { return s.flag ? *s.flag : *s.yesNo == QLatin1String("J"); }

void setOn(const Switch &s, bool on)
{
    if (s.flag)
        *s.flag = on;
    else
        *s.yesNo = on ? QStringLiteral("J") : QStringLiteral("N");
}

void fillsWithoutLines()
{
    if (showLines == QLatin1String("N"))
        TinfoFrm::info_win(QStringLiteral("Slå også linier til for at vise flader"), false);
}

void gridSnapLargerThanView()
{
    const view_type &v = curView();
    if (gridDist / 10.0 > v.xmax - v.xmin)
        err_win(QStringLiteral("Net-størrelse er større end kort-størrelse."));
}

void blocksAgain() { rebuildBlocks = true; }

const Switch switches[] = {
    {"Punktmarkering1", &showPointMarks, nullptr, true},
    {"Fladeudfyldning1", nullptr, &fillAreas, true, nullptr, fillsWithoutLines},
    {"Linjerflader1", nullptr, &showLines, true},
    {"Linjetyper1", &showLineTypes, nullptr, true},
    {"Linjebredder1", &showLineWidths, nullptr, true},
    {"Linjekantudjvning1", &antiAliasLines, nullptr, true},
    {"Spline2", nullptr, &showSplines, true},
    {"Symboler1", &showSymbols, nullptr, true},
    {"Tekster1", &showTexts, nullptr, true},
    {"Billeder1", &showPictures, nullptr, true},
    {"Farver1", nullptr, &colorsOn, true},
    {"Visafhafskala1", &scaleCheck, nullptr, true},
    {"Fremhvvalgte1", &dimUnselected, nullptr, true},
    {"Punktnrauto1", &runningCommand.autoLabelOn, nullptr, false},
    {"Snaptilnet1", nullptr, &gridSnap, false, "SnapNetButton", gridSnapLargerThanView},
    {"Visnet1", &gridShow, nullptr, true},
    {"Netlinjer1", &gridAsLines, nullptr, true},
    {"Tal1", &gridValues, nullptr, true},
    {"Polygonkant1", &polygonEdge, nullptr, true},
    {"Snappunkt1", &snapPkts, nullptr, false, "SnapPunktButton"},
    {"Snaplinje1", &snapLines, nullptr, false, "SnapLinjeButton"},
    {"Snapvedflyt1", &snapOnMove, nullptr, false},
    {"SnapZ1", &snapZ, nullptr, false},
    {"SnapDTM1", &snapDTM, nullptr, false},
    {"Retvinkels1", &runningCommand.retVinkel, nullptr, false},
    {"Gruppels1", &runningCommand.grpLock, nullptr, false, "GruppeLasButton"},
    {"Acceptrauto1", &runningCommand.autoAcceptOn, nullptr, false},
    {"Snapauto1", &runningCommand.autoSnapOn, nullptr, false},
    {"Benytblokke1", &useBlocks, nullptr, true, nullptr, blocksAgain},
    {"Fremhv1", &textFrames, nullptr, true},
};

// The grid distances of tags 1 to 10; another tag only ticks its item.
constexpr double toggleGridDistances[10] = {0.01, 0.1, 1, 10, 100, 500, 1000, 5000, 10000, 50000};

void chooseGridDist(int tag)
{
    if (tag >= 1 && tag <= 10)
        gridDist = toggleGridDistances[tag - 1];
}

// fillAlpha of fill modes 5 to 8 (the transparent fills); 0 for the others.
int fillAlphaOf(int mode)
{
    switch (mode) {
    case 5: return 20;
    case 6: return 60;
    case 7: return 75;
    case 8: return 90;
    default: return 0;
    }
}

const char labelTypeLetters[] = "PKLZOI";

}  // namespace

void TTyxMainForm::connectDisplayToggles()
{
    for (const Switch &entry : switches) {
        const Switch *s = &entry;
        auto toggle = [this, s](bool on) {
            setOn(*s, on);
            if (on && s->whenTurnedOn)
                s->whenTurnedOn();
            updateChecks();
            if (s->redraw)
                redrawMap();
        };
        menus.connect(QLatin1String(s->item), this, [s, toggle] { toggle(!isOn(*s)); });
        if (!s->button)
            continue;
        QToolButton *button = toolButtons.value(QLatin1String(s->button));
        // The button's image tells what it shows now.
        connectToolBarButton(QLatin1String(s->button), [this, button, toggle] {
            toggle(button->property("imageIndex").toInt() != switchOnImage);
            setFocus();
        });
    }

    // The grid menu of the tool bar: "&Vis net" and the grid distances.
    QMenu *gridPopup = toolButtons.value(QStringLiteral("NetButton"))->menu();
    for (QAction *item : gridPopup->actions()) {
        if (item->isSeparator())
            continue;
        item->setEnabled(true);
        if (item->objectName() == QLatin1String("Visnet2")) {
            connect(item, &QAction::triggered, menus.item(QStringLiteral("Visnet1")), &QAction::trigger);
            continue;
        }
        const int tag = item->data().toInt();
        connect(item, &QAction::triggered, this, [this, item, tag] {
            runWithinMemory(commandNameFromCaption(item->text()), [this, tag] {
                chooseGridDist(tag);
                updateChecks();
                redrawMap();
                setFocus();
            });
        });
    }
    toolButtons.value(QStringLiteral("NetButton"))->setEnabled(true);

    // The radio families take their value from the tag of the item.
    auto connectFamily = [this](const char *submenu, std::function<void(int)> choose) {
        const QMenu *family = menus.menu(QLatin1String(submenu));
        if (!family)
            return;
        for (QAction *item : family->actions()) {
            const int tag = item->data().toInt();
            if (item->isSeparator() || tag <= 0)
                continue;
            menus.connect(item->objectName(), this, [this, choose, tag] {
                choose(tag);
                updateChecks();
                redrawMap();
            });
        }
    };
    connectFamily("Netmenu1", chooseGridDist);
    connectFamily("Punktstrrelse1", [](int tag) { pointSize = tag; });
    connectFamily("LinjeBredde1", [](int tag) { lineWidthScale = tag; });
    connectFamily("Fladeudfyldning2", [](int tag) {
        fillMode = tag;
        fillAlpha = fillAlphaOf(tag);
    });

    // The point labels of the tool bar's "Punkt-tekster" menu, in the order
    // of labelTypeLetters.
    QToolButton *labels = toolButtons.value(QStringLiteral("PunktteksterButton"));
    labels->setEnabled(true);
    const QList<QAction *> labelItems = labels->menu()->actions();
    for (int i = 0; i < labelItems.size() && i < int(sizeof labelTypeLetters) - 1; ++i) {
        labelItems.at(i)->setEnabled(true);
        QAction *item = labelItems.at(i);
        connect(item, &QAction::triggered, this, [this, item, i] {
            runWithinMemory(commandNameFromCaption(item->text()), [this, i] {
                labelType = QString(QLatin1Char(labelTypeLetters[i]));
                updateChecks();
                redrawMap();
                setFocus();
            });
        });
    }
    // "&Punkt Tekster": the window of the point labels; the labels' height
    // is the size of the font chosen there (a font has no colour here, so
    // the label colour stays).
    menus.connect(QStringLiteral("PunktTekster1"), this, [this] {
        TPkttextF window(this);
        if (platform::runModal(window) != QDialog::Accepted)
            return;
        if (const int size = window.labelFont().pointSize(); size > 0)
            labelSize = size;
        updateChecks();
        redrawMap();
    });
    // "&Farver - Cursor": the system colours and the cursor; the crosshair
    // follows its switch whether or not the dialog was accepted.
    menus.connect(QStringLiteral("Baggrund1"), this, [this] {
        TcolorFrm dialog(this);
        platform::runModal(dialog);
        if (!crossHairOn) {
            if (TMapOverlay *overlay = TMapOverlay::of(Image1))
                overlay->hideCrosshair();
            Image1->unsetCursor();
            setCursor();
        }
        redrawMap();
    });
    updateChecks();
}
