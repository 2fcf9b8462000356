/*
 * Runs four measuring registrations and then six circle registrations on the same context, so that
 * one call sets up the whole family.
 */
#include "commands/measure/measurecommands.h"

#include "commands/construction/circlecommands.h"

void registerMeasureCommands(CommandContext &context)
{
    registerDistanceMeasure(context);
    registerPolygonArea(context);
    registerObjectMeasure(context);
    registerAutoArea(context);
    registerCircleCentre(context);
    registerCircleRadius(context);
    registerCircleTwoPoints(context);
    registerCircleTangents(context);
    registerCircleCrossings(context);
    registerCircleLine(context);
}
