#pragma once
// "&Dobbeltpkt." of "&Udvælg": the window "Vælg dobbeltpunkter" asks for the
// distances and what to compare, the points (and texts) that lie on another
// one are selected (calc/doublepoints.h), and a message says how many are
// selected in all. Asked first whether what is selected is cleared. The
// window is centred on the main window, its parent.

class CommandContext;

void select_double_points(CommandContext &context);
