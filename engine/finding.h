#pragma once
// Finding and centring: the search commands move the current view window
// so that a found object lies in its centre, keeping the window's size (rot
// unchanged): the next text with a given content, the next point with a
// given number, the first point of the current info block, the n-th
// selected point or text. Deleted objects are never found. A search that
// finds nothing is refused with the message the command shows in the error
// window. The caller redraws. GUI thread only.
//
// Other names the texts of the program use: pick1X, pick1Y for foundPktX,
// foundPktY.

#include "engine/noselection.h"
#include "engine/outcome.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

struct punkttype;
struct txt_type;

// The point number or text searched last.
extern QString searchPktnr;
// Where the next point-number search starts (the find command sets it to
// pktFirst); moved past each hit.
extern punkttype *searchCur;
// Where the next text search starts.
extern txt_type *txtSearchCur;
// The pixels of the new window's (xmin, ymin) and (xmax, ymax) corners:
// left, top the first, right, bottom the second.
extern QRect zoomRect;
// The position of the point last found by number.
extern double foundPktX, foundPktY;

// The marker kShape1 of the main window, which marks a point found by
// number: shown at a map pixel with a hint, or hidden. The main window
// installs them; without them nothing is shown.
struct FoundMarkerHooks {
    std::function<void(int px, int py, const QString &hint)> show;
    std::function<void()> hide;
};
void setFoundMarkerHooks(FoundMarkerHooks hooks);

// Centres the current window on (x, y) and sets zoomRect.
void centreViewOn(double x, double y);

// The text to search for, asked by the command ("Tekst (blank for samme):
// " in the input window); nothing when the surveyor cancelled.
using TextSearchQuestion = std::function<std::optional<QString>()>;

// "Ingen tekster !" without texts, before any question. Else asks;
// cancelling ends. A text that is not blank becomes searchPktnr and starts
// the search at the first text; a blank answer goes on from txtSearchCur.
// The first live text from there whose text, trimmed, equals searchPktnr
// trimmed is centred and the search moves past it; without one "Tekst ikke
// fundet i data !". The previous window is not saved.
Outcome findTxt(const TextSearchQuestion &ask);

// From searchCur on, the first live point whose number, trimmed, equals
// searchPktnr trimmed: saveLastView, centring, searchCur moves past it,
// foundPktX and foundPktY take its position and the marker shows it with
// searchPktnr as hint. Without one the marker is hidden and the search is
// refused with "Punktnr. ikke fundet i data !".
Outcome findPktnr();

// Centres on the first live point of the current info block (infoBlock);
// "Punkt ikke fundet i data !" when there is none. The previous window is
// not saved.
Outcome centreInfoPkt();

// noPointsSelected() when nothing is selected (numSel). Else
// saveLastView and the n-th selected live point (from 1, in list order) is
// centred; with fewer selected points the n-th selected live text; when
// there is none either, nothing more happens.
Outcome centreSelected(int n);

// Every value above at its start value, no hooks. For tests.
void resetFinding();
