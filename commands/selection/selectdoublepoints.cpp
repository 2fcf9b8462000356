/*
 * Runs the double point selection as one modal dialogue, from the question about the old selection
 * through the options to the final count.
 */
#include "commands/selection/selectdoublepoints.h"

#include "calc/doublepoints.h"
#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "platform/dialogs.h"
#include "windows/doublepointswindow.h"

#include <QCheckBox>

void select_double_points(CommandContext &context)
{
    // Cleared before the window opens, so cancelling the window does not bring the old selection
    // back.
    if (numSel > 0 && TacceptForm::accept_win(QStringLiteral("Skal alle punkter fravælges ?")))
        select_all(false);
    TseldobbeltF window(context.dialogParent());
    context.centreOnWindow(window);
    if (platform::runModal(window) != QDialog::Accepted)
        return;
    DoubleOptions o;
    if (!window.readDistances(o.plane, o.height))
        return;
    o.checkHeight = window.CheckBox1->isChecked();
    o.samePktnr = window.CheckBox2->isChecked();
    o.texts = window.CheckBox3->isChecked();
    o.notFirst = window.CheckBox4->isChecked();
    o.pointObjectsOnly = window.CheckBox5->isChecked();

    selectDoublePoints(o);
    if (o.texts)
        selectDoubleTexts(o);
    // numSel also counts what was kept from before: 3 kept and 4 newly selected give 7.
    msgBox(QStringLiteral("I alt ") + countText(numSel, QStringLiteral("valgt"), QStringLiteral("valgte")) + QStringLiteral(" !"));
}
