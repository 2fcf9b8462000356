#pragma once
// The stored view windows. The map always shows the window views[viewIdx];
// the slots are numbered from 1 (element 0 is not used):
//
//   1-4   the four user windows (view buttons and menu entries 1 to 4; the
//         point file keeps them as view header lines)
//   5     the print window; current while a page is drawn
//   6     the previous window: saveLastView puts the current window here
//         before each zoom or pan
//   7     the "next" window: stepping back to slot 6 ("Forrige vindue")
//         leaves the window left here, so "Næste Vindue" can return to it
//   8-14  copies of 1-7 (saveViews), put back by restoreViews around work
//         that changes windows for a while (loading added data)
//
// GUI thread only.

#include "core/records.h"

#include <array>

inline constexpr int numViews = 14;
inline constexpr int numUserViews = 4;
inline constexpr int printViewIdx = 5;
inline constexpr int prevViewIdx = 6;
inline constexpr int nextViewIdx = 7;
// Slot k (1 to 7) is copied to slot k + savedViewsShift.
inline constexpr int savedViewsShift = 7;

extern std::array<view_type, numViews + 1> views;
// The current window, 1 to 14 (1 at start-up).
extern int viewIdx;
// The user has stepped back to slot 6 and may step forward to slot 7.
extern bool viewStepBack;

inline view_type &curView()
{
    return views[viewIdx];
}

// Slot 6 takes xmin, ymin, xmax, ymax of the current window (it keeps its
// own rot); viewStepBack is cleared.
void saveLastView();

// Slots 1-7, whole records, to 8-14 and back.
void saveViews();
void restoreViews();

// "Forrige vindue": unless already stepped back, slot 7 takes the extents of
// the current window and the current window takes those of slot 6. True
// when the window changed. Only xmin, ymin, xmax, ymax move; rot stays.
bool stepBackView();
// "Næste Vindue": only after stepBackView; slot 6 takes the current extents
// and the current window those of slot 7. True when the window changed.
bool stepForwardView();

// Copies xmin, ymin, xmax and ymax (not rot).
void copyViewExtent(const view_type &from, view_type &to);

// All windows zero, viewIdx 1, viewStepBack false. For tests.
void resetViewWindows();
