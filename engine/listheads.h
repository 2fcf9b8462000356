#pragma once
// The heads and counts of the point and text lists and the count of the
// selected objects: what the record pools (engine/documentpools.h), the
// extents (engine/extents.h) and the point numbers (engine/pointnumbers.h)
// read of the document without its list routines. The lists themselves,
// their routines and the rest of their state are engine/objectlists.h's,
// which includes this. GUI thread only.

#include "core/records.h"

// --- Point list -----------------------------------------------------------
extern punkttype *pktFirst;
extern punkttype *pktLast;
extern int numPkt;

// A point of the document in its own right: not deleted, and not an orto
// point (whose xp and yp hold its offset and station until it is resolved).
// Every walk that computes with positions takes only these.
inline bool isLivePoint(const punkttype &p) { return p.slettet == 0 && !p.orto; }
// A live point that the last redraw drew (vis and scaleOK): what a click
// can hit or snap to.
inline bool isShownLivePoint(const punkttype &p) { return p.vis && p.scaleOK && isLivePoint(p); }

// --- Text list ------------------------------------------------------------
extern txt_type *txtFirst;
extern txt_type *txtLast;
extern int numTxt;

// --- Selection ------------------------------------------------------------
// Selected objects, points and texts together.
extern int numSel;
