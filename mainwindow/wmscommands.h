#pragma once
// What the WMS command files (wmscommands.cpp, wmsinfocommands.cpp) share.

#include "commands/commandtable.h"

class TTyxMainForm;

// The row of the feature-info command (state 1002): every left click asks
// the service at the clicked pixel; the state stays until the right
// button, Esc or another command.
CommandRow wmsInfoRow(TTyxMainForm &form);

// WMS > "&Admin": the WMS commands enabled unless a WMS batch runs, and the
// WMS list window shown (made first when it is missing).
void WEBMapServer1Click(TTyxMainForm &form);
// Makes the WMS list window (form.WMSListF) with the main window's WMS
// commands behind it.
void connectWmsListWindow(TTyxMainForm &form);
