#pragma once
// The main window shown at a fixed size with its map drawn, for the tests of
// the command machine, and the mouse and key input they give it.

#include "mainwindowfixture.h"

#include "engine/screentransform.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/pickrecord.h"

#include <QMenu>
#include <QTest>

namespace qeltest {

class CommandMachineTest : public MainWindowTest {
protected:
    TTyxMainForm &shownForm()
    {
        TTyxMainForm &main = createForm();
        main.resize(900, 700);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        // The periodic timer's tick after the resize shows the map again.
        main.Timer2Timer();
        main.redrawMap();
        return main;
    }

    TMapImage &map() { return *form->Image1; }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&map(), button, modifiers, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(&map(), button, modifiers, at);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        press(at, button, modifiers);
        release(at, button, modifiers);
    }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.get(), Qt::Key(keyCode), modifiers);
    }

    // The world position of a pixel of the map.
    static QPointF world(QPoint px)
    {
        double x = 0, y = 0;
        screenToWorldGrid(px.x(), px.y(), x, y);
        return {x, y};
    }

    // How many full redraws the trace shows.
    int redraws() const { return int(trace().count(QStringLiteral("Plotpunkter slut"))); }

    // The open pop-up menus of the map, closed after the look.
    static void closeMenus(const MapPopupMenus &menus)
    {
        for (QMenu *menu : {menus.PopupMenu1, menus.PopupMenu2, menus.PopupMenu3})
            menu->hide();
    }

    static bool sameCursor(const QCursor &a, const QCursor &b)
    {
        if (a.shape() != b.shape())
            return false;
        return a.shape() != Qt::BitmapCursor || a.pixmap().cacheKey() == b.pixmap().cacheKey();
    }
};

}  // namespace qeltest
