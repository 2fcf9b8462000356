// The 3D picks shared by the solids and the 3D turns.

#include "commands/pick3d.h"

#include "commands/commandcontext.h"
#include "commands/mapevent.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"

XYZType solidsPickPosition(CommandContext &context, const MapEvent &click, bool terrainHeight)
{
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    // An undefined height, the snap's or the active one, counts as 0.
    double z = !isUndef(pick.z) ? pick.z : isUndef(defaultZ) ? 0.0 : defaultZ;
    // Asked for, the terrain's height wins even over a snapped point's.
    if (terrainHeight && snapDTM) {
        double terrain = 0;
        int err = terrainHeightMissing;
        getTerrainHeight(pick.y, pick.x, terrain, err);
        if (err == terrainHeightFound)
            z = terrain;
    }
    return {pick.x, pick.y, z};
}

QString rotationAxisPrompt() { return QStringLiteral("Udpeg 1. punkt på rotation-linie"); }

std::optional<std::pair<XYZType, XYZType>> pickRotationAxis(CommandContext &context, RotationAxisPicks &pick,
                                                            const MapEvent &click)
{
    const XYZType at = solidsPickPosition(context, click, false);
    if (pick.isFirst()) {
        pick.first = at;
        pick.advance();
        context.prompt(QStringLiteral("Udpeg 2. punkt på rotations-linie"));
        return std::nullopt;
    }
    return std::pair{pick.first, at};
}
