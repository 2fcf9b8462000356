#pragma once
// What a window that a command opens sees of the main window, in three
// facets: the command frame (the steps a window's buttons take: a pick
// handed to the map, the end of the command, a menu item's command), the
// map view (redraw, size, markers) and the window chrome (the parent of
// its windows, the status line, the code box, busy gating and menu
// checks). CommandFacets is all three; a window that needs only one facet
// takes that one. Each facet holds what a window calls, and only that:
// the rest of what the commands see of the main window (the steps of the
// frame that start and connect commands, the pointer, pan and pop-ups of
// the map, the prompt and caption, the command table, the figures over the
// map, the rubber band, the rectangle picks) is the command context's
// (commands/commandcontext.h), which the commands get; the facets here
// name no type of a folder above this one. A window never sees the window
// class, nor the hooks the main window installs for core/. The document is
// the object lists' (engine/objectlists.h, engine/undo.h), the dialogs are
// platform/dialogs.h's and the small windows of core/, the protocol is
// calc/resultprotocol.h's. tools/facet-members.py lists which window calls
// each member. GUI thread only.

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

class CommandFrame {
public:
    virtual ~CommandFrame() = default;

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
    // True, with "Afbryd først [...] funktion (højreklik)" in the error
    // window, while a drawing is open: the refusal of a starter that opens
    // a window or works at once instead of starting a row.
    virtual bool checkDrawing() = 0;
    // The starter connected to the menu item of that object name runs, as
    // when the item is chosen: a window's button that gives the same command
    // as a menu item. Nothing when no starter is connected.
    virtual void runMenuItem(const QString &item) = 0;
    // Runs the command that a button or key of a window gives, as the menu
    // items run theirs: where it runs out of memory it is refused by that
    // name (commandfacets/memoryshortage.h), the frame's step ends and the
    // map is drawn again; false then.
    virtual bool runWithinMemory(const QString &command, const std::function<void()> &run) = 0;
};

class MapView {
public:
    virtual ~MapView() = default;

    // The full redraw of the map.
    virtual void redrawMap() = 0;
    // The size of the map on the screen, in pixels.
    virtual QSize mapSize() = 0;
    // The edit frame over the current picture, with its frame box, on or
    // off; then the full redraw (TTyxMainForm::showPictureFrame).
    virtual void showPictureFrame(bool on) = 0;
    // The view fitted to the bounding box of wmsCurrent, then WMS service
    // index fetched for the map window at once (the WMS list's "&Tilpas");
    // nothing while the WMS commands are greyed.
    virtual void fitMapToWmsService(int index) = 0;

    // --- Markers -----------------------------------------------------------------
    // The point marker over the map (CommandMachine::showPointMarker) hidden.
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

    // --- Status line -----------------------------------------------------------
    // The status (panel 0), traced; from any thread (the panel is written on
    // the GUI thread).
    virtual void showStatus(const QString &text) = 0;
    // The result file made active (the tool button "Resultat"), unless it
    // is already: where a request log goes.
    virtual void resultFileOn() = 0;

    // --- The code box ---------------------------------------------------------------
    // The codes of the main window's code box, in its order.
    virtual QStringList codeBoxCodes() = 0;
    // The code box filled again from the code table, the window left where
    // it is.
    virtual void updateCodeBox() = 0;
    // The code box filled again, showing the active code (aktKode), and the
    // window activated.
    virtual void showActiveCode() = 0;

    // --- Busy gating ------------------------------------------------------------------
    // The window gated while a background task owns the document lists: its
    // menu bar and tool bar disabled, its input swallowed and the periodic
    // timer held (TTyxMainForm::setDocumentBusy); open again after.
    virtual void setDocumentBusy(bool busy) = 0;

    // --- Menus ------------------------------------------------------------------
    // The check mark of the menu item of that object name.
    virtual void setMenuChecked(const QString &item, bool on) = 0;
};

// Every facet: what a window that works with the running command takes.
class CommandFacets : public CommandFrame, public MapView, public WindowChrome {
public:
    ~CommandFacets() override = default;
};
