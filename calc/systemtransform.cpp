/*
 * Moves the selected points and texts from one coordinate system to another, one plane position at
 * a time. The checks for a selection, a loaded library and two known names come first and return
 * before the shared codes change. The codes then go into srcEpsg and dstEpsg, which
 * transformedPosition reads on each call, so they must be set before the loops. Points are handled
 * before texts, and failures are gathered in the outcome for a single message. The change flags
 * and the view follow when something has moved.
 */
#include "calc/systemtransform.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "engine/noselection.h"
#include "engine/blocknumbers.h"
#include "engine/epsgcodes.h"
#include "engine/extents.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"

#include <QDir>

#include <cmath>

namespace {

// At most this many names in the message about objects left in place.
constexpr int maxNamedFailures = 20;
// Above this many points the next redraw numbers the blocks again.
constexpr int systemRebuildsBlocksAbove = 5000;

// The program's folder is the working folder while it lives.
class InProgramFolder {
public:
    InProgramFolder() : m_previous(QDir::currentPath())
    {
        if (!QelProgramDir.isEmpty())
            QDir::setCurrent(QelProgramDir);
    }
    // Runs on each way out of the transformation, so a refusal over a missing grid also gives the
    // folder back.
    ~InProgramFolder() { QDir::setCurrent(m_previous); }
    InProgramFolder(const InProgramFolder &) = delete;
    InProgramFolder &operator=(const InProgramFolder &) = delete;

private:
    QString m_previous;
};

bool knownSystem(const QString &name, std::int32_t &code)
{
    if (systemToEpsg(name, code))
        return true;
    err_win(QStringLiteral("Ukendt koordinatsystem: \"") + name +
            QStringLiteral("\" (skriv fx utm32, dktm2, kp2000j, geo eller epsg:25832)"));
    return false;
}

// The warning when the source system is usually shown in another axis
// order than the project's; empty when it fits.
QString axisOrderWarning(const QString &from)
{
    struct Expected {
        const char *part;
        const char *order;
        const char *message;
    };
    static const Expected rows[] = {
        {"utm", "NE", "Aktivt koordinatsystem skal være UTM"},
        {"kp2000", "NE", "Aktivt koordinatsystem skal være KP2000x"},
        {"dktm", "EN", "Aktivt koordinatsystem skal være DKTMx"},
        {"s34", "NW", "Aktivt koordinatsystem skal være S34j/S34s/S34b"},
    };
    for (const Expected &row : rows) {
        // The first row whose part occurs in the name decides, and a name such as "geo" that
        // matches none gives no warning. With "utm32" and an axisOrder of "EN" the UTM message is
        // returned.
        if (from.contains(QLatin1String(row.part)))
            return axisOrder == QLatin1String(row.order) ? QString() : QString::fromUtf8(row.message);
    }
    return QString();
}

// One plane position through the library: its status, and on success the
// new position in (x, y).
std::int32_t transformedPosition(double xp, double yp, bool negateIn, bool negateOut, double &x, double &y)
{
    double tx = 0.0, ty = 0.0, tz = 0.0;
    // The height goes in as 0 and tz is dropped. With both flags set, an xp of -550000 goes in as
    // 550000, and a result of 720000 comes back as -720000.
    const std::int32_t status = meridexTransform(negateIn ? -xp : xp, yp, 0.0, srcEpsg, dstEpsg, tx, ty, tz);
    if (status != meridexOk)
        return status;
    // A status of success with an infinite or NaN result counts as a failed point, so that no such
    // coordinate reaches the document.
    if (!std::isfinite(tx) || !std::isfinite(ty))
        return meridexErrPoint;
    x = negateOut ? -tx : tx;
    y = ty;
    return meridexOk;
}

QString heightGridMessage(const QString &from, const QString &to)
{
    return QStringLiteral("Højderne kan ikke transformeres fra \"") + from + QStringLiteral("\" til \"") + to +
           QStringLiteral("\": PROJ mangler det grid (geoiden), som transformationen kræver, og ville give "
                          "højderne uændret tilbage. Intet er flyttet.");
}

QString failureMessage(const SystemTransformOutcome &outcome)
{
    QStringList names = outcome.failedPoints;
    for (const QString &text : outcome.failedTexts)
        names << QStringLiteral("tekst \"") + text + QLatin1Char('"');
    // Counted before the list is cut: 23 failures give 20 names and "og 3 flere".
    const qsizetype total = names.size();
    if (total > maxNamedFailures) {
        names = names.mid(0, maxNamedFailures);
        names << QStringLiteral("og %1 flere").arg(total - maxNamedFailures);
    }
    return QStringLiteral("Punkt ") + names.join(QStringLiteral(", ")) + QStringLiteral(" uden for område !");
}

}  // namespace

bool systemNegatesX(const QString &name)
{
    // Matched anywhere in the name and with case, so "utm32" is negated and "s34j" is not. Source
    // and target are tested apart: from "utm32" to "s34j", xp is negated on the way in only.
    for (const char *part : {"geo", "utm", "kp2000", "dktm"}) {
        if (name.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

bool transformSelectionBetweenSystems(const QString &from, const QString &to, SystemTransformOutcome &outcome)
{
    outcome = SystemTransformOutcome();
    if (numSel <= 0) {
        err_win(noPointsSelected());
        return false;
    }
    if (!meridexLoaded) {
        err_win(QStringLiteral("Fejl: Meridex findes ikke"));
        return false;
    }
    // Kept in locals until both names are known, so a refused name leaves the shared codes alone.
    // The test stops at an unknown source, so at most one name is reported.
    std::int32_t source = 0, target = 0;
    if (!knownSystem(from, source) || !knownSystem(to, target))
        return false;
    srcEpsg = source;
    dstEpsg = target;

    const InProgramFolder programFolder;
    if (const QString warning = axisOrderWarning(from); !warning.isEmpty())
        err_win(warning, true);

    const bool negateIn = systemNegatesX(from);
    const bool negateOut = systemNegatesX(to);
    // The undo snapshot is taken, and the extents start again, when the
    // first object moves.
    UndoStepScope step(mainwin::act_funktion());
    bool moving = false;
    // Shared by both loops and effective once, so that texts after moved points neither reset the
    // extents those points built nor take a second snapshot.
    const auto beforeFirstMove = [&moving] {
        if (moving)
            return;
        keepUndoStep();
        resetExtents();
        moving = true;
    };
    // A height system without its grid fails for every point alike: the
    // first one tells.
    bool heightGridMissing = false;
    for (punkttype *p = pktFirst; p != nullptr && !heightGridMissing; p = p->next) {
        // Orto points are passed over without being counted as failures.
        if (!p->selected || p->orto)
            continue;
        double x = 0.0, y = 0.0;
        const std::int32_t status = transformedPosition(p->xp, p->yp, negateIn, negateOut, x, y);
        if (status == meridexOk) {
            // Called once the new position is known but before it is written: the snapshot must
            // hold the old coordinates, and the reset must precede addToExtents.
            beforeFirstMove();
            p->xp = x;
            p->yp = y;
            ++outcome.movedPoints;
            addToExtents(p->xp, p->yp, p->zp);
        } else if (status == meridexErrHeightGridMissing) {
            heightGridMissing = true;
        } else {
            outcome.failedPoints << trimBlanks(p->pktnr);
        }
    }
    for (txt_type *t = txtFirst; t != nullptr && !heightGridMissing; t = t->next) {
        if (!t->selected)
            continue;
        double x = 0.0, y = 0.0;
        const std::int32_t status = transformedPosition(t->xp, t->yp, negateIn, negateOut, x, y);
        if (status == meridexOk) {
            beforeFirstMove();
            t->xp = x;
            t->yp = y;
            ++outcome.movedTexts;
        } else if (status == meridexErrHeightGridMissing) {
            heightGridMissing = true;
        } else {
            outcome.failedTexts << t->txt;
        }
    }
    if (heightGridMissing) {
        err_win(heightGridMessage(from, to));
        return false;
    }

    if (!outcome.failedPoints.isEmpty() || !outcome.failedTexts.isEmpty())
        err_win(failureMessage(outcome), true);
    // A run in which nothing could be moved is still no refusal: the failures have been named, and
    // the document is not marked changed.
    if (outcome.movedPoints + outcome.movedTexts == 0)
        return true;
    notePointListChanged();
    dataChanged = true;
    if (numPkt > systemRebuildsBlocksAbove)
        rebuildBlocks = true;
    // Texts do not widen the extents: a selection of texts only keeps the view.
    if (outcome.movedPoints > 0) {
        extentsToView();
        squareView();
    }
    TinfoFrm::info_win(QStringLiteral("Skift koordinatsystem i parameter-indstillinger"), false);
    return true;
}
