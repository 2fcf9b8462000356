#pragma once
// The map picks on the background pictures that the picture manager starts:
// "Skalér billede" (state 12/19: a 0-point, a reference point and its new
// place), "Flyt billede" (12/20: a point of the picture and its new place)
// and "Udpeg billede" (925: the picture under the click becomes the current
// one). The first picks of 12/19 and 12/20 take a corner of the current
// picture when the click is within the pick tolerance of one, else the
// clicked position inside the picture's box widened by the tolerance; a
// click outside is ignored. The three repeat until another command.
// Besides them the two-pick placement of a picture without its own
// placement (state 12/12: its box, then the question whether the box takes
// the bitmap's aspect) and "Billede udsnit" (state 1/4: the part of the
// current picture between two corners saved as a picture of its own with a
// world file, when the second corner lies on the picture). GUI thread only.

class CommandContext;

// Registers the rows of the command table.
void registerPicturePicks(CommandContext &context);

// The two-pick placement (state 12/12) of the picture in the slot, the
// command named after the picture.
void startPicturePlacement(CommandContext &context, int index);
