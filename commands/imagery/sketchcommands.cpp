// "Skitsér" and the saving of a sketch (commands/imagery/sketchcommands.h).

#include "commands/imagery/sketchcommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/colors.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/numberfieldwatch.h"
#include "params/colortableform.h"
#include "pictures/sketch.h"
#include "platform/dialogs.h"
#include "render/previews.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The dialog kind of pictures (core/filedialogs.h).
constexpr int pictureDialogKind = 14;

// Whether the left button is held since a press on the map.
struct SketchStroke {
    bool spraying = false;
    // Runs on across strokes: neither a press nor a release resets it, so successive dabs get
    // different seeds.
    std::uint32_t dabs = 0;
};

void dab(SketchStroke &stroke, QPoint at)
{
    // Raised before use, so the first dab has seed 1; it also counts when the canvas has no image
    // and nothing is painted.
    const std::uint32_t seed = ++stroke.dabs;
    drawOnShownMap([&](DrawCanvas &canvas) {
        if (QImage *image = canvas.image())
            paintSketchDab(*image, at, seed);
    });
}

}  // namespace

void startSketch(CommandContext &context)
{
    // Not with a size "Størrelse" refuses: told over the tool window.
    if (liveValueTaken(&airbrush.size))
        context.startCommand(sketchState, noSubState);
}

void saveSketchAsked(CommandContext &context)
{
    // The map and sketch are joined before clearSketch drops the sketch; in the other order the
    // picture would lack it.
    const QImage picture = sketchOver(context.mapPicture());
    clearSketch();
    if (picture.isNull())
        return;
    const QFileInfo data(dataFileName);
    QString file;
    bool chosen = false;
    // Proposes the data file's folder and name without its last suffix: "plan.v2.dat" gives
    // "plan.v2".
    file_win(file, data.dir().filePath(data.completeBaseName()), QStringLiteral("Gem Billede"), pictureDialogKind, 2,
             0, chosen, 1, 1);
    if (!chosen || file.isEmpty())
        return;
    QString error;
    // A failed save returns before endCommand, so the running command goes on after the error is
    // shown.
    if (!saveSketchPicture(picture, file, currentSketchFrame(), error)) {
        err_win(QStringLiteral("Skitsen ") + file + QStringLiteral(" kunne ikke gemmes: ") + error);
        return;
    }
    context.endCommand();
    context.prompt(file + QStringLiteral(" gemt..."));
}

bool chooseAirbrushColour(QWidget *parent)
{
    TedtcolF picker(parent);
    picker.setWindowTitle(QStringLiteral("Vælg farve"));
    picker.edt = false;
    platform::runModal(picker);
    // A colour number of 0 or below counts as nothing chosen and leaves the airbrush's colour as
    // it was.
    if (picker.selCol <= 0)
        return false;
    airbrush.colour = getColor(picker.selCol);
    return true;
}

void registerSketchCommands(CommandContext &context)
{
    // The three handlers below hold copies of this pointer, so the stroke outlives this function
    // and the press, move and release see the same state.
    auto stroke = std::make_shared<SketchStroke>();
    CommandRow row;
    row.state = sketchState;
    row.subState = anySubState;
    row.name = QStringLiteral("Skitsér");
    row.prompt = QStringLiteral("Tegn med mus");
    row.popup = MapPopup::None;
    row.readsLive = {&airbrush.size};  // a stroke makes no point
    // The press itself makes a dab, so a click without any movement still leaves a mark.
    row.leftClick = [stroke](const MapEvent &click) {
        stroke->spraying = true;
        dab(*stroke, click.pixel());
    };
    row.release = [stroke](const MapEvent &) { stroke->spraying = false; };
    row.mouseMove = [stroke](int x, int y, Qt::KeyboardModifiers) {
        if (stroke->spraying)
            dab(*stroke, QPoint(x, y));
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Skitser1"), [&context] { startSketch(context); });
}
