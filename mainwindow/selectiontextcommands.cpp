// "V&algte" > "&Tekster": texts from the selected points' numbers, codes,
// heights, origins or info values (calc/textsfrompoints.h). Each refuses
// while a drawing is open, names itself and redraws.

#include "mainwindow/selectioncommands.h"

#include "calc/textsfrompoints.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"

namespace {

struct PointTextCommand {
    const char *item;
    const char *name;
    PointTextKind kind;
};

}  // namespace

void registerSelectionTextCommands(TTyxMainForm &form)
{
    static const PointTextCommand commands[] = {
        {"Punktnummer1", "Tekster - Punktnummer", PointTextKind::Number},
        {"Punktkode2", "Tekster - Punktkode", PointTextKind::Code},
        {"Kote1", "Tekster - Kote", PointTextKind::Height},
        {"Oprindelse2", "Tekster - Oprindelse", PointTextKind::Origin},
        {"Infotekst1", "Tekster - Info", PointTextKind::Info},
    };
    for (const PointTextCommand &command : commands) {
        form.menus.connect(QString::fromLatin1(command.item), &form, [&form, &command] {
            if (form.checkDrawing())
                return;
            act_funktion = QString::fromUtf8(command.name);
            form.wr_scr_funktion(act_funktion);
            texts_from_points(command.kind);
            form.redrawMap();
        });
    }
}
