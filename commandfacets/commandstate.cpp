#include "commandfacets/commandstate.h"

// At its start values before any other file's start-up code runs.
constinit RunningCommand runningCommand;

void resetCommandState() { runningCommand = RunningCommand(); }
