/*
 * Checks that immediate commands make before they work: one for an open drawing, one for an empty
 * selection, both reporting through the error window.
 */
#include "commands/selection/selectioncommands.h"

#include "commandfacets/commandfacets.h"
#include "commandfacets/commandstate.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"

bool selectionCommandRefused(WindowChrome &chrome, const QString &name, bool showName)
{
    // Tested before act_funktion is overwritten, because the message must name the drawing still
    // open.
    if (runningCommand.drawingOpen) {
        err_win(QStringLiteral("Afbryd først [") + trimBlanks(runningCommand.act_funktion) +
                QStringLiteral("] funktion (højreklik)"));
        return true;
    }
    runningCommand.act_funktion = name;
    if (showName)
        chrome.showStatus(name);
    return false;
}

bool selectionNeeded(const QString &message)
{
    if (numSel > 0)
        return true;
    err_win(message);
    return false;
}
