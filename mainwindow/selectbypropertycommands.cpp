// "Vælg &speciel": adding objects to the selection by a property (group,
// code, origin, quad block, first vertex), and the boundary polygon. None
// clears the selection first or takes an undo snapshot; a cancelled
// question ends without a redraw.

#include "mainwindow/selectioncommands.h"

#include "calc/boundarypolygon.h"
#include "calc/getcodeform.h"
#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "core/errorwindow.h"
#include "core/groups.h"
#include "core/inputwindow.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/selectgroupform.h"
#include "mainwindow/tyxmainform.h"
#include "platform/dialogs.h"
#include "render/fullredraw.h"

#include <QComboBox>
#include <QLabel>

namespace {

// A point's group, or a quad block, typed as an integer.
bool readInteger(const QString &text, int &value)
{
    bool ok = false;
    // A failed reading still overwrites value, with 0, so the caller has to look at the result: "
    // 12 " gives 12 and true, while "12a" or an empty text gives 0 and false.
    value = text.trimmed().toInt(&ok);
    return ok;
}

void selectByGroup(TTyxMainForm &form)
{
    act_funktion = QStringLiteral("Udvælg punkter i gruppe");
    form.wr_status(act_funktion);
    // Has to come before listGroups, which reads the group table as it stands and counts nothing
    // itself.
    countGroups();
    TselGrpF window(&form);
    window.listGroups();
    // The label is built with the text "Antal" and no count is filled in here, so it is blanked.
    window.AntalLabel->clear();
    if (platform::runModal(window) != QDialog::Accepted) {
        pktCur = pktLast;
        return;
    }
    int group = 0;
    // The items are padded to eight characters, which readInteger trims off; a number typed by
    // hand takes the same way.
    if (!readInteger(window.ComboBox1->currentText(), group))
        group = 0;  // not a number: nothing is selected
    selectGroup(group);
    form.redrawMap();
}

void selectByCode(TTyxMainForm &form)
{
    TgetCodeF window(&form);
    window.fillWithUsedCodes();
    if (platform::runModal(window) != QDialog::Accepted)
        return;
    // The item's text is reduced to its code by codeOfItem before the search; the false sets this
    // apart from selectByFullCode, which passes a typed mask and true.
    select_by_code(TgetCodeF::codeOfItem(window.ComboBox1->currentText()), false);
    form.redrawMap();
}

void selectByFullCode(TTyxMainForm &form)
{
    QString mask;
    // Starts as false, so the answer counts only if input_win sets it.
    bool ok = false;
    input_win(mask, QString(), QStringLiteral("Indtast fuld kode (*,? kan benyttes)"), ok);
    if (!ok)
        return;
    select_by_code(mask, true);
    form.redrawMap();
}

void selectByOrigin(TTyxMainForm &form)
{
    QString origin;
    bool ok = false;
    // The current specialOprind is offered as the answer, so a plain OK searches for that origin.
    input_win(origin, specialOprind, QStringLiteral("Indtast oprindelse"), ok);
    if (!ok)
        return;
    select_by_origin(origin, QString());
    form.redrawMap();
}

void selectByQuadBlock(TTyxMainForm &form)
{
    QString text;
    bool ok = false;
    input_win(text, QStringLiteral("0"), QStringLiteral("Indtast bloknr"), ok);
    if (!ok)
        return;
    int block = 0;
    // Text that is no number is reported and ends the command without a redraw. The question
    // itself offers 0 as an answer, so the 0 left by a failed reading must not pass for a typed
    // block.
    if (!readInteger(text, block)) {
        err_win(QStringLiteral("'") + text + QStringLiteral("' er ikke et gyldigt heltal"));
        return;
    }
    select_by_quadblock(block, true);
    form.redrawMap();
}

void boundaryPolygon(TTyxMainForm &form)
{
    act_funktion = QStringLiteral("Dan omfangspolygon");
    result_function(act_funktion);
    // The routine gets its own way to redraw while it works. The mark switch is set again before
    // each of these redraws, because redrawMap clears it; the last redraw below therefore shows
    // the marks only if showSelected is on.
    boundary_polygon([&form] {
        selMarksOnce = true;
        form.redrawMap();
    });
    form.redrawMap();
}

}  // namespace

void registerSelectSpecialCommands(TTyxMainForm &form)
{
    // Menu item names paired with plain function pointers, so a lambda placed here may capture
    // nothing and has to take the form as its argument.
    const std::pair<const char *, void (*)(TTyxMainForm &)> commands[] = {
        {"Gruppe1", selectByGroup},
        {"Punktkode1", selectByCode},
        {"Punktkodeinklgeom1", selectByFullCode},
        {"Oprindelse4", selectByOrigin},
        {"Startpunkt1",
         [](TTyxMainForm &f) {
             select_start_points();
             f.redrawMap();
         }},
        {"Quadblok1", selectByQuadBlock},
        {"Omfangspolygon1", boundaryPolygon},
    };
    for (const auto &[item, command] : commands) {
        // The pointer is copied into the handler: the table is local and gone once this function
        // returns, so a reference into it would dangle at the first click.
        form.menus.connect(QString::fromLatin1(item), &form, [&form, command = command] {
            // The one test for an open drawing for all the entries; the command functions don't
            // repeat it, and a refusal comes before any question is asked.
            if (form.checkDrawing())
                return;
            command(form);
        });
    }
}
