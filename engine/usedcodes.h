#pragma once
// The used-codes table (usedKodeTab, numUsedKode of core/codetable.h): one
// row per object code that live points and texts carry, sorted by code.
// GUI thread only.

#include <QString>
#include <QStringList>

// The description of a used code that the code table does not hold.
inline const QString notInCodeTable = QStringLiteral("Ikke i kodetabel !");

// Empties the table and adds one row per object code (trimmed) of the
// undeleted points and texts, only the selected ones with selectedOnly: a
// copy of the code's code-table row, or, for a code the table lacks, a copy
// of the default row with that code, shown, described notInCodeTable and
// with geomType 0 for a point or 4 for a text. antal counts the objects of
// the code. The table grows to hold every code.
void listUsedKoder(bool selectedOnly);
// Empties the table.
void clearUsedKoder();
// Whether a code (trimmed) is among the rows of the table.
bool isUsedKode(const QString &kode);

// The used codes as text lines, one per row after listUsedKoder(selectedOnly)
// (the table stays filled): with details "kode | beskriv | feature |
// geomType", else the code alone.
QStringList usedKoderList(bool selectedOnly, bool details);
// The code table, rows 1 to numKode, as "kode | beskriv".
QStringList kodeTableList();

// The active code list of the main window (numKodeList is its size; it
// grows as needed) and whether it is switched on.
extern QStringList kodeList;
extern bool kodeListOn;
// The 1-based place of the object code of code in kodeList; 0 when it is
// not there or the list is off.
int kodeListIdx(const QString &code);
// An empty list, switched off. For tests.
void resetKodeList();
