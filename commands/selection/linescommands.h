#pragma once
// The line and area commands of "V&algte" > "&Diverse" and "Skra&vér flade",
// "&Linjetilpasning" (commands/selection/linescommands.cpp): menu commands on the
// selection that do their work at once (calc/linereshape.h,
// calc/hatching.h, calc/linefit.h), each as one undo step.

class CommandContext;

void registerLinesCommands(CommandContext &context);

// The height scale of a profile asked and confirmed; false when cancelled.
bool askLinesProfileScale(double &scale);
