/*
 * Drives the window that builds one new point from two given points and two values, for commands
 * 701, 702 and 703. A map position is turned into the two values by inverseValues; writeValues
 * shows them and has computeNewPoint derive the point from them, the same route that typed values
 * take. start sets m_command, on which labels, decimals, ranges and formulas depend. m_pickStep
 * says which row the next map position fills, and m_near decides between two circle crossings.
 * Button1 is the gate for saving: computeNewPoint closes it first and opens it again once a point
 * has passed its checks.
 */
#include "windows/constructnewpoint.h"

#include "calc/constructionmath.h"
#include "calc/resultprotocol.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/angleunits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "render/previews.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

namespace {

// One construction's texts and map pick. The name becomes the window title, and through the title
// the heading of the protocol block and the name of the undo step. The labels are also used in the
// error texts that computeNewPoint builds. Names and labels are read with fromUtf8, so they must
// be stored as UTF-8.
struct NewPointCommand {
    int command;
    const char *name;
    const char *firstLabel;
    const char *secondLabel;
    const char *pointPick;
};

// The indices tie each command to its place in newPointPicks, so the two must be reordered
// together. The first entry is also the fallback of newPointCommand.
constexpr NewPointCommand newPointCommands[] = {
    {701, "Cirkelskæring", "Afst.", "Afst.", newPointPicks[0]},
    {702, "Ortogonal konstruktion", "Fodp.", "Perp.", newPointPicks[1]},
    {703, "Polær konstruktion", "Afstand:", "Vinkel:", newPointPicks[2]},
};

// An unknown number yields the entry of 701. As start stores entry.command and not its own
// argument, start(999) leaves m_command at 701, and the switches on m_command meet only the three
// numbers of the table.
const NewPointCommand &newPointCommand(int command)
{
    for (const NewPointCommand &entry : newPointCommands) {
        if (entry.command == command)
            return entry;
    }
    return newPointCommands[0];
}


// Passed to both polarValues and polarPoint. The two calls must agree, or the angle taken from a
// picked position would not lead back to that position.
bool newPointAxisOrderEN() { return axisOrder == QLatin1String("EN"); }

}  // namespace

TaddPktFrm::TaddPktFrm(CommandFacets &context, QWidget *parent)
    : TConstructionWindow(QStringLiteral("TaddPktFrm"), QStringLiteral("Nyt Punkt"), context, parent)
{
    // Makes the four edits of a given point, named by its index, such as P1PnrEdit and P1XEdit.
    // The look-up captures index by copy, because it runs long after this call has returned.
    const auto given = [this](int index) {
        const QString n = QString::number(index);
        return PointRow{numberEdit(QStringLiteral("P%1PnrEdit").arg(n), [this, index] { lookUpNumber(index); }),
                        numericEdit(QStringLiteral("P%1XEdit").arg(n)), numericEdit(QStringLiteral("P%1YEdit").arg(n)),
                        numericEdit(QStringLiteral("P%1ZEdit").arg(n))};
    };
    // The fields are made in the order they stand on the screen, which is
    // the order Tab and Enter go through them: the given points, their two
    // values below them, then the new point.
    P1 = given(1);
    P2 = given(2);
    P1AEdit = numericEdit(QStringLiteral("P1AEdit"));
    P2AEdit = numericEdit(QStringLiteral("P2AEdit"));
    Pn = PointRow{numberEdit(QStringLiteral("PnPnrEdit"), [this] { lookUpNumber(3); }),
                  numericEdit(QStringLiteral("PnXEdit")), numericEdit(QStringLiteral("PnYEdit")),
                  numericEdit(QStringLiteral("PnZEdit"))};
    PnKodEdit = new QLineEdit(this);
    PnKodEdit->setObjectName(QStringLiteral("PnKodEdit"));
    Label4 = new QLabel(QStringLiteral("Afst."), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("Afst."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    PngSpeedButton1 = button(QStringLiteral("PngSpeedButton1"), QStringLiteral("Linje"), [this] { PngSpeedButton1Click(); });
    PngSpeedButton1->setToolTip(QStringLiteral("Udpeg linje"));
    // The numbers of button and handler differ by one here: PngSpeedButton2 picks point 1 and
    // PngSpeedButton3 picks point 2, while PngSpeedButton1 picks the line.
    PngSpeedButton2 = button(QStringLiteral("PngSpeedButton2"), QStringLiteral("Pkt 1"), [this] { SpeedButton1Click(); });
    PngSpeedButton2->setToolTip(QStringLiteral("Udpeg punkt"));
    PngSpeedButton3 = button(QStringLiteral("PngSpeedButton3"), QStringLiteral("Pkt 2"), [this] { SpeedButton2Click(); });
    PngSpeedButton3->setToolTip(QStringLiteral("Udpeg punkt"));
    const OkCancelButtons saveClose = saveCloseButtons([this] { Button1Click(); });
    Button1 = saveClose.ok;
    Button2 = saveClose.cancel;
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("&Udpeg"), [this] { Button3Click(); });
    Button4 = button(QStringLiteral("Button4"), QStringLiteral("&Beregn"), [this] { BeregnClick(); });
    // textChanged also fires when the program sets or clears the text, so start and writeValues
    // block the signals of both edits while they write.
    connect(P1AEdit, &QLineEdit::textChanged, this, [this] { P1AEditChange(); });
    connect(P2AEdit, &QLineEdit::textChanged, this, [this] { P1AEditChange(); });
    // A value finished that gives no point is told: with the other value on
    // Enter, by itself as it is left. Enter finishes the edit as well, told
    // once, as entered.
    for (QLineEdit *edit : {P1AEdit, P2AEdit}) {
        // QLineEdit emits returnPressed and then editingFinished on Enter. The edit is remembered
        // before computing, so that the second signal is recognised and the value is not handled
        // again as merely left. An enabled Button1 means the text has already given a point, so
        // there is nothing to tell.
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            m_enteredBy = edit;
            if (isVisible() && !Button1->isEnabled())
                computeNewPoint(Tell::Entered, edit);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // The exchange clears the memory whichever edit finishes, so it can suppress one
            // finish at most and a later loss of focus is handled as usual.
            if (std::exchange(m_enteredBy, nullptr) == edit)
                return;
            if (isVisible() && !Button1->isEnabled())
                computeNewPoint(Tell::Left, edit);
        });
    }
    // The value to mend, of two that give no point, is the one typed last.
    typedLast(*P1AEdit, *P2AEdit);

    auto *givenBox = new QGroupBox(QStringLiteral("Udgangspunkter"), this);
    auto *givenGrid = new QGridLayout(givenBox);
    // Headings and point rows take four columns from the given first column. Here they fill
    // columns 1 to 4, with labels in 0 and pick buttons in 5; in the box of the new point they
    // fill 0 to 3, which leaves column 4 for the code.
    addRowHeadings(*givenGrid, 0, 1);
    givenGrid->addWidget(new QLabel(QStringLiteral("Pkt 1")), 1, 0);
    addPointRow(*givenGrid, 1, 1, P1);
    givenGrid->addWidget(PngSpeedButton2, 1, 5);
    givenGrid->addWidget(new QLabel(QStringLiteral("Pkt 2")), 2, 0);
    addPointRow(*givenGrid, 2, 1, P2);
    givenGrid->addWidget(PngSpeedButton3, 2, 5);
    givenGrid->addWidget(PngSpeedButton1, 0, 5);
    givenGrid->addWidget(Label4, 3, 0);
    givenGrid->addWidget(P1AEdit, 3, 1, 1, 2);
    givenGrid->addWidget(Label5, 4, 0);
    givenGrid->addWidget(P2AEdit, 4, 1, 1, 2);

    auto *newBox = new QGroupBox(QStringLiteral("Nyt punkt"), this);
    auto *newGrid = new QGridLayout(newBox);
    addRowHeadings(*newGrid, 0, 0);
    newGrid->addWidget(new QLabel(QStringLiteral("Kode")), 0, 4);
    addPointRow(*newGrid, 1, 0, Pn);
    newGrid->addWidget(PnKodEdit, 1, 4);

    QHBoxLayout *buttons = saveClose.row;
    buttons->insertWidget(0, Button3);
    buttons->insertWidget(1, Button4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(givenBox);
    layout->addWidget(newBox);
    layout->addLayout(buttons);
    Button1->setEnabled(false);
    // Each coordinate checked as it is left or entered.
    watchNumberFields(rowFields(P1, QStringLiteral("Pkt 1")));
    watchNumberFields(rowFields(P2, QStringLiteral("Pkt 2")));
    watchNumberFields(rowFields(Pn, QStringLiteral("Nyt punkt")));
}

const char *TaddPktFrm::pointPick() const { return newPointCommand(m_command).pointPick; }

// Every index other than 1 and 2 gives the new point's row, so a caller must not pass step 0
// expecting no row.
const PointRow &TaddPktFrm::row(int index) const { return index == 1 ? P1 : index == 2 ? P2 : Pn; }

void TaddPktFrm::UpdateXYZ(int index, double x, double y, double z) { writeRow(row(index), x, y, z); }

// Prepares the window for a command while the given points of the last use stay in their rows. The
// pick is begun last, after the values, the new point and its marker have been reset.
void TaddPktFrm::start(int command)
{
    const NewPointCommand &entry = newPointCommand(command);
    m_command = entry.command;
    setWindowTitle(QString::fromUtf8(entry.name));
    Label4->setText(QString::fromUtf8(entry.firstLabel));
    Label5->setText(QString::fromUtf8(entry.secondLabel));
    show();
    raise();

    // closeSteps took the markers away, so those of the kept given points are put back. A row
    // without a readable X and Y gets none.
    for (int index : {1, 2}) {
        if (const std::optional<QPointF> at = readPlane(row(index)))
            showMarker(index, row(index).nr->text(), *at);
    }
    // With the signals on, each clear that changes a text would run computeNewPoint in the middle
    // of the reset.
    P1AEdit->blockSignals(true);
    P2AEdit->blockSignals(true);
    P1AEdit->clear();
    P2AEdit->clear();
    // Empty as the window opens: nothing typed in yet.
    P1AEdit->setModified(false);
    P2AEdit->setModified(false);
    P1AEdit->blockSignals(false);
    P2AEdit->blockSignals(false);
    // An empty point list leaves the proposal at "1"; otherwise it follows the number of the last
    // point. The test of pktLast guards the access to its number.
    QString nr = QStringLiteral("1");
    if (numPkt > 0 && pktLast)
        nextPktnr(nr, pktLast->pktnr, true);
    Pn.nr->setText(nr);
    // A proposed number must not keep the red of an earlier look-up that found nothing.
    setFound(*Pn.nr, true);
    QString kode;
    makeKode(kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    PnKodEdit->setText(kode);
    // The origin is fetched here and kept in m_oprind, so each save until the next start uses this
    // value.
    getOprind(m_oprind);
    clearRow(Pn);
    // Otherwise the next protocol block could name a point snapped to in an earlier construction.
    m_snapped.reset();
    Button1->setEnabled(false);
    hideMarker(3);
    SpeedButton1Click();
}

// The given points and the new point share one pick name, so m_pickStep alone tells pointPicked
// which row a position belongs to. It is set before the pick is handed over.
void TaddPktFrm::startGivenPick(int step)
{
    m_pickStep = step;
    startPick(pointPick(), step == 1 ? QStringLiteral("Udpeg 1. punkt") : QStringLiteral("Udpeg 2. punkt"));
}

void TaddPktFrm::SpeedButton1Click() { startGivenPick(1); }

void TaddPktFrm::SpeedButton2Click() { startGivenPick(2); }

void TaddPktFrm::PngSpeedButton1Click()
{
    // With step 0, pointPicked writes to no row and followMouse ignores the mouse while a segment
    // is being picked.
    m_pickStep = 0;
    startPick(newPointLinePick, QStringLiteral("Udpeg linie"));
}

void TaddPktFrm::Button3Click()
{
    // A number text is required as well as coordinates, though it need not belong to a point in
    // the list: the "P1" and "P2" that pointPicked writes are enough. "&Beregn" asks for the
    // coordinates only.
    if (P1.nr->text().trimmed().isEmpty() || P2.nr->text().trimmed().isEmpty()) {
        err_win(QStringLiteral("Udpeg først udgangs-punkter"));
        return;
    }
    hideMarker(3);
    redrawMap();
    const std::optional<QPointF> p1 = readPlane(P1);
    const std::optional<QPointF> p2 = readPlane(P2);
    // The distance is evaluated only when both positions exist. Points closer than givenPointsTol
    // count as equal, since they give no usable base line. A refusal returns before m_pickStep
    // changes, so after a second pick on top of the first the step is still 2.
    if (!p1 || !p2 || dist2D(p1->x(), p1->y(), p2->x(), p2->y()) < givenPointsTol) {
        err_win(p1 && p2 ? QStringLiteral("Udgangs-punkter kan ikke være ens")
                         : QStringLiteral("Udpeg først udgangs-punkter"));
        return;
    }
    markPosition(*p1);
    markPosition(*p2);
    if (m_command != 702)
        mark_line(p1->x(), p1->y(), p2->x(), p2->y());
    m_pickStep = 3;
    startPick(pointPick(), QStringLiteral("Udpeg nyt punkt"));
}

// Each pick leads to the next: step 1 starts step 2, step 2 goes through the checks of
// Button3Click to step 3, and step 3 ends the command.
void TaddPktFrm::pointPicked(QPointF at, double z, const punkttype *snapped)
{
    m_near = at;
    switch (m_pickStep) {
    case 1:
    case 2: {
        const PointRow &given = row(m_pickStep);
        given.nr->setText(snapped ? snapped->pktnr : QStringLiteral("P%1").arg(m_pickStep));
        setFound(*given.nr, true);
        UpdateXYZ(m_pickStep, at.x(), at.y(), z);
        showMarker(m_pickStep, given.nr->text(), at);
        if (m_pickStep == 1)
            SpeedButton2Click();
        else
            Button3Click();
        break;
    }
    case 3:
        if (snapped) {
            Pn.nr->setText(snapped->pktnr);
            m_snapped = SnappedPoint{snapped->pktnr, snapped->xp, snapped->yp, snapped->zp};
        } else {
            m_snapped.reset();
        }
        UpdateXYZ(3, at.x(), at.y(), z);
        showMarker(3, Pn.nr->text(), at);
        inverseValues(at);
        Button1->setEnabled(true);
        // From here on followMouse does nothing, so moving the mouse no longer changes the values
        // of the picked point.
        m_pickStep = 0;
        redrawMap();
        endCommand();
        break;
    default: break;
    }
}

// The order of the ends matters: first becomes point 1 and second point 2, which fixes the
// direction of the base line. Button3Click then checks the two and begins the pick of the new
// point.
void TaddPktFrm::linePicked(const punkttype &first, const punkttype &second)
{
    int index = 1;
    for (const punkttype *end : {&first, &second}) {
        row(index).nr->setText(end->pktnr);
        setFound(*row(index).nr, true);
        UpdateXYZ(index, end->xp, end->yp, end->zp);
        showMarker(index, end->pktnr, QPointF(end->xp, end->yp));
        ++index;
    }
    mark_line(first.xp, first.yp, second.xp, second.yp);
    Button3Click();
}

void TaddPktFrm::followMouse(QPointF at)
{
    if (m_pickStep != 3)
        return;
    // Set before the values are computed, so that of two circle crossings the one by the mouse is
    // taken.
    m_near = at;
    inverseValues(at);
}

void TaddPktFrm::writeValues(double first, double second)
{
    // The circle distances have 3 decimals whatever the user's setting. The orthogonal values both
    // use distDecimals; the polar ones use distDecimals for the distance and angleDecimals for the
    // angle.
    const int firstDecimals = m_command == 701 ? 3 : distDecimals;
    const int secondDecimals = m_command == 701 ? 3 : m_command == 702 ? distDecimals : angleDecimals;
    // Both texts are replaced before anything is computed. With the signals on, the first setText
    // would combine the new first value with the old second one.
    for (QLineEdit *edit : {P1AEdit, P2AEdit})
        edit->blockSignals(true);
    P1AEdit->setText(constructionValueText(first, firstDecimals));
    P2AEdit->setText(constructionValueText(second, secondDecimals));
    for (QLineEdit *edit : {P1AEdit, P2AEdit})
        edit->blockSignals(false);
    // Values of a position on the base line give touching circles: the
    // mouse is told nothing.
    computeNewPoint(Tell::Nothing);
}

// Example for 701 with given points (0, 0) and (10, 0) and the position (3, 4): the distances are
// 5 and 8.0623, shown as 5.000 and 8.062. The point computed from these texts lies at about
// (3.0002, 3.9998), so it follows the values shown and may differ slightly from the click. Without
// both given positions the new row is cleared and the values stay.
void TaddPktFrm::inverseValues(QPointF p)
{
    const std::optional<QPointF> p1 = readPlane(P1);
    const std::optional<QPointF> p2 = readPlane(P2);
    if (!p1 || !p2) {
        clearRow(Pn);
        return;
    }
    switch (m_command) {
    case 701:
        writeValues(dist2D(p.x(), p.y(), p1->x(), p1->y()), dist2D(p.x(), p.y(), p2->x(), p2->y()));
        break;
    case 702:
        if (const std::optional<OrthogonalValues> values = orthogonalValues(*p1, *p2, p))
            writeValues(values->foot, values->offset);
        break;
    default:
        // The angle comes in radians and is shown in the user's unit; computeNewPoint makes the
        // opposite conversion with angleToRad.
        if (const std::optional<PolarValues> values = polarValues(*p1, *p2, p, newPointAxisOrderEN()))
            writeValues(values->distance, radToAngle(values->angle));
        break;
    }
}

void TaddPktFrm::BeregnClick() { computeNewPoint(Tell::All); }

// While a value is typed, values that give no point yet are not told.
void TaddPktFrm::P1AEditChange() { computeNewPoint(Tell::Nothing); }

void TaddPktFrm::computeNewPoint(Tell tell, const QLineEdit *enteredBy)
{
    // Values that give no point together are told as the user asks for
    // the point, not as he goes from one value to the other.
    const bool tellFailure = tell == Tell::Entered || tell == Tell::All;
    // A field the user has typed in (the program's own texts are not) or
    // pressed Enter in; one he has only passed through is still to come.
    // Left, only the field left is told.
    const auto toldOf = [tell, enteredBy](const QLineEdit &edit) {
        if (tell == Tell::Left)
            return &edit == enteredBy && edit.isModified();
        return tell == Tell::All || (tell == Tell::Entered && (edit.isModified() || &edit == enteredBy));
    };
    hideMarker(3);
    // Whatever follows, the point of the values before is gone.
    clearRow(Pn);
    // Closed before any check, so each early return below leaves nothing to save.
    Button1->setEnabled(false);
    // The two distances of the circle intersection are radii; the foot,
    // offset, distance and angle of the others take any number.
    const NumberRange range = m_command == 701 ? NumberRange::from(0.0) : NumberRange::any();
    const auto fieldName = [this](const QLabel *label, int index) {
        QString name = label->text();
        // Gives the name used in messages: "Afstand:" becomes "Afstand", while the two equal
        // labels of 701 are told apart as "Afst. 1" and "Afst. 2".
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        return m_command == 701 ? name + QLatin1Char(' ') + QString::number(index) : name;
    };
    // Entered or asked for ("&Beregn"), a value that is none is named, an
    // empty one too; while it is typed it only clears the point.
    const std::optional<double> a = typedValue({P1AEdit, fieldName(Label4, 1), range}, toldOf(*P1AEdit));
    const std::optional<double> b = typedValue({P2AEdit, fieldName(Label5, 2), range}, toldOf(*P2AEdit));
    const std::optional<QPointF> p1 = readPlane(P1);
    const std::optional<QPointF> p2 = readPlane(P2);
    if (!a || !b || !p1 || !p2)
        return;
    if (dist2D(p1->x(), p1->y(), p2->x(), p2->y()) < givenPointsTol) {
        err_win(QStringLiteral("Udgangs-punkter kan ikke være ens"));
        return;
    }
    std::optional<QPointF> result;
    switch (m_command) {
    // Two circles can cross at two points, one on each side of the base line, so m_near is needed
    // here. The other two constructions have a single answer and do without it.
    case 701: result = circleIntersection(*p1, *p2, *a, *b, m_near); break;
    case 702: result = orthogonalPoint(*p1, *p2, *a, *b); break;
    default: result = polarPoint(*p1, *p2, *a, angleToRad(*b), newPointAxisOrderEN()); break;
    }
    // The value to mend of the two, named with the other.
    QLineEdit &mend = typedLast(*P1AEdit, *P2AEdit);
    const QString mendName = &mend == P1AEdit ? fieldName(Label4, 1) : fieldName(Label5, 2);
    const auto bothValues = [&] {
        return fieldName(Label4, 1) + QStringLiteral(" = ") + P1AEdit->text().trimmed() + QStringLiteral(" og ") +
               fieldName(Label5, 2) + QStringLiteral(" = ") + P2AEdit->text().trimmed();
    };
    if (!result) {
        if (tellFailure)
            tellFieldToMend(mend, (m_command == 701 ? QStringLiteral("Cirklerne skærer ikke hinanden: ")
                                                    : QStringLiteral("Punktet kan ikke beregnes: ")) +
                                      bothValues() + QStringLiteral(" giver intet punkt - ret ") + mendName +
                                      QStringLiteral(" - Prøv igen!"));
        return;
    }
    // A value that is a number may still put the point where no point can
    // lie (a distance with a few digits too many): no point to save, and
    // once the value is entered the user is told which values to correct.
    if (!isAcceptedCoordinate(result->x()) || !isAcceptedCoordinate(result->y())) {
        if (tellFailure)
            tellFieldToMend(mend,
                            QStringLiteral("Det nye punkt ligger uden for koordinaterne %1 til %2: ret %3 eller %4 - "
                                           "Prøv igen!")
                                .arg(QString::number(coordinateRange.minimum, 'f', 0),
                                     QString::number(coordinateRange.maximum, 'f', 0), fieldName(Label4, 1),
                                     fieldName(Label5, 2)));
        return;
    }
    // No height is derived from the given points; the row gets defaultZ.
    UpdateXYZ(3, result->x(), result->y(), defaultZ);
    showMarker(3, Pn.nr->text(), *result);
    Button1->setEnabled(true);
}

// For a given point the new point's row is emptied first, because it was computed from the old
// base. Finding the number fills in coordinates only; the new point is computed again when a value
// changes or on "&Beregn".
void TaddPktFrm::lookUpNumber(int index)
{
    const PointRow &typed = row(index);
    if (index != 3)
        clearRow(Pn);
    const punkttype *found = findLivePoint(typed.nr->text());
    setFound(*typed.nr, found != nullptr);
    if (!found) {
        // An unknown number empties a given row, so that old coordinates do not stand beside it.
        // The new point keeps its coordinates, as its number is normally not in the list yet.
        if (index != 3)
            clearRow(typed);
        endCommand();
        return;
    }
    UpdateXYZ(index, found->xp, found->yp, found->zp);
    const QPointF at(found->xp, found->yp);
    showMarker(index, found->pktnr, at);
    if (index == 3) {
        // The found position is made the near one first, so that the circle crossing computed from
        // its distances is the one at that point and not its mirror image across the base line.
        m_near = at;
        inverseValues(at);
    }
}

void TaddPktFrm::Button1Click()
{
    hideMarker(3);
    // The protocol is passed as a callback because it must run after the point is inserted but
    // before the number edit moves on, while the row still shows the saved number.
    saveConstructedPoint(Pn, *PnKodEdit, m_oprind, *Button1, true, [this] { writeProtocol(); });
}

// Values and rows are copied as the texts on the screen, so the block shows the same decimals as
// the window. Coordinates are written Y before X.
void TaddPktFrm::writeProtocol() const
{
    result_function(windowTitle());
    result_write(QStringLiteral("1. pkt:"));
    result_write(givenPointLine(P1));
    result_write(QStringLiteral("2. pkt:"));
    result_write(givenPointLine(P2));
    const QString first = P1AEdit->text(), second = P2AEdit->text();
    switch (m_command) {
    case 701:
    case 703:
        if (m_snapped)
            result_point(QStringLiteral("Snap-pkt:"), m_snapped->pktnr, m_snapped->y, m_snapped->x, m_snapped->z);
        if (m_command == 701) {
            result_write(QStringLiteral("Afstand 1 = ") + first);
            result_write(QStringLiteral("Afstand 2 = ") + second);
        } else {
            result_write(QStringLiteral("Afstand = ") + first);
            result_write(QStringLiteral("Vinkel  = ") + second);
        }
        break;
    // The default is 702 here, whereas in inverseValues and computeNewPoint it is 703; a new
    // command needs its own case in all three.
    default:
        if (m_snapped) {
            result_write(QStringLiteral("Projektion på linje:"));
            result_point(QStringLiteral("Projektions-pkt:"), m_snapped->pktnr, m_snapped->y, m_snapped->x,
                         m_snapped->z);
        }
        result_write(QStringLiteral("Fodp. = ") + first);
        result_write(QStringLiteral("Perp. = ") + second);
        break;
    }
    result_write(QStringLiteral("Nyt pkt.:"));
    result_write(newPointLine(Pn, *PnKodEdit));
}

void TaddPktFrm::closeSteps()
{
    // A map position that arrives after closing then fills no row. The row texts are left alone,
    // and start uses them to show the markers of the given points again.
    m_pickStep = 0;
    for (int k : {1, 2, 3})
        hideMarker(k);
}
