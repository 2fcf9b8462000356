/*
 * Fills the shared newTxt record from the current text settings and has addTxt append it to the
 * text list, clearing the record before each text. Positions come from a row step or a segment's
 * midpoint; letters along a curve are only returned, not appended. Other routines walk the text
 * list and write to the selected texts or to points near them. Of all these, only the attribute
 * change takes an undo step here.
 */
#include "calc/textplacement.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/angleunits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Two plane positions closer than this are one.
constexpr double samePlaceTol = 1e-6;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

QString activeTextCode()
{
    QString code;
    makeKode(code, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    return code;
}

}  // namespace

txt_type *create_text(const QString &text, const QString &code, double x, double y, double z, bool selected)
{
    newTxt = txt_type{};
    newTxt.txt = text;
    newTxt.pkode = code;
    newTxt.xp = x;
    newTxt.yp = y;
    newTxt.zp = z;
    newTxt.size = textSize;
    newTxt.rot = textRot;
    newTxt.just = textJust;
    addTxt();
    if (selected) {
        txtNew->selected = true;
        ++numSel;
    }
    return txtNew;
}

int textLineSpace = 100;

// With textSize 40 and textLineSpace 100 the step is 0.5 + 1.0 = 1.5.
double textRowStep() { return textSize * 0.0125 + textLineSpace * 0.01; }

int importTextLines(const QStringList &lines, double &x, double &y)
{
    const double step = textRowStep();
    double angle = textRot * std::numbers::pi / 180.0;
    // At textRot 180 the column runs towards decreasing y; under "EN" the angle becomes 90 degrees
    // and it runs towards increasing x instead.
    if (axisOrder == QLatin1String("EN"))
        angle -= std::numbers::pi / 2.0;
    const QString code = activeTextCode();
    for (const QString &line : lines) {
        create_text(line, code, x, y, undefReal, true);
        y += step * std::cos(angle);
        x += step * std::sin(angle);
    }
    return int(lines.size());
}

std::optional<int> import_text_file(const QString &fileName, double &x, double &y)
{
    QStringList lines;
    if (!platform::readTextLines(fileName, lines)) {
        err_win(QStringLiteral("Fejl ved filen: ") + fileName);
        return std::nullopt;
    }
    return importTextLines(lines, x, y);
}

bool change_selected_texts(TextAttribute what)
{
    bool any = false;
    for (const txt_type *t = txtFirst; t && !any; t = t->next)
        any = t->selected && t->slettet == 0;
    if (!any) {
        err_win(QStringLiteral("Der er ikke valgt tekster !"));
        return false;
    }
    if (!TacceptForm::accept_win(QStringLiteral("Ret valgte tekster ?")))
        return false;
    UndoStepScope step(mainwin::act_funktion());
    // Comes after the answer and before the first write, so the snapshot holds the old attributes
    // and a refusal leaves none.
    keepUndoStep();
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (!t->selected || t->slettet != 0)
            continue;
        switch (what) {
        case TextAttribute::Size:
            t->size = textSize;
            break;
        case TextAttribute::Rotation:
            t->rot = textRot;
            break;
        case TextAttribute::Justification:
            t->just = textJust;
            break;
        }
    }
    return true;
}

int texts_to_points(TextToPoint kind, double distance)
{
    int count = 0;
    for (const txt_type *t = txtFirst; t; t = t->next) {
        if (!t->selected)
            continue;
        // The search goes on after a hit, since one text may serve several points; two texts near
        // the same point count as 2.
        for (punkttype *p = pktFirst; p; p = p->next) {
            if (dist2D(p->xp, p->yp, t->xp, t->yp) >= distance)
                continue;
            if (kind == TextToPoint::Number) {
                setPktnr(p, trimBlanks(t->txt));
            } else {
                double z = undefReal;
                int pos = 0, err = 0;
                getReal(t->txt, z, pos, err);
                p->zp = err == 0 ? z : undefReal;
            }
            ++count;
        }
    }
    if (count > 0)
        notePointListChanged();
    return count;
}

double segmentLabelRotation(double vx, double vy, double wx, double wy)
{
    double r = 180.0 - degrees(bearing(vx - wx, vy - wy));
    if (r < 0.0)
        r += 360.0;
    // The half turn makes the label independent of the segment's direction: bearings of 60 and 240
    // degrees give 120 and 300, and the 300 becomes 480 and then 120.
    if (r < 90.0 || r > 270.0)
        r += 180.0;
    if (r > 360.0)
        r -= 360.0;
    return r;
}

int labelSegments(bool lengths)
{
    const QString code = activeTextCode();
    int made = 0;
    const punkttype *v = pktFirst;
    // v starts equal to w, so the first point has distance 0 and gets no label. It then follows w
    // past unselected points too, which keeps it the direct predecessor.
    for (const punkttype *w = pktFirst; w; w = w->next) {
        const double d = dist2D(w->xp, w->yp, v->xp, v->yp);
        if (w->selected && v->gkod == gkVertex && d > samePlaceTol) {
            double b = bearing(v->xp - w->xp, v->yp - w->yp);
            if (b < 0.0)
                b += 2.0 * std::numbers::pi;
            newTxt = txt_type{};
            newTxt.txt = lengths ? fmtReal9(d) : fmtReal8(radToAngle(b));
            newTxt.pkode = code;
            newTxt.xp = (v->xp + w->xp) / 2.0;
            newTxt.yp = (v->yp + w->yp) / 2.0;
            newTxt.zp = undefReal;
            newTxt.rot = segmentLabelRotation(v->xp, v->yp, w->xp, w->yp);
            newTxt.size = textSize;
            newTxt.just = textJust;
            addTxt();
            ++made;
        }
        v = w;
    }
    return made;
}

// An empty vector also gives 0; lettersAlongCurve then sets cut at the first letter.
int nearestStrokedPoint(const std::vector<coord_type> &points, double x, double y)
{
    int nearest = 0;
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = dist2D(points[i].xp, points[i].yp, x, y);
        if (d < best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

std::vector<CurveLetter> lettersAlongCurve(const std::vector<coord_type> &points, int start, const QString &text,
                                           bool &cut)
{
    std::vector<CurveLetter> letters;
    cut = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const std::size_t i = std::size_t(start + k);
        // Each letter needs the entry after its own: with 5 points and start 2, the letters at k =
        // 0 and 1 fit and k = 2 sets cut. start must not be negative, as the index is unsigned.
        if (i + 1 >= points.size()) {
            cut = true;
            break;
        }
        const coord_type &a = points[i], &b = points[i + 1];
        double rot = 180.0 - degrees(bearing(b.xp - a.xp, b.yp - a.yp));
        if (rot < 0.0)
            rot += 360.0;
        // Unlike in segmentLabelRotation the half turn is unconditional, so letters follow the
        // order of the points: a bearing of 90 degrees gives 270, one of 270 gives 90.
        rot += 180.0;
        if (rot > 360.0)
            rot -= 360.0;
        letters.push_back({QString(text[k]), QPointF((a.xp + b.xp) / 2.0, (a.yp + b.yp) / 2.0), rot});
    }
    return letters;
}
