// "&Slet Punkt/Tekst" (state 101): each click deletes the point at the
// click, else the text there; with "Gruppe l&ås" on, a point or text of a
// group deletes its whole group. Each deletion is the click's undo step, so
// "&Undo" takes back one at a time; then dataChanged and a full redraw.

#include "commands/objects/movecommands.h"

#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/mapevent.h"
#include "commands/objects/editpicks.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "engine/undo.h"

#include <QPoint>
#include <QString>

void registerDeletePointText(CommandContext &context)
{
    forgetEditPickOnFree();
    CommandRow erase;
    erase.state = deletePointState;
    erase.name = QStringLiteral("Slet punkt");
    erase.prompt = QStringLiteral("Udpeg punkt");
    erase.writesProtocol = true;
    erase.cursor = 2;
    erase.undo = UndoStep::EachClick;
    erase.leftClick = [&context](const MapEvent &click) {
        punkttype *link = nullptr;
        bool ok = false;
        select_point(click.pixel(), link, true, ok);
        if (ok && link) {
            keepUndoStep();
            if (runningCommand.grpLock && link->grp != 0)
                deleteAll(groupPoints(link->grp), groupTexts(link->grp));
            else
                deletePkt(link, false, TacceptForm::accept_win);
            clearWorkLine();
        } else {
            clearWorkLine();
            txt_type *text = nullptr;
            findTxtAtCursor(click.x, click.y, text, ok, acceptTextAtCursor);
            if (ok && text) {
                keepUndoStep();
                if (runningCommand.grpLock && text->grp != 0)
                    deleteAll(groupPoints(text->grp), groupTexts(text->grp));
                else
                    deleteTxt(text);
            }
        }
        context.movePointer(QPoint(click.x, click.y));
        if (ok)
            dataChanged = true;
        context.redrawMap();
        context.prompt(QStringLiteral("Udpeg punkt"));
    };
    context.commandTable().add(std::move(erase));
    context.connectMenuItem(QStringLiteral("SletPunktTekst1"), [&context] { context.startCommand(deletePointState, noSubState); });
}
