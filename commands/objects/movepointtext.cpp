// "&Flyt Punkt/Tekst" (state 102, sub-state 1): the point or text picked
// goes to the second pick, its position in the result protocol; with "Snap
// ved flyt" on, the points that shared its old position go along. "&Indtast"
// (key I) once a point is picked types its new position instead.

#include "commands/objects/movecommands.h"

#include "calc/resultprotocol.h"
#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/objects/editpicks.h"
#include "commands/objects/infocommands.h"
#include "core/records.h"
#include "core/snapchoices.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

void registerMovePointText(CommandContext &context)
{
    auto editPicks = std::make_shared<EditPicks>();
    EditPickCommand command = editPickCommand(editSub::movePointText, "Flyt punkt/tekst", "Udpeg punkt/tekst", "FlytPunktTekst1");
    command.apply = [](const EditTarget &to) {
        const EditPick &edit = editPickFound();
        if (!edit.point) {
            moveTexts({edit.text}, to.dx, to.dy);
            if (to.alongLine)
                edit.text->rot = snapAngle;
            return true;
        }
        // Points that shared the old position move along.
        const std::vector<punkttype *> along =
            snapOnMove ? coincidentPoints(edit.oldX, edit.oldY, {edit.point}) : std::vector<punkttype *>{};
        edit.point->xp = to.x;
        edit.point->yp = to.y;
        edit.point->zp = to.z;
        edit.point->bloknr = 0;
        notePointListChanged();
        result_point(QStringLiteral("Nye koordinater: "), edit.point->pktnr, to.y, to.x, to.z);
        for (punkttype *p : along) {
            p->xp = to.x;
            p->yp = to.y;
            if (snapZ)
                p->zp = to.z;
            result_point(QStringLiteral("Nye koordinater (snap): "), p->pktnr, to.y, to.x, p->zp);
        }
        return true;
    };
    // "&Indtast" (key I) once a point is picked: its new position in the
    // point dialog.
    command.keyedEntry = [&context, editPicks] {
        const EditPick &edit = editPickFound();
        if (editPicks->next() != 2 || !edit.point)
            return;
        if (editPoint(context, edit.point, QStringLiteral("Indtast ny placering"))) {
            context.redrawMap();
            context.endCommand();
        }
    };
    addEditPickCommand(context, std::move(command), editPicks);
}
