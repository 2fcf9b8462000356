// "Vis &Koordinater" > "&Punkt" ("Vis koordinater (Punkt)", state 520):
// each click (snapped; else the active height, or the terrain's while
// "Snap &DTM" is on and it has one there) shows its position in the
// information window: the project's system with the plane values in the
// order north, east and the height, and on the next line the geographic
// latitude, longitude and height. The command stays for the next click.

#include "commands/edit/filecommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "engine/geoconversion.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"

namespace {


}  // namespace

QString shownCoordinates(double x, double y, double z)
{
    const EastNorth at = toEastNorth(x, y);
    QString text = projectSystemKey() + QStringLiteral(": ") + fmtXY(at.north).trimmed() + QLatin1Char(',')
                   + fmtXY(at.east).trimmed() + QLatin1Char(',') + fmtZ(z).trimmed();
    double latitude = 0.0, longitude = 0.0, height = 0.0;
    if (sysToGeo(at.north, at.east, z, latitude, longitude, height))
        text += QStringLiteral("#Geo: ") + fmtCoord(latitude).trimmed() + QLatin1Char(',')
                + fmtCoord(longitude).trimmed() + QLatin1Char(',') + fmtZ(z).trimmed();
    return text;
}

namespace {

void showCoordinatesAt(CommandContext &context, const MapEvent &click)
{
    PickRules rules;
    rules.terrainHeight = snapDTM;
    const MapPick pick = click.pick(rules);
    if (pick.snapped)
        context.movePointer(pick.pixel);
    TinfoFrm::info_win(shownCoordinates(pick.x, pick.y, pick.z), false);
}

}  // namespace

void registerShowCoordinates(CommandContext &context)
{
    CommandRow row;
    row.state = showCoordinatesState;
    row.subState = noSubState;
    row.name = QStringLiteral("Vis koordinater (Punkt)");
    row.prompt = QStringLiteral(" Udpeg punkt");
    row.writesProtocol = true;
    row.refusal = Refusal::None;
    row.cursor = 2;
    row.picks = std::make_shared<PickSequence>();
    row.leftClick = [&context](const MapEvent &click) { showCoordinatesAt(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Punkt2"),
                            [&context] { context.startCommand(showCoordinatesState, noSubState); });
}
