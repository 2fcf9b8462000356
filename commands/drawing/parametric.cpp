// "Pa&rametrisk objekt": the starter refuses as the drawing commands do
// (the active code), then shows the dialog with the definition used last
// (the defaults at first); "&Placér" leaves the command waiting for
// positions. Each click, snapped to a point when one is near, places the
// object there at the active height (0 when none is set) as one new group
// and one undo step; a definition the builder refuses shows its message and
// appends nothing.

#include "commands/drawing/parametric.h"

#include "calc/parametric.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/groups.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/parametricform.h"

#include <memory>

namespace {


void appendParametricPoints(const std::vector<ParametricPoint> &points)
{
    int highest = 0;
    maxGroup(highest);
    aktGrp = highest + 1;
    QString oprind;
    getOprind(oprind);
    const QString digits[10] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("8"), QStringLiteral("9")};
    QString kodes[10];
    for (int d = 0; d < 10; ++d)
        makeKode(kodes[d], aktKode, digits[d], QStringLiteral("0"));
    PktAppender appender(points.size());
    for (const ParametricPoint &p : points) {
        NewPoint point = activeNewPoint();
        point.kode = kodes[p.digit];
        point.oprind = oprind;
        point.x = p.x;
        point.y = p.y;
        point.z = p.z;
        appendNumberedPoint(appender, point);
    }
    aktGrp = 0;
}

void placeParametricObject(CommandContext &context, const ParametricDefinition &definition, const MapEvent &click)
{
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    const double x = pick.x, y = pick.y;
    const double z = isUndef(defaultZ) ? 0.0 : defaultZ;
    QString message;
    const std::vector<ParametricPoint> points = buildParametricObject(definition, x, y, z, message);
    if (points.empty()) {
        if (!message.isEmpty())
            platform::messageBox(QMessageBox::Warning, QStringLiteral("Parametrisk objekt"), message);
        return;
    }
    keepUndoStep();
    appendParametricPoints(points);
    context.redrawMap();
}

}  // namespace

void registerParametricObject(CommandContext &context)
{
    auto definition = std::make_shared<ParametricDefinition>();
    CommandRow row;
    row.state = placeResultState;
    row.subState = placeResultSub::place;
    row.name = QStringLiteral("Parametrisk objekt");
    row.prompt = QStringLiteral("Udpeg placering");
    row.refusal = Refusal::ActiveCode;
    row.undo = UndoStep::EachClick;
    row.popup = MapPopup::PopupMenu2;
    row.leftClick = [&context, definition](const MapEvent &click) {
        placeParametricObject(context, *definition, click);
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Parametriskobjekt1"), [&context, definition] {
        if (!context.startCommand(placeResultState, placeResultSub::place))
            return;
        TCalcExp dialog(context.dialogParent());
        dialog.setDefinition(*definition);
        const bool place = platform::runModal(dialog) == QDialog::Accepted;
        *definition = dialog.definition();
        if (!place)
            context.endCommand();
    });
}
