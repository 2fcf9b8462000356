#pragma once
// The question asked before the document is replaced or the program ends:
// first about a changed code table, then about changed data. The caller
// names the save method (engine/pointfilewrite.h) that a Ja saves with.

// Asks, in this order:
//  - when kodeTabChanged: "Kodetabel ændret - Skal den gemmes" (Ja/Nej);
//    on Ja the save dialog "Kodetabel" offers the code-table file and the
//    table is written when the dialog is accepted. kodeTabChanged is
//    cleared unless the table could not be written (then the question
//    comes again at the next occasion).
//  - when dataChanged: "Bekræft" with "Gem ændringer?" (the unnamed
//    document) or "Gem <file name>?", buttons Ja, Nej and Afbryd. Ja saves
//    through Save_win with the method and a backup.
// True when the caller may go on. False when the user answered Afbryd, and
// also when he answered Ja but the data were not saved (he cancelled the
// save dialog, or the save failed and said why), so that nothing unsaved is
// thrown away.
bool askSaveChanges(int method);
