// "&Gem" of "Konstruktions-punkter" (TKonsPktForm): the line intersection
// and the forward intersection add the new point; the extensions move the
// nearer (or, to keep the shorter part, the farther) end of one or both
// lines onto the intersection; the corner cuts add an arc or a line, or
// rebuild the picked object's corner ("Modif. objekt"). One undo step named
// by the window's caption, kept only when the points changed; the protocol
// block follows the construction.
//
// Moving or rebuilding needs the point records: an end to move that is not
// an existing point, or a corner with no point before it, is refused before
// anything changes.

#include "windows/constructpoints.h"

#include "calc/resultprotocol.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// A new point of a corner cut: numbered after the list's last point, the
// active code with the geometry digit, the active height; its protocol line.
void appendCornerCutPoint(QPointF at, const QString &digit, const QString &oprind)
{
    NewPoint point = activeNewPoint();
    nextPktnr(point.pktnr, pktLast ? pktLast->pktnr : QString(), false);
    makeKode(point.kode, aktKode, digit, QStringLiteral("0"));
    point.oprind = oprind;
    point.x = at.x();
    point.y = at.y();
    point.z = defaultZ;
    punkttype *after = pktLast;
    insertPkt(after, point);
    result_point(QStringLiteral("Nyt pkt.: "), point.pktnr, point.y, point.x, point.z);
}

// A point of the corner rebuilt: after `after`, with the corner's code,
// origin and height.
punkttype *insertCornerPoint(punkttype *after, const punkttype &corner, const QString &pktnr, QPointF at)
{
    NewPoint point = activeNewPoint();
    point.pktnr = pktnr;
    point.kode = corner.pkode;
    point.oprind = corner.oprind;
    point.x = at.x();
    point.y = at.y();
    point.z = corner.zp;
    punkttype *made = after;
    insertPkt(made, point);
    return made;
}

// The live point before the record in the point list; nullptr when none.
punkttype *liveCornerPredecessor(const punkttype *record)
{
    for (punkttype *p = record->prev; p; p = p->prev) {
        if (p->slettet == 0)
            return p;
    }
    return nullptr;
}

QPointF cornerPlaneOf(const punkttype &p) { return {p.xp, p.yp}; }

// The vertex's first geometry digit replaced, its second kept.
void giveCornerDigit(punkttype *vertex, const QString &digit)
{
    QString old;
    splitGkodDigits(vertex->pkode, old);
    setGkod(vertex, digit);
}

}  // namespace

void TKonsPktForm::Button1Click()
{
    if (m_command == 804)
        return;
    const std::optional<std::array<GivenPoint, 4>> points = readGivenPoints();
    if (!points || refuseCoinciding(*points))
        return;
    switch (m_command) {
    case 801:
    case 812: saveNewPoint(*points); break;
    case 802:
    case 803: saveExtension(*points); break;
    default: saveCornerCut(*points); break;
    }
}

void TKonsPktForm::saveNewPoint(const std::array<GivenPoint, 4> &points)
{
    const std::optional<QPointF> at = readPlane(Pn);
    const FieldValue z = readField(*Pn.z);
    if (!at || z.state == FieldState::Invalid) {
        err_win(QStringLiteral("Nyt punkt: koordinaterne er ikke tal"));
        return;
    }
    if (const Outcome opened = beginUndoStep(windowTitle()); !opened)
        err_win(opened.why());
    if (m_command == 801) {
        result_function(QStringLiteral("Skæring lin-lin"));
        writePointLines(points, true);
        result_write(QStringLiteral("Skæringspunkt:"));
    }
    NewPoint point = activeNewPoint();
    point.pktnr = Pn.nr->text();
    point.kode = PnKodEdit->text();
    getOprind(point.oprind);
    point.x = at->x();
    point.y = at->y();
    point.z = z.value;
    result_point(QStringLiteral("# "), point.pktnr, point.y, point.x, point.z);
    punkttype *after = pktLast;
    insertPkt(after, point);
    keepUndoStep();
    QString next;
    nextPktnr(next, point.pktnr, false);
    Pn.nr->setText(next);
    redrawMap();
}

void TKonsPktForm::saveExtension(const std::array<GivenPoint, 4> &points)
{
    const std::optional<QPointF> s = readPlane(Pn);
    if (!s || !m_lines) {
        err_win(QStringLiteral("Fejl i beregning"));
        return;
    }
    // Which record of each extended line moves: point 1 or 2, point 3 or 4.
    std::vector<std::size_t> moved;
    moved.push_back(extendMovesFirstEnd((*m_lines)[0], *s, CheckBox2->isChecked()) ? 0 : 1);
    if (m_command == 803)
        moved.push_back(extendMovesFirstEnd((*m_lines)[1], *s, CheckBox3->isChecked()) ? 2 : 3);
    for (std::size_t index : moved) {
        if (!points[index].link) {
            err_win(QStringLiteral("Punkt ") + P[index].nr->text() +
                    QStringLiteral(" er ikke et punkt i data og kan ikke flyttes"));
            return;
        }
    }
    if (const Outcome opened = beginUndoStep(windowTitle()); !opened)
        err_win(opened.why());
    result_function(m_command == 802 ? QStringLiteral("Forlæng til skæring 1") : QStringLiteral("Forlæng til skæring 2"));
    writePointLines(points, true);
    result_write(QStringLiteral("Skæringspunkt:"));
    for (std::size_t index : moved) {
        punkttype *end = points[index].link;
        end->xp = s->x();
        end->yp = s->y();
    }
    notePointListChanged();
    keepUndoStep();
    result_write(QStringLiteral("Efter skæring: "));
    static const char *const titles[] = {"1. linie 1. pkt.: ", "1. linie 2. pkt.: ", "2. linie 1. pkt.: ",
                                         "2. linie 2. pkt.: "};
    for (std::size_t i = 0; i < 4; ++i) {
        const punkttype *record = points[i].link;
        if (record)
            result_point(QLatin1String(titles[i]), record->pktnr, record->yp, record->xp, undefReal);
        else
            result_point(QLatin1String(titles[i]), P[i].nr->text(), points[i].at.y, points[i].at.x, undefReal);
    }
    retakeRecords(points);
    redrawMap();
}

void TKonsPktForm::retakeRecords(const std::array<GivenPoint, 4> &points)
{
    for (std::size_t i = 0; i < 4; ++i) {
        punkttype *record = points[i].link;
        if (!record)
            continue;
        takePoint(int(i + 1), record->xp, record->yp, record->zp, record);
        showMarker(int(i + 1), record->pktnr, QPointF(record->xp, record->yp));
    }
}

void TKonsPktForm::saveCornerCut(const std::array<GivenPoint, 4> &points)
{
    // A radius or length typed that the cut cannot take is told, not asked
    // for again; none typed is asked for below.
    if (!readValue(cornerValueField()))
        return;
    const bool arc = m_command == 810;
    const LineEnds line1{{points[0].at.x, points[0].at.y}, {points[1].at.x, points[1].at.y}};
    const LineEnds line2{{points[2].at.x, points[2].at.y}, {points[3].at.x, points[3].at.y}};
    // The corner to rebuild: the record both lines share.
    punkttype *corner = nullptr;
    punkttype *before = nullptr;
    if (CheckBox1->isChecked()) {
        for (std::size_t i : {0u, 1u}) {
            if (points[i].link && (points[i].link == points[2].link || points[i].link == points[3].link)) {
                corner = points[i].link;
                break;
            }
        }
        if (corner) {
            before = liveCornerPredecessor(corner);
            if (!before) {
                err_win(QStringLiteral("Hjørnepunkt ") + corner->pktnr +
                        QStringLiteral(" har intet punkt før sig og kan ikke ændres"));
                return;
            }
        }
    }
    if (const Outcome opened = beginUndoStep(windowTitle()); !opened)
        err_win(opened.why());
    result_function(arc ? QStringLiteral("Hjørne Afskæring: Cirkelbue") : QStringLiteral("Hjørne Afskæring: Linie"));
    if (!linesIntersection(line1, line2)) {
        err_win(QStringLiteral("Fejl i beregning"));
        dropUndoStep();
        return;
    }
    markPosition(*linesIntersection(line1, line2));
    writePointLines(points, false);
    result_write(QStringLiteral("Skæringspunkt:"));

    const FieldValue typed = readField(*VinkelEdit1);
    double value = typed.value;
    const NumberRange cutSizes = cornerValueField().range;
    if (typed.state != FieldState::Number || !numberWithin(value, cutSizes)) {
        const std::optional<double> asked =
            inputNumber(arc ? QStringLiteral(" Radius : ") : QStringLiteral("Linie længde:"), 10, cutSizes);
        if (!asked) {
            dropUndoStep();
            return;
        }
        value = *asked;
    }
    result_write((arc ? QStringLiteral("Radius: ") : QStringLiteral("Linie længde: ")) + fmtReal(value, 8, 3));
    const std::optional<CornerCut> cut = arc ? cornerArc(line1, line2, value) : cornerLine(line1, line2, value);
    if (!cut) {
        err_win(QStringLiteral("Fejl i beregning"));
        dropUndoStep();
        return;
    }
    if (!CheckBox1->isChecked()) {
        QString oprind;
        getOprind(oprind);
        if (arc) {
            appendCornerCutPoint(cut->t2, QStringLiteral("3"), oprind);
            if (dist2D(cut->t1.x(), cut->t1.y(), cut->t2.x(), cut->t2.y()) > givenPointsTol) {
                appendCornerCutPoint(cut->mid, QStringLiteral("3"), oprind);
                appendCornerCutPoint(cut->t1, QStringLiteral("9"), oprind);
            }
        } else {
            appendCornerCutPoint(cut->t1, QStringLiteral("1"), oprind);
            appendCornerCutPoint(cut->t2, QStringLiteral("9"), oprind);
        }
        keepUndoStep();
        redrawMap();
        return;
    }
    if (!corner) {
        dropUndoStep();
        redrawMap();
        return;
    }
    const QPointF w = cornerPlaneOf(*before);
    const bool toFirst = dist2D(w.x(), w.y(), cut->t2.x(), cut->t2.y()) > dist2D(w.x(), w.y(), cut->t1.x(), cut->t1.y());
    const QPointF moveTo = toFirst ? cut->t1 : cut->t2;
    const QPointF other = toFirst ? cut->t2 : cut->t1;
    corner->xp = moveTo.x();
    corner->yp = moveTo.y();
    notePointListChanged();
    const QString firstNr = corner->pktnr.trimmed() + QStringLiteral(".1");
    if (arc) {
        giveCornerDigit(corner, QStringLiteral("3"));
        punkttype *mid = insertCornerPoint(corner, *corner, firstNr, cut->mid);
        QString secondNr;
        nextPktnr(secondNr, firstNr, false);
        punkttype *last = insertCornerPoint(mid, *corner, secondNr, other);
        giveCornerDigit(last, QStringLiteral("1"));
    } else {
        insertCornerPoint(corner, *corner, firstNr, other);
    }
    keepUndoStep();
    retakeRecords(points);
    redrawMap();
}
