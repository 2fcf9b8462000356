// "Dan net": a square net of four-vertex cells draped on the selected
// triangles (or the loaded grid), each cell coded by its height class,
// with the volume and area above and below a base level. "Højdekurver":
// contour lines from the selected triangles. "Volumenberegning": the
// volume between two nets as a difference net of fill and cut cells.
// Each takes one undo step.

#include "commands/dhm/terraincommands.h"

#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/snapping.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "terrain/makecontours.h"
#include "terrain/netdialogs.h"
#include "terrain/terrainnet.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int netLargeList = 5000;  // above this, the block index is rebuilt
constexpr long long netProgressStep = 400;

void netFinishChange(CommandContext &context)
{
    dataChanged = true;
    if (numPkt > netLargeList)
        rebuildBlocks = true;
    context.redrawMap();
}

bool terrainNetHeight(double x, double y, double &z)
{
    int err = terrainHeightFound;
    getTerrainHeight(y, x, z, err);
    return err == terrainHeightFound;
}

QString sumsText(const NetSums &sums)
{
    const auto n = [](double v) { return fmtXY(v); };
    return QStringLiteral("Volumen over: ") + n(sums.overVolume) + QStringLiteral(" - Areal over: ")
           + n(sums.overArea) + QStringLiteral("\r\nVolumen under: ") + n(sums.underVolume)
           + QStringLiteral(" - Areal under: ") + n(sums.underArea);
}

QString totalText(const NetSums &sums)
{
    return QStringLiteral("Volumen: ") + fmtXY(sums.volume) + QStringLiteral(" - Areal: ") + fmtXY(sums.area);
}

// Appends the vertices of one cell at the end of the list; the last one
// closes it (geometry digit 8). With a progress, each cell advances it and
// add is false once the user stopped the work.
class NetCellWriter {
public:
    explicit NetCellWriter(WindowChrome &chrome, platform::WorkProgress *progress = nullptr)
        : m_appender(1024), m_progress(progress), m_chrome(chrome)
    {
        getOprind(m_origin);
    }
    bool add(const QString &code, const NetCorner *corners, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            NewPoint vertex = activeNewPoint();
            nextPktnr(vertex.pktnr, pktLast ? pktLast->pktnr : QString(), false);
            makeKode(vertex.kode, code, i + 1 < count ? QStringLiteral("1") : QStringLiteral("8"),
                     QStringLiteral("0"));
            vertex.oprind = m_origin;
            vertex.x = corners[i].x;
            vertex.y = corners[i].y;
            vertex.z = corners[i].z;
            m_appender.append(vertex);
            if (++m_count % netProgressStep == 0 && !m_progress) {
                m_chrome.showStatus(countText(m_count, QStringLiteral("punkt"), QStringLiteral("punkter")));
                QCoreApplication::processEvents();
            }
        }
        return !m_progress || m_progress->step();
    }
    long long count() const { return m_count; }

private:
    PktAppender m_appender;
    platform::WorkProgress *m_progress;
    WindowChrome &m_chrome;
    QString m_origin;
    long long m_count = 0;
};

// The classes of the "Z-Intervaller" dialog; none when it is cancelled.
HeightClasses askHeightClasses(double zmin, double zmax)
{
    TgridzintF dialog;
    dialog.Edit1->setText(fmtZ(zmin));
    dialog.Edit2->setText(fmtZ(zmax));
    const QStringList headings = {QStringLiteral("Min."), QStringLiteral("Max."), QStringLiteral("Kode")};
    for (int c = 0; c < 3; ++c)
        dialog.StringGrid1->setItem(0, c, new QTableWidgetItem(headings[c]));
    dialog.SpinEdit1->setValue(1);
    dialog.StringGrid1->setItem(1, 0, new QTableWidgetItem(fmtZ(zmin)));
    dialog.StringGrid1->setItem(1, 1, new QTableWidgetItem(fmtZ(zmax)));
    dialog.StringGrid1->setItem(1, 2, new QTableWidgetItem(aktKode));
    HeightClasses classes;
    if (platform::runModal(dialog) != QDialog::Accepted)
        return classes;
    const int k = dialog.SpinEdit1->value();
    if (k <= 0)
        return classes;
    // The window closes with OK only on heights its fields take.
    const std::vector<NumberField> heights = dialog.numberFields();
    const std::optional<double> low = numberFieldValue(heights[0]);
    const std::optional<double> high = numberFieldValue(heights[1]);
    if (!low || !high)
        return classes;
    classes.low = *low;
    classes.width = (*high - *low) / k;
    for (int i = 1; i <= k; ++i) {
        const QTableWidgetItem *item = dialog.StringGrid1->item(i, 2);
        classes.codes << (item ? item->text().trimmed() : QString());
    }
    return classes;
}

void Dannet2Click(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    if (!selected_are_triangles()) {
        err_win(QStringLiteral("Der er ikke valgt trekanter ! (kun trekanterne vælges med Udvælg > Fravælg alle og så Udvælg > Vælg speciel > Punktkode med trekanternes kode, fx TRK)"));
        return;
    }
    NetRequest request;
    double zmin = 0, zmax = 0;
    bool ok = false;
    getSelExtents(request.xmin, request.ymin, zmin, request.xmax, request.ymax, zmax, ok);
    if (!ok)
        return;
    runningCommand.act_funktion = QStringLiteral("Dan net");
    context.showStatus(QStringLiteral("Dan net"));
    const QString field = QStringLiteral("Afstand mellem punkter i net");
    const std::optional<double> typed = inputNumber(field, 1.0, NumberRange::above(0.0, coordinateRange.maximum));
    if (!typed)
        return;
    const double spacing = *typed;
    request.spacing = spacing;
    // No more points than one command may make, four a cell: the least
    // spacing within it is named.
    const double cellCount = terrainNetCellCount(request);
    if (!(4.0 * cellCount <= double(maxPointsPerCommand))) {
        err_win(numberFieldMessage(field, NumberRange::from(leastTerrainNetSpacing(request, maxPointsPerCommand))) +
                QStringLiteral(" (der kan højst dannes %1 punkter ad gangen)").arg(maxPointsPerCommand));
        return;
    }
    const long long n = netPointEstimate(request.xmax - request.xmin, request.ymax - request.ymin, spacing);
    if (!TacceptForm::accept_win(QStringLiteral("Der dannes max. ")
                                 + countText(n, QStringLiteral("punkt"), QStringLiteral("punkter"))
                                 + QStringLiteral(". Acceptér J/N ?")))
        return;
    request.classes = askHeightClasses(zmin, zmax);
    // "-" leaves the base undefined; a number must be a height.
    double base = 0.0;
    for (;;) {
        inputReal(base, 0.0, QStringLiteral("Kote for udgangsniveau (volumen)"), 8, 3, ok);
        if (!ok)
            return;
        if (isUndef(base) || numberWithin(base, coordinateRange))
            break;
        err_win(numberFieldMessage(QStringLiteral("Kote for udgangsniveau"), coordinateRange) +
                QStringLiteral(" (eller \"-\" for ingen)"));
        base = 0.0;
    }
    request.baseDefined = !isUndef(base);
    request.base = base;
    request.activeCode = aktKode;

    // The cells are all looked up before the first is added, so that the
    // look-ups see the model alone. The progress counts the cells looked
    // at and then the cells added; stopped, the document is as it was.
    const auto looked = static_cast<qint64>(cellCount);
    platform::WorkProgress progress(QStringLiteral("Dan net"), QStringLiteral("Danner net ..."), 2 * looked,
                                    context.dialogParent());
    std::vector<NetCell> cells;
    const NetSums sums = buildTerrainNet(
        request, terrainNetHeight, [&cells](const NetCell &cell) { cells.push_back(cell); },
        [&progress](long long done) { return progress.advance(done); });
    if (progress.cancelled())
        return;
    progress.setTotal(looked + qint64(cells.size()));
    progress.advance(looked);
    UndoStepScope step(QStringLiteral("Dan net"));
    DocumentRollback rollback;
    NetCellWriter writer(context, &progress);
    for (const NetCell &cell : cells) {
        if (!writer.add(cell.code, cell.corners.data(), cell.corners.size())) {
            rollback.restore();
            return;
        }
    }
    // A stop asked up to the last cell is kept too.
    if (!progress.finish()) {
        rollback.restore();
        return;
    }
    if (writer.count() > 0) {
        keepUndoStep();
        netFinishChange(context);
    }
    TinfoFrm::info_win(totalText(sums) + QStringLiteral("\r\nKote-niveau: ") + fmtXY(request.baseDefined ? base : undefReal)
                           + QStringLiteral("\r\n") + sumsText(sums),
                       false);
}

void Hjdekurver1Click(CommandContext &context)
{
    const QString name = QStringLiteral("Højdekurver");
    runningCommand.act_funktion = name;
    result_function(name);
    context.showStatus(name);
    UndoStepScope step(name);
    const int before = numPkt;
    makeContours();
    if (numPkt != before) {
        keepUndoStep();
        netFinishChange(context);
    }
}

// The vertices of net 1 in list order, each with its partner of net 2.
std::vector<MatchedVertex> matchNets(const QString &net1, const QString &net2)
{
    std::vector<MatchedVertex> vertices;
    QString code;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (!isLivePoint(*p))
            continue;
        getKode(p->pkode, code);
        if (code != net1)
            continue;
        MatchedVertex vertex;
        vertex.closesCell = p->gkod == gkClosedEnd;
        punkttype *partner = nullptr;
        double x = 0, y = 0, z = 0;
        bool found = false;
        snapPktKode(p, net2, partner, x, y, z, found);
        if (found && partner && !isUndef(p->zp) && !isUndef(partner->zp)) {
            vertex.matched = true;
            vertex.x = partner->xp;
            vertex.y = partner->yp;
            vertex.dz = p->zp - partner->zp;
        }
        vertices.push_back(vertex);
    }
    return vertices;
}

void volumeAboveBelow(CommandContext &context, const QString &net1, const QString &net2, const QString &fillCode,
                      const QString &cutCode)
{
    context.showStatus(QStringLiteral("Vent..."));
    const std::vector<MatchedVertex> vertices = matchNets(net1, net2);
    // Nets that are not there give no volume of 0: they are named instead.
    const bool anyMatched =
        std::any_of(vertices.begin(), vertices.end(), [](const MatchedVertex &v) { return v.matched; });
    if (!anyMatched) {
        context.showStatus(QStringLiteral("Volumen-beregning"));
        err_win(vertices.empty() ? QStringLiteral("Der er ikke fundet net med koden ") + net1
                                 : QStringLiteral("Ingen punkter i net ") + net1
                                       + QStringLiteral(" har et punkt med kote i net ") + net2);
        return;
    }
    UndoStepScope step(QStringLiteral("Volumen-beregning"));
    NetCellWriter writer(context);
    const NetSums sums = differenceVolume(vertices, [&](const DifferenceCell &cell) {
        writer.add(cell.meanDifference < 0 ? cutCode : fillCode, cell.vertices.data(), cell.vertices.size());
    });
    if (writer.count() > 0) {
        keepUndoStep();
        netFinishChange(context);
    }
    TinfoFrm::info_win(totalText(sums) + QStringLiteral("\r\n") + sumsText(sums), false);
}

void Volumenberegning1Click(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    context.showStatus(QStringLiteral("Volumen-beregning"));
    TVolumenF dialog;
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    volumeAboveBelow(context, dialog.Edit1->text().trimmed(), dialog.Edit2->text().trimmed(),
                     dialog.Edit3->text().trimmed(), dialog.Edit4->text().trimmed());
}

}  // namespace

void registerTerrainNetCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Dannet2"), [&context] { Dannet2Click(context); });
    context.commandTable().addMenuCommand({.item = QStringLiteral("Hjdekurver1"), .needsSelection = true,
                                           .run = [&context] { Hjdekurver1Click(context); }});
    context.connectMenuItem(QStringLiteral("Volumenberegning1"), [&context] { Volumenberegning1Click(context); });
}
