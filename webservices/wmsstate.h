#pragma once
// The state of the web-map clients that lives beside the service lists
// (params/servicelists.h): the service last chosen in the list windows, the
// "Log" and "Auto opdatering" switches, and the private folder of the
// downloaded map images. The factor by which a map request reaches beyond
// the view is wmsExtendFactor. GUI thread only.

#include "params/servicerecords.h"

#include <QString>

// Copies of the services last chosen in the WMS and WCS list windows; the
// capabilities and fit commands use them.
extern WMS_Type wmsCurrent;
extern WCS_Type wcsCurrent;
// "Log": every request address also goes to the result file and the
// clipboard.
extern bool wmsLog;
extern bool wcsLog;
// "Auto opdatering": every change of the view fetches the active web maps
// again.
extern bool wmsAutoUpdate;
// "&Udvid WMS": the factor by which a WMS request reaches beyond the view.
extern double wmsExtendFactor;

// The folder of this run's map images (with a trailing "/"): made on first
// use under a name of its own, readable by this user only, and left in the
// temporary folder at the end (a saved picture list may name its images).
// Empty when it cannot be made.
QString wmsImageFolder();

// Every value above at its start value; the image folder is removed and
// made anew on its next use. For tests.
void resetWmsState();
