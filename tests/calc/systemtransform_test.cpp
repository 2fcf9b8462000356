/*
 * Runs transformSelectionBetweenSystems on small lists of points and texts, and checks the new
 * coordinates, the outcome counts, the undo level, the view and the messages. The input and much
 * of the result are global state: the document lists, axisOrder, the two EPSG codes, dataChanged
 * and the collected messages. A test therefore sets these first, then loads the library or puts a
 * function in its place, scripts the answer to the info window and only then transforms. The last
 * test leaves the transformation out and looks at what the dialog shows when it is built.
 */
#include "calc/systemtransform.h"

#include "calc/selection.h"
#include "windows/systemtransformdialog.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "engine/undo.h"
#include "engine/epsgcodes.h"
#include "engine/extents.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/zupopar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qeltest {
namespace {

// Easting and northing of a point in UTM zone 32 and the same place in
// zone 33, as the library gives it.
struct Place {
    const char *nr;
    double e, n, z;
};
// Tests walk the point list and this table side by side, so the order here is the order in the
// list. The undefined and the negative height are there to show that heights of either kind come
// through unchanged.
constexpr Place places[] = {
    {"1", 552000.123, 6180000.456, 12.5},
    {"2", 690000.0, 6125000.0, undefReal},
    {"3", 480000.5, 6320000.25, -3.0},
};

class SystemTransform : public GuiLayerTest {
protected:
    SystemTransform()
    {
        axisOrder = QStringLiteral("NE");
        undoOn = true;
        // The running command's name, as the main window gives it.
        MainWindowHooks hooks;
        // This text is what the undo entry is expected to carry in undoFunktion[1].
        hooks.act_funktion = [] { return QStringLiteral("System transformation"); };
        setMainWindowHooks(std::move(hooks));
    }

    // A point at easting e, northing n in the internal frame of "NE".
    static punkttype *add(const char *nr, double e, double n, double z, bool select = true)
    {
        // The internal x is the negated easting: easting 552000 is stored as xp -552000, while the
        // northing goes into yp as it is. Expected values below carry the same minus sign.
        punkttype *p = qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("A.0"), -e, n, z);
        if (select)
            setSelected(*p, true);
        return p;
    }
    static void addPlaces()
    {
        for (const Place &p : places)
            add(p.nr, p.e, p.n, p.z);
    }
    // Every info window is confirmed.
    void confirmInfo() { dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); }); }

    ScriptedDialogs dialogs;
};

TEST_F(SystemTransform, Utm32ToUtm33AndBackReturnsToTheMillimetre)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    addPlaces();
    // Added last on purpose: the loops below use it as their end mark, so a point added after it
    // would not be checked.
    punkttype *unselected = add("4", 500000.0, 6200000.0, 1.0, false);

    confirmInfo();
    SystemTransformOutcome outcome;
    ASSERT_TRUE(transformSelectionBetweenSystems(QStringLiteral("utm32"), QStringLiteral("utm33"), outcome));
    EXPECT_EQ(outcome.movedPoints, 3);
    EXPECT_TRUE(outcome.failedPoints.isEmpty());
    EXPECT_EQ(srcEpsg, 25832);
    EXPECT_EQ(dstEpsg, 25833);
    EXPECT_TRUE(dataChanged);
    // One undo level covers the whole selection, not one for each point.
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(undoFunktion[1], QStringLiteral("System transformation"));
    int i = 0;
    for (const punkttype *p = pktFirst; p != unselected; p = p->next, ++i) {
        SCOPED_TRACE(i);
        double e = 0, n = 0, z = 0;
        // The expected place comes from the library itself, so this checks the sign and the order
        // of the coordinates handed over and not the projection. The height passed is 0 and the
        // one returned is ignored.
        ASSERT_EQ(GDALCoordTransProc(places[i].e, places[i].n, 0.0, 25832, 25833, &e, &n, &z), meridexOk);
        EXPECT_DOUBLE_EQ(p->xp, -e);
        EXPECT_DOUBLE_EQ(p->yp, n);
        EXPECT_EQ(p->zp, places[i].z);  // heights stay
        // The sum is 0 for a point that has not moved, so this fails if the library merely echoes
        // its input.
        EXPECT_GT(std::abs(p->xp + places[i].e), 1000.0);
    }
    EXPECT_EQ(unselected->xp, -500000.0);
    // The view shows the moved points.
    EXPECT_LE(curView().xmin, pktFirst->xp);
    EXPECT_GE(curView().xmax, pktFirst->xp);

    confirmInfo();
    ASSERT_TRUE(transformSelectionBetweenSystems(QStringLiteral("utm33"), QStringLiteral("utm32"), outcome));
    i = 0;
    for (const punkttype *p = pktFirst; p != unselected; p = p->next, ++i) {
        // The way back is compared within a millimetre, not exactly, since two conversions leave
        // rounding behind.
        EXPECT_NEAR(p->xp, -places[i].e, 0.001);
        EXPECT_NEAR(p->yp, places[i].n, 0.001);
    }
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join('|').toStdString();
}

TEST_F(SystemTransform, RefusesWithAMessageAndChangesNothing)
{
    struct Case {
        bool select, library;
        const char *from, *to, *message;
    };
    // Names are matched exactly: "UTM32" is refused where "utm32" is known, and "utm30" has the
    // right form but is not a known system. The message is only the expected beginning of the one
    // shown.
    const Case cases[] = {
        {false, true, "utm32", "utm33", "Der er ikke valgt punkter !"},
        {true, false, "utm32", "utm33", "Fejl: Meridex findes ikke"},
        {true, true, "UTM32", "utm33", "Ukendt koordinatsystem: \"UTM32\""},
        {true, true, "utm32", "EPSG:25833", "Ukendt koordinatsystem: \"EPSG:25833\""},
        {true, true, "utm32", "", "Ukendt koordinatsystem: \"\""},
        {true, true, "utm30", "utm32", "Ukendt koordinatsystem: \"utm30\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from + std::string(" > ") + c.to);
        // Each case needs a fresh start: one message and undo level 0 are expected every time, and
        // the second case relies on the library loaded for the first being gone. The axis order
        // and undo are set again afterwards.
        resetGuiLayer();
        axisOrder = QStringLiteral("NE");
        undoOn = true;
        if (c.library)
            loadMeridex();
        // An earlier conversion's codes must not be used for an unknown name.
        srcEpsg = 25832;
        dstEpsg = 25833;
        punkttype *p = add("1", 552000.0, 6180000.0, 1.0, c.select);
        // Cleared after the point is added, so that only the transformation could set it.
        dataChanged = false;
        SystemTransformOutcome outcome;
        EXPECT_FALSE(transformSelectionBetweenSystems(QString::fromLatin1(c.from), QString::fromLatin1(c.to), outcome));
        EXPECT_EQ(p->xp, -552000.0);
        EXPECT_EQ(p->yp, 6180000.0);
        EXPECT_FALSE(dataChanged);
        EXPECT_EQ(undoLevel, 0);
        ASSERT_EQ(errWinShownMessages().size(), 1);
        EXPECT_TRUE(errWinShownMessages().first().startsWith(QString::fromUtf8(c.message)))
            << errWinShownMessages().first().toStdString();
    }
}

TEST_F(SystemTransform, APointThatFailsStaysWhereItWasAndIsNamed)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    // A point far outside what zone 33 can take fails; the others move.
    add("1", 552000.0, 6180000.0, 1.0);
    // Placed between two good points, so the run must carry on after a failure to move the last
    // one.
    add("far away", 1.0e12, 6180000.0, 1.0);
    add("3", 690000.0, 6125000.0, 1.0);
    confirmInfo();
    SystemTransformOutcome outcome;
    ASSERT_TRUE(transformSelectionBetweenSystems(QStringLiteral("utm32"), QStringLiteral("utm33"), outcome));
    EXPECT_EQ(outcome.movedPoints, 2);
    EXPECT_EQ(outcome.failedPoints, QStringList{QStringLiteral("far away")});
    const punkttype *far = pktFirst->next;
    EXPECT_EQ(far->xp, -1.0e12);
    EXPECT_EQ(far->yp, 6180000.0);
    EXPECT_GT(std::abs(pktLast->xp + 690000.0), 1000.0);
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Punkt far away uden for område !")});

    // A system without an EPSG code: every point fails, none is mirrored.
    resetErrorWindow();
    // Holds the coordinates left by the first run, with points 1 and 3 already in zone 33; three
    // rows for the three points.
    double before[3][2];
    int i = 0;
    for (const punkttype *p = pktFirst; p; p = p->next, ++i)
        before[i][0] = p->xp, before[i][1] = p->yp;
    // True although nothing moves: the result tells that the run was carried out, and the outcome
    // tells how many points moved.
    ASSERT_TRUE(transformSelectionBetweenSystems(QStringLiteral("utm33"), QStringLiteral("s34j"), outcome));
    EXPECT_EQ(outcome.movedPoints, 0);
    i = 0;
    for (const punkttype *p = pktFirst; p; p = p->next, ++i) {
        EXPECT_EQ(p->xp, before[i][0]);
        EXPECT_EQ(p->yp, before[i][1]);
    }
    // The failed points share one message, named in list order.
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Punkt 1, far away, 3 uden for område !")});
    EXPECT_TRUE(dialogs.allAnswered());
}

// A stand-in for the library that can only answer that the height
// system's grid is missing (as libmeridex.so does for ETRS89 heights into
// DVR90 without the geoid).
std::int32_t systemTransformWithoutHeightGrid(double, double, double, std::int32_t, std::int32_t, double *,
                                              double *, double *)
{
    // The output pointers are left unwritten, so the caller has only the return code to go by.
    return meridexErrHeightGridMissing;
}

TEST_F(SystemTransform, AHeightSystemWithoutItsGridMovesNothingAndSaysWhy)
{
    // Set by hand instead of calling loadMeridex, so that the function below is the one called.
    meridexLoaded = true;
    GDALCoordTransProc = &systemTransformWithoutHeightGrid;
    addPlaces();
    dataChanged = false;
    SystemTransformOutcome outcome;
    // Unlike a single point out of range, this error refuses the whole run, with no undo level
    // made.
    EXPECT_FALSE(
        transformSelectionBetweenSystems(QStringLiteral("epsg:4937"), QStringLiteral("epsg:7416"), outcome));
    int i = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next, ++i) {
        EXPECT_EQ(p->xp, -places[i].e);
        EXPECT_EQ(p->yp, places[i].n);
    }
    EXPECT_EQ(outcome.movedPoints, 0);
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(undoLevel, 0);
    // One message for the three points, not one for each.
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages().first().startsWith(
        QString::fromUtf8("Højderne kan ikke transformeres fra \"epsg:4937\" til \"epsg:7416\": PROJ mangler")))
        << errWinShownMessages().first().toStdString();
}

TEST_F(SystemTransform, OrtoPointsAndUnselectedTextsStayTextsMove)
{
    loadMeridex();
    punkttype *orto = add("1", 552000.0, 6180000.0, 1.0, false);
    orto->orto = true;
    orto->selected = true;  // as a selection routine might leave it
    newTxt = txt_type{};
    newTxt.txt = QStringLiteral("moved");
    newTxt.xp = -552000.0;
    newTxt.yp = 6180000.0;
    addTxt();
    // Selects the text just added, so it must come before the next addTxt. The second text reuses
    // the coordinates in newTxt and differs only in its wording and in not being selected.
    setSelected(*txtNew, true);
    newTxt.txt = QStringLiteral("kept");
    addTxt();
    const view_type viewBefore = curView();

    confirmInfo();
    SystemTransformOutcome outcome;
    ASSERT_TRUE(transformSelectionBetweenSystems(QStringLiteral("utm32"), QStringLiteral("utm33"), outcome));
    // A selected text is enough for the run to succeed, even with no point to move.
    EXPECT_EQ(outcome.movedPoints, 0);
    EXPECT_EQ(outcome.movedTexts, 1);
    EXPECT_EQ(orto->xp, -552000.0);
    EXPECT_GT(std::abs(txtFirst->xp + 552000.0), 1000.0);
    EXPECT_EQ(txtFirst->next->xp, -552000.0);
    // No point widened the extents: the view stays.
    EXPECT_EQ(curView().xmin, viewBefore.xmin);
    EXPECT_EQ(curView().xmax, viewBefore.xmax);
}

TEST_F(SystemTransform, AxisOrderWarningsDoNotStopIt)
{
    loadMeridex();
    struct Case {
        const char *from, *to, *order, *warning;
    };
    // The warning goes by the system converted from: with order "NE", utm32 as source gives none,
    // while dktm2 does.
    const Case cases[] = {
        {"utm32", "dktm2", "NE", nullptr},
        {"dktm2", "utm32", "NE", "Aktivt koordinatsystem skal være DKTMx"},
        {"utm32", "utm33", "EN", "Aktivt koordinatsystem skal være UTM"},
        {"kp2000j", "utm32", "NW", "Aktivt koordinatsystem skal være KP2000x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        // Messages and points of the previous case are cleared, or the exact message list and the
        // count of one would not hold.
        resetErrorWindow();
        axisOrder = QString::fromLatin1(c.order);
        clearDocumentLists();
        punkttype *p = add("1", 552000.0, 6180000.0, 1.0);
        confirmInfo();
        SystemTransformOutcome outcome;
        ASSERT_TRUE(transformSelectionBetweenSystems(QString::fromLatin1(c.from), QString::fromLatin1(c.to), outcome));
        EXPECT_EQ(outcome.movedPoints, 1);
        // The same coordinates serve for every source system, so only the fact that the point
        // moved is checked.
        EXPECT_NE(p->xp, -552000.0);
        if (c.warning)
            EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.warning)});
        else
            EXPECT_TRUE(errWinShownMessages().isEmpty());
    }
}

TEST_F(SystemTransform, TheDialogPresetsTheProjectSystemAndNeedsTheLibrary)
{
    // For UTM the zone is joined to the lower-case name, giving "utm33". DKTM2 further down is
    // only put in lower case, although utmZone is still set.
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("33");
    {
        TKMSTransF dialog;
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("utm33"));
        EXPECT_TRUE(dialog.ComboBox2->currentText().isEmpty());
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("Fejl: Meridex findes ikke"));
        EXPECT_FALSE(dialog.Button1->isEnabled());
    }
    loadMeridex();
    systemName = QStringLiteral("DKTM2");
    // A new dialog is built after loading, since the first was made while the library was absent.
    TKMSTransF dialog;
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("dktm2"));
    EXPECT_TRUE(dialog.Edit1->text().isEmpty());
    EXPECT_TRUE(dialog.Button1->isEnabled());
    // Must be changed along with the list of systems offered in the dialog.
    EXPECT_EQ(dialog.ComboBox1->count(), 13);
}

}  // namespace
}  // namespace qeltest
