// "Spe&jling" (12/5, "Spejling af valgte"): two picks give the mirror line,
// and after " Acceptér J/N ?" the selection is mirrored in it.
// "Ska&lering" (12/6, "Skalér valgte"): one pick gives the fixed point, the
// dialog "Skalering" the three factors, one per displayed axis.
// "&Matrix" ("Kopier valgte i matrice"): the dialog "Matrix" gives the
// distance and count along each displayed axis; the selection is copied in
// that array.
// "Proj. &valgte på linje" (502, "Projekter valgte"): each click picks a
// line string or area; the dialog "Projicér valgte" says how the selected
// points go onto it (calc/selectionprojection.h). The command stays for
// the next line until a right click.
// Each command (each projection) is one undo step; a cancelled question or dialog changes
// nothing and leaves no step. The picks are snapped as rectangle corners
// are.

#include "commands/selection/selectioncommands.h"

#include "calc/selectionoperations.h"
#include "commands/bulkcopies.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "commands/objectpick.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/longwork.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "render/axisscaledialog.h"
#include "windows/getcoordform.h"
#include "windows/selectionmatrixform.h"
#include "windows/selectionprojectionform.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace {


// The first pick of the mirror line, kept until the second.
struct MirrorLinePicks : PickSequence {
    PickedPosition first;
};

void redrawAfterSelectionPick(CommandContext &context)
{
    rebuildBlocksIfLarge();
    context.redrawMap();
    context.endCommand();
}

void pickMirrorLine(CommandContext &context, MirrorLinePicks &line, const MapEvent &click)
{
    const PickedPosition at = pickPosition(context, click);
    if (line.isFirst()) {
        line.first = at;
        line.advance();
        context.prompt(QStringLiteral("Udpeg 2. punkt"));
        return;
    }
    line.restart();
    if (std::hypot(at.x - line.first.x, at.y - line.first.y) < 1e-6) {
        err_win(QStringLiteral("Punkter er sammenfaldende"));
    } else if (TacceptForm::accept_win(QStringLiteral(" Acceptér J/N ?"))) {
        keepUndoStep();
        mirror_selected(line.first.x, line.first.y, at.x, at.y);
    }
    redrawAfterSelectionPick(context);
}

void scaleSelectionAboutPick(CommandContext &context, const MapEvent &click)
{
    const PickedPosition centre = pickPosition(context, click);
    xInput = yInput = zInput = 1.0;
    TgetCoordF dialog(context.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Skalering"));
    dialog.Label3->setText(axisNameX + QStringLiteral("-fak"));
    dialog.Label4->setText(axisNameY + QStringLiteral("-fak"));
    dialog.Label5->setText(axisNameZ + QStringLiteral("-fak"));
    dialog.ranges = {axisFactorRange, axisFactorRange, axisFactorRange};
    if (dialog.showModal() == QDialog::Accepted) {
        // The first field holds the factor of the first displayed axis:
        // the internal y, unless east comes first.
        const bool eastFirst = axisOrder == QLatin1String("EN");
        const double fx = eastFirst ? yInput : xInput;
        const double fy = eastFirst ? xInput : yInput;
        if (scale_selected(centre.x, centre.y, centre.z, fx, fy, zInput))
            keepUndoStep();
    }
    redrawAfterSelectionPick(context);
}

void copySelectionInMatrix(CommandContext &context)
{
    TMatrixF dialog(context.dialogParent());
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    // Each row's distance lies along its displayed axis.
    double dx = 0, dy = 0;
    fileToInternal(axisOrder, dialog.RzNumericEdit2->value(), dialog.RzNumericEdit3->value(), dx, dy);
    const bool eastFirst = axisOrder == QLatin1String("EN");
    const int nx = (eastFirst ? dialog.RzSpinEdit2 : dialog.RzSpinEdit3)->value();
    const int ny = (eastFirst ? dialog.RzSpinEdit3 : dialog.RzSpinEdit2)->value();
    const int nz = dialog.RzSpinEdit4->value();
    // Held to what one command may make: the message names the counts.
    const qint64 records = matrixCopyRecords(nx, ny, nz);
    if (records > maxPointsPerCommand) {
        const qint64 selected = records / (qint64(nx) * ny * nz - 1);
        err_win(QStringLiteral("Antal: %1 x %2 x %3 kopier af %4 valgte punkter og tekster giver %5 nye. "
                               "Der kan højst dannes %6 ad gangen, så antallene ganget sammen må højst være %7.")
                    .arg(dialog.RzSpinEdit2->value())
                    .arg(dialog.RzSpinEdit3->value())
                    .arg(nz)
                    .arg(selected)
                    .arg(records)
                    .arg(maxPointsPerCommand)
                    .arg(maxPointsPerCommand / selected + 1));
        return;
    }
    UndoStepScope step(runningCommand.act_funktion);
    if (records > 0) {
        const CopyEnd end = stoppableCopyWithinMemory(records, [&] {
            platform::WorkProgress progress(runningCommand.act_funktion, QStringLiteral("Kopierer valgte ..."),
                                            qint64(numPkt) + numTxt + records, context.dialogParent());
            return matrix_selected(nx, ny, nz, dx, dy, dialog.RzNumericEdit4->value(), &progress).complete &&
                   progress.finish();
        });
        if (end == CopyEnd::Done)
            keepUndoStep();
        else if (end == CopyEnd::Stopped)
            context.showMessage(QStringLiteral("Kopiering afbrudt"));
    }
    rebuildBlocksIfLarge();
    context.redrawMap();
}


void projectSelectionOnPick(CommandContext &context, const MapEvent &click)
{
    if (!selectionNeeded())
        return;
    punkttype *link = nullptr;
    if (!pickObject(click, link, true, true, false) || !link)
        return;
    punkttype *start = objectStart(link);
    if (!start || start->gkod == gkLonePoint)
        return;
    TprojSelF dialog(context.dialogParent());
    ProjectionOptions options;
    if (platform::runModal(dialog) != QDialog::Accepted || !dialog.options(options))
        return;
    if (project_selected(start, options) > 0)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void registerSelectionTransforms(CommandContext &context)
{
    CommandRow mirror;
    mirror.state = pickState;
    mirror.subState = pickSub::mirrorSelection;
    mirror.name = QStringLiteral("Spejling af valgte");
    mirror.prompt = QStringLiteral("Udpeg 1. punkt på linie");
    mirror.writesProtocol = true;
    mirror.undo = UndoStep::WholeCommand;
    mirror.popup = MapPopup::PopupMenu2;
    mirror.needsSelection = true;
    auto line = std::make_shared<MirrorLinePicks>();
    mirror.picks = line;
    mirror.leftClick = [&context, line](const MapEvent &click) { pickMirrorLine(context, *line, click); };
    context.commandTable().add(std::move(mirror));
    context.connectMenuItem(QStringLiteral("Spejling1"), [&context] { context.startCommand(pickState, pickSub::mirrorSelection); });

    CommandRow scale;
    scale.state = pickState;
    scale.subState = pickSub::scaleSelection;
    scale.name = QStringLiteral("Skalér valgte");
    scale.prompt = QStringLiteral("Udpeg punkt");
    scale.writesProtocol = true;
    scale.undo = UndoStep::WholeCommand;
    scale.needsSelection = true;
    scale.picks = std::make_shared<PickSequence>();
    scale.leftClick = [&context](const MapEvent &click) { scaleSelectionAboutPick(context, click); };
    context.commandTable().add(std::move(scale));
    context.connectMenuItem(QStringLiteral("Skalering1"), [&context] { context.startCommand(pickState, pickSub::scaleSelection); });

    context.commandTable().addMenuCommand({.item = QStringLiteral("Matrix1"),
                                           .name = QStringLiteral("Kopier valgte i matrice"), .showName = false,
                                           .needsSelection = true,
                                           .run = [&context] { copySelectionInMatrix(context); }});

    CommandRow projection;
    projection.state = projectSelectionState;
    projection.subState = noSubState;
    projection.name = QStringLiteral("Projekter valgte");
    projection.prompt = QStringLiteral("Udpeg linjefølge");
    projection.writesProtocol = true;
    projection.undo = UndoStep::EachClick;
    projection.needsSelection = true;
    projection.leftClick = [&context](const MapEvent &click) { projectSelectionOnPick(context, click); };
    context.commandTable().add(std::move(projection));
    context.connectMenuItem(QStringLiteral("Projvalgte1"), [&context] { context.startCommand(projectSelectionState, noSubState); });
}
