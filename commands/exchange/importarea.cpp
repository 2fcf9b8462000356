// The extent of the GIS import (rectangle state, sub-state importArea): two
// snapped corners written into the four area fields of the import dialog.

#include "commands/exchange/importarea.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/snappedrectangle.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "gisio/gisimportdialog.h"

#include <QLineEdit>
#include <QPointer>

#include <array>

namespace {

// QPointer turns null when its line edit is destroyed, so a pick finished after the dialog is gone
// finds null here and not a dangling pointer.
std::array<QPointer<QLineEdit>, 4> importFields;

}  // namespace

void setImportAreaFields(QLineEdit *minX, QLineEdit *minY, QLineEdit *maxX, QLineEdit *maxY)
{
    importFields = {minX, minY, maxX, maxY};
}

void registerImportArea(CommandContext &context)
{
    CommandRow area;
    area.state = rectangleState;
    area.subState = rectangleSub::importArea;
    area.name = QStringLiteral("Vis koordinater");
    area.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    area.refusal = Refusal::None;
    area.cursor = systemCrossCursor;
    // The click handler shares this pick object with the row, so the first corner is still there
    // when the second click comes.
    auto areaCorners = context.newRectanglePick();
    area.picks = areaCorners;
    area.leftClick = [&context, areaCorners](const MapEvent &click) {
        snappedRectangleClick(context, *areaCorners, click, [](QPointF low, QPointF high) {
            // The dialog shows eastings and northings, the lower left corner first.
            const EastNorthBox box = eastNorthBox(low.x(), low.y(), high.x(), high.y());
            // The order must match setImportAreaFields: min x, min y, max x, max y. East is the
            // internal x negated, which swaps the ends: internal x from -550000 to -540000 gives
            // west 540000 and east 550000.
            const double values[4] = {box.west, box.south, box.east, box.north};
            for (std::size_t i = 0; i < importFields.size(); ++i) {
                if (importFields[i])
                    importFields[i]->setText(fmtXY(values[i]));
            }
        });
    };
    // A right click gives up the pick and leaves the four fields as they were.
    area.rightClick = [&context](const MapEvent &) {
        context.redrawMap();
        context.endCommand();
    };
    context.commandTable().add(std::move(area));
    context.connectMenuItem(QLatin1String(importAreaPickCommand),
                            [&context] { context.startCommand(rectangleState, rectangleSub::importArea); });
}
