// The commands of "Te&gn" and the 3D solids, registered where the main
// window connects its commands.

#include "commands/commandfamilies.h"
#include "commands/drawing/drawcommands.h"
#include "commands/drawing/parametric.h"
#include "commands/drawing/solids.h"

// "Bo&ks (b,h)" 942 (commands/drawing/objectbox.cpp).
void registerObjectBox(CommandContext &context);
// "Indtast &dx,dy,dz" and "Vi&nkel, afstand" of the drawing menu
// (commands/drawing/pointentry.cpp).
void registerPointEntry(CommandContext &context);
// "B&oks (2 pkt)" (commands/drawing/boxcommand.cpp).
void registerBoxCommand(CommandContext &context);

void registerDrawingFamily(CommandContext &context)
{
    registerDrawCommands(context);
    registerSolidsPlacement(context);
    registerSolidsPicked(context);
    registerHullCommand(context);
    registerSolidsRevolution(context);
    registerParametricObject(context);
    registerObjectBox(context);
    registerPointEntry(context);
    registerBoxCommand(context);
}
