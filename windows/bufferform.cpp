#include "windows/bufferform.h"

#include "commandfacets/commandfacets.h"
#include "core/dialogbuttons.h"
#include "calc/bufferpolygons.h"
#include "core/codetable.h"
#include "core/mainwindowhooks.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "platform/memoryavailable.h"
#include "platform/progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QComboBox *bufferCodeBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(14);
    return box;
}

// A buffer may be at most this many times as wide as the objects it goes
// round are large (the larger side of their extent, taken as at least
// bufferSmallestExtent, so that a lone point has a buffer too).
constexpr double bufferWidthFactor = 10.0;
constexpr double bufferSmallestExtent = 100.0;

// The memory a buffer takes beyond the document, per vertex of the code
// and end style, for areas (the rings' even-odd fill buffered) and for
// lines. Measured with bench/buffer_timing (road centre lines of
// bench/independent_roads.py, short lines of 2 to 12 vertices, distance 5)
// as the growth of the process's peak resident size between 50 000 and
// 100 000 vertices:
//               areas                      lines
//   Kantet      393 -> 736 MiB, 7.0 KiB    207 -> 347 MiB, 2.9 KiB
//   Rund        366 -> 670 MiB, 6.2 KiB    186 -> 311 MiB, 2.6 KiB
//   Miter       433 -> 830 MiB, 8.1 KiB    198 -> 335 MiB, 2.8 KiB
// (at 300 000 vertices, square ends, areas: 2008 MiB, 6.9 KiB a vertex
// beyond the figure at 50 000). The figures here are those, a tenth more.
// They were measured while the halves of a big area were still buffered
// beside the check of its rings, also for rings that cross; without that,
// square ends on areas of 300 000 vertices peaked at 1633 MiB, so they
// hold as an upper bound.
// Areas take more than lines: rings that cross are made valid one by one
// and taken together by GEOS. Round ends of a wide buffer take memory for
// the points they make too: a kibibyte for each point the limit above
// counts, when that is more (the lines above made some 2.7 points a vertex
// at 2.6 to 2.9 KiB a vertex).
struct BufferMemoryPerVertex {
    double areas, lines;
};
constexpr BufferMemoryPerVertex bufferMemoryPerVertex[3] = {
    {7.7 * 1024, 3.2 * 1024},  // Kantet
    {6.8 * 1024, 2.9 * 1024},  // Rund
    {8.9 * 1024, 3.1 * 1024},  // Miter
};
constexpr double bufferMemoryPerPoint = 1024;

// The buffer refused when its memory would pass what the process may still
// take; empty when it may be made (or nothing can be told of the memory).
QString bufferMemoryMessage(const QString &code, qint64 vertices, double points, BufferEnds ends, bool lines)
{
    const BufferMemoryPerVertex &per = bufferMemoryPerVertex[std::size_t(ends)];
    const double needed = std::max(double(vertices) * (lines ? per.lines : per.areas), points * bufferMemoryPerPoint);
    const std::optional<std::uint64_t> available = platform::availableMemoryBytes();
    if (!available || needed <= double(*available))
        return {};
    constexpr double gigabyte = 1024.0 * 1024.0 * 1024.0;
    return QStringLiteral("Kode: Bufferen om de %1 punkter med koden %2 kræver omkring %3 GB hukommelse; der er %4 GB "
                          "ledig. Del objekterne på flere koder.")
        .arg(vertices)
        .arg(code)
        .arg(QString::number(needed / gigabyte, 'f', 1))
        .arg(QString::number(double(*available) / gigabyte, 'f', 1));
}

// The objects of a code as the buffer's limits see them: their vertices,
// rings and lone points, and the widest buffer they allow (their extent
// times the factor; none without objects).
struct BufferObjects {
    qint64 vertices = 0, rings = 0;
    double widest = 0.0;
};

BufferObjects bufferObjects(const QString &code)
{
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    qint64 vertices = 0, rings = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0 || baseKode(p->pkode) != code)
            continue;
        if (vertices == 0) {
            xmin = xmax = p->xp;
            ymin = ymax = p->yp;
        }
        xmin = std::min(xmin, p->xp);
        xmax = std::max(xmax, p->xp);
        ymin = std::min(ymin, p->yp);
        ymax = std::max(ymax, p->yp);
        ++vertices;
        if (p->gkod == gkLonePoint || p->gkod == gkRingEnd || p->gkod == gkClosedEnd || p->gkod == gkOpenEnd)
            ++rings;
    }
    if (vertices == 0)
        return {};
    const double extent = std::max({xmax - xmin, ymax - ymin, bufferSmallestExtent});
    return {vertices, rings, std::floor(bufferWidthFactor * extent)};
}

// The distance field of the buffer of the code: any number without objects
// ("Ingen polygoner" follows), else a width up to the widest they allow,
// with the reason.
NumberField bufferDistanceField(QLineEdit *edit, std::function<QString()> code)
{
    const auto widest = [code] { return bufferObjects(trimBlanks(code())).widest; };
    return {edit,
            QStringLiteral("Afstand"),
            NumberRange::any(),
            false,
            false,
            [widest] {
                const double w = widest();
                return w > 0.0 ? NumberRange::from(-w, w) : NumberRange::any();
            },
            [widest, code] {
                if (!(widest() > 0.0))
                    return QString();
                return QStringLiteral("en buffer må højst være %1 gange så bred som objekterne med koden %2 er store")
                    .arg(bufferWidthFactor)
                    .arg(trimBlanks(code()));
            }};
}

// Why the buffer of the code at a distance its field takes is not made:
// ends that would make more points than one command may, or more memory
// than the process may still take; empty when it may be made.
QString bufferLimitMessage(const QString &kode, double distance, BufferEnds ends, bool lines)
{
    const QString code = trimBlanks(kode);
    const BufferObjects objects = bufferObjects(code);
    const qint64 vertices = objects.vertices, rings = objects.rings;
    if (vertices == 0 || distance == 0.0)
        return {};
    if (ends != BufferEnds::Rund) {
        // A square or mitred corner is one or two points on each side it
        // is gone round (a line on both), each end of a line or lone point
        // two more corners; GEOS's work grows with them.
        const double points = 2.0 * double(vertices) * (lines ? 2.0 : 1.0) + 4.0 * double(rings);
        if (points <= double(maxPointsPerCommand))
            return bufferMemoryMessage(code, vertices, points, ends, lines);
        return QStringLiteral("Kode: En buffer om de %1 punkter med koden %2 giver omkring %3 punkter; der kan højst "
                              "dannes %4 ad gangen. Del objekterne på flere koder.")
            .arg(vertices)
            .arg(code)
            .arg(qint64(points))
            .arg(maxPointsPerCommand);
    }
    // Each ring's round corners turn once round at least, in steps that keep
    // within the arc tolerance at this width; a line is gone round on both
    // sides.
    const double step = std::min(1.0, bufferArcToleranceAt(distance) / std::fabs(distance));
    const double turn = std::numbers::pi / std::acos(1.0 - step);
    const double points = 2.0 * double(vertices) + double(std::max<qint64>(rings, 1)) * turn * (lines ? 2.0 : 1.0);
    if (points <= double(maxPointsPerCommand))
        return bufferMemoryMessage(code, vertices, points, ends, lines);
    return QStringLiteral("Afstand: En buffer på %1 med runde ender giver omkring %2 punkter; der kan højst dannes "
                          "%3 ad gangen. Vælg en mindre afstand eller kantede ender.")
        .arg(fmtReal(distance, 0, 2).trimmed())
        .arg(qint64(points))
        .arg(maxPointsPerCommand);
}

}  // namespace

TBufferFrm1::TBufferFrm1(CommandFrame &frame, MapView &map, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_map(map)
{
    setObjectName(QStringLiteral("BufferFrm1"));
    setWindowTitle(QStringLiteral("Buffer"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    ComboBox1 = bufferCodeBox(this, "ComboBox1");
    ComboBox2 = bufferCodeBox(this, "ComboBox2");
    AfstandEdit = new QLineEdit(QStringLiteral("1.00"), this);
    AfstandEdit->setObjectName(QStringLiteral("AfstandEdit"));
    LinjerBox = new QCheckBox(QStringLiteral("Linjer"), this);
    LinjerBox->setObjectName(QStringLiteral("LinjerBox"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kode "), ComboBox1);
    fields->addRow(QStringLiteral("Kode for ny polygon"), ComboBox2);
    fields->addRow(QStringLiteral("Afstand"), AfstandEdit);
    fields->addRow(QString(), LinjerBox);

    auto *endsGroup = new QGroupBox(QStringLiteral("Linje-ender"), this);
    auto *endsRow = new QHBoxLayout(endsGroup);
    const QStringList ends = {QStringLiteral("Kantet"), QStringLiteral("Rund"), QStringLiteral("Miter")};
    for (int i = 0; i < 3; ++i) {
        auto *choice = new QRadioButton(ends[i], endsGroup);
        choice->setObjectName(QStringLiteral("End%1").arg(i));
        Ends[std::size_t(i)] = choice;
        endsRow->addWidget(choice);
    }
    Ends[std::size_t(BufferEnds::Rund)]->setChecked(true);

    const OkCancelButtons okLuk = addOkCancelButtons(
        *this, OkAccepts::No, {.cancelName = "LukButton", .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Close});
    OKButton = okLuk.ok;
    LukButton = okLuk.cancel;
    LukButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this,
            [this] { m_frame.runWithinMemory(QStringLiteral("Buffer"), [this] { makeBuffer(); }); });

    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(endsGroup);
    column->addLayout(okLuk.row);
    // The distance is checked as it is left or entered, and by "&OK", with
    // the range the objects of the code chosen then allow.
    watchNumberField(distanceField());
}

NumberField TBufferFrm1::distanceField() const
{
    return bufferDistanceField(AfstandEdit, [box = ComboBox1] { return box->currentText(); });
}

void TBufferFrm1::fillCodes()
{
    listUsedKoder(false);
    const QString used = ComboBox1->currentText();
    ComboBox1->clear();
    for (int i = 1; i <= numUsedKode; ++i)
        ComboBox1->addItem(trimBlanks(usedKodeTab[std::size_t(i)].kode));
    ComboBox1->setEditText(used);
    ComboBox2->clear();
    for (int i = 1; i <= numKode; ++i)
        ComboBox2->addItem(trimBlanks(kodeTab[std::size_t(i)].kode));
    ComboBox2->setEditText(trimBlanks(aktKode));
}

void TBufferFrm1::showEvent(QShowEvent *event)
{
    fillCodes();
    mainwin::centreOnMainWindow(*this);
    QDialog::showEvent(event);
}

void TBufferFrm1::makeBuffer()
{
    BufferEnds ends = BufferEnds::Kantet;
    for (std::size_t i = 0; i < Ends.size(); ++i) {
        if (Ends[i]->isChecked())
            ends = BufferEnds(i);
    }
    // A distance the code's objects do not allow is named with their range
    // and why; without objects any number.
    const NumberField field = distanceField();
    if (!checkNumberFields({field}))
        return;
    const std::optional<double> distance = numberFieldValue(field);
    const QString refused = bufferLimitMessage(ComboBox1->currentText(), *distance, ends, LinjerBox->isChecked());
    if (!refused.isEmpty()) {
        err_win_over(*this, refused);
        AfstandEdit->setFocus();
        return;
    }
    {
        UndoStepScope step(QStringLiteral("Buffer"));
        int made = 0;
        {
            // Stopped half-way, the document is as it was and no step stays.
            DocumentRollback rollback;
            platform::WorkProgress progress(QStringLiteral("Buffer"), QStringLiteral("Beregner buffer ..."), 0, this);
            made = buffer_polygons(ComboBox1->currentText(), ComboBox2->currentText(), ends, *distance,
                                   LinjerBox->isChecked(), &progress);
            if (made != bufferStopped && !progress.finish())
                made = bufferStopped;
            if (made == bufferStopped)
                rollback.restore();
        }
        if (made > 0)
            keepUndoStep();
    }
    m_map.redrawMap();
}
