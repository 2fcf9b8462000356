#pragma once
// "S&nap" and the hidden "&Vend linier" of "V&algte" > "&Diverse"
// (commands/selection/linessnap.cpp): the selected line ends snapped together, and
// the selected lines turned to start where they touch another object
// (calc/linesnap.h), each as one undo step.

class CommandContext;

void registerLinesSnap(CommandContext &context);
