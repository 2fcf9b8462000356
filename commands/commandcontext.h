#pragma once
// What a map command sees of the main window: the three facets of
// commandfacets/commandfacets.h (command frame, map view, window chrome),
// which the windows it opens take too, and the command machine's own
// parts, which only the commands and the floors above see: the command
// table, the figures over the map, the rubber band, the map's pop-up menu,
// the rectangle picks and the redraw settings, and the steps of the frame,
// the map and the window that no window takes (starting and connecting
// commands, the pointer, the pan, the prompt, the caption). The main window
// gives each command's register function its context
// (mainwindow/maincommandcontext.h); a command never sees the window class,
// nor the hooks the main window installs for core/. GUI thread only.

#include "commandfacets/commandfacets.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class CommandTable;
enum class MapPopup;
class MapFigures;
class QWidget;
class RectanglePick;
struct RubberBand;
struct RedrawSettings;

class CommandMachine {
public:
    virtual ~CommandMachine() = default;

    // The rows of the commands (commands/commandtable.h).
    virtual CommandTable &commandTable() = 0;
    // The feedback figures over the map (commands/mapfigures.h); nullptr
    // before the map has its overlay.
    virtual MapFigures *overlay() = 0;
    // The rubber band the commands and the window's feedback draw
    // (commands/rubberband.h): its fixed end, its free end and its two picks
    // (first and second).
    virtual RubberBand &rubberBand() = 0;
    // The pop-up menu the map carries.
    virtual void setMapPopup(MapPopup popup) = 0;
    // A rectangle pick whose prompt goes to the status line
    // (commands/picksequence.h).
    virtual std::shared_ptr<RectanglePick> newRectanglePick() = 0;
    // The settings a redraw of the map, on screen or on paper, takes now
    // (mainwindow/rendersettings.h).
    virtual RedrawSettings redrawSettings() = 0;

    // --- The frame's steps ---------------------------------------------------------
    // The row's command started with every starter's steps; false when it
    // refuses (TTyxMainForm::startCommand).
    virtual bool startCommand(int state, int subState) = 0;
    // Another state or sub-state of the running command, without the steps
    // of a start.
    virtual void setState(int state, int subState) = 0;
    // Opens an undo step of the running command now, named act_funktion,
    // for a command whose step is one object rather than one click or the
    // whole command (a drawing); the frame drops it, unless it was kept
    // (keepUndoStep), when the command ends or opens its next step.
    virtual void openUndoStep() = 0;
    // The menu item of that object name (of the menu bar, else of the map's
    // pop-up menus) runs starter. A name no menu carries connects a starter
    // that only runMenuItem reaches: a window's button with no menu item.
    virtual void connectMenuItem(const QString &item, std::function<void()> starter) = 0;
    // The tool button of that object name runs command; a checkable button
    // whose command refuses (false) is up again.
    virtual void connectToolButton(const QString &button, std::function<bool()> command) = 0;
    // Of the tool buttons "Zoom ind", "Zoom ud", "Panorér" and "Info", that
    // one (its object name) down.
    virtual void showViewToolDown(const QString &button) = 0;
    // Stored view number (1 to 4) shown: its tool button and menu item, and
    // only those, down.
    virtual void markStoredView(int number) = 0;

    // --- The map ---------------------------------------------------------------------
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
    // The map bitmap, shown moved while a pan drag ran, in its place again.
    virtual void resetPanOffset() = 0;
    // Opens the pop-up menu the map carries at that pixel; false when it
    // carries none.
    virtual bool popupMapMenu(QPoint pixel) = 0;
    // The map bitmap as the last redraw painted it.
    virtual QImage mapPicture() = 0;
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
    // The screen position of a pixel of the map.
    virtual QPoint mapPixelOnScreen(QPoint pixel) = 0;
    // "&Vis" of "&Udvælg": whether the redraw marks the selection.
    virtual bool showsSelection() = 0;
    virtual void setShowSelection(bool on) = 0;
    // The wait cursor over the map while busy; after, the cursor of the
    // state again.
    virtual void setMapBusy(bool busy) = 0;
    // The point marker over the map centred on a pixel of the map, with the
    // hint (the point of the point dialog); MapView::hidePointMarker hides it.
    virtual void showPointMarker(QPoint pixel, const QString &hint) = 0;

    // --- The window ------------------------------------------------------------------
    // A window (shown or not yet) moved so that it is centred on the main
    // window.
    virtual void centreOnWindow(QWidget &window) = 0;
    // The prompt (panel 1 of the status line).
    virtual void prompt(const QString &text) = 0;
    // A message (panel 2): the name of a command that works at once, a
    // count, a warning.
    virtual void showMessage(const QString &text) = 0;
    // The caption names the data file again.
    virtual void updateCaption() = 0;
    // The tool windows show the active rotation (curIRot).
    virtual void showActiveRotation() = 0;
    // The "Kote" window shows the active height (defaultZ) again.
    virtual void showActiveHeight() = 0;
    // The periodic timer held (while a dialog is open over data it could
    // reload), and running again.
    virtual void holdPeriodicTimer(bool hold) = 0;
    // The check marks of the menus and the tool-button states follow the
    // settings.
    virtual void updateChecks() = 0;
    // Greys or enables the commands that start a WMS batch (menu items, tool
    // button and the WMS list window's buttons).
    virtual void enableWebMapCommands(bool enabled) = 0;
    // Whether they are enabled (the menu item "&Opdatér" is).
    virtual bool webMapCommandsEnabled() = 0;
};

// Every facet and the machine's parts: what a command's register function
// gets.
class CommandContext : public CommandFacets, public CommandMachine {
public:
    ~CommandContext() override = default;
};
