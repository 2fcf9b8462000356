#pragma once
// The view's rotation, typed ("Indtast vinkel", "Rotér udsnit") or given by
// two picks (state 1/15, "Rotation (Vindue)"), and the box coordinates of two
// picks (state 1/11, "Vis koordinater") (commands/view/viewpicks.cpp).

class CommandContext;

void registerViewPicks(CommandContext &context);
