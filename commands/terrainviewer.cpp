// "Vis 3D-model": the selected points and texts go to a temporary point
// file in a private folder and the outside 3D viewer is started on it with
// the view's centre and the active height. Without a selection the user
// may select all. A missing viewer is reported; the file stays written.

#include "commands/terraincommands.h"

#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/pointfilewrite.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/projectdirs.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "terrain/viewerhandoff.h"

#include <QDir>
#include <QGuiApplication>

namespace {

void Vis3D1Click(CommandContext &context)
{
    if (numSel == 0) {
        if (!TacceptForm::accept_win(QStringLiteral("Der er ikke valgt data. Vælg alle J/N ?")))
            return;
        select_all(true);
        context.redrawMap();
    }
    const view_type &view = curView();
    const double centreX = (view.xmin + view.xmax) / 2.0;
    const double centreY = (view.ymin + view.ymax) / 2.0;
    const double height = isUndef(defaultZ) ? 0.0 : defaultZ;
    const QString folder = viewerTempFolder();
    if (folder.isEmpty()) {
        err_win(QStringLiteral("Kan ikke oprette mappe til midlertidige filer"));
        return;
    }
    viewerFileName = QDir(folder).filePath(safeFileComponent(opgave) + QStringLiteral("_tmp.pkt"));
    bool written = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const SaveResult saved = Save_win(saveMethodViewer, written, false);
    QGuiApplication::restoreOverrideCursor();
    if (saved != SaveResult::Saved || !written)
        return;
    QString reason;
    if (!startViewer(viewerProgram(), selectedDataArguments(QelPrjDir, viewerFileName, centreY, centreX, height),
                     QelPrjDir, reason))
        err_win(reason + QStringLiteral("\r\nData er gemt i ") + viewerFileName);
}

}  // namespace

void registerTerrainViewer(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Vis3D1"), [&context] { Vis3D1Click(context); });
}
