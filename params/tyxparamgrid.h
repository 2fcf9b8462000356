#pragma once
// The grid-size list of the graphic-editor settings ("Kvadrat-net"): the
// ten sizes offered, and which of them shows a grid spacing.

#include <QStringList>

class QComboBox;

// "0.01", "0.1", "1.0", "10.0", ... "50000.0".
QStringList gridSizeItems();

// The index in gridSizeItems of a spacing, by its rounded value (halves to
// even): "0.01" when round(100 g) is 1, else "0.1" when round(10 g) is 1,
// else the item of round(g) when that is 1, 10, 100, 500, 1000, 5000, 10000
// or 50000; -1 for any other spacing.
int gridSizeItem(double g);

// Fills nothing; chooses the item of g in a combo holding gridSizeItems.
// A positive spacing outside the list is added as an item of its own (its
// text reads back as the same number), so that OK keeps it; a spacing of 0
// or less selects no item.
void selectGridSize(QComboBox &combo, double g);
