/*
 * Computes a point in space from distances to known points and hands it to the shared save
 * routine. The edits hold the working data: picks, typed numbers and start() write into the rows,
 * and the computation and the protocol read them from there. m_pickStep ties a pick to its row.
 * The save button is opened by a successful computation or by a pick of the new point. start() has
 * to run before a save, since it fetches the origin that the save is given.
 */
#include "windows/constructtrilateration.h"

#include "calc/constructionmath.h"
#include "calc/resultprotocol.h"
#include "core/errorwindow.h"
#include "core/numberfieldwatch.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The row of the new point, after the four given points.
constexpr int trilaterationNewPointRow = 5;

// What a measured space distance may be, in metres: what the document can
// hold.
constexpr NumberRange trilaterationDistanceRange = NumberRange::from(0.0, lengthRange.maximum);

// How far a typed distance may lie from the measured one: half a unit of
// its last decimal (the window writes 3 decimals).
double typedPrecision(const QString &typed)
{
    // Only '.' counts as the separator, and the count of decimals stops at the first character
    // that is no digit.
    const QString text = typed.trimmed();
    const qsizetype separator = text.lastIndexOf(QLatin1Char('.'));
    qsizetype decimals = 0;
    if (separator >= 0) {
        while (separator + 1 + decimals < text.size() && text.at(separator + 1 + decimals).isDigit())
            ++decimals;
    }
    // "12.34" has 2 decimals and gives 0.005; "12" has none and gives 0.5, so a distance typed in
    // whole metres gets half a metre of slack.
    return 0.5 * std::pow(10.0, -double(decimals));
}

}  // namespace

TaddPkt4Frm::TaddPkt4Frm(CommandFacets &context, QWidget *parent)
    : TConstructionWindow(QStringLiteral("TaddPkt4Frm"), QStringLiteral("Nyt Punkt"), context, parent)
{
    auto *givenBox = new QGroupBox(QStringLiteral("Udgangspunkter"), this);
    auto *grid = new QGridLayout(givenBox);
    addRowHeadings(*grid, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Afs.")), 0, 5);
    for (int index = 1; index <= 4; ++index) {
        const QString n = QString::number(index);
        PointRow &given = P[std::size_t(index - 1)];
        // The index is captured by value: the lambda runs after the loop variable is gone, and
        // each row has to look up its own number.
        given = PointRow{numberEdit(QStringLiteral("P%1PnrEdit").arg(n), [this, index] { lookUpNumber(index); }),
                         numericEdit(QStringLiteral("P%1XEdit").arg(n)), numericEdit(QStringLiteral("P%1YEdit").arg(n)),
                         numericEdit(QStringLiteral("P%1ZEdit").arg(n))};
        AEdit[std::size_t(index - 1)] = numericEdit(QStringLiteral("P%1AEdit").arg(n));
        SpeedButton[std::size_t(index - 1)] =
            button(QStringLiteral("SpeedButton%1").arg(n), QStringLiteral("Pkt %1").arg(n),
                   [this, index] { SpeedButtonClick(index); });
        SpeedButton[std::size_t(index - 1)]->setToolTip(QStringLiteral("Udpeg punkt"));
        grid->addWidget(new QLabel(QStringLiteral("Pkt %1").arg(n)), index, 0);
        addPointRow(*grid, index, 1, given);
        grid->addWidget(AEdit[std::size_t(index - 1)], index, 5);
        grid->addWidget(SpeedButton[std::size_t(index - 1)], index, 6);
    }
    Pn = PointRow{numberEdit(QStringLiteral("PnPnrEdit"), [this] { lookUpNumber(5); }),
                  numericEdit(QStringLiteral("PnXEdit")), numericEdit(QStringLiteral("PnYEdit")),
                  numericEdit(QStringLiteral("PnZEdit"))};
    PnKodEdit = new QLineEdit(this);
    PnKodEdit->setObjectName(QStringLiteral("PnKodEdit"));
    auto *newBox = new QGroupBox(QStringLiteral("Nyt punkt"), this);
    auto *newGrid = new QGridLayout(newBox);
    addRowHeadings(*newGrid, 0, 0);
    newGrid->addWidget(new QLabel(QStringLiteral("Kode")), 0, 4);
    addPointRow(*newGrid, 1, 0, Pn);
    newGrid->addWidget(PnKodEdit, 1, 4);

    const OkCancelButtons saveClose = saveCloseButtons([this] { Button1Click(); });
    Button1 = saveClose.ok;
    Button2 = saveClose.cancel;
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("&Udpeg"), [this] { Button3Click(); });
    Button4 = button(QStringLiteral("Button4"), QStringLiteral("&Beregn"), [this] { P1AEditChange(); });
    QHBoxLayout *buttons = saveClose.row;
    buttons->insertWidget(0, Button3);
    buttons->insertWidget(1, Button4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(givenBox);
    layout->addWidget(newBox);
    layout->addLayout(buttons);
    Button1->setEnabled(false);
    // Each coordinate and distance checked as it is left or entered; an
    // empty distance is one not typed yet, which "&Beregn" asks for.
    for (int index = 1; index <= 4; ++index) {
        watchNumberFields(rowFields(row(index), QStringLiteral("Pkt %1").arg(index)));
        NumberField distance = distanceField(index);
        // The flag is set on this copy alone; P1AEditChange() calls distanceField() anew and gets
        // a field without it.
        distance.optional = true;
        watchNumberField(distance);
    }
    watchNumberFields(rowFields(Pn, QStringLiteral("Nyt punkt")));
}

NumberField TaddPkt4Frm::distanceField(int index) const
{
    return {AEdit[std::size_t(index - 1)], QStringLiteral("Afstand %1").arg(index), trilaterationDistanceRange};
}

// Marks the number as found without searching the point list, because the callers bring the
// position themselves. start() passes undefReal three times to propose a number that has no
// position yet.
void TaddPkt4Frm::UpdateXYZ(int index, const QString &number, double x, double y, double z)
{
    row(index).nr->setText(number);
    setFound(*row(index).nr, true);
    writeRow(row(index), x, y, z);
}

// Prepares for a new point but keeps the given rows, so several points can be measured from the
// same four. The distances are cleared, as they belong to the previous new point. The pick is
// begun last, when the rows and the proposed number are in place.
void TaddPkt4Frm::start()
{
    setWindowTitle(QStringLiteral("Trilateration"));
    show();
    raise();
    for (int index = 1; index <= 4; ++index) {
        // closeSteps() hid the markers, so rows still filled get theirs back; a row without
        // readable plane coordinates gets none.
        if (const std::optional<QPointF> at = readPlane(row(index)))
            showMarker(index, row(index).nr->text(), *at);
    }
    for (QLineEdit *distance : AEdit)
        distance->clear();
    QString nr = QStringLiteral("1");
    if (numPkt > 0 && pktLast)
        nextPktnr(nr, pktLast->pktnr, false);
    QString kode;
    makeKode(kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    PnKodEdit->setText(kode);
    getOprind(m_oprind);
    UpdateXYZ(5, nr, undefReal, undefReal, undefReal);
    Button1->setEnabled(false);
    hideMarker(5);
    SpeedButtonClick(1);
}

void TaddPkt4Frm::SpeedButtonClick(int index)
{
    // Set before the pick starts, because pointPicked() finds its row by it.
    m_pickStep = index;
    startPick(trilaterationPicks[std::size_t(index - 1)], QStringLiteral("Udpeg %1. punkt").arg(index));
}

// Each of the four rows must carry a number first, since the pick that follows measures the
// distances to all four.
void TaddPkt4Frm::Button3Click()
{
    for (const PointRow &given : P) {
        if (given.nr->text().trimmed().isEmpty()) {
            err_win(QStringLiteral("Udpeg først udgangs-punkter"));
            return;
        }
    }
    hideMarker(5);
    redrawMap();
    for (const PointRow &given : P) {
        if (const std::optional<QPointF> at = readPlane(given))
            markPosition(*at);
    }
    m_pickStep = trilaterationNewPointRow;
    startPick(trilaterationPicks[trilaterationNewPointRow - 1], QStringLiteral("Udpeg nyt punkt"));
}

// Fills the row that m_pickStep points at. Points 1 to 3 lead on to the next pick, point 4 ends
// the chain, and the new point is turned into distances and ends the command. With step 0, as
// after closeSteps(), a late pick changes nothing.
void TaddPkt4Frm::pointPicked(QPointF at, double z, const punkttype *snapped)
{
    const int index = m_pickStep;
    if (index < 1 || index > trilaterationNewPointRow)
        return;
    const QString name = snapped                               ? snapped->pktnr
                         : index == trilaterationNewPointRow ? Pn.nr->text()
                                                                  : QStringLiteral("P1");
    markPosition(at);
    UpdateXYZ(index, name, at.x(), at.y(), z);
    showMarker(index, name, at);
    if (index < 4) {
        SpeedButtonClick(index + 1);
        return;
    }
    if (index == 4)
        return;
    // Heights are included: differences of 3, 4 and 12 give 13. A given point without readable
    // plane coordinates gets an empty distance.
    for (int given = 1; given <= 4; ++given) {
        const PointRow &other = row(given);
        const std::optional<QPointF> p = readPlane(other);
        const FieldValue pz = readField(*other.z);
        AEdit[std::size_t(given - 1)]->setText(
            p ? constructionValueText(dist3D(at.x(), at.y(), z, p->x(), p->y(), pz.value), 3) : QString());
    }
    Button1->setEnabled(true);
    m_pickStep = 0;
    redrawMap();
    endCommand();
}

void TaddPkt4Frm::clearNewPoint() { writeRow(Pn, undefReal, undefReal, undefReal); }

std::optional<XYZType> TaddPkt4Frm::readGiven(int index) const
{
    const PointRow &given = row(index);
    const QString name = QStringLiteral("Pkt %1").arg(index);
    const FieldValue x = readField(*given.x);
    const FieldValue y = readField(*given.y);
    // Missing means that number, x and y are all empty. A row with a number but no coordinates
    // goes on to the next test and is told about its coordinates instead.
    if (given.nr->text().trimmed().isEmpty() && x.state == FieldState::Undefined &&
        y.state == FieldState::Undefined) {
        err_win(name + QStringLiteral(" mangler: trilateration bruger 4 udgangspunkter med kote; "
                                      "det 4. vælger mellem de to mulige punkter"));
        return std::nullopt;
    }
    const std::optional<QPointF> at = readPlane(given);
    if (!at) {
        err_win(name + QStringLiteral(": koordinaterne skal være tal"));
        return std::nullopt;
    }
    const FieldValue z = readField(*given.z);
    // An empty height is told apart from an unreadable one. Neither is replaced by 0, which would
    // be a valid height and would shift the result unnoticed.
    if (z.state == FieldState::Undefined) {
        err_win(name + QStringLiteral(" har ingen kote: afstandene er rumlige, så hvert udgangspunkt skal have en kote"));
        return std::nullopt;
    }
    if (z.state != FieldState::Number) {
        err_win(name + QStringLiteral(": koten skal være et tal"));
        return std::nullopt;
    }
    return XYZType{at->x(), at->y(), z.value};
}

// The save button is closed before the first check, so each early return leaves it closed; the
// last line opens it once trilaterate() has delivered a point. The readers tell their own errors,
// so the returns after them are silent.
void TaddPkt4Frm::P1AEditChange()
{
    hideMarker(5);
    // Whatever follows, the point of the values before is gone.
    clearNewPoint();
    Button1->setEnabled(false);
    // The given points first: a missing fourth point is told as such, not
    // as its missing distance.
    std::array<XYZType, 4> given{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<XYZType> point = readGiven(int(i) + 1);
        if (!point)
            return;
        given[i] = *point;
    }
    std::array<double, 3> r{};
    double precision = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<double> distance = readNumberField(distanceField(int(i) + 1));
        if (!distance)
            return;
        // The coarsest of the three distances sets the slack: "10.25", "8.5" and "12.125" give
        // 0.005, 0.05 and 0.0005, so 0.05 is used.
        if (i < 3) {
            r[i] = *distance;
            precision = std::max(precision, typedPrecision(AEdit[i]->text()));
        }
    }
    // Distances as typed: spheres that miss each other by no more than
    // their last decimal can make up touch (a point in the plane of the
    // three, measured with rounded distances).
    const std::optional<XYZType> point = trilaterate(given, r, precision);
    if (!point) {
        err_win(QStringLiteral("Ingen skæring fundet"));
        return;
    }
    writeRow(Pn, point->x, point->y, point->z);
    showMarker(5, Pn.nr->text(), QPointF(point->x, point->y));
    Button1->setEnabled(true);
}

// Looks a typed number up among the live points. A changed given point makes the computed position
// outdated, so that is cleared first. For the new point a hit works much like a pick: its position
// and its distances to the given points are filled in.
void TaddPkt4Frm::lookUpNumber(int index)
{
    const PointRow &typed = row(index);
    if (index != 5)
        clearNewPoint();
    const punkttype *found = findLivePoint(typed.nr->text());
    setFound(*typed.nr, found != nullptr);
    if (!found) {
        // An unknown number empties a given row, so that no position of another point stays beside
        // it. For the new point an unknown number is the normal case, and the row is left alone.
        if (index != 5)
            writeRow(typed, undefReal, undefReal, undefReal);
        endCommand();
        return;
    }
    writeRow(typed, found->xp, found->yp, found->zp);
    showMarker(index, found->pktnr, QPointF(found->xp, found->yp));
    if (index != 5)
        return;
    for (int given = 1; given <= 4; ++given) {
        const std::optional<QPointF> p = readPlane(row(given));
        const FieldValue pz = readField(*row(given).z);
        if (!p || pz.state == FieldState::Invalid) {
            clearNewPoint();
            return;
        }
        AEdit[std::size_t(given - 1)]->setText(constructionValueText(dist3D(found->xp, found->yp, found->zp, p->x(), p->y(), pz.value), 3));
    }
}

// The protocol is passed as a callback, so the shared save routine decides when it is written.
void TaddPkt4Frm::Button1Click()
{
    hideMarker(5);
    saveConstructedPoint(Pn, *PnKodEdit, m_oprind, *Button1, false, [this] { writeProtocol(); });
}

// Takes the texts as they stand in the edits, so it has to run before the new point's row is
// changed for the next point.
void TaddPkt4Frm::writeProtocol() const
{
    result_function(QStringLiteral("Trilateration"));
    for (int index = 1; index <= 4; ++index) {
        result_write(QStringLiteral("%1. pkt:").arg(index));
        result_write(givenPointLine(row(index)));
    }
    for (int index = 1; index <= 4; ++index)
        result_write(QStringLiteral("Afstand %1 = ").arg(index) + AEdit[std::size_t(index - 1)]->text());
    result_write(QStringLiteral("Nyt pkt.:"));
    result_write(newPointLine(Pn, *PnKodEdit));
}

// The rows keep their contents, which start() relies on when it shows the markers again.
void TaddPkt4Frm::closeSteps()
{
    m_pickStep = 0;
    for (int k = 1; k <= 5; ++k)
        hideMarker(k);
}
