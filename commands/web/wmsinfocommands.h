#pragma once
// The WMS requests whose answers the info window shows: the feature
// information at a clicked pixel of the map and the capabilities documents
// of the services chosen in the WMS and WCS lists
// (commands/web/wmsinfocommands.cpp).

class CommandContext;

// "&Info" (state 1002) with its menu item: every left click asks the
// service at the clicked pixel; the state stays until the right button,
// Esc or another command.
void registerWmsInfoCommand(CommandContext &context);
// Starts "&Info" (the WMS list window's info button).
void startWmsInfo(CommandContext &context);
// The capabilities of wmsCurrent and of wcsCurrent in the info window.
void showWmsCapabilities();
void showWcsCapabilities();
