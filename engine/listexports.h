#pragma once
// Two exports of parts of the document to plain text files (Windows-1252,
// CR LF):
//
// The coordinate list (".kms") of the selected points, for the national
// mapping agency's coordinate services:
//   line 1  the requisition id typed by the user
//   line 2  the journal number typed by the user
//   line 3  systemName, the project's coordinate system
//   then one line per selected live point in list order: the point number,
//   TAB, the first and the second plane value (fmtXY without blanks, in
//   file order for axisOrder), TAB, the description of the point's object
//   code in the code table with every "_" turned into a TAB (empty when the
//   code is not in the table, so the line ends with a TAB).
//   An orto point is listed at its position computed from its base line;
//   one whose base points are missing is left out, and a message names it.
//
// The text list of the selected texts: one line per selected live text in
// list order, prefix + the text without trailing blanks + postfix.
//
// Backups: an export that replaces a file first copies it to the file's
// full name with ".bak" added ("data.kms" to "data.kms.bak"), so that an
// export never replaces the point file's own backup ("data.bak"). The file
// is written through a safe save: a failure leaves the old file as it was
// and a message says why. Each export hands its messages back, in their
// order, and the command shows them in the error window. The command
// passes in the questions (askInput for the texts, askSaveFile for the save
// dialog); an empty one counts as cancelled.

#include "core/questions.h"

#include <QString>
#include <QStringList>

// The backup name of an exported file: its full name with ".bak" added.
QString exportBackupName(const QString &file);

// Asks "Indtast RekvirentId" (default: line 5 of zupo.adm) and "Indtast
// Journalnr." (default: line 7), then the file ("Gem valgte i KMS Digital
// koordinatliste", offering the document's name with ".kms"), and writes
// the coordinate list. ok true when written; cancelling any question
// writes nothing. Gives the messages: why the file could not be written,
// then the orto points left out (named also when it could not).
[[nodiscard]] QStringList save_kms_file(bool &ok, const InputQuestion &askInput, const FileQuestion &askSaveFile);
// The lines of the coordinate list, for the given header answers;
// missingOrto (when given) receives the numbers of the orto points left
// out.
QStringList kmsFileLines(const QString &rekvirentId, const QString &journalNr, QStringList *missingOrto = nullptr);

// Asks the file ("Gem data i liste", offering the document's name), then
// "Prefix-tekst: " and "Postfix-tekst: " (each with a single blank as
// default, used unchanged), and writes the text list. ok true when
// written; cancelling any question writes nothing. Gives the messages: why
// the file could not be written.
[[nodiscard]] QStringList save_text_list(bool &ok, const InputQuestion &askInput, const FileQuestion &askSaveFile);
// The lines of the text list.
QStringList textListLines(const QString &prefix, const QString &postfix);
