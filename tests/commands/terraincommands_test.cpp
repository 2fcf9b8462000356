// "Dan net", "Volumenberegning" and "Dan Asc grid-fil" on the main window:
// a tilted plane of two triangles over (200, 80)-(220, 100), heights
// z = 10 + 0.1·(x − 200).

#include "commands/measurefixture.h"

#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "engine/longwork.h"
#include "platform/textfile.h"
#include "support/documentstate.h"
#include "support/scriptedprogress.h"
#include "terrain/netdialogs.h"

#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

namespace {

// Runs the terrain commands from their menu items on a small known surface, so that volumes, cell
// counts, heights and written files can be worked out by hand. The surface is loaded and selected
// first, then the answers are queued in the order in which the command asks, and the start or the
// two corner clicks carry the command through. Results come from the shared point list, the undo
// depth, the info text and the files. Stopped and refused runs are compared with what stood there
// before. A derived fixture puts a script in the viewer's place, to see which arguments reach it.
class TerrainCommandsTest : public qeltest::MeasureCommandTest {
protected:
    static QString terrainPoint(const char *nr, const char *kode, double x, double y, double z)
    {
        // putPunktLine takes y before x, the reverse of this helper's own order, so the two are
        // swapped here. The remaining measures are passed as undefined.
        return putPunktLine(nr, kode, y, x, z, "", undefReal, undefReal, undefReal, undefInt, undefInt, undefInt,
                            undefReal);
    }
    // The height follows x alone: 10 at x 200, 11 at 210 and 12 at 220, the same for any y.
    static double planeZ(double x) { return 10.0 + 0.1 * (x - 200.0); }
    // Read from the point file, the corners carry the reader's last bits:
    // the net's corners on the square's edges must still find their heights.
    void planeOfTriangles()
    {
        // A triangle takes four points: three corners with .1 and a copy of the first with .8 that
        // closes it. The two triangles share the diagonal from (200, 80) to (220, 100) and
        // together fill the square.
        measureForm({terrainPoint("1", "K1.1", 200, 80, planeZ(200)), terrainPoint("2", "K1.1", 220, 80, planeZ(220)),
                     terrainPoint("3", "K1.1", 220, 100, planeZ(220)), terrainPoint("4", "K1.8", 200, 80, planeZ(200)),
                     terrainPoint("5", "K1.1", 200, 80, planeZ(200)), terrainPoint("6", "K1.1", 220, 100, planeZ(220)),
                     terrainPoint("7", "K1.1", 200, 100, planeZ(200)), terrainPoint("8", "K1.8", 200, 80, planeZ(200))});
        form->menus.item("Vlgalle1")->trigger();
        // On a failure ASSERT_EQ leaves this helper only, and the calling test goes on.
        ASSERT_EQ(numSel, 8);
    }
    static void answerTerrainInput(qeltest::ScriptedDialogs &dialogs, const QString &text)
    {
        dialogs.onModal([text](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            EXPECT_NE(window, nullptr) << "not the input window";
            if (!window)
                return int(QDialog::Rejected);
            window->RzMRUComboBox1->setEditText(text);
            window->Button1->click();
            // Hands back the result the window itself has after the click, instead of taking for
            // granted that the text was accepted.
            return dialog.result();
        });
    }
    // The two corners picked over the plane of triangles; they snap to the
    // triangles' corners.
    void pickPlaneCorners()
    {
        // The clicks lie 0.2 to 0.3 inside the square, and the snap turns them into exactly (200,
        // 80) and (220, 100). The counts in the tests depend on sides of exactly 20.
        click(pixel(200.3, 80.2));
        click(pixel(219.8, 99.7));
    }
    static int countCode(const char *code)
    {
        int n = 0;
        // The whole code is compared, suffix included, so "K7.1" and "K7.8" are counted apart. As
        // a closed cell has one point with .8, counting that code counts cells.
        for (const punkttype *p = pktFirst; p; p = p->next)
            n += p->pkode == QLatin1String(code);
        return n;
    }
};

TEST_F(TerrainCommandsTest, NetOverTrianglesGivesVolumeAndCells)
{
    planeOfTriangles();
    const int levels = undoLevel;
    QString info;
    qeltest::ScriptedDialogs dialogs;
    // The answers are used up in the order queued: spacing, confirmation, height intervals, base
    // level and last the result text. Another order would hand an answer to the wrong window.
    answerTerrainInput(dialogs, QStringLiteral("2"));
    answerJa(dialogs);
    QString classDialog;
    dialogs.onModal([&classDialog](QDialog &dialog) {
        auto *classes = qobject_cast<TgridzintF *>(&dialog);
        EXPECT_NE(classes, nullptr) << "not the Z-interval dialog";
        if (!classes)
            return int(QDialog::Rejected);
        classDialog = classes->windowTitle();
        classes->SpinEdit1->setValue(2);  // 10-11 and 11-12
        // The row is the interval and column 2 holds its code, so cells between 10 and 11 become
        // K7 and those between 11 and 12 become K8.
        classes->StringGrid1->item(1, 2)->setText(QStringLiteral("K7"));
        classes->StringGrid1->item(2, 2)->setText(QStringLiteral("K8"));
        return qeltest::pressButton(dialog, classes->OKButton);
    });
    answerTerrainInput(dialogs, QStringLiteral("10"));
    answerInfo(dialogs, info);
    start("Dannet2");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(classDialog, "Z-Intervaller");
    // Ten by ten cells of 2 x 2 over the square; mean height 11.
    EXPECT_EQ(numPkt, 8 + 400);
    // A cell has three points with .1 and one with .8, so 100 cells give 300 and 100. The cell
    // centres run from x 201 to 219: the five columns up to 209 have heights 10.1 to 10.9 and the
    // other five 11.1 to 11.9, which gives 5 * 10 = 50 cells for each code.
    EXPECT_EQ(countCode("K7.1") + countCode("K8.1"), 300);
    EXPECT_EQ(countCode("K7.8"), 50);
    EXPECT_EQ(countCode("K8.8"), 50);
    // The square of 400 times the mean height 11 is 4400. Above the level 10 a mean of 1 is left,
    // so the volume over it is 400, the same figure as the area.
    EXPECT_TRUE(info.contains(QStringLiteral("Volumen: ") + fmtXY(4400.0) + QStringLiteral(" - Areal: ") + fmtXY(400.0)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Kote-niveau: ") + fmtXY(10.0)));
    EXPECT_TRUE(info.contains(QStringLiteral("Volumen over: ") + fmtXY(400.0) + QStringLiteral(" - Areal over: ")
                              + fmtXY(400.0)));
    EXPECT_EQ(undoLevel, levels + 1);
}

// A model of 11 x 11 points 10 m apart, two triangles to each square (as
// "Dan trekanter" writes them, closed by a copy of the first corner), on the
// plane z = 10 + 0.1 (x - x0) + 0.05 (y - y0): near the origin and at a
// survey's eastings and northings, the net covers the whole 100 x 100 m
// with its last row and column (their outer corners lie on the model's
// edge), and the volume is the plane's, 10 000 m² times its height at the
// middle, 17.5. (The net lies on multiples of the spacing: the models lie
// on them too.)
TEST_F(TerrainCommandsTest, NetCoversTheWholeModelNearTheOriginAndAtSurveyCoordinates)
{
    const struct {
        // A double near 6170000 can only be stepped by about 1e-9, so a cell corner computed on
        // the model's edge may land a hair beyond it. The cases with large coordinates would show
        // a net that loses its outer cells that way.
        double x0, y0, spacing;
    } cases[] = {{200, 80, 10}, {200, 80, 1}, {720000, 6170000, 10}, {720000, 6170000, 1}, {612345, 6154320, 2.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("at %1, %2, spacing %3").arg(c.x0, 0, 'f', 0).arg(c.y0, 0, 'f', 0).arg(c.spacing).toStdString());
        // Heights are measured from the model's own corner, so they run from 10 to 25 wherever the
        // model lies, and one expected volume serves every case.
        const auto z = [&c](double x, double y) { return 10.0 + 0.1 * (x - c.x0) + 0.05 * (y - c.y0); };
        QStringList lines;
        int nr = 1;
        const auto corner = [&](double x, double y, const char *code) {
            // The temporary QByteArray lives until the end of the statement, so its characters are
            // still there while terrainPoint reads them.
            lines << terrainPoint(QByteArray::number(nr++).constData(), code, x, y, z(x, y));
        };
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                const double x = c.x0 + 10.0 * i, y = c.y0 + 10.0 * j;
                corner(x, y, "K1.1");
                corner(x + 10, y, "K1.1");
                corner(x + 10, y + 10, "K1.1");
                corner(x, y, "K1.8");
                corner(x, y, "K1.1");
                corner(x + 10, y + 10, "K1.1");
                corner(x, y + 10, "K1.1");
                corner(x, y, "K1.8");
            }
        }
        measureForm(lines);
        form->menus.item("Vlgalle1")->trigger();
        // The model has 100 squares of eight points, so 800 points are counted here and taken off
        // again below.
        const int before = numPkt;
        QString info;
        qeltest::ScriptedDialogs dialogs;
        answerTerrainInput(dialogs, QString::number(c.spacing));
        answerJa(dialogs);
        dialogs.onModal([](QDialog &dialog) {
            // The proposed intervals and codes are accepted as they are, since this test looks at
            // the number of points and the volume and not at the codes.
            return qeltest::pressButton(dialog, qobject_cast<TgridzintF *>(&dialog)->OKButton);
        });
        answerTerrainInput(dialogs, QStringLiteral("10"));
        answerInfo(dialogs, info);
        start("Dannet2");
        EXPECT_TRUE(dialogs.allAnswered());
        // Spacing 2.5 gives 40 * 40 = 1600 cells and so 6400 points. Rounding guards against a
        // quotient that comes out just under the whole number and would be cut to one cell less.
        const int cells = int(std::lround(100.0 / c.spacing * 100.0 / c.spacing));
        EXPECT_EQ(numPkt - before, 4 * cells);
        EXPECT_TRUE(info.contains(QStringLiteral("Volumen: ") + fmtXY(175000.0) + QStringLiteral(" - Areal: ")
                                  + fmtXY(10000.0)))
            << info.toStdString();
        // Over the level 10 the mean height is 17.5 - 10 = 7.5, and 7.5 * 10000 = 75000.
        EXPECT_TRUE(info.contains(QStringLiteral("Volumen over: ") + fmtXY(75000.0) + QStringLiteral(" - Areal over: ")
                                  + fmtXY(10000.0)))
            << info.toStdString();
        // Each case needs an empty document, so the fixture is taken down and set up again by
        // hand. The order matters: the framework runs its own TearDown after the test and must
        // find the fixture set up.
        TearDown();
        SetUp();
    }
}

TEST_F(TerrainCommandsTest, NetOfMorePointsThanOneCommandMakesIsRefusedByItsFieldWithTheLeastSpacing)
{
    // Over the 20 x 20 square, four points a cell: 0.02 gives 1002 x 1002
    // cells; 0.0284 gives 706 x 706, within 2000000 points.
    const char *spacings[] = {"0.02", "0.01", "0.001"};
    for (const char *spacing : spacings) {
        planeOfTriangles();
        const QStringList before = qeltest::documentState();
        const int levels = undoLevel;
        qeltest::ScriptedProgress progress;
        qeltest::ScriptedDialogs dialogs;
        // Just the spacing is answered, because the refusal has to come before the command asks
        // for anything more.
        answerTerrainInput(dialogs, QString::fromLatin1(spacing));
        resetErrorWindow();
        start("Dannet2");
        EXPECT_TRUE(dialogs.allAnswered()) << spacing;
        // At 0.0284 the net has 4 * 706 * 706 = 1993744 points, just within the limit, while 0.02
        // would need 4 * 1002 * 1002 = 4016016. The least spacing depends on the area and the
        // limit, so the message is the same for all three values.
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Afstand mellem punkter i net: Der skal indtastes et tal på mindst 0.0284 - Prøv igen! "
                              "(der kan højst dannes 2000000 punkter ad gangen)"})
            << spacing;
        // No progress was reported, which shows that the size was worked out and refused before
        // any of the long work began.
        EXPECT_TRUE(progress.reports().empty()) << spacing;
        EXPECT_EQ(qeltest::documentState(), before) << spacing;
        EXPECT_EQ(undoLevel, levels) << spacing;
    }
}

TEST_F(TerrainCommandsTest, NetStoppedHalfWayLeavesTheDocumentAsItWasAndKeptIsOneStep)
{
    // 0.5 gives 42 x 42 cells: stopped among the look-ups and among the
    // cells added.
    const double shares[] = {0.25, 0.75};
    for (const double share : shares) {
        planeOfTriangles();
        // Cleared after loading, since loading itself may set it. From here on a true value would
        // come from the stopped command.
        dataChanged = false;
        const QStringList before = qeltest::documentState();
        const int levels = undoLevel;
        qeltest::ScriptedProgress progress;
        progress.stopAt(share);
        qeltest::ScriptedDialogs dialogs;
        answerTerrainInput(dialogs, QStringLiteral("0.5"));
        answerJa(dialogs);
        dialogs.onModal([](QDialog &dialog) { return qeltest::pressButton(dialog, qobject_cast<TgridzintF *>(&dialog)->OKButton); });
        answerTerrainInput(dialogs, QStringLiteral("10"));
        // No answer is queued for the result window, as a stopped run is not expected to reach it.
        start("Dannet2");
        EXPECT_TRUE(dialogs.allAnswered()) << share;
        // Makes sure the stop took place. A run that ended before the share was reached would make
        // the comparisons below say nothing about stopping.
        ASSERT_TRUE(progress.stopped()) << share;
        EXPECT_EQ(progress.reports().front().title, "Dan net");
        EXPECT_EQ(qeltest::documentState(), before) << share;
        EXPECT_EQ(undoLevel, levels) << share;
        EXPECT_FALSE(dataChanged) << share;
    }
    // The undo keeps the records, not which of them are selected.
    const auto unselected = [] {
        QStringList state = qeltest::documentState();
        // Cuts the |s0 or |s1 from the end of a record and the "selected" count from the end of
        // its line, so two states that differ just in the selection compare equal.
        state.replaceInStrings(QRegularExpression(QStringLiteral("(\\|s[01]$|selected \\d+$)")), QString());
        return state;
    };
    // The eight points of the last stopped pass are still loaded and serve as the starting
    // document for the run that is kept.
    const QStringList before = unselected();
    const int levels = undoLevel;
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    QString info;
    answerTerrainInput(dialogs, QStringLiteral("0.5"));
    answerJa(dialogs);
    dialogs.onModal([](QDialog &dialog) { return qeltest::pressButton(dialog, qobject_cast<TgridzintF *>(&dialog)->OKButton); });
    answerTerrainInput(dialogs, QStringLiteral("10"));
    answerInfo(dialogs, info);
    start("Dannet2");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(progress.stopped());
    // 40 x 40 cells over the square.
    EXPECT_EQ(numPkt, 8 + 4 * 1600);
    EXPECT_EQ(undoLevel, levels + 1);
    // One undo has to take away all 6400 new points, which shows that the cells were added as a
    // single step.
    undoOnce();
    EXPECT_EQ(unselected(), before);
}

TEST_F(TerrainCommandsTest, NetRefusesWithoutTriangles)
{
    // The point is selected below, so the refusal concerns the missing triangles and not an empty
    // selection.
    measureForm({pointAt("1", "K1.0", 200, 80)});
    form->menus.item("Vlgalle1")->trigger();
    resetErrorWindow();
    start("Dannet2");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt trekanter ! (kun trekanterne vælges med Udvælg > Fravælg alle og så Udvælg > Vælg speciel > Punktkode med trekanternes kode, fx TRK)"});
    EXPECT_EQ(numPkt, 1);
}

TEST_F(TerrainCommandsTest, VolumeBetweenTwoNetsMakesFillAndCutCells)
{
    // Net K5 at 12 (one cell at 8) over net K6 at 10; cells of 5 x 5.
    QStringList lines;
    int nr = 1;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            // c and r number the four cells of 5 x 5, which start at x 200 or 205 and y 80 or 85.
            // Both nets get the same corners, so each point of K5 has one of K6 straight below or
            // above it.
            const double x = 200 + 5 * c, y = 80 + 5 * r;
            const double corners[4][2] = {{x, y}, {x, y + 5}, {x + 5, y + 5}, {x + 5, y}};
            for (const char *net : {"K5", "K6"}) {
                // K6 is level at 10. K5 stands at 12, but at 8 in the cell with c and r both 1, so
                // the differences are +2 in three cells and -2 in the last one.
                const double z = QLatin1String(net) == QLatin1String("K6") ? 10.0 : (c == 1 && r == 1 ? 8.0 : 12.0);
                for (int i = 0; i < 4; ++i) {
                    // The first three corners get .1 and the fourth .8, which closes the cell.
                    // Unlike the triangles, a cell here has no repeated first corner.
                    const QByteArray code = QByteArray(net) + (i < 3 ? ".1" : ".8");
                    lines << terrainPoint(QByteArray::number(nr++).constData(), code.constData(), corners[i][0],
                                          corners[i][1], z);
                }
            }
        }
    }
    measureForm(lines);
    QString info;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *codes = qobject_cast<TVolumenF *>(&dialog);
        EXPECT_NE(codes, nullptr) << "not the volume dialog";
        if (!codes)
            return int(QDialog::Rejected);
        codes->Edit1->setText(QStringLiteral("K5"));
        codes->Edit2->setText(QStringLiteral("K6"));
        codes->Edit3->setText(QStringLiteral("K7"));
        codes->Edit4->setText(QStringLiteral("K8"));
        return qeltest::pressButton(dialog, codes->OKButton);
    });
    answerInfo(dialogs, info);
    start("Volumenberegning1");
    EXPECT_TRUE(dialogs.allAnswered());
    // Cells where the first net is the higher take the third code and the others the fourth, so K7
    // closes three cells and K8 one.
    EXPECT_EQ(countCode("K7.8"), 3);
    EXPECT_EQ(countCode("K8.8"), 1);
    // A cell covers 25. Three cells at +2 give 150 and one at -2 gives 50, so the volume is the
    // difference, 100, and the area 4 * 25 = 100.
    EXPECT_TRUE(info.contains(QStringLiteral("Volumen: ") + fmtXY(100.0) + QStringLiteral(" - Areal: ") + fmtXY(100.0)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Volumen over: ") + fmtXY(150.0)));
    EXPECT_TRUE(info.contains(QStringLiteral("Volumen under: ") + fmtXY(50.0) + QStringLiteral(" - Areal under: ")
                              + fmtXY(25.0)));
    // The difference net holds the differences.
    EXPECT_NEAR(pktLast->zp, -2.0, 1e-9);

    // A net that is not there, or one without a point under the first,
    // gives no volume of 0 but says so, and adds nothing.
    struct Case {
        const char *net1, *net2, *said;
    } cases[] = {{"XX", "K6", "Der er ikke fundet net med koden XX"},
                 {"K5", "YY", "Ingen punkter i net K5 har et punkt med kote i net YY"}};
    for (const Case &c : cases) {
        // Counted in each case, because the cells made by the successful run above are still in
        // the document.
        const int points = numPkt;
        resetErrorWindow();
        qeltest::ScriptedDialogs more;
        more.onModal([&c](QDialog &dialog) {
            auto *codes = qobject_cast<TVolumenF *>(&dialog);
            if (!codes)
                return int(QDialog::Rejected);
            codes->Edit1->setText(QString::fromLatin1(c.net1));
            codes->Edit2->setText(QString::fromLatin1(c.net2));
            codes->Edit3->setText(QStringLiteral("K7"));
            codes->Edit4->setText(QStringLiteral("K8"));
            return qeltest::pressButton(dialog, codes->OKButton);
        });
        start("Volumenberegning1");
        EXPECT_TRUE(more.allAnswered()) << c.net1;
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromLatin1(c.said)});
        EXPECT_EQ(numPkt, points);
    }
}

// A code left empty is named, and the dialog stays with the codes typed and
// the keyboard in that field; filled, "&OK" computes the volume.
TEST_F(TerrainCommandsTest, VolumeWithACodeLeftEmptyNamesItsFieldAndKeepsTheDialog)
{
    measureForm({terrainPoint("1", "K5.1", 200, 80, 12), terrainPoint("2", "K5.1", 200, 85, 12),
                 terrainPoint("3", "K5.1", 205, 85, 12), terrainPoint("4", "K5.8", 205, 80, 12),
                 terrainPoint("5", "K6.1", 200, 80, 10), terrainPoint("6", "K6.1", 200, 85, 10),
                 terrainPoint("7", "K6.1", 205, 85, 10), terrainPoint("8", "K6.8", 205, 80, 10)});
    const struct {
        // The value is an index into the fields and typed arrays in the dialog handler, so the
        // cases and both arrays must keep the same order.
        int empty;  // the field left empty, 0 for Edit1
        const char *named;
    } cases[] = {{0, "Kode for net 1"}, {1, "Kode for net 2"}, {2, "Kode for påfyldning"}, {3, "Kode for afgravning"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        resetErrorWindow();
        // Taken anew in each pass, since every earlier pass has left its four result points
        // behind. They have another code than the two nets compared, so they do not change the
        // volume.
        const int points = numPkt;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&c](QDialog &dialog) {
            auto *codes = qobject_cast<TVolumenF *>(&dialog);
            EXPECT_NE(codes, nullptr) << "not the volume dialog";
            if (!codes)
                return int(QDialog::Rejected);
            QLineEdit *const fields[] = {codes->Edit1, codes->Edit2, codes->Edit3, codes->Edit4};
            const QString typed[] = {QStringLiteral("K5"), QStringLiteral("K6"), QStringLiteral("K7"), QStringLiteral("K8")};
            // The chosen field gets two blanks instead of nothing, so text made of spaces alone
            // must count as empty too.
            for (int i = 0; i < 4; ++i)
                fields[i]->setText(i == c.empty ? QStringLiteral("  ") : typed[i]);
            // This click is to be refused, so its return value is dropped and the dialog is looked
            // at while it is still open. The click at the end of the handler is the one whose
            // result is passed on.
            qeltest::pressButton(dialog, codes->OKButton);
            EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog closed";
            EXPECT_EQ(errWinShownMessages(),
                      QStringList{QString::fromUtf8(c.named) + QStringLiteral(": Der skal indtastes en kode - Prøv igen!")});
            EXPECT_EQ(dialog.focusWidget(), fields[c.empty]);
            for (int i = 0; i < 4; ++i) {
                if (i != c.empty) {
                    EXPECT_EQ(fields[i]->text(), typed[i]);
                }
            }
            // Only the missing code is filled in. The others must have survived the refusal, or
            // the second click would be refused as well.
            fields[c.empty]->setText(typed[c.empty]);
            return qeltest::pressButton(dialog, codes->OKButton);
        });
        QString info;
        answerInfo(dialogs, info);
        start("Volumenberegning1");
        EXPECT_TRUE(dialogs.allAnswered());
        // One cell of 5 x 5, 2 above the second net.
        EXPECT_TRUE(info.startsWith(QStringLiteral("Volumen: ") + fmtXY(50.0) + QStringLiteral(" - Areal: ") + fmtXY(25.0)))
            << info.toStdString();
        EXPECT_EQ(numPkt, points + 4);
    }
}

TEST_F(TerrainCommandsTest, GridFileOfAPickedRectangle)
{
    planeOfTriangles();
    const QString file = path(QStringLiteral("plane.asc"));
    QString info;
    qeltest::ScriptedDialogs dialogs;
    answerTerrainInput(dialogs, QStringLiteral("2"));
    answerJa(dialogs);
    dialogs.answerFiles({file});
    answerInfo(dialogs, info);
    start("Dan3Dgridfil1");
    pickPlaneCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    // A grid has one height for each cell, not a corner point: 20 / 2 = 10 a side gives 10 * 10 =
    // 100.
    EXPECT_EQ(info, QStringLiteral("Antal punkter: 100"));
    QStringList grid;
    ASSERT_TRUE(platform::readTextLines(file, grid));
    // Six header lines and ten rows. The size is asserted because the rows below are read by
    // index.
    ASSERT_EQ(grid.size(), 16);
    EXPECT_EQ(grid[0], "ncols        10");
    EXPECT_EQ(grid[1], "nrows        10");
    // The x in the document grows towards the west and the file needs one that grows east, so the
    // sign is turned: the western edge at 220 becomes -220.
    EXPECT_EQ(grid[2], "xllcorner    -220.000");
    EXPECT_EQ(grid[3], "yllcorner    80.000");
    EXPECT_EQ(grid[4], "cellsize     2.000");
    EXPECT_EQ(grid[5], "nodata_value  -9999");
    // Columns from the west (internal x 219 first), rows from the north.
    EXPECT_TRUE(grid[6].startsWith(QStringLiteral(" 11.900 11.700"))) << grid[6].toStdString();
    // Heights are taken at the cell centres. The last column has its centre at x 201, which gives
    // 10 + 0.1 * 1 = 10.1, and the first, at 219, gives 11.9.
    EXPECT_TRUE(grid[15].endsWith(QStringLiteral(" 10.100"))) << grid[15].toStdString();
}

// A spacing as wide as the square asks for one height, said as one; "Nej"
// writes nothing.
TEST_F(TerrainCommandsTest, GridFileOfOneHeightAsksForOnePoint)
{
    planeOfTriangles();
    const QString file = path(QStringLiteral("one.asc"));
    QString asked;
    qeltest::ScriptedDialogs dialogs;
    answerTerrainInput(dialogs, QStringLiteral("20"));
    dialogs.onModal([&asked](QDialog &dialog) {
        auto *accept = qobject_cast<TacceptForm *>(&dialog);
        EXPECT_NE(accept, nullptr) << "not the accept window";
        // The text is copied out while the window exists and compared after the command has ended.
        if (accept)
            asked = accept->Edit2->text();
        return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
    });
    start("Dan3Dgridfil1");
    pickPlaneCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(asked, QStringLiteral("Der dannes max. 1 punkt. Acceptér J/N ?"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TerrainCommandsTest, GridFileOfMoreHeightsThanOneCommandMakesIsRefusedByItsFieldWithTheLeastSpacing)
{
    // Over the 20 x 20 square: 0.01 gives 2000 x 2000 heights.
    const char *spacings[] = {"0.01", "0.001", "0.00001"};
    for (const char *spacing : spacings) {
        planeOfTriangles();
        const QString file = path(QStringLiteral("refused.asc"));
        qeltest::ScriptedProgress progress;
        qeltest::ScriptedDialogs dialogs;
        // No confirmation and no file name are queued, as the command has to give up before it
        // asks for them.
        answerTerrainInput(dialogs, QString::fromLatin1(spacing));
        resetErrorWindow();
        start("Dan3Dgridfil1");
        pickPlaneCorners();
        EXPECT_TRUE(dialogs.allAnswered()) << spacing;
        // The grid needs one value a cell where the net needs four points, so the same limit
        // allows half the spacing, 0.0142 against 0.0284. That is about 1408 cells a side, or some
        // 1.98 million heights.
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Afstand mellem punkter i net: Der skal indtastes et tal på mindst 0.0142 - Prøv igen! "
                              "(der kan højst dannes 2000000 punkter ad gangen)"})
            << spacing;
        EXPECT_TRUE(progress.reports().empty()) << spacing;
        EXPECT_FALSE(QFile::exists(file)) << spacing;
    }
}

TEST_F(TerrainCommandsTest, GridFileStoppedHalfWayLeavesTheOldFileAsItWas)
{
    planeOfTriangles();
    const QString file = path(QStringLiteral("plane.asc"));
    // The target holds a known line beforehand, so a command that opened it for writing before the
    // heights were ready would be found out by the lost text.
    ASSERT_TRUE(platform::writeTextLines(file, {QStringLiteral("old")}));
    const QStringList before = qeltest::documentState();
    {
        // The block ends the life of both scripted objects before the second run makes its own, so
        // the stop set here does not reach that run.
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        qeltest::ScriptedDialogs dialogs;
        answerTerrainInput(dialogs, QStringLiteral("0.5"));
        answerJa(dialogs);
        dialogs.answerFiles({file});
        start("Dan3Dgridfil1");
        pickPlaneCorners();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Dan 3D gridfil");
        // The progress counts heights: 20 / 0.5 = 40 a side, 40 * 40 = 1600 in all. The last
        // report must stay below that, or the run was not cut short.
        EXPECT_EQ(progress.reports().back().total, 1600);
        EXPECT_LT(progress.reports().back().done, 1600);
    }
    QStringList grid;
    ASSERT_TRUE(platform::readTextLines(file, grid));
    EXPECT_EQ(grid, QStringList{"old"});
    EXPECT_EQ(qeltest::documentState(), before);
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    QString info;
    answerTerrainInput(dialogs, QStringLiteral("0.5"));
    answerJa(dialogs);
    dialogs.answerFiles({file});
    answerInfo(dialogs, info);
    start("Dan3Dgridfil1");
    pickPlaneCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(progress.stopped());
    EXPECT_EQ(info, QStringLiteral("Antal punkter: 1600"));
    QStringList written;
    ASSERT_TRUE(platform::readTextLines(file, written));
    // Run to its end, the same command replaces the one old line by six header lines and 40 rows.
    EXPECT_EQ(written.size(), 6 + 40);
}

}  // namespace

#include "core/regcombobox.h"
#include "engine/pointfilewrite.h"
#include "mainwindow/mapimage.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "pictures/worldfiles.h"
#include "platform/registry.h"
#include "terrain/tyx3ddialog.h"
#include "terrain/viewerhandoff.h"
#include "core/planecoords.h"
#include "engine/screentransform.h"
#include "support/gdalplacement.h"

#include <QCheckBox>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Starts the 3D viewer commands with a shell script as the viewer. A test stores the script's path
// in the registry value for the viewer, and the script leaves its arguments in a file. The script
// runs as a process of its own, so a test has to wait for that file before reading it.
class TerrainViewerTest : public TerrainCommandsTest {
protected:
    // A stand-in viewer that writes its arguments, one a line, to args.
    QString standInViewer(const QString &args)
    {
        const QString script = path(QStringLiteral("viewer.sh"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The arguments go to a .part file that is renamed when complete, so a test that sees the
        // final name never reads half a list. "$@" in quotes keeps an argument with blanks on one
        // line. The path stands in single quotes in the script and therefore must not contain one
        // itself.
        file.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + ".part' && mv '" + args + ".part' '" + args + "'\n")
                       .toUtf8());
        // Closing writes out what is still buffered, so the script is whole before anything can
        // start it.
        file.close();
        // The file is started as a program, so its owner needs the right to execute it.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return script;
    }
};

TEST_F(TerrainViewerTest, SelectedDataGoToTheViewerAsAnArgumentList)
{
    planeOfTriangles();
    // The outer blanks are dropped and each of the dots, the slash, the inner blank and the quotes
    // becomes an underscore: ___Vej__1_ and then _tmp.pkt. A task name can therefore not lead out
    // of the folder.
    opgave = QStringLiteral(" ../Vej \"1\" ");
    // With no active height defined, this command is expected to pass the height 0 as its last
    // argument.
    defaultZ = undefReal;
    const QString args = path(QStringLiteral("args.txt"));
    platform::Registry(QLatin1String(viewerSettingsKey)).writeString(QLatin1String(viewerSettingsValue), standInViewer(args));
    start("Vis3D1");
    // The viewer is not waited for by the command, so the test polls for the file for up to five
    // seconds while events go on being handled.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(args), 5000);
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(args, lines));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "-");
    EXPECT_EQ(lines[2], "-");
    // The task name is made a safe name in the private folder.
    EXPECT_EQ(QFileInfo(lines[3]).fileName(), "___Vej__1__tmp.pkt");
    EXPECT_EQ(QFileInfo(lines[3]).absolutePath(), QFileInfo(viewerTempFolder()).absoluteFilePath());
    // The result of the mask must be 0: neither the group nor other users may read the folder.
    EXPECT_EQ(QFile::permissions(viewerTempFolder()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    QStringList points;
    ASSERT_TRUE(platform::readTextLines(lines[3], points));
    // One line for each of the eight selected points.
    EXPECT_EQ(points.size(), 8);
    const view_type &view = curView();
    // The centre of the current view goes over with y first and x second.
    EXPECT_EQ(lines[4], fmtXY((view.ymin + view.ymax) / 2));
    EXPECT_EQ(lines[5], fmtXY((view.xmin + view.xmax) / 2));
    EXPECT_EQ(lines[6], fmtZ(0.0));
}

TEST_F(TerrainViewerTest, MissingViewerIsReportedAndTheFileStays)
{
    planeOfTriangles();
    platform::Registry(QLatin1String(viewerSettingsKey))
        .writeString(QLatin1String(viewerSettingsValue), path(QStringLiteral("no-viewer")));
    resetErrorWindow();
    start("Vis3D1");
    // Asserted, because front() on an empty list is not allowed.
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages().front().startsWith("3D-viewer findes ikke: ")) << errWinShownMessages().front().toStdString();
    EXPECT_TRUE(QFileInfo::exists(viewerFileName));
}

// "Gem opsætning" to a file that cannot be written: the file and the
// system's reason in a window that waits.
TEST_F(TerrainViewerTest, ASetupThatCannotBeSavedIsToldInAWindowThatWaits)
{
    planeOfTriangles();
    platform::Registry(QLatin1String(viewerSettingsKey))
        .writeString(QLatin1String(viewerSettingsValue), path(QStringLiteral("no-viewer")));
    // A folder that is a file: no one may write below it, root neither.
    const QString setup = path(QStringLiteral("data.pkt")) + QStringLiteral("/opsaetning.txt");
    resetErrorWindow();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *tyx = qobject_cast<Ttyx3dF *>(&dialog);
        EXPECT_NE(tyx, nullptr) << "not \"Tyx 3D\"";
        if (!tyx)
            return int(QDialog::Rejected);
        // With this box ticked the command also saves the setup, which is why a file answer is
        // queued below.
        tyx->CheckBox5->setChecked(true);
        return qeltest::pressButton(dialog, tyx->Button1);
    });
    dialogs.answerFiles({setup});
    start("Vis3Dmodel1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    // Just the first message is compared, since the viewer's path leads to no file either and may
    // be reported after it.
    EXPECT_EQ(errWinShownMessages().front(),
              QStringLiteral("Kan ikke skrive ") + setup + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

// "Tyx 3D" as the command fills it, and what the viewer gets.
TEST_F(TerrainViewerTest, TerrainViewHandsTheChosenFilesToTheViewer)
{
    planeOfTriangles();
    opgave = QStringLiteral("Vej");
    defaultZ = 12.5;
    matKodeFile = QStringLiteral("mat3d.kod");
    const QString args = path(QStringLiteral("args.txt"));
    platform::Registry(QLatin1String(viewerSettingsKey)).writeString(QLatin1String(viewerSettingsValue), standInViewer(args));
    const QString setup = path(QStringLiteral("opsaetning.txt"));
    struct Seen {
        // The three flags start as the opposite of what is expected, so a dialog that was never
        // shown cannot pass the checks.
        bool selectedOn = false, wmsEnabled = true, windowEnabled = true;
        QString wmsText, codeTable, grid;
    } seen;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&seen](QDialog &dialog) {
            auto *tyx = qobject_cast<Ttyx3dF *>(&dialog);
            EXPECT_NE(tyx, nullptr) << "not \"Tyx 3D\"";
            if (!tyx)
                return int(QDialog::Rejected);
            // The state is noted before anything is changed, because ticking "Alle data" below
            // alters the boxes that are being observed.
            seen.selectedOn = tyx->CheckBox1->isEnabled() && tyx->CheckBox1->isChecked();
            seen.wmsEnabled = tyx->CheckBox2->isEnabled();
            seen.wmsText = tyx->CheckBox2->text();
            seen.windowEnabled = tyx->CheckBox4->isEnabled();
            seen.codeTable = tyx->RzMRUComboBox4->currentText();
            seen.grid = tyx->RzMRUComboBox1->currentText();
            // "Alle data" takes the place of "Valgte data".
            tyx->CheckBox6->setChecked(true);
            EXPECT_FALSE(tyx->CheckBox1->isChecked());
            EXPECT_FALSE(tyx->RzMRUComboBox3->isEnabled());
            // The typed picture name has to arrive unchanged as the third argument.
            tyx->RzMRUComboBox2->setCurrentText(QStringLiteral("drape.png"));
            tyx->CheckBox5->setChecked(true);
            return qeltest::pressButton(dialog, tyx->Button1);
        });
        dialogs.answerFiles({setup});
        start("Vis3Dmodel1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(seen.selectedOn);
    EXPECT_FALSE(seen.wmsEnabled);
    EXPECT_EQ(seen.wmsText, QStringLiteral("WMS ikke aktiv"));
    EXPECT_FALSE(seen.windowEnabled);  // "Vindue" follows "Aktuelt udsnit"
    EXPECT_EQ(QFileInfo(seen.codeTable).fileName(), QStringLiteral("mat3d.kod"));
    EXPECT_TRUE(seen.grid.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(args), 5000);
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(args, lines));
    // The terrain view passes ten arguments where the plain view of the selected data passes
    // seven. A dash holds the place of one that is not given, so the positions stay fixed.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], "-");
    EXPECT_EQ(lines[2], "drape.png");
    EXPECT_EQ(QFileInfo(lines[3]).fileName(), "Vej_tmp.pkt");
    EXPECT_EQ(lines[6], fmtZ(12.5));
    // Without "Aktuelt udsnit" the view's size is not passed.
    EXPECT_EQ(lines[7], "-");
    EXPECT_EQ(lines[8], "-");
    EXPECT_EQ(QFileInfo(lines[9]).fileName(), QStringLiteral("mat3d.kod"));
    QStringList saved;
    ASSERT_TRUE(platform::readTextLines(setup, saved));
    ASSERT_EQ(saved.size(), 9);
    // The setup file and the argument list agree in their first seven entries and then part: the
    // file has nine lines against ten arguments, and its eighth is not the dash that the viewer
    // got.
    EXPECT_EQ(saved.mid(0, 7), lines.mid(0, 7));
    EXPECT_NE(saved[7], "-");
}

// "Vindue": the map window as it stands becomes the drape, with its world
// file, and the view's size goes along. In a DKTM project ("EN") too, GDAL
// places the drape on the view, x growing east.
TEST_F(TerrainViewerTest, TheMapWindowAsTheDrape)
{
    axisOrder = QStringLiteral("EN");
    planeOfTriangles();
    // With nothing selected, "Valgte data" must be both off and disabled, and no point file is
    // handed over: the fourth argument is a dash.
    select_all(false);
    defaultZ = undefReal;
    const QString args = path(QStringLiteral("args.txt"));
    platform::Registry(QLatin1String(viewerSettingsKey)).writeString(QLatin1String(viewerSettingsValue), standInViewer(args));
    bool selectedOff = false;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&selectedOff](QDialog &dialog) {
            auto *tyx = qobject_cast<Ttyx3dF *>(&dialog);
            EXPECT_NE(tyx, nullptr);
            if (!tyx)
                return int(QDialog::Rejected);
            selectedOff = !tyx->CheckBox1->isEnabled() && !tyx->CheckBox1->isChecked();
            // This box has to be ticked first, since the one for the window is enabled by it.
            tyx->CheckBox3->setChecked(true);
            EXPECT_TRUE(tyx->CheckBox4->isEnabled());
            tyx->CheckBox4->setChecked(true);
            // The window's picture becomes the drape, so the field for a picture file is closed.
            EXPECT_FALSE(tyx->RzMRUComboBox2->isEnabled());
            return qeltest::pressButton(dialog, tyx->Button1);
        });
        start("Vis3Dmodel2");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(selectedOff);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(args), 5000);
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(args, lines));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[3], "-");
    EXPECT_TRUE(lines[2].endsWith("_1.bmp")) << lines[2].toStdString();
    EXPECT_EQ(QFileInfo(lines[2]).absolutePath(), QFileInfo(viewerTempFolder()).absoluteFilePath());
    const QImage drape(lines[2]);
    EXPECT_EQ(drape.size(), map().picture().size());
    EXPECT_TRUE(QFileInfo::exists(findWorldFile(lines[2])));
    const WorldRect view = visibleWorldRect();
    // The document's x grows west, so the sign is turned and the ends change places: x from 200 to
    // 220 would give east -200 and west -220. min and max make this hold whichever corner of the
    // view comes first.
    const double east = -std::min(view.x1, view.x2), west = -std::max(view.x1, view.x2);
    qeltest::GdalPlacement at;
    ASSERT_TRUE(qeltest::gdalPlacement(lines[2], at));
    // The width of one picture pixel on the ground. A hundredth of it is the tolerance below,
    // narrow enough to show a shift of half a pixel, which is what mixing up pixel centres and
    // pixel corners in a world file gives.
    const double pixel = (east - west) / drape.width();
    EXPECT_NEAR(at.west, west, pixel / 100);
    EXPECT_NEAR(at.east, east, pixel / 100);
    EXPECT_NEAR(at.north, std::max(view.y1, view.y2), pixel / 100);
    EXPECT_NEAR(at.south, std::min(view.y1, view.y2), pixel / 100);
    // The undefined active height goes as the height format's text.
    EXPECT_EQ(lines[6], fmtZ(undefReal));
    // With "Aktuelt udsnit" on, both entries for the view's size are filled in instead of holding
    // dashes.
    EXPECT_NE(lines[7], "-");
    EXPECT_NE(lines[8], "-");
}

TEST(TerrainViewerArguments, SafeNamesAndTerrainPictureArguments)
{
    // A name that is blank throughout would leave nothing to build a file name from, so a fixed
    // one is used.
    EXPECT_EQ(safeFileComponent(QStringLiteral("  ")), "qel");
    EXPECT_EQ(safeFileComponent(QStringLiteral("a/b\\c:d")), "a_b_c_d");
    // Letters outside ASCII, digits, the hyphen and the underscore are kept as they are.
    EXPECT_EQ(safeFileComponent(QStringLiteral("Vej-1_ø")), "Vej-1_ø");
    // The empty second value turns into a dash, so the arguments behind it keep their places. The
    // blank in the picture's name needs no quotes, because the arguments are a list and not one
    // command line.
    const QStringList args = terrainPictureArguments(QStringLiteral("/p"), QString(), QStringLiteral("/p/a b.bmp"), 12.5);
    EXPECT_EQ(args, (QStringList{"/p", "-", "/p/a b.bmp", "-", "0.0", "0.0", fmtZ(12.5)}));
}

}  // namespace

#include "core/projectdirs.h"
#include "terrain/colourscale.h"
#include "terrain/terrainpicturedialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

TEST_F(TerrainCommandsTest, TerrainPictureAndGridOfAPickedRectangle)
{
    planeOfTriangles();
    QString info;
    qeltest::ScriptedDialogs dialogs;
    QString range;
    dialogs.onModal([&range](QDialog &dialog) {
        auto *terrain = qobject_cast<Tdan3DBitmapF *>(&dialog);
        EXPECT_NE(terrain, nullptr) << "not the terrain dialog";
        if (!terrain)
            return int(QDialog::Rejected);
        // Read before anything is set: the dialog proposes the lowest and highest height of the
        // surface as its range.
        range = terrain->Edit2->text() + "-" + terrain->Edit3->text();
        EXPECT_FALSE(terrain->inverseDistance());
        terrain->RzSpinEdit1->setValue(2.0);
        terrain->BmpCheckBox->setChecked(true);
        terrain->GridCheckBox->setChecked(true);
        return qeltest::pressButton(dialog, terrain->OKButton);
    });
    answerJa(dialogs);
    answerInfo(dialogs, info);
    start("Dan3DBillede1");
    pickPlaneCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(range, "10.000-12.000");
    // One more row and column than the sides divided by the spacing.
    // The last row and column lie beyond the square: told as without height.
    EXPECT_EQ(info, QStringLiteral("Antal punkter: 121 (heraf 21 uden kote)"));
    const QImage picture(projectFile(QStringLiteral("qel3d.bmp")));
    ASSERT_FALSE(picture.isNull());
    // 20 / 2 + 1 = 11 cells a side, 121 in all. The square itself covers 10 * 10 = 100 of them,
    // which leaves 21 without a height.
    EXPECT_EQ(picture.size(), QSize(11, 11));
    // The north-west cell's centre (219, 99) has a height; the cells whose
    // centres lie beyond the square get the missing colour.
    EXPECT_EQ(picture.pixel(0, 0), spectrumColor((planeZ(219) - 10.0) / 2.0, spectrumMinNm, spectrumMaxNm));
    // Going 10 cells of 2 east and south from the centre (219, 99) leads to (199, 79), outside the
    // square. The first pixel has the height 11.9, which is (11.9 - 10) / 2 = 0.95 of the range.
    EXPECT_EQ(picture.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_TRUE(QFileInfo::exists(projectFile(QStringLiteral("qel3d.bpw"))));
    QStringList grid;
    ASSERT_TRUE(platform::readTextLines(projectFile(QStringLiteral("qel3d.asc")), grid));
    ASSERT_EQ(grid.size(), 6 + 11);
    EXPECT_EQ(grid[0], "ncols        11");
    EXPECT_EQ(grid[2], "xllcorner    -220.000");
    // The extra row lies to the south, so the lower edge is 80 - 2 = 78. The extra column lies to
    // the east, so the western edge stays at -220.
    EXPECT_EQ(grid[3], "yllcorner    78.000");
}

// The terrain dialog at spacing 2 with both files ticked, their names
// given by `names` before "&OK".
void answerTerrainFiles(qeltest::ScriptedDialogs &dialogs, std::function<void(Tdan3DBitmapF &)> names)
{
    dialogs.onModal([names](QDialog &dialog) {
        auto *terrain = qobject_cast<Tdan3DBitmapF *>(&dialog);
        EXPECT_NE(terrain, nullptr) << "not the terrain dialog";
        if (!terrain)
            return int(QDialog::Rejected);
        terrain->RzSpinEdit1->setValue(2.0);
        terrain->BmpCheckBox->setChecked(true);
        terrain->GridCheckBox->setChecked(true);
        // Runs inside the open dialog, after the boxes are ticked and before "&OK". Whatever a
        // caller captures by reference must therefore live until the command has been started.
        names(*terrain);
        return qeltest::pressButton(dialog, terrain->OKButton);
    });
}

// The picture and the grid go where their fields say: a bare name into the
// project folder, a full path, typed or chosen with the buttons beside the
// fields, where it points.
TEST_F(TerrainCommandsTest, TerrainPictureAndGridAreWrittenWhereTheirFieldsSay)
{
    planeOfTriangles();
    // The folder and the files in it are removed when this object goes out of scope at the end of
    // the test.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString otherPicture = elsewhere.path() + QStringLiteral("/terræn.bmp");
    const QString otherGrid = elsewhere.path() + QStringLiteral("/terræn.asc");
    const struct {
        const char *what;
        QString pictureField, gridField;  // typed; empty: chosen with the buttons
        QString picture, grid;            // where the files must be
    } cases[] = {
        {"full paths typed", otherPicture, otherGrid, otherPicture, otherGrid},
        {"bare names typed", QStringLiteral("mit.bmp"), QStringLiteral("mit.asc"), projectDir + QStringLiteral("/mit.bmp"),
         projectDir + QStringLiteral("/mit.asc")},
        {"full paths chosen", QString(), QString(), otherPicture, otherGrid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The first and the last case write to the same paths, so files left from an earlier pass
        // must go, or they could pass for the result of this one.
        for (const QString &file : {c.picture, c.grid})
            QFile::remove(file);
        qeltest::ScriptedDialogs dialogs;
        const bool chosen = c.pictureField.isEmpty();
        QString shownPicture, shownGrid;
        answerTerrainFiles(dialogs, [&](Tdan3DBitmapF &terrain) {
            if (!chosen) {
                terrain.Edit7->setText(c.pictureField);
                terrain.Edit1->setText(c.gridField);
                // Leaves just this lambda. The helper goes on to press "&OK" with the typed names.
                return;
            }
            ASSERT_NE(terrain.BmpSpeedButton, nullptr);
            ASSERT_NE(terrain.GridSpeedButton, nullptr);
            EXPECT_TRUE(terrain.BmpSpeedButton->isEnabled());
            // The click opens a save dialog that takes the next queued file. The picture is
            // clicked before the grid, so the two answers are queued below in that order.
            QTest::mouseClick(terrain.BmpSpeedButton, Qt::LeftButton);
            QTest::mouseClick(terrain.GridSpeedButton, Qt::LeftButton);
            shownPicture = terrain.Edit7->text();
            shownGrid = terrain.Edit1->text();
        });
        if (chosen)
            dialogs.answerFiles({c.picture});
        if (chosen)
            dialogs.answerFiles({c.grid});
        answerJa(dialogs);
        QString info;
        answerInfo(dialogs, info);
        start("Dan3DBillede1");
        pickPlaneCorners();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << qPrintable(errWinShownMessages().join('\n'));
        EXPECT_EQ(info, QStringLiteral("Antal punkter: 121 (heraf 21 uden kote)"));
        EXPECT_EQ(QImage(c.picture).size(), QSize(11, 11));
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(c.picture).path() + QStringLiteral("/") +
                                      QFileInfo(c.picture).completeBaseName() + QStringLiteral(".bpw")));
        QStringList grid;
        EXPECT_TRUE(platform::readTextLines(c.grid, grid));
        // value(0) gives an empty string for an empty list, so a missing grid fails the comparison
        // instead of reading past the end.
        EXPECT_EQ(grid.value(0), "ncols        11");
        if (!chosen)
            continue;
        // The save dialogs, each started at the file its field named.
        EXPECT_EQ(shownPicture, c.picture);
        EXPECT_EQ(shownGrid, c.grid);
        // Asserted before the two requests are read by index.
        ASSERT_EQ(dialogs.fileRequests().size(), 2u);
        const platform::FileDialogRequest &picture = dialogs.fileRequests()[0];
        const platform::FileDialogRequest &gridFile = dialogs.fileRequests()[1];
        EXPECT_EQ(picture.kind, platform::FileDialogKind::Save);
        EXPECT_EQ(picture.caption, "Gem 3D Bitmap");
        // The dialog opens at the name proposed in the field, placed in the project folder.
        EXPECT_EQ(picture.directory, projectDir + QStringLiteral("/qel3d.bmp"));
        EXPECT_TRUE(picture.filter.contains(QStringLiteral("Bitmap (*.bmp)"))) << qPrintable(picture.filter);
        EXPECT_EQ(gridFile.kind, platform::FileDialogKind::Save);
        EXPECT_EQ(gridFile.caption, "Gem 3D grid-fil");
        EXPECT_EQ(gridFile.directory, projectDir + QStringLiteral("/qel3d.asc"));
        EXPECT_TRUE(gridFile.filter.contains(QStringLiteral("ArcGrid filer (*.asc)"))) << qPrintable(gridFile.filter);
    }
}

// A file ticked without a name is refused by its field at "&OK": the
// dialog stays with the keyboard in the name, and nothing is written.
TEST_F(TerrainCommandsTest, TerrainFileTickedWithoutANameIsRefusedByItsField)
{
    planeOfTriangles();
    const struct {
        const char *named;
        bool picture;  // else the grid
    } cases[] = {{"Billede", true}, {"Grid-fil", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&c](QDialog &dialog) {
            auto *terrain = qobject_cast<Tdan3DBitmapF *>(&dialog);
            EXPECT_NE(terrain, nullptr) << "not the terrain dialog";
            if (!terrain)
                return int(QDialog::Rejected);
            QLineEdit *const name = c.picture ? terrain->Edit7 : terrain->Edit1;
            (c.picture ? terrain->BmpCheckBox : terrain->GridCheckBox)->setChecked(true);
            // Blanks alone must be refused in the same way as an empty name.
            name->setText(QStringLiteral("  "));
            // The first click is to be refused with the dialog left open, which the checks below
            // look at. The handler then ends the dialog with its cancel button.
            qeltest::pressButton(dialog, terrain->OKButton);
            EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog closed";
            EXPECT_EQ(errWinShownMessages(),
                      QStringList{QString::fromUtf8(c.named) + QStringLiteral(": Der skal indtastes et filnavn - Prøv igen!")});
            EXPECT_EQ(dialog.focusWidget(), name);
            return qeltest::pressButton(dialog, terrain->CancelButton);
        });
        start("Dan3DBillede1");
        pickPlaneCorners();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(QFileInfo::exists(projectDir + QStringLiteral("/qel3d.bmp")));
        EXPECT_FALSE(QFileInfo::exists(projectDir + QStringLiteral("/qel3d.asc")));
    }
}

// A file that cannot be written is told with the system's reason in a
// window that waits; the other file is not taken for a result.
TEST_F(TerrainCommandsTest, TerrainFileThatCannotBeWrittenIsToldInAWindowThatWaits)
{
    planeOfTriangles();
    // A folder that is a file: no one may write below it, root neither.
    const QString notAFolder = path(QStringLiteral("data.pkt"));
    // The expected reason is fetched from the system at run time, so the comparison does not
    // depend on the language of its messages.
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    const struct {
        const char *what;
        QString picture, grid, refused;
    } cases[] = {
        {"the grid", QStringLiteral("mit.bmp"), notAFolder + QStringLiteral("/mit.asc"), notAFolder + QStringLiteral("/mit.asc")},
        {"the picture", notAFolder + QStringLiteral("/mit.bmp"), QStringLiteral("mit.asc"), notAFolder + QStringLiteral("/mit.bmp")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        answerTerrainFiles(dialogs, [&c](Tdan3DBitmapF &terrain) {
            terrain.Edit7->setText(c.picture);
            terrain.Edit1->setText(c.grid);
        });
        // No answer for the result window follows, as the message about the failed file is
        // expected in place of a count of points.
        answerJa(dialogs);
        start("Dan3DBillede1");
        pickPlaneCorners();
        EXPECT_TRUE(dialogs.allAnswered());
        // The whole list is compared, so there is one message, about the file that failed, and
        // none about the other one.
        EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Kan ikke skrive ") + c.refused + QStringLiteral(": ") + reason});
        ASSERT_NE(TerrFrm::current(), nullptr);
        EXPECT_TRUE(TerrFrm::current()->waitsForUser());
    }
}

TEST_F(TerrainCommandsTest, TerrainPictureStoppedHalfWayWritesNoFileAndLeavesOldOnesAsTheyWere)
{
    planeOfTriangles();
    const QString gridFile = projectFile(QStringLiteral("qel3d.asc"));
    const QString pictureFile = projectFile(QStringLiteral("qel3d.bmp"));
    // Both targets hold a known text beforehand, so it shows if either of them is touched before
    // the heights are complete.
    ASSERT_TRUE(platform::writeTextLines(gridFile, {QStringLiteral("old grid")}));
    ASSERT_TRUE(platform::writeTextLines(pictureFile, {QStringLiteral("old picture")}));
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    dataChanged = false;
    // Used for both runs, so the stopped one and the finished one get the same spacing and the
    // same files. The dialogs object is a parameter because each run has its own.
    const auto answerTerrain = [](qeltest::ScriptedDialogs &dialogs) {
        dialogs.onModal([](QDialog &dialog) {
            auto *terrain = qobject_cast<Tdan3DBitmapF *>(&dialog);
            EXPECT_NE(terrain, nullptr) << "not the terrain dialog";
            if (!terrain)
                return int(QDialog::Rejected);
            terrain->RzSpinEdit1->setValue(0.5);
            terrain->BmpCheckBox->setChecked(true);
            terrain->GridCheckBox->setChecked(true);
            return qeltest::pressButton(dialog, terrain->OKButton);
        });
    };
    {
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        qeltest::ScriptedDialogs dialogs;
        answerTerrain(dialogs);
        answerJa(dialogs);
        start("Dan3DBillede1");
        pickPlaneCorners();
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_TRUE(progress.stopped());
        EXPECT_EQ(progress.reports().front().title, "Dan 3D Terræn");
        // One more row and column than the sides divided by the spacing.
        EXPECT_EQ(progress.reports().back().total, 41 * 41);
        EXPECT_LT(progress.reports().back().done, 41 * 41);
    }
    for (const QString &file : {gridFile, pictureFile}) {
        QStringList lines;
        ASSERT_TRUE(platform::readTextLines(file, lines));
        EXPECT_EQ(lines.size(), 1) << file.toStdString();
        // The text as well as the line count is checked, so a new file of one line could not pass
        // for the old one.
        EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("old "))) << file.toStdString();
    }
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_FALSE(dataChanged);
    // Run to its end, both files are written.
    qeltest::ScriptedProgress progress;
    qeltest::ScriptedDialogs dialogs;
    QString info;
    answerTerrain(dialogs);
    answerJa(dialogs);
    answerInfo(dialogs, info);
    start("Dan3DBillede1");
    pickPlaneCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(progress.stopped());
    // 20 / 0.5 + 1 = 41 cells a side make 1681. The square covers 40 * 40 = 1600 of them, so 81
    // have no height.
    EXPECT_EQ(info, QStringLiteral("Antal punkter: 1681 (heraf 81 uden kote)"));  // last row and column
    QStringList grid;
    ASSERT_TRUE(platform::readTextLines(gridFile, grid));
    EXPECT_EQ(grid.size(), 6 + 41);
    // The old text could not be read as an image and would give an empty size, so this also shows
    // that the picture was replaced.
    EXPECT_EQ(QImage(pictureFile).size(), QSize(41, 41));
}

}  // namespace

namespace {

TEST_F(TerrainCommandsTest, ContoursOfTheSelectedTrianglesTakeOneUndoStep)
{
    planeOfTriangles();
    const int levels = undoLevel;
    qeltest::ScriptedDialogs dialogs;
    // Five input windows follow one another and take the answers in this order. The 0.5 is the
    // height step that leads to the levels 10.5, 11.0 and 11.5.
    for (const char *answer : {"K5", "K6", "-", "0.5", "0"})
        answerTerrainInput(dialogs, QLatin1String(answer));
    start("Hjdekurver1");
    EXPECT_TRUE(dialogs.allAnswered());
    // Levels 10.5 to 11.5 (and the ends where they touch the model) cross
    // the plane as lines of code K5.
    EXPECT_GT(numPkt, 8);
    // The points of a line may carry either suffix, so the two counts are added, and K5 is the
    // first code typed above.
    EXPECT_GT(countCode("K5.2") + countCode("K5.9"), 0);
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(TerrainCommandsTest, ContoursRefuseWithoutSelection)
{
    // The point is loaded but left unselected, and no answers are queued, as the refusal has to
    // come before the first question.
    measureForm({pointAt("1", "K1.0", 200, 80)});
    resetErrorWindow();
    start("Hjdekurver1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

}  // namespace
