#include "support/commandmachinefixture.h"

#include "commands/view/zoomcommands.h"
#include "core/document.h"
#include "engine/viewwindows.h"

#include <QApplication>

namespace {

class MapKeys : public qeltest::CommandMachineTest {};

// What a key did to the state and to the view.
struct KeyCase {
    const char *what;
    int key;
    Qt::KeyboardModifiers modifiers;
    int state, subState;    // the command state afterwards
    double dx, dy;          // the shift of the view, in its widths / heights
    double widthFactor;     // the new width over the old
};

TEST_F(MapKeys, TheKeyTableWithItsModifiersExactly)
{
    const Qt::KeyboardModifiers none;
    const KeyCase cases[] = {
        {"F6", Qt::Key_F6, none, rectangleState, rectangleSub::zoomWindow, 0, 0, 1},
        {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, idleState, noSubState, 0, 0, 1},
        {"Ctrl+F6 (Afstand)", Qt::Key_F6, Qt::ControlModifier, measureState, measureSub::distance, 0, 0, 1},
        {"Alt+P draws points", Qt::Key_P, Qt::AltModifier, drawState, noSubState, 0, 0, 1},
        {"Alt+Shift+P", Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier, idleState, noSubState, 0, 0, 1},
        {"Up", Qt::Key_Up, none, idleState, noSubState, 0, 0.5, 1},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, idleState, noSubState, 0, 0.05, 1},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, idleState, noSubState, 0, -0.5, 1},
        {"Left", Qt::Key_Left, none, idleState, noSubState, 0.5, 0, 1},
        {"pad 6", Qt::Key_6, Qt::KeypadModifier, idleState, noSubState, -0.5, 0, 1},
        {"pad 8", Qt::Key_8, Qt::KeypadModifier, idleState, noSubState, 0, 0.5, 1},
        {"top-row 8", Qt::Key_8, none, idleState, noSubState, 0, 0, 1},
        {"Page Down", Qt::Key_PageDown, none, idleState, noSubState, 0, 0, 0.5},
        {"Page Up", Qt::Key_PageUp, Qt::ShiftModifier, idleState, noSubState, 0, 0, 2},
        {"S without the drawing menu", Qt::Key_S, none, idleState, noSubState, 0, 0, 1},
    };
    TTyxMainForm &main = shownForm();
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        main.InfoState();
        // Zoom keys centre on the last pointer position: the middle of the map.
        main.commandContext().setPointerPixel(QPoint(map().width() / 2, map().height() / 2));
        const view_type before = curView();
        const double w = before.xmax - before.xmin;
        const double h = before.ymax - before.ymin;
        key(c.key, c.modifiers);
        // Alt and a letter may open a menu of the bar ("&Par").
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        EXPECT_EQ(runningCommand.cmdState, c.state);
        EXPECT_EQ(runningCommand.cmdSubState, c.subState);
        const view_type &after = curView();
        const double newW = after.xmax - after.xmin;
        EXPECT_NEAR(newW, c.widthFactor * w, 1e-6 * w);
        if (c.widthFactor == 1) {
            EXPECT_NEAR(after.xmin - before.xmin, c.dx * w, 1e-6 * w);
            EXPECT_NEAR(after.ymin - before.ymin, c.dy * h, 1e-6 * h);
        }
    }
}

TEST_F(MapKeys, ThePanKeysRedrawTheMap)
{
    shownForm();
    const int before = redraws();
    key(Qt::Key_Right);
    EXPECT_EQ(redraws(), before + 1);
}

TEST_F(MapKeys, TheLettersOfTheDrawingMenuActOnlyWhileTheMapCarriesIt)
{
    TTyxMainForm &main = shownForm();
    // S is "Slet sidste": outside a drawing it ends the command.
    ASSERT_TRUE(startZoomWindow(main.commandContext()));
    main.setMapPopup(MapPopup::PopupMenu2);
    key(Qt::Key_S);
    EXPECT_EQ(runningCommand.cmdState, idleState);

    // Without the drawing menu S does nothing.
    ASSERT_TRUE(startZoomWindow(main.commandContext()));
    key(Qt::Key_S);
    EXPECT_EQ(runningCommand.cmdState, rectangleState);

    // "Indtast" and its kin are not built: their keys do nothing.
    main.setMapPopup(MapPopup::PopupMenu2);
    for (int letter : {Qt::Key_I, Qt::Key_D, Qt::Key_V}) {
        key(letter);
        EXPECT_EQ(runningCommand.cmdState, rectangleState) << letter;
    }
}

TEST_F(MapKeys, CtrlSSavesThePointFileOnce)
{
    shownForm();
    dataChanged = true;
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(trace().count(pointFile() + " gemt ..."), 1);
}

}  // namespace
