#pragma once
// What a map command sees of the main window: the command table and the
// steps of the command frame, the map view, the pick helpers and the status
// line. The main window gives each command's register function its context
// (mainwindow/maincommandcontext.h); a command never sees the window class.
// The document is the object lists' (engine/objectlists.h, engine/undo.h),
// the dialogs are platform/dialogs.h's and the small windows of core/, the
// protocol is calc/resultprotocol.h's. GUI thread only.

#include "commands/commandtable.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TMapOverlay;

class CommandContext {
public:
    virtual ~CommandContext() = default;

    // --- The command table and the frame -------------------------------------
    virtual CommandTable &commandTable() = 0;
    // The row's command started with every starter's steps; false when it
    // refuses (TTyxMainForm::startCommand).
    virtual bool startCommand(int state, int subState) = 0;
    // Another state or sub-state of the running command, without the steps
    // of a start.
    virtual void setState(int state, int subState) = 0;
    // Back to the idle state 100 ("Info").
    virtual void endCommand() = 0;
    // True, with "Afbryd først [...] funktion (højreklik)" in the error
    // window, while a drawing is open: the refusal of a starter that opens
    // a window or works at once instead of starting a row.
    virtual bool checkDrawing() = 0;
    // The menu item of that object name (of the menu bar, else of the map's
    // pop-up menus) runs starter.
    virtual void connectMenuItem(const QString &item, std::function<void()> starter) = 0;

    // --- The map ------------------------------------------------------------
    // The full redraw of the map.
    virtual void redrawMap() = 0;
    // The overlay of the rubber bands over the map; nullptr before it exists.
    virtual TMapOverlay *overlay() = 0;
    // The mouse pointer moved onto a pixel of the map.
    virtual void movePointer(QPoint pixel) = 0;
    // The pop-up menu the map carries.
    virtual void setMapPopup(MapPopup popup) = 0;
    // The map bitmap as the last redraw painted it.
    virtual QImage mapPicture() = 0;

    // --- Picks ----------------------------------------------------------------
    // The click's position snapped as a rectangle's corner is
    // (TTyxMainForm::snapPickPosition); true when it snapped.
    virtual bool snapPickPosition(const MapEvent &click, int &px, int &py, double &x, double &y) = 0;
    // A rectangle pick whose prompt goes to the status line.
    virtual std::shared_ptr<RectanglePick> newRectanglePick() = 0;

    // --- Markers -----------------------------------------------------------------
    // Marker k (1 to 5, the given and new points of the construction windows)
    // centred on an internal map position, with the hint; it stays on that
    // position when the view changes.
    virtual void showMarker(int k, const QString &hint, double x, double y) = 0;
    virtual void hideMarker(int k) = 0;

    // --- The code box and the drawing ----------------------------------------------
    // The codes of the main window's code box, in its order.
    virtual QStringList codeBoxCodes() = 0;
    // The code box filled again, showing the active code (aktKode).
    virtual void showActiveCode() = 0;
    // A vertex typed in a drawing (state 2) put in as a click puts it, the
    // pointer on it and the prompt asking for the next one.
    virtual void placeKeyedVertex(double x, double y, double z) = 0;

    // --- Status line -----------------------------------------------------------
    // The prompt (panel 1).
    virtual void prompt(const QString &text) = 0;
};
