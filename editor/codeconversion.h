#pragma once
// What the "K&oder" menu does to the data and files without a window: codes
// converted by the code-conversion table, info texts attached by the info
// table, the codes rewritten for a change of code system, a filter file
// written from its two lists of ranges, and the order of the used-codes
// grid. None of these asks anything or takes the undo step; deleted objects
// are never touched. GUI thread only.

#include <QString>
#include <QStringList>

#include <vector>

// The codes of the points and texts converted by the code-conversion table
// (core/conversiontables.h). The selection is cleared first; then each
// point and each text that is not selected (a hidden text may stay
// selected) whose object code is an old code of the table gets the new
// code with its own geometry digits, and becomes selected. The object code
// is taken once per object, so rows do not chain (100>200 and 200>300 turn
// 100 into 200); of several rows with the same old code the last wins.
// Returns how many objects were converted; their symbology is looked up
// again when any was.
int convertCodesOfData();

// Every live point whose object code is a code of the info table gets, for
// each such row in order, a new info block: a copy of its own block (each
// line with its own record type) followed by the row's text as a type-90
// line, or the type-90 line alone. Returns how many lines were added.
int insertCodeInfoLines();

// A code rewritten for a change of code system, with L the code length:
// 1 to 3: a text code becomes its first L characters + ".0"; a point code
// without "." gets one after character L when it is longer than L, else
// ".0" at its end; 3 to 1: a text code becomes its first L characters +
// "0", a point code loses its first ".". Every other change, and a code
// that is empty after trimming, gives the code unchanged.
QString codeAfterSystemChange(const QString &code, bool isText, int from, int to, int length);

// kodeSystem := to; when it changed, the symbology of every live point and
// text is looked up again, after (when rewrite is on) their codes were
// rewritten (codeAfterSystemChange with kodeLength). Returns how many codes
// changed.
int changeCodeSystem(int to, bool rewrite);

// Writes a filter file anew through a safe save: "47 " and each point-
// number line whose trimmed text is not empty (the line as it stands),
// then "48 " and each such code line. False, with "Fejl ved filter-fil :"
// and the name in the error window, when it could not be written.
bool saveFilterFile(const QStringList &pktLst, const QStringList &kodLst, const QString &file);

// The ranges of one kind of the filter in memory as the filter dialog lists
// them: "from>to", or the single value when both are the same.
QStringList filterRangeLines(const QStringList &from, const QStringList &to, int count);

// Whether cell a goes before cell b in the used-codes grid: as numbers when
// both read as numbers, else by the locale's case-sensitive comparison.
// descending reverses the order; equal cells are never "before".
bool usedCodeCellBefore(const QString &a, const QString &b, bool descending);

// The order of the rows after a stable sort by their cells of one column:
// a permutation of 0 .. cells.size() - 1 in which rows whose cells compare
// equal keep their order.
std::vector<int> usedCodeSortOrder(const QStringList &cells, bool descending);
