#pragma once
// The WMS request whose answer the info window shows: the feature
// information at a clicked pixel of the map (commands/web/wmsinfocommands.cpp).
// The capabilities documents of the services chosen in the WMS and WCS
// lists are the list windows' (webservices/wmslistwindow.h,
// webservices/wcslistwindow.h).

class CommandContext;

// "&Info" (state 1002) with its menu item: every left click asks the
// service at the clicked pixel; the state stays until the right button,
// Esc or another command.
void registerWmsInfoCommand(CommandContext &context);
// Starts "&Info" (the WMS list window's info button).
void startWmsInfo(CommandContext &context);
