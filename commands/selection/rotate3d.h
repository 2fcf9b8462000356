#pragma once
// "Rotér &3D" of the selection menu (state 949, "Rotér 3D",
// commands/selection/rotate3d.cpp): the angle typed, then two picks in space give the
// axis about which the selection turns.

class CommandContext;

void registerRotate3D(CommandContext &context);
