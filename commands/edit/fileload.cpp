// "&Hent..." appends point files to the document, one undo step for all of
// them. "Hent og &placér" (state 505) asks for a point file first, then the
// click (snapped; the active height as its height) is where the file's
// origin lands: the dialog "Skalering" gives three axis factors (1 when
// cancelled), the file's objects are appended, scaled about their own
// origin, moved to the click and put in a new group. The view stays.
// Both show the load's progress under their name, up to the index step at
// their end; "Afbryd" or Esc there takes back every file of the command
// and leaves no undo step.

#include "commands/edit/filecommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/planecoords.h"
#include "engine/extents.h"
#include "engine/groups.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "render/axisscaledialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The dialog kind of point files (core/filedialogs.h).
constexpr int pointFileKind = 8;

// The open dialog "Indlæs data" for several point files; empty when
// cancelled.
QStringList chooseDataFiles()
{
    QString file;
    bool chosen = false;
    file_win(file, QString(), QStringLiteral("Indlæs data"), pointFileKind, 1, 1, chosen, 0, 1);
    if (!chosen)
        return {};
    return fileWinFiles.isEmpty() ? QStringList{file} : fileWinFiles;
}

// How many records the lists hold: a load that leaves them as they were
// (an empty file, one of a header alone) brought nothing to undo.
struct ListCounts {
    int points, texts, infoLines, ortos;
    bool operator==(const ListCounts &) const = default;
};
ListCounts listCounts() { return {numPkt, numTxt, numInfo, numOrto}; }

// The bytes of a point file, found as get_data finds it; 0 when missing.
qint64 pointFileBytes(const QString &file) { return QFileInfo(platform::findFileNoCase(file)).size(); }

const QString hentName() { return QStringLiteral("Hent"); }
const QString placeName() { return QStringLiteral("Hent og placér"); }

// Adds each file in turn under one progress, their bytes its total, and
// ends with the index step. False when the user stopped the command: the
// document is then as before the first file.
bool loadEachFile(const QStringList &files, QWidget *parent, QStringList &told, bool &waits, bool &any)
{
    qint64 total = 0;
    for (const QString &file : files)
        total += pointFileBytes(file);
    // A stopped load takes back its own file, the index step of the last
    // included; the files read before it go with the rollback.
    std::optional<DocumentRollback> rollback;
    if (files.size() > 1)
        rollback.emplace();
    platform::WorkProgress progress(hentName(), QString(), total, parent);
    const QString previous = loadFileName;
    qint64 read = 0;
    bool stopped = false;
    for (qsizetype i = 0; i < files.size() && !stopped; ++i) {
        loadFileName = files[i];
        const DocumentLoad load = get_data(true, false, {&progress, read, i + 1 == files.size()});
        stopped = load.stopped;
        told << load.told();
        waits = waits || load.toldWaits();
        any = load.done || any;
        read += pointFileBytes(files[i]);
    }
    loadFileName = previous;
    // A last file that was not read left the index step to here.
    if (!stopped && !progress.finished())
        stopped = !finishWithSpatialIndex(progress);
    if (stopped && rollback)
        rollback->restore();
    return !stopped;
}

void loadFiles(CommandContext &context)
{
    const QStringList files = chooseDataFiles();
    if (files.isEmpty())
        return;
    UndoStepScope step(QStringLiteral("Indlæs data"));
    const ListCounts before = listCounts();
    bool any = false;
    // What every file's load tells, in one window after the last.
    QStringList told;
    bool waits = false;
    if (!loadEachFile(files, context.dialogParent(), told, waits, any)) {
        context.showMessage(loadStoppedMessage());
        return;
    }
    err_win_list(told, waits);
    if (any && listCounts() != before)
        keepUndoStep();
}

// The three factors of "Skalering" (x, y and height in the displayed
// order of the axes); all 1 when the dialog is cancelled.
std::array<double, 3> askFactors()
{
    TScaleFrm dialog;
    const QString names[3] = {axisNameX, axisNameY, axisNameZ};
    for (int i = 0; i < 3; ++i) {
        dialog.axisLabels[i]->setText(names[i]);
        dialog.factors[i]->setText(fmtXY(1.0).trimmed());
    }
    dialog.lock->setChecked(true);
    std::array<double, 3> result{1.0, 1.0, 1.0};
    if (platform::runModal(dialog) != QDialog::Accepted)
        return result;
    const std::vector<NumberField> fields = dialog.numberFields();
    for (int i = 0; i < 3; ++i)
        result[i] = numberFieldValue(fields[std::size_t(i)]).value_or(1.0);
    return result;
}

// The objects after lastPoint and lastText (all when null) scaled by the
// factors, moved by the origin and put in a new group.
void placeAppended(punkttype *lastPoint, txt_type *lastText, const std::array<double, 3> &factor, double x0,
                   double y0, double z0)
{
    punkttype *firstPoint = lastPoint ? lastPoint->next : pktFirst;
    txt_type *firstText = lastText ? lastText->next : txtFirst;
    if (!firstPoint && !firstText)
        return;
    int highest = 0;
    maxGroup(highest);
    aktGrp = highest + 1;
    for (punkttype *p = firstPoint; p; p = p->next) {
        p->xp = p->xp * factor[1] + x0;
        p->yp = p->yp * factor[0] + y0;
        if (p->zp != undefReal)
            p->zp = p->zp * factor[2] + z0;
        p->grp = aktGrp;
        addToExtents(p->xp, p->yp, p->zp);
    }
    for (txt_type *t = firstText; t; t = t->next) {
        t->xp = t->xp * factor[1] + x0;
        t->yp = t->yp * factor[0] + y0;
        t->size = std::max(1, int(std::lround(t->size * factor[0])));
        t->grp = aktGrp;
        addToExtents(t->xp, t->yp, 0.0);
    }
    dataChanged = true;
}

void loadAndPlace(CommandContext &context, const MapEvent &click, const QString &file)
{
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    const double x = pick.x, y = pick.y;
    const double z = defaultZ;
    const std::array<double, 3> factors = askFactors();
    saveViews();
    punkttype *lastPoint = pktLast;
    txt_type *lastText = txtLast;
    const ListCounts before = listCounts();
    const QString previous = loadFileName;
    loadFileName = file;
    const int activeGroup = aktGrp;
    DocumentLoad load;
    bool read = false;
    {
        // Stopped at the index step, the placed file goes with the
        // rollback, and the active group with it.
        DocumentRollback rollback;
        platform::WorkProgress progress(placeName(), QString(), pointFileBytes(file), context.dialogParent());
        load = get_data(true, false, {&progress});
        read = load.done && listCounts() != before;
        if (read)
            placeAppended(lastPoint, lastText, factors, x, y, z == undefReal ? 0.0 : z);
        if (!load.stopped && !finishWithSpatialIndex(progress)) {
            rollback.restore();
            aktGrp = activeGroup;
            load = DocumentLoad{};
            load.stopped = true;
            read = false;
        }
    }
    loadFileName = previous;
    err_win_list(load.told(), load.toldWaits());
    if (load.stopped)
        context.showMessage(loadStoppedMessage());
    if (read)
        keepUndoStep();
    restoreViews();
    context.endCommand();
    context.redrawMap();
}

}  // namespace

void registerFileLoadCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Hent1"), [&context] {
        if (context.checkDrawing())
            return;
        loadFiles(context);
        context.redrawMap();
    });

    // The file chosen by the starter, read at the click.
    auto chosenFile = std::make_shared<QString>();
    CommandRow row;
    row.state = placeFileState;
    row.subState = noSubState;
    row.name = placeName();
    row.prompt = QStringLiteral(" Udpeg placering");
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;
    row.cursor = 2;
    row.popup = MapPopup::PopupMenu2;
    row.picks = std::make_shared<PickSequence>();
    row.leftClick = [&context, chosenFile](const MapEvent &click) { loadAndPlace(context, click, *chosenFile); };
    row.rightClick = row.leftClick;
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Hentogplacr1"), [&context, chosenFile] {
        if (context.checkDrawing())
            return;
        const QStringList files = chooseDataFiles();
        if (files.isEmpty())
            return;
        *chosenFile = files.first();
        context.startCommand(placeFileState, noSubState);
    });
}
