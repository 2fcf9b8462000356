#pragma once
// What the WMS command files (wmscommands.cpp, wmsinfocommands.cpp) share.

#include "mainwindow/commandtable.h"

class TTyxMainForm;

// The row of the feature-info command (state 1002): every left click asks
// the service at the clicked pixel; the state stays until the right
// button, Esc or another command.
CommandRow wmsInfoRow(TTyxMainForm &form);
