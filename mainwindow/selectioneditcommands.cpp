// "V&algte" > "&Redigér": deleting the selection and changing its code,
// height, origin, geometry code and numbers; and "&Fortryd slet". The routines are
// calc/changeselection.h's; the commands name themselves and redraw.

#include "mainwindow/selectioncommands.h"

#include "calc/changeselection.h"
#include "calc/pointrotation.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"

namespace {

void deleteSelected(TTyxMainForm &form)
{
    act_funktion = QStringLiteral("Slet valgte");
    form.wr_scr_funktion(act_funktion);
    if (numSel <= 0) {
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return;
    }
    UndoStepScope step(act_funktion);
    if (!TacceptForm::accept_win(QStringLiteral("Slet ") + QString::number(numSel) + QStringLiteral(" valgte ?")))
        return;
    keepUndoStep();
    delete_selected(true);
    form.redrawMap();
}

struct ChangeCommand {
    const char *item;
    const char *name;
    const char *prompt;
    SelectionChange kind;
};

}  // namespace

void registerSelectionEditCommands(TTyxMainForm &form)
{
    form.menus.connect(QStringLiteral("Slet4"), &form, [&form] {
        if (!form.checkDrawing())
            deleteSelected(form);
    });
    // "&Fortryd slet": the objects of the newest delete come back.
    form.menus.connect(QStringLiteral("Undo2"), &form, [&form] {
        if (!form.checkDrawing())
            undeleteCommand();
    });
    // "Rotér punkt ud fra retningspunkt": lone points turn towards their
    // selected direction points.
    form.menus.connect(QStringLiteral("Rotrpunktudfraretningspunkt1"), &form, [&form] {
        if (form.checkDrawing())
            return;
        rotatePkts();
        form.redrawMap();
    });
    // The undo snapshot of a change is named after the command.
    static const ChangeCommand changes[] = {
        {"Skiftobjektkode1", "Skift objektkode", "Indtast objekt-kode: ", SelectionChange::ObjectCode},
        {"SkiftkoteZ1", "Skift kote", "Indtast kote: ", SelectionChange::Height},
        {"Skiftoprindelse1", "Skift oprindelse", "Indtast oprindelse: ", SelectionChange::Origin},
        {"Skifttegnekode1", "Konv. til punkter", "Tegne-kode=0: ", SelectionChange::LonePoints},
        {"Omnummerr1", "Renummerér", "Indtast start pktnr: ", SelectionChange::Renumber},
    };
    for (const ChangeCommand &change : changes) {
        form.menus.connect(QString::fromLatin1(change.item), &form, [&form, &change] {
            if (form.checkDrawing())
                return;
            act_funktion = QString::fromUtf8(change.name);
            change_selected(QString::fromUtf8(change.prompt), change.kind);
            form.redrawMap();
        });
    }
}
