#pragma once
// The map picks on the background pictures that the picture manager starts:
// "Skalér billede" (state 12/19: a 0-point, a reference point and its new
// place), "Flyt billede" (12/20: a point of the picture and its new place)
// and "Udpeg billede" (925: the picture under the click becomes the current
// one). The first picks of 12/19 and 12/20 take a corner of the current
// picture when the click is within the pick tolerance of one, else the
// clicked position inside the picture's box widened by the tolerance; a
// click outside is ignored. The three repeat until another command.

class CommandContext;

inline constexpr int picturePickState = 12;
inline constexpr int pictureScaleSubState = 19;
inline constexpr int pictureMoveSubState = 20;
inline constexpr int pictureChooseState = 925;

// Registers the three rows of the command table.
void registerPicturePicks(CommandContext &context);
