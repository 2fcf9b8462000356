// "&Kopiér parallel" (state 926, "Kopiér parallel"): each click picks a
// line string or area and asks " Parallel afstand: ". " Buffer J/N ?" then
// makes one closed area around the object at that distance on both sides
// (square ends); otherwise "Antal parallel-linjer" copies are made at 1, 2,
// ... times the distance. Each click is one undo step; the command stays
// for the next object until a right click or Esc. The copies together make
// no more than maxPointsPerCommand points: a larger count is refused by
// name before any is made; many copies show their progress, and when
// stopped the document is as it was and the click leaves no undo step.


#include "calc/selectionparallel.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/texthelpers.h"
#include "engine/longwork.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "platform/progress.h"

#include <algorithm>
#include <limits>

namespace {


// The last appended point ends the part with that geometry digit.
void endParallelPartWith(const char *digit)
{
    if (pktLast)
        setGkod(pktLast, QLatin1String(digit));
}

void copyPickedObjectParallel(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, true, false) || !link)
        return;
    bool closed = false;
    const std::vector<ParallelVertex> vertices = objectVertices(objectStart(link), closed);
    if (vertices.empty())
        return;
    // Either side, as far as the document can hold.
    const std::optional<double> typed = inputNumber(QStringLiteral(" Parallel afstand: "), 5.0, coordinateRange, 9, 3);
    if (!typed || *typed == 0.0)
        return;
    const double distance = *typed;
    if (TacceptForm::accept_win(QStringLiteral(" Buffer J/N ?"))) {
        const auto outer = parallelCopy(vertices, closed, distance, true, false);
        const auto inner = parallelCopy(vertices, closed, -distance, true, true);
        if (outer.empty() || inner.empty())
            return;
        keepUndoStep();
        gkod2 = QStringLiteral("0");
        appendParallelCopy(outer);
        endParallelPartWith("1");
        appendParallelCopy(inner);
        endParallelPartWith("8");
    } else {
        const std::optional<int> typedCount = inputWholeNumber(QStringLiteral("Antal parallel-linjer"), 1,
                                                               NumberRange::wholeFrom(1, std::numeric_limits<int>::max()));
        if (!typedCount)
            return;
        const int count = *typedCount;
        // Every copy has as many vertices as the first.
        const std::size_t perCopy = parallelCopy(vertices, closed, distance, false, false).size();
        if (perCopy == 0)
            return;
        const qint64 mostCopies = std::max<qint64>(1, maxPointsPerCommand / qint64(perCopy));
        if (count > mostCopies) {
            err_win(numberFieldMessage(QStringLiteral("Antal parallel-linjer"),
                                       NumberRange::from(1, double(mostCopies))));
            return;
        }
        int made = 0;
        {
            DocumentRollback rollback;
            platform::WorkProgress progress(QStringLiteral("Kopiér parallel"),
                                            QStringLiteral("Danner parallel-linjer ..."), count,
                                            context.dialogParent());
            for (int i = 1; i <= count; ++i) {
                const auto copy = parallelCopy(vertices, closed, distance * i, false, false);
                if (copy.empty())
                    break;
                appendParallelCopy(copy);
                ++made;
                if (!progress.advance(i)) {
                    rollback.restore();
                    made = 0;
                    break;
                }
            }
            if (made > 0 && !progress.finish()) {
                rollback.restore();
                made = 0;
            }
        }
        if (made > 0)
            keepUndoStep();
    }
    context.redrawMap();
}

}  // namespace

void registerParallelCopy(CommandContext &context)
{
    CommandRow row;
    row.state = parallelCopyState;
    row.subState = noSubState;
    row.name = QStringLiteral("Kopiér parallel");
    row.prompt = QStringLiteral("Udpeg punkt på liniefølge");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { copyPickedObjectParallel(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Kopirparallel1"),
                            [&context] { context.startCommand(parallelCopyState, noSubState); });
}
