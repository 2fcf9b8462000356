#pragma once
// The WMS commands of the main menu "WMS": the maps of the active services
// for the map window ("&Opdatér", the WMS tool button, and every view change
// while "Auto opdatering" is on), one service at once, the view fitted to a
// service, a picked rectangle at a typed pixel size (state 1/6, "O&pdatér
// om&råde"), one image per selected area ("Opdatér &valgte områder") and
// "&Udvid WMS". Every fetch runs as one batch of background downloads
// (wmsCommandBatches); while it runs the commands that start one are
// greyed, and its end opens the images as background pictures in service
// order and redraws. "&Admin" shows the WMS list window
// (webservices/wmslistwindow.h, commands/web/wmslistcommands.cpp), whose buttons
// run the same commands; "&Info" is commands/web/wmsinfocommands.h's.
//
// The requests are webservices/wmsrequests.h's; each is finished, and its
// world file written, on the GUI thread before its task starts, so that the
// tasks only download. GUI thread only.

class CommandContext;
class DownloadBatches;
class TWMSListF;

// The menu items, the WMS tool button, the rectangle's row, "&Info", the
// batches and the list window (made now, shown by "&Admin").
void registerWmsCommands(CommandContext &context);

// "&Opdatér": one background download per active service for the map
// window. False when nothing started (no list read, the commands greyed, a
// WMS batch runs, or no service is active).
bool wmsUpdateMaps(CommandContext &context);
// Service index for the map window at once.
void wmsUpdateOne(CommandContext &context, int index);
// The view fitted to the bounding box of wmsCurrent, then service idx
// fetched at once.
void wmsFitMap(CommandContext &context, int idx);
// "O&pdatér om&råde" started: a rectangle of service wmsSelected.
void startWmsArea(CommandContext &context);
// "Opdatér &valgte områder": one image of service wmsSelected per selected
// area larger than 10 map units each way. Its menu command is refused by
// the frame when nothing is selected, before the service is asked for.
void wmsUpdateSelectedAreas(CommandContext &context);

// The list window's part of its registration (commands/web/wmslistcommands.cpp).
void registerWmsListWindow(CommandContext &context);

// The batches of the WMS commands and the WMS list window: the main
// window's, made by registerWmsCommands and gone with it (wmsListWindow is
// nullptr then; wmsCommandBatches is only there while the window is).
DownloadBatches &wmsCommandBatches();
TWMSListF *wmsListWindow();
