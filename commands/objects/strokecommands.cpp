// "&Stroke" ("Stroke valgte") strokes the selected lines and areas as one
// undo step; "S&troke objekt" and "Stroke 3D" (state 941, "Stroke objekt")
// stroke each picked object, an undo step per pick, and stay for the next
// pick. All three show the stroke dialog first; its settings are kept for
// the run ("Stroke 3D" and "S&troke objekt" tick or clear its 3D box).
// The copies go into a new group; the objects stay as they are.

#include "commands/objects/strokecommands.h"

#include "calc/selection.h"
#include "calc/strokeobjects.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/errorwindow.h"
#include "engine/undo.h"
#include "windows/acceptpointwindow.h"
#include "windows/strokeform.h"

#include <memory>

namespace {


void reportTooManyStrokedPoints(int objects)
{
    if (objects > 0)
        err_win(QStringLiteral("For mange punkter - større punktafstand !"));
}

void strokeSelectedCommand(CommandContext &context, StrokeSettings &settings)
{
    const QString name = QStringLiteral("Stroke valgte");
    UndoStepScope step(name);
    if (!TstrokeF::stroke_dialog(name, settings)) {
        context.showStatus(QStringLiteral("Afbrudt"));
        return;
    }
    int tooMany = 0;
    if (StrokeSelected(settings, &tooMany) > 0)
        keepUndoStep();
    context.redrawMap();
    reportTooManyStrokedPoints(tooMany);
}

void startStrokeObject(CommandContext &context, StrokeSettings &settings, bool in3D)
{
    if (context.checkDrawing())
        return;
    settings.stroke3D = in3D;
    if (!TstrokeF::stroke_dialog(QStringLiteral("Stroke objekt"), settings)) {
        context.showStatus(QStringLiteral("Afbrudt"));
        return;
    }
    context.startCommand(strokeObjectState, noSubState);
}

void strokePicked(CommandContext &context, const StrokeSettings &settings, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, true, true) || !link) {
        if (!acceptAborted)
            err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    context.movePointer(click.pixel());
    bool found = false;
    find_object_start(link, found, true);
    if (!found)
        return;
    int tooMany = 0;
    if (strokePickedObject(link, settings, &tooMany) > 0)
        keepUndoStep();
    context.redrawMap();
    reportTooManyStrokedPoints(tooMany);
}

}  // namespace

void registerStrokeCommands(CommandContext &context)
{
    auto settings = std::make_shared<StrokeSettings>();
    CommandRow row;
    row.state = strokeObjectState;
    row.subState = noSubState;
    row.name = QStringLiteral("Stroke objekt");
    row.prompt = QStringLiteral("Udpeg punkt i objekt");
    row.cursor = 2;
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, settings](const MapEvent &click) { strokePicked(context, *settings, click); };
    context.commandTable().add(std::move(row));
    context.commandTable().addMenuCommand({.item = QStringLiteral("Stroke2"), .name = QStringLiteral("Stroke valgte"),
                                           .needsSelection = true,
                                           .run = [&context, settings] { strokeSelectedCommand(context, *settings); }});
    context.connectMenuItem(QStringLiteral("Stroke1"), [&context, settings] { startStrokeObject(context, *settings, false); });
    context.connectMenuItem(QStringLiteral("Stroke3D1"), [&context, settings] { startStrokeObject(context, *settings, true); });
}
