// The solids placed by dimensions: "&Kasse (b,l,h)" (942) and "&Pyramide
// (b,l,h)" (943) ask their sizes in the coordinate dialog, "Kugle" (945) its
// radius and "Spiral" (946) its radius, height, turns and "Konisk ?"; then
// each pick places one solid there (snapped, its height from the terrain
// while "Snap &DTM" is on; the spiral takes no terrain height), one undo
// step each, until Esc or "&Afbryd". "&Cylinder" (952) takes two picks, the
// centres of its bottom and top, then asks "Cylinder/cone" and ends.

#include "commands/drawing/solids.h"

#include "calc/solidsizes.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/texthelpers.h"
#include "engine/longwork.h"
#include "engine/undo.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "windows/getcoordform.h"
#include "windows/solidsdialogs.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {


// What a size or radius of a placed solid may be, in metres: what the
// document can hold, either way. A height of 0 makes a flat solid and a
// negative size mirrors it about the pick; a solid that would reach
// beyond the coordinates is refused as it is placed.
constexpr NumberRange solidSizeRange = signedLengthRange;

struct SpiralSettings {
    double radius = 10.0, height = 10.0;
    int turns = 1;
    bool conical = false;
};

// "Kasse" or "Pyramide": false when cancelled or not numbers.
bool askSolidSizes(WindowChrome &chrome, const QString &title, SolidSizes &sizes)
{
    yInput = sizes.length;
    xInput = sizes.width;
    zInput = sizes.height;
    TgetCoordF dialog(chrome.dialogParent());
    dialog.ranges = {solidSizeRange, solidSizeRange, solidSizeRange};
    dialog.setWindowTitle(title);
    dialog.Label3->setText(QStringLiteral("Længde"));
    dialog.Label4->setText(QStringLiteral("Bredde"));
    dialog.Label5->setText(QStringLiteral("Højde"));
    for (;;) {
        if (dialog.showModal() != QDialog::Accepted)
            return false;
        // A size that makes no solid is refused by name; the dialog comes
        // back with what was typed.
        const struct {
            double value;
            QLineEdit *edit;
            const char *field;
        } fields[] = {{yInput, dialog.Edit3, "Længde"},
                      {xInput, dialog.Edit4, "Bredde"},
                      {zInput, dialog.Edit5, "Højde"}};
        const auto refused = std::find_if(std::begin(fields), std::end(fields),
                                          [](const auto &f) { return !numberWithin(f.value, solidSizeRange); });
        if (refused == std::end(fields))
            break;
        err_win(numberFieldMessage(QString::fromUtf8(refused->field), solidSizeRange));
        refused->edit->setFocus();
    }
    sizes = {yInput, xInput, zInput};
    return true;
}

// "Kugle": the radius; the question stays open while the answer is none
// the solid can take. False when it is cancelled.
// A cancelled question keeps its preset value.
double askSolidReal(const QString &prompt, double preset)
{
    return inputNumber(prompt, preset, solidSizeRange, 12, 3).value_or(preset);
}

CommandRow solidsPlacementRow(int state, int subState, const QString &name, const QString &prompt)
{
    CommandRow row;
    row.state = state;
    row.subState = subState;
    row.name = name;
    row.prompt = prompt;
    row.refusal = Refusal::ActiveCode;
    row.undo = UndoStep::EachClick;
    row.popup = MapPopup::PopupMenu2;
    return row;
}

bool solidsPointFits(const XYZType &p)
{
    return isAcceptedCoordinate(p.x) && isAcceptedCoordinate(p.y) && isAcceptedHeight(p.z);
}

// Whether every point is a position the document can hold; otherwise says
// so, and nothing is placed.
bool solidsFitOrTell(const std::vector<XYZType> &points)
{
    if (std::all_of(points.begin(), points.end(), solidsPointFits))
        return true;
    err_win(QStringLiteral("Objektet når uden for koordinaterne %1 til %2: vælg en anden placering eller mindre "
                           "mål - Prøv igen!")
                .arg(QString::number(coordinateRange.minimum, 'f', 0),
                     QString::number(coordinateRange.maximum, 'f', 0)));
    return false;
}

bool solidsFitOrTell(const std::vector<SolidFace> &faces)
{
    std::vector<XYZType> corners;
    for (const SolidFace &face : faces)
        corners.insert(corners.end(), face.begin(), face.end());
    return solidsFitOrTell(corners);
}

// A row whose every click places the solid that `build` makes at the pick.
template <typename Build>
void addPlacementRow(CommandContext &context, CommandRow row, bool terrainHeight, Build build)
{
    row.leftClick = [&context, terrainHeight, build](const MapEvent &click) {
        const XYZType at = solidsPickPosition(context, click, terrainHeight);
        const std::vector<SolidFace> faces = build(at);
        if (!solidsFitOrTell(faces))
            return;
        keepUndoStep();
        appendSolidFaces(faces);
        context.redrawMap();
    };
    context.commandTable().add(std::move(row));
}

// Box and pyramid share their sizes (calc/solidsizes.h): what one was
// given the other offers next.
void registerBoxAndPyramid(CommandContext &context)
{
    const QString minPrompt = QStringLiteral("Udpeg placering (min)");
    addPlacementRow(context, solidsPlacementRow(boxPlaceState, boxPlaceSub::solid, QStringLiteral("Placér kasse"), minPrompt),
                    true, [](const XYZType &at) {
                        return boxFaces(at, solidSizes.width, solidSizes.length, solidSizes.height);
                    });
    addPlacementRow(context, solidsPlacementRow(pyramidState, 0, QStringLiteral("Placér pyramide"), minPrompt),
                    true, [](const XYZType &at) {
                        return pyramidFaces(at, solidSizes.width, solidSizes.length, solidSizes.height);
                    });
    auto connectSized = [&context](const char *item, int state, int subState, const QString &title) {
        context.connectMenuItem(QLatin1String(item), [&context, state, subState, title] {
            if (!context.startCommand(state, subState))
                return;
            if (!askSolidSizes(context, title, solidSizes))
                context.endCommand();
        });
    };
    connectSized("Kasse1", boxPlaceState, boxPlaceSub::solid, QStringLiteral("Kasse"));
    connectSized("Pyramide1", pyramidState, 0, QStringLiteral("Pyramide"));
}

void registerSphereAndSpiral(CommandContext &context)
{
    auto radius = std::make_shared<double>(10.0);
    auto spiral = std::make_shared<SpiralSettings>();
    addPlacementRow(context,
                    solidsPlacementRow(sphereState, 0, QStringLiteral("Placér kugle"),
                                       QStringLiteral("Udpeg placering (center)")),
                    true, [radius](const XYZType &at) { return sphereFaces(at, *radius); });
    // A spiral of many turns takes a while: it shows its progress, and when
    // stopped the document is as it was and the click leaves no undo step.
    CommandRow spiralRow = solidsPlacementRow(spiralState, 0, QStringLiteral("Placér spiral"),
                                              QStringLiteral("Udpeg placering (center-bund)"));
    spiralRow.leftClick = [&context, spiral](const MapEvent &click) {
        const XYZType at = solidsPickPosition(context, click, false);
        const std::vector<XYZType> points =
            spiralPoints(at, spiral->radius, spiral->height, spiral->turns, spiral->conical);
        if (!solidsFitOrTell(points))
            return;
        bool complete = false;
        {
            DocumentRollback rollback;
            platform::WorkProgress progress(QStringLiteral("Placér spiral"), QStringLiteral("Danner punkter ..."),
                                            qint64(points.size()), context.dialogParent());
            complete = appendSolidPoints(points, &progress) && progress.finish();
            if (!complete)
                rollback.restore();
        }
        if (complete)
            keepUndoStep();
        context.redrawMap();
    };
    context.commandTable().add(std::move(spiralRow));
    // Each question cancelled keeps its preset value and the starter goes
    // on: the command then places the preset sphere or spiral.
    context.connectMenuItem(QStringLiteral("Kugle1"), [&context, radius] {
        if (!context.startCommand(sphereState, noSubState))
            return;
        *radius = askSolidReal(QStringLiteral("Radius"), 10.0);
    });
    context.connectMenuItem(QStringLiteral("Spiral1"), [&context, spiral] {
        if (!context.startCommand(spiralState, noSubState))
            return;
        spiral->radius = askSolidReal(QStringLiteral("Radius"), 10.0);
        spiral->height = askSolidReal(QStringLiteral("Højde"), 10.0);
        // Beyond the points one command may make the turns are refused by
        // name before anything is placed.
        spiral->turns = inputWholeNumber(QStringLiteral("Antal vindinger"), 1, NumberRange::wholeFrom(1, maxSpiralTurns))
                            .value_or(1);
        spiral->conical = TacceptForm::answer_win(QStringLiteral("Konisk ?")).value_or(false);
    });
}

void registerCylinder(CommandContext &context)
{
    auto picks = std::make_shared<PickSequence>();
    auto bottom = std::make_shared<XYZType>();
    CommandRow row;
    row.state = cylinderState;
    row.subState = noSubState;
    row.name = QStringLiteral("Cylinder 3D");
    row.prompt = QStringLiteral(" Udpeg 1. punkt");
    row.refusal = Refusal::ActiveCode;
    row.undo = UndoStep::WholeCommand;
    row.picks = picks;
    row.leftClick = [&context, picks, bottom](const MapEvent &click) {
        const XYZType at = solidsPickPosition(context, click, true);
        if (picks->isFirst()) {
            *bottom = at;
            picks->advance();
            context.prompt(QStringLiteral("Udpeg 2. punkt på linie"));
            return;
        }
        picks->restart();
        context.prompt(QStringLiteral("Cylinder parametre"));
        Tcylinder1F dialog(context.dialogParent());
        if (platform::runModal(dialog) != QDialog::Accepted) {
            context.endCommand();
            return;
        }
        const std::vector<SolidFace> faces = cylinderFaces(*bottom, at, dialog.settings());
        if (!faces.empty()) {
            keepUndoStep();
            appendSolidFaces(faces);
        }
        context.endCommand();
        context.redrawMap();
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Orto3D1"),
                            [&context] { context.startCommand(cylinderState, noSubState); });
}

}  // namespace

void registerSolidsPlacement(CommandContext &context)
{
    registerBoxAndPyramid(context);
    registerSphereAndSpiral(context);
    registerCylinder(context);
}
