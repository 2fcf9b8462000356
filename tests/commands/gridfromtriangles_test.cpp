// A grid from triangles just made by "Dan trekanter": the new triangles are
// left selected, alone, for the commands that take triangles; with the
// points selected instead, "Dan Asc grid-fil" and "Dan 3D Terræn" say that
// the area holds no selected triangle and write no file; once the triangles
// are selected the grid holds their heights, read back by gdalinfo.

#include "commands/measurefixture.h"

#include "calc/selection.h"
#include "core/fieldreaders.h"
#include "platform/textfile.h"
#include "support/documentstate.h"
#include "terrain/terrainpicturedialog.h"
#include "terrain/triangulationdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <map>

namespace {

// Sixteen lone points on a 10 m grid over (200, 80)-(230, 110), on the
// plane z = 10 + 0.1·(x − 200).
double freshPlaneZ(double x) { return 10.0 + 0.1 * (x - 200.0); }

// What gdalinfo says of the first band of a grid file.
struct GridStatistics {
    int columns = 0, rows = 0;
    double minimum = 0, maximum = 0, mean = 0, validPercent = 0;
};

GridStatistics gdalStatistics(const QString &file)
{
    QProcess gdalinfo;
    gdalinfo.start(QStringLiteral("gdalinfo"), {QStringLiteral("-json"), QStringLiteral("-stats"), file});
    EXPECT_TRUE(gdalinfo.waitForFinished(60000));
    EXPECT_EQ(gdalinfo.exitCode(), 0) << gdalinfo.readAllStandardError().toStdString();
    const QJsonObject info = QJsonDocument::fromJson(gdalinfo.readAllStandardOutput()).object();
    // -stats leaves a side file that the next run would read.
    QFile::remove(file + QStringLiteral(".aux.xml"));
    GridStatistics stats;
    stats.columns = info.value(QStringLiteral("size")).toArray().at(0).toInt();
    stats.rows = info.value(QStringLiteral("size")).toArray().at(1).toInt();
    const QJsonObject band = info.value(QStringLiteral("bands")).toArray().at(0).toObject();
    stats.minimum = band.value(QStringLiteral("minimum")).toDouble();
    stats.maximum = band.value(QStringLiteral("maximum")).toDouble();
    stats.mean = band.value(QStringLiteral("mean")).toDouble();
    const QJsonObject metadata = band.value(QStringLiteral("metadata")).toObject().value(QString()).toObject();
    stats.validPercent = metadata.value(QStringLiteral("STATISTICS_VALID_PERCENT")).toString().toDouble();
    return stats;
}

class GridFromFreshTriangles : public qeltest::MeasureCommandTest {
protected:
    // The points, all selected, triangulated with the longest side 15 m:
    // eighteen triangles, then the points selected again instead of them.
    void freshTriangles()
    {
        newTriangles();
        form->menus.item(QStringLiteral("Fravlgalle1"))->trigger();
        for (punkttype *p = pktFirst; p; p = p->next)
            if (p->gkod == gkLonePoint)
                setSelected(*p, true);
        ASSERT_EQ(numSel, 16);
    }
    // The points, all selected, triangulated with the longest side 15 m:
    // eighteen triangles, their corners (four points each with the closing
    // one) the selection and nothing else.
    void newTriangles()
    {
        QStringList lines;
        int nr = 1;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const double x = 200.0 + 10.0 * column, y = 80.0 + 10.0 * row;
                lines << putPunktLine(QString::number(nr++), QStringLiteral("K1.0"), y, x, freshPlaneZ(x), "", undefReal,
                                      undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
            }
        measureForm(lines);
        selectAll();
        ASSERT_EQ(numSel, 16);
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TqelTrekantF *>(&dialog);
            EXPECT_NE(window, nullptr) << "not the triangulation dialog";
            if (!window)
                return int(QDialog::Rejected);
            window->Edit4->setText(QStringLiteral("15"));
            return qeltest::pressButton(dialog, window->OKButton);
        });
        start("Dantrekanter1");
        ASSERT_TRUE(dialogs.allAnswered());
        int closed = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            closed += p->gkod == 8;
        ASSERT_EQ(closed, 18);
        int selectedCorners = 0;
        for (const punkttype *p = pktFirst; p; p = p->next) {
            EXPECT_EQ(p->selected, p->gkod == gkVertex || p->gkod == gkClosedEnd) << p->pktnr.toStdString();
            selectedCorners += p->selected;
        }
        EXPECT_EQ(selectedCorners, 18 * 4);
        EXPECT_EQ(numSel, 18 * 4);
    }
    void selectAll() { form->menus.item(QStringLiteral("Vlgalle1"))->trigger(); }
    // The rectangle's corners snap to the points (200, 80) and (230, 110).
    void pickCorners()
    {
        click(pixel(200.3, 80.2));
        click(pixel(229.8, 109.7));
    }
    static void answerSpacing(qeltest::ScriptedDialogs &dialogs, const QString &spacing)
    {
        qeltest::answerInputWindow(dialogs, spacing);
    }
};

const QString noSelectedTriangles =
    QStringLiteral("Ingen valgte trekanter i området (kun trekanterne vælges med Udvælg > Fravælg alle og så Udvælg > Vælg speciel > Punktkode med trekanternes kode, fx TRK)");

TEST_F(GridFromFreshTriangles, GridFileSaysTheTrianglesAreNotSelectedAndWritesNothing)
{
    freshTriangles();
    const QString file = path(QStringLiteral("grid1.asc"));
    const QStringList before = qeltest::documentState();
    {
        qeltest::ScriptedDialogs dialogs;  // nothing is asked
        resetErrorWindow();
        start("Dan3Dgridfil1");
        pickCorners();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(errWinShownMessages(), QStringList{noSelectedTriangles});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(qeltest::documentState(), before);

    // Selected, the triangles give every cell its height.
    selectAll();
    ASSERT_EQ(numSel, 16 + 18 * 4);
    QString info;
    qeltest::ScriptedDialogs dialogs;
    answerSpacing(dialogs, QStringLiteral("2"));
    answerJa(dialogs);
    dialogs.answerFiles({file});
    answerInfo(dialogs, info);
    resetErrorWindow();
    start("Dan3Dgridfil1");
    pickCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(info, QStringLiteral("Antal punkter: 225"));
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
    const GridStatistics stats = gdalStatistics(file);
    EXPECT_EQ(stats.columns, 15);
    EXPECT_EQ(stats.rows, 15);
    EXPECT_DOUBLE_EQ(stats.validPercent, 100.0);
    // Cell centres from x = 201 to 229: the plane's heights there.
    EXPECT_NEAR(stats.minimum, freshPlaneZ(201.0), 1e-3);
    EXPECT_NEAR(stats.maximum, freshPlaneZ(229.0), 1e-3);
    EXPECT_NEAR(stats.mean, freshPlaneZ(215.0), 1e-3);
}

TEST_F(GridFromFreshTriangles, HalfTheTrianglesSelectedTellsTheCellsWithoutHeight)
{
    freshTriangles();
    // The triangles west of x = 215 selected by hand, the rest not.
    for (punkttype *p = pktFirst; p; p = p->next)
        if (p->gkod == 8) {
            const bool west = p->xp < 215.0 && p->prev->xp < 215.0 && p->prev->prev->xp < 215.0;
            for (punkttype *corner : {p, p->prev, p->prev->prev, p->prev->prev->prev})
                corner->selected = west;
        }
    const QString file = path(QStringLiteral("half.asc"));
    QString info;
    qeltest::ScriptedDialogs dialogs;
    answerSpacing(dialogs, QStringLiteral("2"));
    answerJa(dialogs);
    dialogs.answerFiles({file});
    answerInfo(dialogs, info);
    start("Dan3Dgridfil1");
    pickCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    const GridStatistics stats = gdalStatistics(file);
    const int withHeight = int(std::lround(stats.validPercent / 100.0 * 225.0));
    EXPECT_GT(withHeight, 0);
    EXPECT_LT(withHeight, 225);
    EXPECT_EQ(info, QStringLiteral("Antal punkter: 225 (heraf %1 uden kote)").arg(225 - withHeight));
    EXPECT_LE(stats.maximum, freshPlaneZ(215.0) + 1e-3);
}

TEST_F(GridFromFreshTriangles, TerrainPictureSaysTheTrianglesAreNotSelectedAndWritesNothing)
{
    freshTriangles();
    const QStringList before = qeltest::documentState();
    qeltest::ScriptedDialogs dialogs;
    QString gridFile;
    dialogs.onModal([&gridFile](QDialog &dialog) {
        auto *window = dynamic_cast<Tdan3DBitmapF *>(&dialog);
        EXPECT_NE(window, nullptr) << "not the 3D terrain dialog";
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_FALSE(window->inverseDistance());  // points are selected
        window->GridCheckBox->setChecked(true);
        window->BmpCheckBox->setChecked(false);
        window->CheckBox1->setChecked(false);
        gridFile = window->Edit1->text().trimmed();
        return qeltest::pressButton(dialog, window->OKButton);
    });
    resetErrorWindow();
    start("Dan3DBillede1");
    pickCorners();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(errWinShownMessages(), QStringList{noSelectedTriangles});
    ASSERT_FALSE(gridFile.isEmpty());
    EXPECT_TRUE(QDir(projectDir).entryList({QStringLiteral("*.asc")}).isEmpty());
    EXPECT_EQ(qeltest::documentState(), before);
}

// Right after "Dan trekanter" the commands on triangles take the new ones
// as they are: "Højdekurver" draws its levels and "Dan net" asks for its
// settings, neither refused for want of selected triangles.
TEST_F(GridFromFreshTriangles, ContoursAndTheNetTakeTheNewTrianglesRightAway)
{
    newTriangles();
    const int pointsBefore = numPkt;
    {
        qeltest::ScriptedDialogs dialogs;
        for (const char *answer : {"K5", "K6", "-", "0.7", "0"})
            qeltest::answerInputWindow(dialogs, QString::fromLatin1(answer));
        resetErrorWindow();
        start("Hjdekurver1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(numPkt, pointsBefore);  // the contour lines drawn

    newTriangles();
    qeltest::ScriptedDialogs dialogs;
    bool asked = false;
    dialogs.onModal([&asked](QDialog &) {
        asked = true;  // the net's first question: the selection was taken
        return int(QDialog::Rejected);
    });
    resetErrorWindow();
    start("Dannet2");
    EXPECT_TRUE(asked);
    for (const QString &told : errWinShownMessages())
        EXPECT_FALSE(told.startsWith(QStringLiteral("Der er ikke valgt trekanter"))) << told.toStdString();
}

// Contours after "Dan trekanter": with the new triangles not selected the
// command says so before it asks anything and draws nothing; with a part
// of them selected it says that some are left out; with all selected the
// levels run across the whole model, each where the plane has its height.
TEST_F(GridFromFreshTriangles, ContoursSayWhatTrianglesAreMissingAndDrawOverTheWholeModelOnceSelected)
{
    freshTriangles();
    const QString howToSelect = QStringLiteral(" (kun trekanterne vælges med Udvælg > Fravælg alle og så Udvælg > Vælg speciel > Punktkode med trekanternes kode, fx TRK)");
    const QStringList before = qeltest::documentState();
    {
        qeltest::ScriptedDialogs dialogs;  // nothing is asked
        resetErrorWindow();
        start("Hjdekurver1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Ingen valgte trekanter med koter") + howToSelect});
    EXPECT_EQ(qeltest::documentState(), before);

    // The triangles west of x = 215 selected as well as the points.
    for (punkttype *p = pktFirst; p; p = p->next)
        if (p->gkod == 8) {
            const bool west = p->xp < 215.0 && p->prev->xp < 215.0 && p->prev->prev->xp < 215.0;
            for (punkttype *corner : {p, p->prev, p->prev->prev, p->prev->prev->prev})
                corner->selected = west;
        }
    numSel = 0;
    for (const punkttype *p = pktFirst; p; p = p->next)
        numSel += p->selected;
    const QStringList partly = qeltest::documentState();
    {
        qeltest::ScriptedDialogs dialogs;
        resetErrorWindow();
        start("Hjdekurver1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Trekanterne over de valgte punkter er ikke alle valgt") + howToSelect});
    EXPECT_EQ(qeltest::documentState(), partly);

    // All selected: the levels 10.5, 11.2, 11.9 and 12.6 (interval 0.7,
    // none through a corner) cross the model from its southern edge (y =
    // 80) to its northern (y = 110) where the plane z = 10 + 0.1 (x - 200)
    // has that height.
    selectAll();
    const int pointsBefore = numPkt;
    qeltest::ScriptedDialogs dialogs;
    for (const char *answer : {"K5", "K6", "-", "0.7", "0"})
        qeltest::answerInputWindow(dialogs, QString::fromLatin1(answer));
    resetErrorWindow();
    start("Hjdekurver1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(numPkt, pointsBefore);
    std::map<long, std::pair<double, double>> northSouth;  // level in tenths: least and most y
    const punkttype *p = pktFirst;
    for (int i = 0; i < pointsBefore; ++i)
        p = p->next;
    for (; p; p = p->next) {
        const double expectedX = 200.0 + 10.0 * (p->zp - 10.0);
        EXPECT_NEAR(p->xp, expectedX, 1e-6) << "level " << p->zp;
        auto [at, fresh] = northSouth.try_emplace(std::lround(p->zp * 10.0), p->yp, p->yp);
        at->second.first = std::min(at->second.first, p->yp);
        at->second.second = std::max(at->second.second, p->yp);
    }
    EXPECT_EQ(northSouth.size(), 4u);
    for (long level : {105L, 112L, 119L, 126L}) {
        ASSERT_TRUE(northSouth.contains(level)) << level;
        EXPECT_NEAR(northSouth[level].first, 80.0, 1e-6) << level;
        EXPECT_NEAR(northSouth[level].second, 110.0, 1e-6) << level;
    }
}

}  // namespace
