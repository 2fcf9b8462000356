#pragma once
// Drawing attributes of points and texts from the active code table
// (kodeTab, core/codetable.h). An object's row is the row whose code equals
// the object code of its point code (getKode) searched trimmed with
// findKode; a code that is not in the table gets row index 0 and the
// defaults below. The settings defaultFont (tyx.par entry 31) and
// scaleCheck (entry 40) are read from params/tyxpar.h.

#include <QString>
#include <QStringList>

struct punkttype;

// The row of the code table that holds the object code (getKode) of the
// code, searched trimmed; 0 when the table does not hold it.
int codeTableRow(const QString &code);

// The current map-scale denominator: computed by each full redraw and set
// by the scale command. GUI thread.
extern double mapScale;

// Symbology of a point or vertex. gkod is the geometry digit of the code
// (0 when it has none), whatever the table holds. Defaults: colour 1, line
// width 1, style 0, visible, row 0; a found row gives its vis, color,
// lineStyle and lineWidth (a width of 0 read as 1).
void getPktSymbology(const QString &code, int &color, int &lineStyle, int &lineWidth, bool &vis, int &gkod,
                     int &tabIdx);
// The same, into the point's own fields from its pkode (vis and
// codeTableIdx); its gkod only when withGkod.
void setPktSymbology(punkttype &point, bool withGkod = true);

// The colour number, line style and line width a point draws with: those
// getPktSymbology gives for its row of the active table (codeTableIdx), the
// defaults for row 0 or a row the table does not hold.
struct PointStyle {
    int color = 1;
    int lineStyle = 0;
    int lineWidth = 1;
};
PointStyle pointStyle(const punkttype &point);

// Symbology of a text. Defaults: colour 1, visible, defaultFont, no text
// box, row 0; a found row gives its vis, its main colour (not its text
// colour), its text box and the font-table name of its text font.
void getTxtSymbology(const QString &code, int &color, bool &vis, QString &fontName, int &textboks, int &tabIdx);

// The row's vis; true for a code that is not in the table.
bool isKodeVis(const QString &code);

// False only when scaleCheck is on, the code is in the table and mapScale
// lies outside the row's [minScale, maxScale] (either bound is inside).
bool isKodeInScale(const QString &code);

// The warnings before a drawing command starts with the active code, each
// when it applies, in this order: a drawing is still open ("Advarsel:
// Afbryd først [<function>] funktion"), the code is switched off
// ("Advarsel: Aktuel kode(<code>) er slukket !"), the code is not shown at
// this scale ("Advarsel: Aktuel kode(<code>) vises ikke i denne skala !").
// The command shows them in the error window and goes on.
[[nodiscard]] QStringList checkAktuelKode(const QString &code);

// The font-table name of a font number (the first entry whose number text,
// trimmed, equals it); defaultFont when the table has none.
void getFontName(QString &name, int number);

// mapScale back to 0. For tests.
void resetSymbology();
