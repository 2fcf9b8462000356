#pragma once
// The printing commands (commands/file/printcommands.cpp):
//   "Print - &Sideopsætning" (Print1Click)   the page set-up dialog
//   "Print til Bill&ede" (PrinttilBillede1Click)   the print-to-picture dialog
//   "Gem som Bi&llede" (GemsomBillede1Click)   the map window as a picture
// and the map picks the dialogs start: the print area by two corners
// (1/3), moved by two clicks (4/3) or placed by one click from scale and
// paper size (4/4), and the places of the north arrow (12/14), the scale
// bar (12/21) and the legend mark (12/25). The print command itself (PrintGo) runs the print dialog and
// prints one sheet (render/printpage.h), ending or aborting the print job
// on every path. GUI thread only.

class CommandContext;

void registerPrintCommands(CommandContext &context);

// The print command of the page set-up's "&Print".
void PrintGo(CommandContext &context);
