// "Bo&ks (b,h)": the box's height and width are typed first in the
// dialog "Boks" (10 and 10 at the first use, then the sizes typed last);
// then each pick on the map (state 942, snapped; its height from the
// terrain while "Snap &DTM" is on) places a rectangle of that size with its
// first corner there (calc/typedbox.h), one undo step each, until the
// drawing menu's "&Afbryd" or Esc. A cancelled dialog starts nothing.


#include "calc/typedbox.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "windows/acceptpointwindow.h"
#include "windows/getcoordform.h"

#include <QLabel>

#include <memory>

namespace {


const QString boxPlacePrompt() { return QStringLiteral("Udpeg placering (min)"); }

struct TypedBoxSize {
    double height = 10.0;
    double width = 10.0;
};

// The sizes typed in "Boks"; false when cancelled or not numbers.
bool askBoxSize(WindowChrome &chrome, QPoint beside, TypedBoxSize &size)
{
    // The dialog's first field shows yInput, its second xInput; the third
    // is hidden.
    yInput = size.height;
    xInput = size.width;
    zInput = undefReal;
    TgetCoordF dialog(chrome.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Boks"));
    dialog.Label3->setText(QStringLiteral("Højde"));
    dialog.Label4->setText(QStringLiteral("Bredde"));
    dialog.adjustSize();
    placeBesideMapPixel(dialog, beside.x(), beside.y());
    if (dialog.showModal() != QDialog::Accepted)
        return false;
    if (isUndef(yInput) || isUndef(xInput)) {
        err_win(QStringLiteral("Ulovligt input"));
        return false;
    }
    size.height = yInput;
    size.width = xInput;
    return true;
}

void placeTypedBox(CommandContext &context, const TypedBoxSize &size, const MapEvent &click)
{
    PickRules rules;
    rules.terrainHeight = snapDTM;
    const MapPick pick = click.pick(rules);
    if (pick.snapped)
        context.movePointer(pick.pixel);
    keepUndoStep();
    addTypedBox(axisOrder, pick.x, pick.y, pick.z, size.width, size.height);
    context.redrawMap();
    context.prompt(boxPlacePrompt());
}

}  // namespace

void registerObjectBox(CommandContext &context)
{
    auto size = std::make_shared<TypedBoxSize>();
    CommandRow row;
    row.state = boxPlaceState;
    row.subState = boxPlaceSub::bySize;
    row.name = QStringLiteral("Placér boks");
    row.refusal = Refusal::ActiveCode;
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, size](const MapEvent &click) { placeTypedBox(context, *size, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Boksbh1"), [&context, size] {
        if (!context.startCommand(boxPlaceState, boxPlaceSub::bySize))
            return;
        if (!askBoxSize(context, context.pointerPixel(), *size)) {
            context.endCommand();
            return;
        }
        context.prompt(boxPlacePrompt());
        context.setMapPopup(MapPopup::PopupMenu2);
    });
}
