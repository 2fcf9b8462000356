#pragma once
// What the WMS command files (wmscommands.cpp, wmslistcommands.cpp) share.

class TTyxMainForm;

// WMS > "&Admin": the WMS commands enabled unless a WMS batch runs, and the
// WMS list window shown (made first when it is missing).
void WEBMapServer1Click(TTyxMainForm &form);
// Makes the WMS list window (form.WMSListF) with the main window's WMS
// commands behind it.
void connectWmsListWindow(TTyxMainForm &form);
