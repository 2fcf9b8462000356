/*
 * Looks up the drawing attributes of points and texts in kodeTab. Lookups by code go through
 * codeTableRow, where 0 means not found and selects the defaults, so usable rows count from 1.
 * setPktSymbology stores the row index in the point, and pointStyle reads the style through that
 * index without a new search, so the index must belong to the table now active.
 */
#include "engine/symbology.h"

#include "core/codetable.h"
#include "core/fonttable.h"
#include "core/mainwindowhooks.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "params/tyxpar.h"

double mapScale = 0.0;

int codeTableRow(const QString &code)
{
    QString base;
    getKode(code, base);
    int idx = 0;
    bool found = false;
    findKode(trimBlanks(base), idx, found);
    // idx counts only when found is set; whatever the search left in it otherwise becomes 0.
    return found ? idx : 0;
}

namespace {

int geometryDigit(const QString &code)
{
    QString gkod;
    QString gkod2;
    splitGkod(code, gkod, gkod2);
    // An empty part, a longer one or a non-digit gives 0, just as a real digit 0 does.
    if (gkod.size() == 1 && gkod[0] >= u'0' && gkod[0] <= u'9')
        return gkod[0].unicode() - u'0';
    return 0;
}

PointStyle rowStyle(int tabIdx)
{
    // The index may come from a point and exceed numKode, so it is checked before it subscripts
    // the table.
    if (tabIdx <= 0 || tabIdx > numKode)
        return PointStyle{};
    const table_type &row = kodeTab[size_t(tabIdx)];
    return PointStyle{row.color, row.lineStyle, row.lineWidth == 0 ? 1 : row.lineWidth};
}

}  // namespace

void getPktSymbology(const QString &code, int &color, int &lineStyle, int &lineWidth, bool &vis, int &gkod,
                     int &tabIdx)
{
    gkod = geometryDigit(code);
    tabIdx = numKode > 0 ? codeTableRow(code) : 0;
    vis = tabIdx == 0 || kodeTab[size_t(tabIdx)].vis;
    const PointStyle style = rowStyle(tabIdx);
    color = style.color;
    lineStyle = style.lineStyle;
    lineWidth = style.lineWidth;
}

void setPktSymbology(punkttype &point, bool withGkod)
{
    int color = 0, lineStyle = 0, lineWidth = 0, gkod = 0;
    // vis and codeTableIdx are written straight into the point; the style values are dropped,
    // since pointStyle derives them from the index.
    getPktSymbology(point.pkode, color, lineStyle, lineWidth, point.vis, gkod, point.codeTableIdx);
    if (withGkod)
        point.gkod = std::int8_t(gkod);
}

PointStyle pointStyle(const punkttype &point) { return rowStyle(point.codeTableIdx); }

void getTxtSymbology(const QString &code, int &color, bool &vis, QString &fontName, int &textboks, int &tabIdx)
{
    // Every output gets its default first, so both early returns leave them all set.
    color = 1;
    vis = true;
    fontName = defaultFont;
    textboks = 0;
    tabIdx = 0;
    if (numKode <= 0)
        return;
    tabIdx = codeTableRow(code);
    if (tabIdx == 0)
        return;
    const table_type &row = kodeTab[size_t(tabIdx)];
    vis = row.vis;
    color = row.color;
    textboks = row.textboks;
    getFontName(fontName, row.textFontNr);
}

bool isKodeVis(const QString &code)
{
    const int idx = codeTableRow(code);
    return idx == 0 || kodeTab[size_t(idx)].vis;
}

bool isKodeInScale(const QString &code)
{
    if (!scaleCheck)
        return true;
    const int idx = codeTableRow(code);
    if (idx == 0)
        return true;
    const table_type &row = kodeTab[size_t(idx)];
    // With bounds 500 and 2000, a mapScale of 2000 passes and 2001 fails; the initial 0 fails for
    // any row whose minScale is above 0.
    return mapScale >= row.minScale && mapScale <= row.maxScale;
}

QStringList checkAktuelKode(const QString &code)
{
    QStringList warnings;
    if (mainwin::drawingOpen()) {
        warnings << QStringLiteral("Advarsel: Afbryd først [") + trimBlanks(mainwin::act_funktion())
                        + QStringLiteral("] funktion");
    }
    if (!isKodeVis(code))
        warnings << QStringLiteral("Advarsel: Aktuel kode(") + trimBlanks(code) + QStringLiteral(") er slukket !");
    if (!isKodeInScale(code)) {
        warnings << QStringLiteral("Advarsel: Aktuel kode(") + trimBlanks(code)
                        + QStringLiteral(") vises ikke i denne skala !");
    }
    return warnings;
}

void getFontName(QString &name, int number)
{
    const QString wanted = QString::number(number);
    // Entries count from 1, and the cap keeps the loop within maxFonts.
    const int last = qMin(numFont, maxFonts);
    for (int i = 1; i <= last; ++i) {
        // Compared as text, so 7 does not match an entry "07".
        if (trimBlanks(fontNr[size_t(i)]) == wanted) {
            name = fontName[size_t(i)];
            return;
        }
    }
    name = defaultFont;
}

void resetSymbology() { mapScale = 0.0; }
