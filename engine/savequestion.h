#pragma once
// The question asked before the document is replaced or the program ends:
// first about a changed code table, then about changed data. The caller
// names the save method (engine/pointfilewrite.h) that a Ja saves with.

#include "core/questions.h"
#include "engine/outcome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The question "Bekræft" before changed data go, which the command asks
// (buttons Ja, Nej and Afbryd): true for Ja, false for Nej, none for Afbryd
// or a question closed.
using SaveChangesQuestion = std::function<std::optional<bool>(const QString &question)>;

// The questions of saving and replacing the document, which the command
// passes in and asks in its windows; an empty one is not asked (see
// below).
struct DocumentQuestions {
    // Whether changed data are saved first.
    SaveChangesQuestion saveChanges;
    // "Kodetabel ændret - Skal den gemmes" (Ja/Nej).
    YesNoQuestion saveCodeTable;
    // The file dialogs: "Kodetabel", "Gem data" (engine/pointfilewrite.h)
    // and "Indlæs" (engine/opendata.h).
    FileQuestion file;
};

// Asks, in this order:
//  - when kodeTabChanged: ask.saveCodeTable; on Ja the save dialog
//    "Kodetabel" (ask.file, dialog kind 2) offers the code-table file and
//    the table is written when a file was chosen. kodeTabChanged is
//    cleared unless the table could not be written: then the question
//    comes again at the next occasion, and nothing more is asked now (the
//    error window tells why, and no question may open over it); without
//    the question it stays.
//  - when dataChanged: ask.saveChanges with "Gem ændringer?" (the unnamed
//    document) or "Gem <file name>?"; without it, it counts as Afbryd. Ja
//    saves through Save_win with the method, a backup and ask.file.
// True when the caller may go on. False when the user answered Afbryd, when
// the code table he wanted saved was not, and also when he answered Ja but
// the data were not saved (he cancelled the
// save dialog, or the save failed), so that nothing unsaved is thrown
// away. messages receives what the save had to tell (why it failed, what
// it could not write), for the caller to show in the error window.
bool askSaveChanges(int method, const DocumentQuestions &ask, QStringList &messages);
