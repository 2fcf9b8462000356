// The commands of "&Udvælg", "V&algte" and "&Koordinatnet", registered where
// the main window connects its commands.

#include "commands/commandfamilies.h"
#include "commands/selection/linescommands.h"
#include "commands/selection/linessnap.h"
#include "commands/selection/rotate3d.h"
#include "commands/selection/rotateselection.h"
#include "commands/selection/selectcommands.h"
#include "commands/selection/selectioncommands.h"

// "Punktfarve" (commands/selection/pointcolours.cpp).
void registerPointColours(CommandContext &context);

// Passes the one context to each group, which adds its own commands to it. It is meant to run
// once: registerSelectCommands also creates the "Udvælg-metode" window, so a second call would
// make another one and connect the same menu items again. A new group needs its call added here to
// be reachable.
void registerSelectionFamily(CommandContext &context)
{
    registerSelectCommands(context);
    registerSelectPickCommands(context);
    registerSelectSpecialCommands(context);
    registerSelectionEditCommands(context);
    registerSelectionTextCommands(context);
    registerRotateSelection(context);
    registerLinesSnap(context);
    registerRotate3D(context);
    registerLinesCommands(context);
    registerPointColours(context);
    registerSelectionTransforms(context);
    registerSelectionObjects(context);
    registerSelectionInfo(context);
    registerSelectionGroups(context);
    registerSelectionTree(context);
    registerSelectionGrids(context);
}
