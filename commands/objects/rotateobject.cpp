// "Rotér objekt" (state 102, sub-state 7): the picked object or text, or under
// "Gruppe l&ås" its whole group, turns about the second pick by the
// direction between two angle points, or by an angle typed with "&Indtast"
// (key I) once the centre is picked, as the key's own undo step.

#include "commands/objects/movecommands.h"

#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/objects/editpicks.h"
#include "core/document.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "engine/angleunits.h"
#include "engine/undo.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

void registerRotateObject(CommandContext &context)
{
    auto editPicks = std::make_shared<EditPicks>();
    EditPickCommand command = editPickCommand(editSub::rotateObject, "Rotér objekt", "Udpeg objekt/tekst", "Rotrobjekt1");
    // "&Indtast" (key I) once the centre is picked: the angle of the turn.
    command.keyedEntry = [&context, editPicks] {
        if (editPicks->next() < 3 || !firstPickHolds())
            return;
        const std::optional<double> angle = inputNumber(QStringLiteral(" Vinkel: "), 100, angleRange);
        if (!angle)
            return;
        UndoStepScope step(runningCommand.act_funktion);  // a key, outside the click's step
        turnPicked(*editPicks, angleToRad(*angle));
        dataChanged = true;
        runningCommand.drawingOpen = false;
        context.redrawMap();
        context.endCommand();
    };
    addEditPickCommand(context, std::move(command), editPicks);
}
