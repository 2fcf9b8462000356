#pragma once
// The four extra values a point line may carry (rval1 to rval4). Few points
// have any of them, so a point holds only the place of its set in one table
// (place 0: all four undefined). A set keeps its place until the point list
// is emptied (clearPointValues), so undo states that hold places stay valid;
// equal sets share one place. GUI thread, like the lists.

#include "core/records.h"

struct PointValues {
    double rval1 = undefReal, rval2 = undefReal, rval3 = undefReal, rval4 = undefReal;
};

// The place of the set, entered when no equal set (bit for bit) is held.
int pointValuesPlace(const PointValues &values);
// The set at a place; all undefined for 0 and for a place no longer held.
PointValues pointValuesAt(int place);
// Forgets every set but the undefined one.
void clearPointValues();
// Sets held, the undefined one included.
int pointValuesCount();

inline PointValues valuesOf(const punkttype &p) { return pointValuesAt(p.valuesIdx); }
inline void setValues(punkttype &p, const PointValues &values) { p.valuesIdx = pointValuesPlace(values); }
