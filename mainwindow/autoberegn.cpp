/*
 * Hooks the menu item "Autoberegn1" to expandGeomCodes, run within an undo step, and then marks
 * the data changed and redraws the map; an open drawing refuses it.
 */
#include "mainwindow/autoberegn.h"

#include "core/document.h"
#include "engine/undo.h"
#include "engine/geomexpansion.h"
#include "mainwindow/tyxmainform.h"

#include <QPointer>

void connectAutoBeregn(TTyxMainForm &form)
{
    const QPointer<TTyxMainForm> window(&form);
    form.menus.connect(QStringLiteral("Autoberegn1"), &form, [window] {
        if (!window || window->checkDrawing())
            return;
        UndoStepScope step(QStringLiteral("Auto beregn"));
        keepUndoStep();
        expandGeomCodes();
        dataChanged = true;
        window->redrawMap();
    });
}
