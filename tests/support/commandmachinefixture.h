#pragma once
// The main window shown at a fixed size with its map drawn, for the tests of
// the command machine, and the mouse and key input they give it.

#include "support/mainwindowfixture.h"

#include "core/recordlines.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"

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

    // The shown form with the view on the fixture's data and a margin
    // around it: (150, 50) to (280, 160) in internal units.
    TTyxMainForm &shownWithMargin()
    {
        TTyxMainForm &main = shownForm();
        curView() = view_type{150.0, 50.0, 280.0, 160.0, 0.0};
        updateView();
        main.redrawMap();
        return main;
    }

    // The map pixel of a world position.
    static QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        worldToScreen(x, y, px, py);
        return {px, py};
    }

    // The point line of point nr with code kode at (xp, yp) and height 10;
    // a point line holds the second coordinate first.
    static QString pointAt(const char *nr, const char *kode, double x, double y)
    {
        return putPunktLine(nr, kode, y, x, 10.0, "", undefReal, undefReal, undefReal, undefInt, undefInt, undefInt,
                            undefReal);
    }

    // The live point of that number; nullptr when none.
    static punkttype *pkt(const char *nr)
    {
        for (punkttype *p = pktFirst; p; p = p->next) {
            if (p->pktnr == QLatin1String(nr) && p->slettet == 0)
                return p;
        }
        return nullptr;
    }

    // Runs the main-menu item of that object name.
    void start(const char *menuItem) { form->menus.item(QLatin1String(menuItem))->trigger(); }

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
