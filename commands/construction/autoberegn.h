#pragma once
// The command "&Auto beregn" ("Beregn ortogonal-punkter (pile mv.)"): one
// undo snapshot "Auto beregn", the geometry-code expansion of the whole
// point list (engine/geomexpansion.h), a redraw. Refused while a drawing is
// open. GUI thread only.

class CommandContext;

// Connects the menu item Autoberegn1 to the command.
void connectAutoBeregn(CommandContext &context);
