// "&Indlæs tekst-fil" ("Indlæs tekst-fil", state 12, sub-state 3): each
// click (snapped) asks for a text file ("Læs tekst fil") and makes one
// selected text of the active code per line of it, the first at the click
// and each next one a row lower (calc/textplacement.h). The file is read as
// every survey file is (Windows-1252). Each import is one undo step; a
// cancelled dialog changes nothing. The command stays until Esc, "&Afbryd"
// or a right click.

#include "commands/text/textcommands.h"

#include "calc/textplacement.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/filedialogs.h"
#include "engine/undo.h"

namespace {

// The dialog kind of point-catalogue files (core/filedialogs.h).
constexpr int textFileKind = 8;

void importAtClick(CommandContext &context, const MapEvent &click)
{
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    double x = pick.x, y = pick.y;
    QString fileName;
    bool chosen = false;
    file_win(fileName, QString(), QStringLiteral("Læs tekst fil"), textFileKind, 1, 0, chosen, 0, 1);
    if (chosen && import_text_file(fileName, x, y).value_or(0) > 0)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void registerTextFile(CommandContext &context)
{
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::textFile;
    row.name = QStringLiteral("Indlæs tekst-fil");
    row.prompt = QStringLiteral("Udpeg placering");
    row.undo = UndoStep::EachClick;
    row.picks = std::make_shared<PickSequence>();
    row.leftClick = [&context](const MapEvent &click) { importAtClick(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Indlstekstfil1"),
                            [&context] { context.startCommand(pickState, pickSub::textFile); });
}
