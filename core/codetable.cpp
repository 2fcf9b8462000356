/*
 * Holds the active code table and the used-codes table as globals and gives the operations that
 * fill a default row, sort, search and clear. The searches share one convention: they start at row
 * 1 and set idx to 0 on a miss, so the result can index the default row directly. findKode halves
 * the range and so relies on sortCodeTable having run after rows were added or their codes
 * changed.
 */
#include "core/codetable.h"

#include "core/codetablecolumns.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"

#include <algorithm>

std::array<table_type, kodeTabLast + 1> kodeTab;
int numKode = 0;
std::vector<table_type> usedKodeTab(1);
int numUsedKode = 0;
bool kodeTabChanged = false;
unsigned kodeTabLayout = 0;
int kodeRowsNotRead = 0;

namespace {

QString sortKey(int row) { return trimBlanks(kodeTab[size_t(row)].kode); }

}  // namespace

void setDefaultKodeRow(table_type &row)
{
    row.kode = QStringLiteral("100");
    row.beskriv = QStringLiteral("Ikke i kodetabel");
    row.dsfl_k = QStringLiteral("-");
    row.dsfl_u = QStringLiteral("-");
    row.cell = noKodeName;
    row.symb = noKodeName;
    row.feature = noKodeName;
    row.minScale = 0.0;
    row.maxScale = 10000000.0;
    row.symbSize = 1.0;
    row.text_width = 1.0;
    row.text_height = 1.0;
    row.lineWidth = 1;
    row.lineWidth1 = 1;
    row.shapeFillStyle = 1;
    row.shapeLineWidth = 1;
    row.snapActive = 1;
    row.accu = 0;
    row.level = 0;
    row.color = 0;
    row.lineStyle = 0;
    row.fontNr = 0;
    row.symbColor_org = 0;
    row.symbFontNr = 0;
    row.symbType = 0;
    row.textColor_org = 0;
    row.textFontNr = 0;
    row.textboks = 0;
    row.shapeLineStyle = 0;
    row.shapeLineColor_org = 0;
    row.shapeFillColor_org = 0;
    row.lineColor1_org = 0;
    row.lineStyle1 = 0;
    row.textOutline = 0;
    row.textOutLineColor_org = 0;
    row.geomType = 0;
    row.locked = 0;
    row.priority = 0;
    row.tabIdx = 0;
}

void sortCodeTable(int lo, int hi)
{
    // Counted before the range check, so even a call that sorts nothing makes row numbers kept
    // from earlier count as outdated.
    ++kodeTabLayout;
    lo = qMax(lo, 0);
    hi = qMin(hi, kodeTabLast);
    if (lo >= hi)
        return;
    std::stable_sort(kodeTab.begin() + lo, kodeTab.begin() + hi + 1, [](const table_type &a, const table_type &b) {
        return trimBlanks(a.kode) < trimBlanks(b.kode);
    });
}

void findKode(const QString &kode, int &idx, bool &found)
{
    idx = 0;
    found = false;
    if (numKode <= 0)
        return;
    const QString key = trimBlanks(kode);
    // The first row whose code is not below the key.
    int lo = 1;
    int hi = qMin(numKode, kodeTabLast);
    const int last = hi;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // An equal code also moves hi down, which leads to the first of several duplicates. With
        // 100, 200, 200, 300 in rows 1 to 4 and key 200, mid 2 sets hi to 1, mid 1 sets lo to 2,
        // and row 2 is found.
        if (sortKey(mid) < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // When every code is below the key, lo ends at last + 1, so the bound must be tested before
    // the row is read.
    if (lo <= last && sortKey(lo) == key) {
        idx = lo;
        found = true;
    }
}

void findFeatureKode(const QString &feature, int &idx, bool &found)
{
    idx = 0;
    found = false;
    if (numKode <= 0)
        return;
    const QString key = upperDK(trimBlanks(feature));
    traceLog(QStringLiteral("hkode #") + key + QStringLiteral("#"));
    // Rows are ordered by code, not by theme, hence the linear scan. A blank feature matches the
    // first row with a blank theme.
    const int last = qMin(numKode, kodeTabLast);
    for (int i = 1; i <= last; ++i) {
        if (upperDK(trimBlanks(kodeTab[size_t(i)].feature)) == key) {
            idx = i;
            found = true;
            return;
        }
    }
}

void resetCodeTable()
{
    // Counted on rather than set to 0, so that a value kept from before the reset does not match
    // again.
    ++kodeTabLayout;
    kodeTab.fill(table_type());
    usedKodeTab.assign(1, table_type());
    numKode = 0;
    numUsedKode = 0;
    kodeTabChanged = false;
    kodeRowsNotRead = 0;
    kodeCols = defaultKodeCols();
}
