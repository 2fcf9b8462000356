#pragma once
// What a map command sees of the main window: the three facets of
// commandfacets/commandfacets.h (command frame, map view, window chrome),
// which the windows it opens take too, and the command machine's own parts
// that the main window holds for the commands: the command table, the
// figures over the map, the rubber band, the map's pop-up menu, the
// rectangle picks and the redraw settings. The main window gives each
// command's register function its context (mainwindow/maincommandcontext.h);
// a command never sees the window class, nor the hooks the main window
// installs for core/. GUI thread only.

#include "commandfacets/commandfacets.h"

#include <memory>

class CommandTable;
enum class MapPopup;
class MapFigures;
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
};

// Every facet and the machine's parts: what a command's register function
// gets.
class CommandContext : public CommandFacets, public CommandMachine {
public:
    ~CommandContext() override = default;
};
