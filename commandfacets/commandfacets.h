#pragma once
// What a window that a command opens, and the command itself, sees of the
// main window, in three facets: the command frame (the steps of a command,
// its menu items and tool buttons), the map view (redraw, pointer, markers,
// pop-ups) and the window chrome (the parent of its windows, the status
// line, caption, code box, busy gating and menu checks). CommandFacets is
// all three; a window that needs only one facet takes that one. The parts
// of the command machine that live in commands/ (the command table, the
// figures over the map, the rubber band, the rectangle picks) are the
// command context's (commands/commandcontext.h), which the commands get;
// the facets here name no type of a folder above this one. A window never
// sees the window class, nor the hooks the main window installs for core/.
// The document is the object lists' (engine/objectlists.h, engine/undo.h),
// the dialogs are platform/dialogs.h's and the small windows of core/, the
// protocol is calc/resultprotocol.h's. GUI thread only.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

class CommandFrame {
public:
    virtual ~CommandFrame() = default;

    // The row's command started with every starter's steps; false when it
    // refuses (TTyxMainForm::startCommand).
    virtual bool startCommand(int state, int subState) = 0;
    // Another state or sub-state of the running command, without the steps
    // of a start.
    virtual void setState(int state, int subState) = 0;
    // A window's button hands a pick to the map ("Udpeg ..."): the running
    // command goes on in the row whose windowPick is that name
    // (commands/commandtable.h), without the steps of a start, and the
    // text, unless empty, is the prompt. Nothing when no row has the name.
    // The window's header names its picks.
    virtual void startPick(const QString &pick, const QString &text) = 0;
    // Back to the idle state 100 ("Info").
    virtual void endCommand() = 0;
    // Data changed outside the map's clicks (a modal edit, a window's
    // "&OK"): the command ends in the state in which the periodic timer
    // redraws the map once the window is idle (redrawPendingState).
    virtual void redrawWhenIdle() = 0;
    // Opens an undo step of the running command now, named act_funktion,
    // for a command whose step is one object rather than one click or the
    // whole command (a drawing); the frame drops it, unless it was kept
    // (keepUndoStep), when the command ends or opens its next step.
    virtual void openUndoStep() = 0;
    // True, with "Afbryd først [...] funktion (højreklik)" in the error
    // window, while a drawing is open: the refusal of a starter that opens
    // a window or works at once instead of starting a row.
    virtual bool checkDrawing() = 0;
    // The menu item of that object name (of the menu bar, else of the map's
    // pop-up menus) runs starter. A name no menu carries connects a starter
    // that only runMenuItem reaches: a window's button with no menu item.
    virtual void connectMenuItem(const QString &item, std::function<void()> starter) = 0;
    // The starter connected to the menu item of that object name runs, as
    // when the item is chosen: a window's button that gives the same command
    // as a menu item. Nothing when no starter is connected.
    virtual void runMenuItem(const QString &item) = 0;
    // The tool button of that object name runs command; a checkable button
    // whose command refuses (false) is up again.
    virtual void connectToolButton(const QString &button, std::function<bool()> command) = 0;
    // Runs the command that a button or key of a window gives, as the menu
    // items run theirs: where it runs out of memory it is refused by that
    // name (commandfacets/memoryshortage.h), the frame's step ends and the
    // map is drawn again; false then.
    virtual bool runWithinMemory(const QString &command, const std::function<void()> &run) = 0;
    // Of the tool buttons "Zoom ind", "Zoom ud", "Panorér" and "Info", that
    // one (its object name) down.
    virtual void showViewToolDown(const QString &button) = 0;
    // Stored view number (1 to 4) shown: its tool button and menu item, and
    // only those, down.
    virtual void markStoredView(int number) = 0;
};

class MapView {
public:
    virtual ~MapView() = default;

    // The full redraw of the map.
    virtual void redrawMap() = 0;
    // The next full redraw draws the squares of the selection, that one
    // only.
    virtual void showSelectionMarksOnce() = 0;
    // The mouse pointer moved onto a pixel of the map.
    virtual void movePointer(QPoint pixel) = 0;
    // The pixel of the latest press or move over the map: where a command
    // started from a menu or a key works.
    virtual QPoint pointerPixel() = 0;
    // The pointer taken to stand on that pixel (a vertex typed in), without
    // moving the mouse pointer.
    virtual void setPointerPixel(QPoint pixel) = 0;
    // The map bitmap shown moved by that many pixels while a pan drag runs
    // (resetPanOffset puts it back).
    virtual void setPanOffset(QPoint offset) = 0;
    // Opens the pop-up menu the map carries at that pixel; false when it
    // carries none.
    virtual bool popupMapMenu(QPoint pixel) = 0;
    // The map bitmap as the last redraw painted it.
    virtual QImage mapPicture() = 0;
    // The size of the map on the screen, in pixels.
    virtual QSize mapSize() = 0;
    // The map bitmap of the last full redraw, without what was drawn on the
    // shown map since (the picture "Gem som Bi&llede" saves).
    virtual QImage redrawnMap() = 0;
    // Whether mouse moves over the map may show the hover labels; a command
    // that runs a modal dialog switches them off meanwhile.
    virtual void setHoverAllowed(bool allowed) = 0;
    // The hover label hidden, and the map's cursor following the state again.
    virtual void hideHoverLabel() = 0;
    // The window resized so that the map has that size in pixels, its frame
    // within the screen ("Vindue &Størrelse", a picture shown one to one;
    // TTyxMainForm::resizeMapTo).
    virtual void setMapSize(QSize size) = 0;
    // The map bitmap, shown moved while a pan drag ran, in its place again.
    virtual void resetPanOffset() = 0;
    // The screen position of a pixel of the map.
    virtual QPoint mapPixelOnScreen(QPoint pixel) = 0;
    // "&Vis" of "&Udvælg": whether the redraw marks the selection.
    virtual bool showsSelection() = 0;
    virtual void setShowSelection(bool on) = 0;
    // The edit frame over the current picture, with its frame box, on or
    // off; then the full redraw (TTyxMainForm::showPictureFrame).
    virtual void showPictureFrame(bool on) = 0;
    // The wait cursor over the map while busy; after, the cursor of the
    // state again.
    virtual void setMapBusy(bool busy) = 0;
    // The view fitted to the bounding box of wmsCurrent, then WMS service
    // index fetched for the map window at once (the WMS list's "&Tilpas");
    // nothing while the WMS commands are greyed.
    virtual void fitMapToWmsService(int index) = 0;

    // --- Markers -----------------------------------------------------------------
    // The point marker over the map centred on a pixel of the map, with the
    // hint (the point of the point dialog); hidden again.
    virtual void showPointMarker(QPoint pixel, const QString &hint) = 0;
    virtual void hidePointMarker() = 0;
    // Marker k (1 to 5, the given and new points of the construction windows)
    // centred on an internal map position, with the hint; it stays on that
    // position when the view changes.
    virtual void showMarker(int k, const QString &hint, double x, double y) = 0;
    virtual void hideMarker(int k) = 0;
};

class WindowChrome {
public:
    virtual ~WindowChrome() = default;

    // The main window, parent of the windows a command opens.
    virtual QWidget *dialogParent() = 0;
    // A window (shown or not yet) moved so that it is centred on the main
    // window.
    virtual void centreOnWindow(QWidget &window) = 0;

    // --- Status line -----------------------------------------------------------
    // The status (panel 0), traced; from any thread (the panel is written on
    // the GUI thread).
    virtual void showStatus(const QString &text) = 0;
    // The prompt (panel 1).
    virtual void prompt(const QString &text) = 0;
    // A message (panel 2): the name of a command that works at once, a
    // count, a warning.
    virtual void showMessage(const QString &text) = 0;
    // The caption names the data file again.
    virtual void updateCaption() = 0;
    // The result file made active (the tool button "Resultat"), unless it
    // is already: where a request log goes.
    virtual void resultFileOn() = 0;

    // --- The code box and the tool windows ---------------------------------------
    // The codes of the main window's code box, in its order.
    virtual QStringList codeBoxCodes() = 0;
    // The code box filled again from the code table, the window left where
    // it is.
    virtual void updateCodeBox() = 0;
    // The code box filled again, showing the active code (aktKode), and the
    // window activated.
    virtual void showActiveCode() = 0;
    // The tool windows show the active rotation (curIRot).
    virtual void showActiveRotation() = 0;
    // The "Kote" window shows the active height (defaultZ) again.
    virtual void showActiveHeight() = 0;

    // --- Busy gating and the timer ----------------------------------------------
    // The periodic timer held (while a dialog is open over data it could
    // reload), and running again.
    virtual void holdPeriodicTimer(bool hold) = 0;
    // The window gated while a background task owns the document lists: its
    // menu bar and tool bar disabled, its input swallowed and the periodic
    // timer held (TTyxMainForm::setDocumentBusy); open again after.
    virtual void setDocumentBusy(bool busy) = 0;

    // --- Menus ------------------------------------------------------------------
    // The check marks of the menus and the tool-button states follow the
    // settings.
    virtual void updateChecks() = 0;
    // The check mark of the menu item of that object name.
    virtual void setMenuChecked(const QString &item, bool on) = 0;
    // Greys or enables the commands that start a WMS batch (menu items, tool
    // button and the WMS list window's buttons).
    virtual void enableWebMapCommands(bool enabled) = 0;
    // Whether they are enabled (the menu item "&Opdatér" is).
    virtual bool webMapCommandsEnabled() = 0;
};

// Every facet: what a window that works with the running command takes.
class CommandFacets : public CommandFrame, public MapView, public WindowChrome {
public:
    ~CommandFacets() override = default;
};
