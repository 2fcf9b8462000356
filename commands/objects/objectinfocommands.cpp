// "Find Inf&o" and "Find næst&e Info": an info text is asked ("Info: ")
// and searched, case-sensitively, through the info lines; the view centres
// on the first point that refers to the block of the line found ("Punkt
// ikke fundet i data !" when none does), and "Find næst&e Info" goes on
// after it with the same text. A text that no line holds leaves the view.
//
// "&Par" > "&Oprindelse": how new points get their origin (oprindMode,
// engine/pointnumbers.h getOprind): "&Opgave" the task name, "&Initialer"
// the initials, "&Dato" today's date, "&Speciel" a text asked for ("Indtast
// oprindelse for nye punkter", the one of last time proposed). The four
// items tick one another off; "&Speciel" switches the mode also when its
// question is cancelled.

#include "commands/objects/objectcommands.h"

#include "calc/infosearch.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/records.h"
#include "engine/finding.h"
#include "engine/objectlists.h"

namespace {

// Where "Find næst&e Info" goes on: the line after the last hit and its
// block. Both forgotten when the info lines are freed.
struct InfoSearchPlace {
    infotype *next = nullptr;
    infotype *block = nullptr;
};

void searchInfoFrom(CommandContext &context, InfoSearchPlace &place, infotype *start)
{
    infotype *block = place.block;
    infotype *hit = findInfoLine(start, searchPktnr, block);
    if (!hit)
        return;
    place.next = hit->next;
    place.block = block;
    // The view centres on the block's first point; the block of new
    // objects stays the current one.
    infotype *current = infoBlock;
    infoBlock = block;
    const Outcome centred = centreInfoPkt();
    infoBlock = current;
    if (!centred)
        err_win(centred.why());
    context.redrawMap();
}

void findInfo(CommandContext &context, InfoSearchPlace &place)
{
    runningCommand.act_funktion = QStringLiteral("Find Info");
    QString text;
    bool ok = false;
    input_win(text, QStringLiteral(" "), QStringLiteral("Info: "), ok);
    if (!ok)
        return;
    searchPktnr = text;
    place = InfoSearchPlace();
    searchInfoFrom(context, place, infoFirst);
}

void findNextInfo(CommandContext &context, InfoSearchPlace &place)
{
    if (place.next)
        searchInfoFrom(context, place, place.next);
}

void askSpecialOrigin()
{
    oprindMode = 3;
    QString text = specialOprind;
    bool ok = false;
    input_win(text, specialOprind, QStringLiteral("Indtast oprindelse for nye punkter"), ok);
    if (ok)
        specialOprind = text;
}

}  // namespace

void registerObjectInfoCommands(CommandContext &context)
{
    static InfoSearchPlace place;
    static const int forgetOnFree = addListCursorReset([] { place = InfoSearchPlace(); });
    (void)forgetOnFree;
    context.connectMenuItem(QStringLiteral("FindInfo1"), [&context] { findInfo(context, place); });
    context.connectMenuItem(QStringLiteral("FindnsteInfo1"), [&context] { findNextInfo(context, place); });

    context.connectMenuItem(QStringLiteral("Opgave1"), [] { oprindMode = 0; });
    context.connectMenuItem(QStringLiteral("Initialer1"), [] { oprindMode = 1; });
    context.connectMenuItem(QStringLiteral("Dato1"), [] { oprindMode = 2; });
    context.connectMenuItem(QStringLiteral("Speciel1"), [] { askSpecialOrigin(); });
}
