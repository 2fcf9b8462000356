#pragma once
// The background-picture commands (commands/imagery/picturecommands.cpp): "Åbn
// Billede(r)" (several files, one redraw) and the tool button "Åbn Billede
// (Baggrundskort)" (one file, the view zoomed to it when it placed itself),
// the picture manager "B&illeder (Baggrundskort)" and what it starts, and
// the picks on the pictures (commands/imagery/picturepicks.h). The frame box over
// the current picture is the main window's (CommandContext::
// showPictureFrame). GUI thread only.

class CommandContext;

void registerPictureCommands(CommandContext &context);
