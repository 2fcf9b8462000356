// "Zoom &skala": the input window offers the scale of the view; the typed
// scale, a whole number above 0, gives the view's side along the map's
// height about the same centre.

#include "commands/view/viewscale.h"

#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "render/drawcontext.h"

#include <QLatin1Char>
#include <QString>

#include <cmath>

namespace {

QString roundedScale(double value) { return QString::number(qint64(std::rint(value))); }

void askViewScale(CommandContext &context)
{
    QString answer;
    bool ok = false;
    input_win(answer, roundedScale(mapScale), QStringLiteral("Indtast målestok"), ok);
    if (!ok)
        return;
    bool isInteger = false;
    const int scale = trimBlanks(answer).toInt(&isInteger);
    if (!isInteger) {
        err_win(QStringLiteral("'") + trimBlanks(answer) + QStringLiteral("' er ikke et gyldigt heltal"));
        return;
    }
    // The view's side is divided by the scale.
    if (scale <= 0) {
        err_win(QStringLiteral("Målestok skal være større end 0"));
        return;
    }
    const int surfaceH = drawYMax > 0 ? drawYMax : context.mapSize().height();
    saveLastView();
    double side = 0;
    if (!viewAtScale(scale, pixPerCmY, surfaceH, side))
        return;
    mapScale = scale;
    pixPerUnit = pixPerCmY * 100.0 / scale;
    const view_type &v = curView();
    traceLog(QStringLiteral("Zoom skala: halv side ") + fmtXY(side / 2) + QStringLiteral(" centrum ") +
             fmtXY((v.xmin + v.xmax) / 2) + QLatin1Char(' ') + fmtXY((v.ymin + v.ymax) / 2));
    context.redrawMap();
}

}  // namespace

void registerViewScale(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Zoomskala1"), [&context] { askViewScale(context); });
}
