#pragma once
// The placeholders of a print frame's texts: a text whose whole string is
// one of these (exactly, case-sensitively) is replaced by the job's value.
//
//   TXT_OPGAVE   the task name           TXT_MSTOK    "1:" + the print scale
//   TXT_INIT     the initials            TXT_SYSTEM   the coordinate system
//   TXT_JOURNAL  the journal number      TXT_PROJEKT  the default folder
//   TXT_LINIE1..TXT_LINIE5  the five text lines of the project
//   TXT_FILNAVN  the data file           TXT_DATO     today, year.month.day
//
// A replaced text no longer holds its placeholder, so a second run changes
// nothing. GUI thread only.

#include <QString>

// The value of a placeholder; empty (and found false) for any other text.
QString frameTextValue(const QString &placeholder, bool &found);

// Every text of the text list (visible, hidden and deleted alike) that is
// a placeholder gets its value.
void replace_title_texts();
