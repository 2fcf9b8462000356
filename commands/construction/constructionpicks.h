#pragma once
// The construction windows on the map (commands/construction/constructionpicks.cpp):
// their starters from the menu items and tool-window buttons, and the rows
// of the picks that their "Udpeg punkt" and "Udpeg linje" buttons hand to
// the map by name (CommandFrame::startPick; the names are the windows'):
//
//   state/sub-state  window                     pick
//   12/15, 16, 17    "Nyt Punkt" (701 to 703)   given point 1, 2, then the new point (newPointPicks)
//   12/1             "Konstruktions-punkter"    one point, the one its button chose (konsPointPick)
//   13/1, 13/2       "Konstruktions-punkter"    the segment of line 1, line 2 (konsLinePicks)
//   13/3             "Nyt Punkt"                the segment of the two given points (newPointLinePick)
//   14/1 to 14/5     trilateration              given point 1 to 4, the new point (trilaterationPicks)
//
// The windows are made with the main window as their parent at the first
// start and found among its children by their class names ("TaddPktFrm",
// "TaddPkt4Frm", "TKonsPktForm").

class CommandContext;

void registerConstructionWindows(CommandContext &context);
