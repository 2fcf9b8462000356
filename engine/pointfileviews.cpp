/*
 * Takes the windows from a file's view lines and afterwards fits the remaining ones to the data.
 * The flags set while reading tell the two apart, so fitViewsNotRead belongs after the last line,
 * when the extents cover the data.
 */
#include "engine/pointfileviews.h"

#include "core/recordlines.h"
#include "engine/extents.h"
#include "engine/pointfileread.h"

#include <QLatin1String>

#include <algorithm>
#include <cstddef>

std::array<bool, numUserViews + 1> userViewsRead{};

namespace {

// A fitted window's side below this has no size and is widened, to the
// other side or, when that has none either, to emptyFittedSide (as the
// current window is squared).
constexpr double minFittedSide = 0.0001;
constexpr double emptyFittedSide = 10.0;

}  // namespace

bool readViewOrHeaderLine(const QString &line, bool &ok)
{
    if (const int nr = viewLineNr(line); nr != 0) {
        int readNr = 0;
        // Parsed into a copy, so that a line that fails halfway leaves the window as it was.
        view_type view = views[size_t(nr)];
        getViewLine(line, readNr, view, ok);
        if (ok) {
            views[size_t(nr)] = view;
            userViewsRead[size_t(nr)] = true;
            viewsRead = true;
        }
    }
    return line.contains(QLatin1String("==>"));
}

bool currentViewRead()
{
    if (viewIdx >= 1 && viewIdx <= numUserViews)
        return userViewsRead[size_t(viewIdx)];
    return viewsRead;
}

void fitViewsNotRead()
{
    view_type fitted{extXMin, extYMin, extXMax, extYMax, 0.0};
    const double width = extXMax - extXMin, height = extYMax - extYMin;
    double side = std::max(width, height);
    // The negated comparison is also true for NaN, which then counts as no size.
    if (!(side >= minFittedSide))
        side = emptyFittedSide;
    if (!(width >= minFittedSide)) {
        const double cx = (extXMin + extXMax) / 2;
        fitted.xmin = cx - side / 2;
        fitted.xmax = cx + side / 2;
    }
    if (!(height >= minFittedSide)) {
        const double cy = (extYMin + extYMax) / 2;
        fitted.ymin = cy - side / 2;
        fitted.ymax = cy + side / 2;
    }
    for (int k = 1; k <= nextViewIdx; ++k) {
        const bool read = k <= numUserViews ? userViewsRead[size_t(k)] : viewsRead;
        if (!read)
            views[size_t(k)] = view_type{fitted.xmin, fitted.ymin, fitted.xmax, fitted.ymax, views[size_t(k)].rot};
    }
}
