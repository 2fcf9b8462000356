// The commands of "&Konstruktion", registered where the main window connects
// its commands.

#include "commands/commandfamilies.h"
#include "commands/construction/areacommands.h"
#include "commands/construction/autoberegn.h"
#include "commands/construction/circlecommands.h"
#include "commands/construction/constructionpicks.h"
#include "commands/construction/intersect3d.h"
#include "commands/construction/intersect3dplanecut.h"
#include "commands/construction/joincommand.h"
#include "commands/construction/linesconstruct.h"
#include "commands/construction/polygonops.h"

// "&Centerlinie" and "&Stationér objekt" of "&Diverse"
// (commands/construction/centrelinecommand.cpp,
// commands/construction/stationcommand.cpp); "Profil (interpolering)"
// (commands/construction/crossprofilecommand.cpp).
void registerCentreLine(CommandContext &context);
void registerStationing(CommandContext &context);
void registerCrossProfile(CommandContext &context);
// "&Midtpunkt" (commands/construction/linesmidpoint.cpp) and "&Profil
// (punkter)" (commands/construction/linesprofile.cpp).
void registerLinesMidpoint(CommandContext &context);
void registerLinesProfile(CommandContext &context);

void registerConstructionFamily(CommandContext &context)
{
    connectAutoBeregn(context);
    // Before the string constructions, which take the joining ending of its
    // state.
    registerJoinCommand(context);
    registerPolygonOperations(context);
    registerCentreLine(context);
    registerStationing(context);
    registerCrossProfile(context);
    registerLinesConstruct(context);
    registerIntersect3D(context);
    registerPlaneCut3D(context);
    registerAreaCommands(context);
    registerLinesMidpoint(context);
    registerLinesProfile(context);
    registerConstructionWindows(context);
    registerCircleCentre(context);
    registerCircleRadius(context);
    registerCircleTwoPoints(context);
    registerCircleTangents(context);
    registerCircleCrossings(context);
    registerCircleLine(context);
}
