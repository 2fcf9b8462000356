/*
 * Works out a column of places for the tool windows and moves them there. The calculation itself,
 * toolWindowArrangement, touches no widget: arrangementEdges and frameSizes measure the live
 * windows for it. arrangeToolWindows applies the whole result, while arrangedPlace picks one entry
 * from the same calculation, so a window that takes its place alone lands where a full arrangement
 * would put it.
 */
#include "toolwindows/toolwindowarrangement.h"

#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindowhost.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

// The rows from the top; "WEB" shares the row of "3D", to its left.
const char *const rowWindows[] = {"TtegnTFrm",   "TUdvTFrm",  "TkonstruTFrm", "TredTfrm",       "TredObjTfrm",
                                  "TmaalTFrm",   "TD3TFrm",   "TZoomVaTFrm",  "TskiterparTFrm", "TNavTF"};
// Both constants are zero-based indexes into rowWindows, where 6 is "TD3TFrm"; reordering the
// table means adjusting them.
constexpr int sharedRow = 6;
constexpr int firstLowRow = 6;
const QString webWindow = QStringLiteral("TwebTFrm");
const QString rowStepWindow = QStringLiteral("TtegnTFrm");
constexpr int rowGap = 12;

QHash<QString, QSize> frameSizes(const QMainWindow &main)
{
    QHash<QString, QSize> frames;
    for (const char *name : rowWindows)
        if (const TToolWindowFrame *window = findToolWindow(main, QLatin1String(name)))
            frames.insert(window->objectName(), window->frameGeometry().size());
    if (const TToolWindowFrame *web = findToolWindow(main, webWindow))
        frames.insert(webWindow, web->frameGeometry().size());
    return frames;
}

}  // namespace

std::vector<std::pair<QString, QPoint>> toolWindowArrangement(const ArrangementEdges &edges,
                                                              const QHash<QString, QSize> &frames)
{
    std::vector<std::pair<QString, QPoint>> places;
    // A missing step window yields an invalid QSize of height -1 and thus a step of 11, which is
    // why its size has to be supplied.
    const int step = frames.value(rowStepWindow).height() + rowGap;
    const auto rowTop = [&](int row) {
        const int top = edges.top + row * step;
        // With a top edge of 100, a step of 70 and a client height of 500, row 6 would start at
        // 520 and goes to 500 - 70 = 430; row 7, at 590, goes to 430 too.
        return row >= firstLowRow && top > edges.clientHeight ? edges.clientHeight - step : top;
    };
    for (int row = 0; row < int(std::size(rowWindows)); ++row) {
        const QString name = QLatin1String(rowWindows[row]);
        // A skipped window leaves its row empty; the rows below do not move up, since the position
        // follows from the table index.
        if (!frames.contains(name))
            continue;
        places.emplace_back(name, QPoint(edges.right - frames.value(name).width(), rowTop(row)));
    }
    if (frames.contains(webWindow)) {
        const int left = edges.right - frames.value(webWindow).width() -
                         frames.value(QLatin1String(rowWindows[sharedRow])).width();
        places.emplace_back(webWindow, QPoint(left, rowTop(sharedRow)));
    }
    return places;
}

ArrangementEdges arrangementEdges(const QMainWindow &main)
{
    const int menuHeight = main.menuBar() && main.menuBar()->isVisible() ? main.menuBar()->height() : 0;
    const int clientHeight = main.height() - menuHeight;
    const QRect frame = main.frameGeometry();
    ArrangementEdges edges;
    edges.right = frame.left() + main.width();
    // Frame height minus client height covers the title bar, the menu bar and any lower border. A
    // frame at 50 and 640 high, with a client height of 580 and a tool bar of 40, gives 50 + 60 +
    // 40 = 150.
    edges.top = frame.top() + frame.height() - clientHeight + ToolWindowHost::of(main).toolBarHeight();
    edges.clientHeight = clientHeight;
    return edges;
}

void arrangeToolWindows(QMainWindow &main)
{
    for (const auto &[name, place] : toolWindowArrangement(arrangementEdges(main), frameSizes(main)))
        if (TToolWindowFrame *window = findToolWindow(main, name))
            window->placeAt(place);
}

std::optional<QPoint> arrangedPlace(const QMainWindow &main, const QString &name)
{
    for (const auto &[arranged, place] : toolWindowArrangement(arrangementEdges(main), frameSizes(main)))
        if (arranged == name)
            return place;
    return std::nullopt;
}
