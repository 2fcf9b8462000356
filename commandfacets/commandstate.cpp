#include "commandfacets/commandstate.h"

RunningCommand runningCommand;

void resetCommandState() { runningCommand = RunningCommand(); }
