#pragma once
// The 3D picks shared by the families: a click's position in space and the
// two picks of an axis (the solids of the drawing menus, "Roter 3D" of the
// selection). GUI thread only.

#include "calc/solids.h"
#include "commands/picksequence.h"

#include <QString>

#include <optional>
#include <utility>

class CommandContext;
struct MapEvent;

// The 3D position of a click: the click's map position at the active height
// (0 while none is set), replaced by a snapped point's or line's position
// and height; with terrainHeight and "Snap &DTM" on, the terrain's height
// at it when one is found.
XYZType solidsPickPosition(CommandContext &context, const MapEvent &click, bool terrainHeight);

// The two picks of an axis in space that something turns about, each a
// solidsPickPosition without the terrain's height; the command's row
// names them (CommandRow::picks) with rotationAxisPrompt as its prompt.
struct RotationAxisPicks : PickSequence {
    XYZType first;
};
QString rotationAxisPrompt();
// The click as the next pick of the axis: the first is kept and the
// second asked for (nullopt); the second gives the axis's two ends.
std::optional<std::pair<XYZType, XYZType>> pickRotationAxis(CommandContext &context, RotationAxisPicks &pick,
                                                            const MapEvent &click);
