#pragma once
// "&Image Map" ("Gem imagemap", state 927) and "&Tekstur" ("Gem Tekstur
// kodetabel", state 935) of the picture manager's menus: each pick of an
// area over the current picture adds one line (the image map asks for a web
// address and a help text, the texture for a code; pictures/pictureoutput.h);
// Esc or "&Afbryd" ends the command and saves the lines ("Gem HTML-fil" as
// ".htm", "Gem kodetabel" as ".kod"). A right click picks as well. Without a
// current picture the start says "Udpeg billede i liste først".

class CommandContext;
class TPictF;

// The two rows, and the manager's two menu items starting them.
void registerPictureOutputCommands(CommandContext &context, TPictF &manager);
