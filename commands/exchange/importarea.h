#pragma once
// The area page ("Område") of the GIS import dialog and the map: the page's
// button starts the rectangle pick of state 1 sub-state 14
// (rectangleState, rectangleSub::importArea), whose second corner writes the
// window into the page's four fields: min x, min y, max x, max y, each by
// fmtXY, the x values as east values (the internal x negated). The dialog
// hands its fields over once it is built; a field that is gone by then is
// skipped. GUI thread only.

class QLineEdit;

void setImportAreaFields(QLineEdit *minX, QLineEdit *minY, QLineEdit *maxX, QLineEdit *maxY);
