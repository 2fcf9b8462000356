#pragma once
// The font buttons of the code-table entry editor: the font-table window
// in its picking mode ("Vælg symbol font", without "&Ny", "&Fjern" and
// "&Ret"), holding the table's entries up to the first empty number and
// one empty row. After OK the rows the window held go back into the font
// table, which is written (and read again) when one of them changed; the
// selected row with a number is the pick.

#include <QString>

class QWidget;
class TedtFntF;

struct PickedFont {
    QString number;
    QString name;
};

// Sets the window up for picking from the font table; gives the number of
// rows it holds.
int setUpFontPicking(TedtFntF &window);

// After OK: copies the rows back (writing the table when they changed) and
// gives the selected row; false when no row with a number was selected.
bool takeFontPick(TedtFntF &window, int shownRows, PickedFont &picked);

// Both together around the modal window; false when cancelled or nothing
// was picked.
bool pickFontFromTable(QWidget *parent, PickedFont &picked);
