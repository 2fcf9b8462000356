#pragma once
// The menu "&3D skæringer" (commands/construction/intersect3d.cpp): new points in space
// from two picked objects. "Linje/&flade (3D)" (state 507) puts a point
// where a line meets the plane of a face, "&Linje/linje (3D)" (508) the
// closest approach of two lines, "&Proj. punkt/flade (3D)" (509) the foot
// of a point on the plane of a face, "Linje/flade - &Gruppe (3D)" (510) a
// point in every face of a group that a line passes through, and
// "Flade/&trekanter (3D)" (977, commands/construction/intersect3dplanecut.cpp) cuts the
// faces of a group by the plane of a picked face.

class CommandContext;

void registerIntersect3D(CommandContext &context);
