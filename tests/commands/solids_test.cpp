// The 3D solids driven through their menu items and map clicks: box and
// pyramid by typed sizes, sphere, spiral, cylinder, the solids by picked
// points, the convex hull of the selection, ear clipping of a picked area
// and the PLY and OBJ mesh imports.

#include "commands/measurefixture.h"

#include "calc/selection.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "windows/solidsdialogs.h"
#include "engine/mesharrays.h"
#include "engine/objectcreation.h"
#include "windows/getcoordform.h"
#include "mainwindow/mainstate.h"
#include "support/documentstate.h"
#include "support/inputanswers.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class SolidsCommands : public qeltest::MeasureCommandTest {
protected:
    TTyxMainForm &solidsForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.0", 160, 60)});
        defaultZ = 5.0;
        return main;
    }

    // The live points of a group, in list order.
    static std::vector<const punkttype *> solidsGroup(int group)
    {
        std::vector<const punkttype *> points;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0 && p->grp == group)
                points.push_back(p);
        return points;
    }

    static int solidsObjects(int group, int gkod)
    {
        int count = 0;
        for (const punkttype *p : solidsGroup(group))
            count += p->gkod == gkod;
        return count;
    }

    // The coordinate dialog answered with the sizes (length along y, width
    // along x, height).
    static void solidsSizes(qeltest::ScriptedDialogs &dialogs, const char *title, const char *length,
                            const char *width, const char *height)
    {
        dialogs.onModal([=](QDialog &dialog) {
            auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coords, nullptr);
            if (!coords)
                return int(QDialog::Rejected);
            EXPECT_EQ(coords->windowTitle(), QString::fromUtf8(title));
            EXPECT_EQ(coords->Label3->text(), QStringLiteral("Længde"));
            EXPECT_EQ(coords->Label4->text(), QStringLiteral("Bredde"));
            EXPECT_EQ(coords->Label5->text(), QStringLiteral("Højde"));
            coords->Edit3->setText(QString::fromLatin1(length));
            coords->Edit4->setText(QString::fromLatin1(width));
            coords->Edit5->setText(QString::fromLatin1(height));
            return int(QDialog::Accepted);
        });
    }

    static void solidsNej(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr);
            return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
        });
    }
};

TEST_F(SolidsCommands, KasseAndPyramidePlaceSolidsOfTheTypedSizes)
{
    solidsForm();
    qeltest::ScriptedDialogs dialogs;
    solidsSizes(dialogs, "Kasse", "4", "3", "2");
    start("Kasse1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, boxPlaceState);
    const QPoint at = pixel(230, 130);
    const QPointF corner = world(at);
    const int levels = undoLevel;
    click(at);
    EXPECT_EQ(undoLevel, levels + 1);
    // Six closed quadrilaterals (four corners and a closing copy each).
    EXPECT_EQ(solidsGroup(1).size(), 30u);
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 6);
    const punkttype *first = solidsGroup(1).front();
    EXPECT_NEAR(first->xp, corner.x() + 3, 1e-9);
    EXPECT_NEAR(first->yp, corner.y(), 1e-9);
    EXPECT_EQ(first->zp, 5.0);
    double top = 0;
    for (const punkttype *p : solidsGroup(1))
        top = std::max(top, p->zp);
    EXPECT_NEAR(top, 7.0, 1e-9);
    EXPECT_EQ(aktGrp, 0);
    click(pixel(250, 140));
    EXPECT_EQ(solidsGroup(2).size(), 30u) << "each click a new group";
    EXPECT_EQ(runningCommand.cmdState, boxPlaceState);

    form->Afbryd1Click();
    solidsSizes(dialogs, "Pyramide", "4", "4", "3");
    start("Pyramide1");
    ASSERT_EQ(runningCommand.cmdState, pyramidState);
    click(at);
    // The base quadrilateral and four triangles.
    EXPECT_EQ(solidsGroup(3).size(), 5u + 4 * 4);
    EXPECT_EQ(solidsObjects(3, gkClosedEnd), 5);
    EXPECT_TRUE(dialogs.allAnswered());
}

// Box and pyramid share one set of sizes, kept from one to the other: each
// offers what either was given last and places by what it is given.
TEST_F(SolidsCommands, KasseAndPyramideOfferTheSizesEitherWasGivenLast)
{
    solidsForm();
    const struct {
        const char *item, *title;
        double offered[3];  // Længde, Bredde, Højde
        double given[3];
    } steps[] = {
        {"Kasse1", "Kasse", {0, 0, 0}, {7, 8, 9}},
        {"Pyramide1", "Pyramide", {7, 8, 9}, {1, 2, 3}},
        {"Kasse1", "Kasse", {1, 2, 3}, {4, 5, 6}},
        {"Pyramide1", "Pyramide", {4, 5, 6}, {4, 5, 6}},
    };
    int group = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.title) + " after " + std::to_string(group) + " solids");
        qeltest::ScriptedDialogs dialogs;
        double offered[3] = {-1, -1, -1};
        dialogs.onModal([&](QDialog &dialog) {
            auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coords, nullptr);
            if (!coords)
                return int(QDialog::Rejected);
            EXPECT_EQ(coords->windowTitle(), QString::fromUtf8(step.title));
            QLineEdit *const fields[] = {coords->Edit3, coords->Edit4, coords->Edit5};
            for (int i = 0; i < 3; ++i) {
                offered[i] = fields[i]->text().toDouble();
                fields[i]->setText(QString::number(step.given[i]));
            }
            return int(QDialog::Accepted);
        });
        start(step.item);
        EXPECT_TRUE(dialogs.allAnswered());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(offered[i], step.offered[i]) << i;
        // Placed at the click: "Bredde" along x, "Længde" along y, "Højde" up.
        click(pixel(230, 130));
        ++group;
        const std::vector<const punkttype *> solid = solidsGroup(group);
        ASSERT_FALSE(solid.empty());
        double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
        for (const punkttype *p : solid) {
            const double at[3] = {p->yp, p->xp, p->zp};
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], at[i]);
                high[i] = std::max(high[i], at[i]);
            }
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(high[i] - low[i], step.given[i], 1e-9) << i;
        form->Afbryd1Click();
    }
}

TEST_F(SolidsCommands, KugleAndSpiralAskTheirSizes)
{
    solidsForm();
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("10"));
    start("Kugle1");
    ASSERT_EQ(runningCommand.cmdState, sphereState);
    click(pixel(230, 130));
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 648);
    double low = 1e9, high = -1e9;
    for (const punkttype *p : solidsGroup(1)) {
        low = std::min(low, p->zp);
        high = std::max(high, p->zp);
    }
    EXPECT_NEAR(low, -5.0, 1e-9);
    EXPECT_NEAR(high, 15.0, 1e-9);

    form->Afbryd1Click();
    qeltest::answerInputWindow(dialogs, QStringLiteral("4"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("7"));
    qeltest::answerInputWindow(dialogs, QStringLiteral("2"));
    solidsNej(dialogs);
    start("Spiral1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, spiralState);
    click(pixel(180, 140));
    // Two turns of 35 steps of 10 degrees: 71 points, the last at 700
    // degrees, 20 degrees short of the first.
    const std::vector<const punkttype *> spiral = solidsGroup(2);
    ASSERT_EQ(spiral.size(), 71u);
    EXPECT_EQ(solidsObjects(2, gkLonePoint), 71);
    EXPECT_NEAR(spiral.front()->zp, 5.0, 1e-9);
    EXPECT_NEAR(spiral.back()->zp, 12.0, 1e-9);
    const double cx = spiral.front()->xp - 4.0, cy = spiral.front()->yp;
    EXPECT_NEAR(spiral.back()->xp, cx + 4.0 * std::cos(700.0 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(spiral.back()->yp, cy + 4.0 * std::sin(700.0 * std::numbers::pi / 180), 1e-9);
}

TEST_F(SolidsCommands, CylinderTakesTwoPicksAndItsDialog)
{
    solidsForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *cylinder = dynamic_cast<Tcylinder1F *>(&dialog);
        EXPECT_NE(cylinder, nullptr);
        if (!cylinder)
            return int(QDialog::Rejected);
        EXPECT_EQ(cylinder->windowTitle(), QStringLiteral("Cylinder/cone"));
        EXPECT_EQ(cylinder->SpinEdit1->value(), 5);
        EXPECT_EQ(cylinder->SpinEdit3->value(), 40);
        cylinder->SpinEdit1->setValue(1);
        cylinder->SpinEdit2->setValue(1);
        cylinder->SpinEdit3->setValue(4);
        cylinder->CheckBox1->setChecked(true);
        cylinder->CheckBox2->setChecked(true);
        return int(QDialog::Accepted);
    });
    start("Orto3D1");
    ASSERT_EQ(runningCommand.cmdState, cylinderState);
    click(pixel(200, 100));
    EXPECT_EQ(runningCommand.cmdState, cylinderState);
    click(pixel(240, 100));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // Four side quadrilaterals, four bottom and four top triangles.
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 12);
    EXPECT_EQ(solidsGroup(1).size(), 4u * 5 + 8u * 4);

    // A cancelled dialog makes nothing.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    start("Orto3D1");
    click(pixel(200, 100));
    click(pixel(240, 100));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(solidsGroup(2).empty());
}

TEST_F(SolidsCommands, SolidsFromPickedPoints)
{
    solidsForm();
    start("Kasse3pkt1");
    ASSERT_EQ(runningCommand.cmdState, pickState);
    click(pixel(200, 100));
    click(pixel(230, 120));
    click(pixel(250, 140));
    // The height pick has the base's height: six faces all the same.
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 6);
    EXPECT_EQ(runningCommand.cmdState, pickState);

    form->Afbryd1Click();
    start("Tilfldigepunkter1");
    click(pixel(200, 100));
    click(pixel(230, 120));
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("25"));
    click(pixel(250, 140));
    EXPECT_TRUE(dialogs.allAnswered());
    const QPointF a = world(pixel(200, 100)), c = world(pixel(250, 140));
    const std::vector<const punkttype *> random = solidsGroup(2);
    ASSERT_EQ(random.size(), 25u);
    for (const punkttype *p : random) {
        EXPECT_TRUE(p->xp >= std::min(a.x(), c.x()) && p->xp <= std::max(a.x(), c.x()));
        EXPECT_TRUE(p->yp >= std::min(a.y(), c.y()) && p->yp <= std::max(a.y(), c.y()));
    }

    // Four picks on one plane define no sphere: its message and no point.
    // The picks must not snap to the random points just made.
    form->Afbryd1Click();
    snapPkts = false;
    snapLines = false;
    start("Kugle4pkt1");
    for (QPoint at : {pixel(200, 100), pixel(230, 100), pixel(230, 130), pixel(200, 130)})
        click(at);
    EXPECT_TRUE(solidsGroup(3).empty());
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("The points dont define a sphere!"));
    // Off the plane: the centre as a lone point, at the same distance from
    // all four picks.
    const QPointF p1 = world(pixel(200, 100)), p2 = world(pixel(230, 100)), p3 = world(pixel(230, 130));
    defaultZ = 5;
    click(pixel(200, 100));
    click(pixel(230, 100));
    click(pixel(230, 130));
    defaultZ = 25;
    click(pixel(215, 160));
    const std::vector<const punkttype *> centre = solidsGroup(3);
    ASSERT_EQ(centre.size(), 1u);
    const QPointF p4 = world(pixel(215, 160));
    auto distance = [&](QPointF at, double z) {
        return std::sqrt(std::pow(centre[0]->xp - at.x(), 2) + std::pow(centre[0]->yp - at.y(), 2) +
                         std::pow(centre[0]->zp - z, 2));
    };
    EXPECT_NEAR(distance(p1, 5), distance(p2, 5), 1e-6);
    EXPECT_NEAR(distance(p1, 5), distance(p3, 5), 1e-6);
    EXPECT_NEAR(distance(p1, 5), distance(p4, 25), 1e-6);
}

TEST_F(SolidsCommands, OmfangsObjektWrapsTheSelectionAndShowsItsVolume)
{
    QStringList lines;
    for (int i = 0; i < 8; ++i)
        lines << pointAt(QByteArray::number(i + 1).constData(), "K1.0", 200 + (i & 1) * 3, 100 + ((i >> 1) & 1) * 4);
    measureForm(lines);
    for (punkttype *p = pktFirst; p; p = p->next) {
        p->zp = 20 + ((p->pktnr.toInt() - 1) >> 2) * 5;
        setSelected(*p, true);
    }
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    start("Omfangsobjekt1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Vol = ")));
    EXPECT_NEAR(dialogs.messages()[0].text.mid(6).trimmed().toDouble(), 60.0, 1e-3);
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 12);

    // Too few points.
    select_all(false);
    setSelected(*pkt("1"), true);
    start("Omfangsobjekt1");
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Der er ikke valgt nok punkter (>3)"));
}

TEST_F(SolidsCommands, TrianguleerCutsAPickedAreaIntoTriangles)
{
    solidsForm();
    // An L of six corners and its closing copy.
    const double corners[][2] = {{200, 100}, {230, 100}, {230, 110}, {210, 110}, {210, 130}, {200, 130}};
    for (const auto &c : corners)
        addPkt(c[0], c[1], 5, QStringLiteral("1"), QStringLiteral("-"));
    addPkt(200, 100, 5, QStringLiteral("8"), QStringLiteral("-"));
    form->redrawMap();
    start("Triangulr1");
    ASSERT_EQ(runningCommand.cmdState, triangulateState);
    click(pixel(230, 110));
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 4);
    double area = 0;
    const std::vector<const punkttype *> t = solidsGroup(1);
    ASSERT_EQ(t.size(), 16u);
    for (std::size_t i = 0; i < t.size(); i += 4)
        area += std::abs((t[i + 1]->xp - t[i]->xp) * (t[i + 2]->yp - t[i]->yp) -
                         (t[i + 2]->xp - t[i]->xp) * (t[i + 1]->yp - t[i]->yp)) / 2;
    EXPECT_NEAR(area, 30 * 10 + 10 * 20, 1e-9);
    EXPECT_EQ(runningCommand.cmdState, triangulateState);
}

TEST_F(SolidsCommands, PlyAndObjImportsFillTheMesh)
{
    solidsForm();
    const QString ply = projectDir + QStringLiteral("/cube.ply");
    QFile file(ply);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
               "property uchar red\nproperty uchar green\nproperty uchar blue\nelement face 1\n"
               "property list uchar int vertex_indices\nend_header\n"
               "200 100 1 255 0 0\n210 100 1 0 255 0\n210 110 2 0 0 255\n200 110 2 9 9 9\n4 0 1 2 3\n");
    file.close();
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({ply});
    start("Ply3D1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(meshVertices.size(), 4u);
    EXPECT_EQ(meshColors.size(), 4u);
    ASSERT_EQ(meshFaces.size(), 2u);
    EXPECT_EQ(meshFaces[1].k, 3);

    const QString obj = projectDir + QStringLiteral("/bad.obj");
    QFile bad(obj);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 7\n");
    bad.close();
    dialogs.answerFiles({obj});
    start("Obj3D1");
    EXPECT_TRUE(meshVertices.empty());
    EXPECT_EQ(errWinShownMessages().value(0),
              QStringLiteral("Intet er indlæst fra ") + obj + QStringLiteral(": Linje 4: punktnummer 7 findes ikke"));
}

// Meshes come from outside tools as (easting, northing, height) at UTM
// magnitudes; they land on the survey data beside them (internal x is the
// easting negated) and the view fits both, not 1400 km of empty map.
TEST_F(SolidsCommands, OutsideMeshesLandOnTheirSurveyData)
{
    solidsForm();
    const struct {
        const char *name;
        const char *text;
    } files[] = {
        {"utm.ply", "ply\nformat ascii 1.0\nelement vertex 4\nproperty double x\nproperty double y\n"
                    "property double z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
                    "712345.5 6181234.25 10.5\n712355.5 6181234.25 11\n712355.5 6181244.25 12\n"
                    "712345.5 6181244.25 13\n3 0 1 2\n3 0 2 3\n"},
        {"utm.obj", "# outside tool\nv 712345.5 6181234.25 10.5\nv 712355.5 6181234.25 11\n"
                    "v 712355.5 6181244.25 12\nv 712345.5 6181244.25 13\nf 1 2 3\nf 1 3 4\n"},
    };
    // (easting, northing, height) of the file, and where they belong.
    const double expected[4][3] = {{-712345.5, 6181234.25, 10.5},
                                   {-712355.5, 6181234.25, 11.0},
                                   {-712355.5, 6181244.25, 12.0},
                                   {-712345.5, 6181244.25, 13.0}};
    qeltest::ScriptedDialogs dialogs;
    for (const char *order : {"NE", "EN", "NW"}) {
        for (const auto &f : files) {
            SCOPED_TRACE(std::string(order) + " " + f.name);
            axisOrder = QString::fromLatin1(order);
            // The survey point at easting 712340, northing 6181230.
            clearDocumentLists();
            addPkt(-712340.0, 6181230.0, 10.0, QStringLiteral("0"), aktKode);
            const QString file = projectDir + QLatin1Char('/') + QLatin1String(f.name);
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(f.text);
            out.close();
            dialogs.answerFiles({file});
            start(QByteArray(f.name).endsWith("ply") ? "Ply3D1" : "Obj3D1");
            ASSERT_EQ(meshVertices.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_DOUBLE_EQ(meshVertices[i].x, expected[i][0]) << i;
                EXPECT_DOUBLE_EQ(meshVertices[i].y, expected[i][1]) << i;
                EXPECT_DOUBLE_EQ(meshVertices[i].z, expected[i][2]) << i;
            }
            // The view holds the point and the mesh, and little more.
            const view_type &v = curView();
            EXPECT_LE(v.xmin, -712355.5);
            EXPECT_GE(v.xmax, -712340.0);
            EXPECT_LE(v.ymin, 6181230.0);
            EXPECT_GE(v.ymax, 6181244.25);
            EXPECT_LT(v.xmax - v.xmin, 100.0);
            EXPECT_LT(v.ymax - v.ymin, 100.0);
        }
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

// Vertices the document cannot hold (nan, inf, 1e308, 1e15, 1e39) stay out
// of the mesh, with the faces that use them: the view is fitted to the
// survey data and the vertices kept, and the error window names what was
// left out.
TEST_F(SolidsCommands, MeshVerticesOutsideTheRangeStayOutOfTheMeshAndTheView)
{
    solidsForm();
    const struct {
        const char *name;
        const char *text;
        const char *lines;
    } files[] = {
        {"outside.ply", "ply\nformat ascii 1.0\nelement vertex 8\nproperty double x\nproperty double y\n"
                        "property double z\nelement face 3\nproperty list uchar int vertex_indices\nend_header\n"
                        "712345.5 6181234.25 10.5\nnan 6181234.25 11\n712355.5 inf 12\n712355.5 6181244.25 1e308\n"
                        "1e15 6181244.25 13\n712345.5 1e39 13\n712355.5 6181234.25 11\n712355.5 6181244.25 12\n"
                        "3 0 6 7\n3 0 1 2\n3 3 4 5\n",
         "linie 11, 12, 13, 14, 15"},
        {"outside.obj", "v 712345.5 6181234.25 10.5\nv nan 6181234.25 11\nv 712355.5 inf 12\n"
                        "v 712355.5 6181244.25 1e308\nv 1e15 6181244.25 13\nv 712345.5 1e39 13\n"
                        "v 712355.5 6181234.25 11\nv 712355.5 6181244.25 12\nf 1 7 8\nf 1 2 3\nf 4 5 6\n",
         "linie 2, 3, 4, 5, 6"},
    };
    qeltest::ScriptedDialogs dialogs;
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        clearDocumentLists();
        addPkt(-712340.0, 6181230.0, 10.0, QStringLiteral("0"), aktKode);
        resetErrorWindow();
        const QString file = projectDir + QLatin1Char('/') + QLatin1String(f.name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.text);
        out.close();
        dialogs.answerFiles({file});
        start(QByteArray(f.name).endsWith("ply") ? "Ply3D1" : "Obj3D1");
        ASSERT_EQ(meshVertices.size(), 3u);
        for (const XYZType &v : meshVertices) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            EXPECT_LE(std::abs(v.x), 1e8);
            EXPECT_LE(std::abs(v.y), 1e8);
            EXPECT_LE(std::abs(v.z), 1e8);
        }
        ASSERT_EQ(meshFaces.size(), 1u);
        EXPECT_EQ(meshFaces[0].i, 0);
        EXPECT_EQ(meshFaces[0].j, 1);
        EXPECT_EQ(meshFaces[0].k, 2);
        // The view holds the point and the mesh kept, and little more.
        const view_type &v = curView();
        EXPECT_LE(v.xmin, -712355.5);
        EXPECT_GE(v.xmax, -712340.0);
        EXPECT_LE(v.ymin, 6181230.0);
        EXPECT_GE(v.ymax, 6181244.25);
        EXPECT_LT(v.xmax - v.xmin, 100.0);
        EXPECT_LT(v.ymax - v.ymin, 100.0);
        const QStringList shown = errWinShownMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QLatin1String(f.name) + QStringLiteral(": 5 punkter udenfor det tilladte "
                                                                                 "område (fra -100000000 til "
                                                                                 "100000000) er udeladt: ")))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(QStringLiteral("2 flader bruger et udeladt punkt og er udeladt.")))
            << shown[0].toStdString();
        for (const QString &line : QString::fromLatin1(f.lines).mid(6).split(QStringLiteral(", ")))
            EXPECT_TRUE(shown[0].contains(QStringLiteral("linie ") + line + QLatin1Char(':'))) << line.toStdString();
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SolidsCommands, OmdrejningsObjektSweepsTheSelectionAboutAPickedAxis)
{
    solidsForm();
    addPkt(200, 100, 5, QStringLiteral("1"), QStringLiteral("-"));
    addPkt(200, 110, 8, QStringLiteral("9"), QStringLiteral("-"));
    setSelected(*pktLast, true);
    setSelected(*pktLast->prev, true);
    form->redrawMap();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *revolution = dynamic_cast<TOmdrejning3DF *>(&dialog);
        EXPECT_NE(revolution, nullptr);
        if (!revolution)
            return int(QDialog::Rejected);
        EXPECT_EQ(revolution->windowTitle(), QStringLiteral("Omdrejnings-objekt 3D"));
        // "400 gon" with the angle 5 gives 80 steps; 4 steps give 100 gon.
        revolution->CheckBox1->setChecked(true);
        EXPECT_EQ(revolution->SpinEdit2->value(), 80);
        revolution->SpinEdit2->setValue(4);
        EXPECT_EQ(revolution->SpinEdit1->value(), 100);
        EXPECT_EQ(revolution->Label3->text(), QStringLiteral("Antal pkt.: %1").arg((numSel - 1) * 4 * 5));
        return int(QDialog::Accepted);
    });
    start("Omdrejningsobjekt1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, revolutionState);
    const double before[2][3] = {{200, 100, 5}, {200, 110, 8}};
    click(pixel(180, 140));
    click(pixel(260, 140));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // One swept face a step, in one new group; after the full turn the line
    // is back where it was.
    EXPECT_EQ(solidsObjects(1, gkClosedEnd), 4);
    int k = 0;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (!p->selected)
            continue;
        ASSERT_LT(k, 2);
        EXPECT_NEAR(p->xp, before[k][0], 1e-6);
        EXPECT_NEAR(p->yp, before[k][1], 1e-6);
        EXPECT_NEAR(p->zp, before[k][2], 1e-6);
        ++k;
    }
    EXPECT_EQ(k, 2);
}

// "&Kasse (b,l,h)" and "&Pyramide (b,l,h)" at their edges: a height of 0
// and sizes below 0, typed into the real coordinate dialog and placed by a
// click on the map. Each solid is checked face by face, corner by corner,
// against its faces written out here from the pick and the three sizes.
using EdgeCorner = std::array<double, 3>;  // offset from the pick: x, y, z
using EdgeFace = std::vector<EdgeCorner>;

// The faces of a box of widths dx (x), dy (y) and dz (z) with the pick as
// its corner (0, 0, 0): the bottom, then, when it has a height, the top
// and the sides x = 0, x = dx, y = dy and y = 0, each corner in its order.
std::vector<EdgeFace> edgeBoxFaces(double dx, double dy, double dz)
{
    std::vector<EdgeFace> faces{{{dx, 0, 0}, {0, 0, 0}, {0, dy, 0}, {dx, dy, 0}}};
    if (dz == 0)
        return faces;
    faces.push_back({{0, 0, dz}, {dx, 0, dz}, {dx, dy, dz}, {0, dy, dz}});
    faces.push_back({{0, 0, 0}, {0, dy, 0}, {0, dy, dz}, {0, 0, dz}});
    faces.push_back({{dx, dy, 0}, {dx, 0, 0}, {dx, 0, dz}, {dx, dy, dz}});
    faces.push_back({{0, dy, 0}, {dx, dy, 0}, {dx, dy, dz}, {0, dy, dz}});
    faces.push_back({{dx, 0, 0}, {0, 0, 0}, {0, 0, dz}, {dx, 0, dz}});
    return faces;
}

// The pyramid: the box's bottom and four triangles to the apex over the
// middle of the bottom, whatever its height.
std::vector<EdgeFace> edgePyramidFaces(double dx, double dy, double dz)
{
    const EdgeCorner apex{dx / 2, dy / 2, dz};
    return {{{dx, 0, 0}, {0, 0, 0}, {0, dy, 0}, {dx, dy, 0}},
            {{0, 0, 0}, {0, dy, 0}, apex},
            {{0, dy, 0}, {dx, dy, 0}, apex},
            {{dx, dy, 0}, {dx, 0, 0}, apex},
            {{dx, 0, 0}, {0, 0, 0}, apex}};
}

struct SolidEdgeCase {
    const char *what;
    const char *item;   // the menu item
    const char *title;  // the coordinate dialog's title
    double length, width, height;  // "Længde" (y), "Bredde" (x), "Højde" (z)
};

const SolidEdgeCase solidEdgeCases[] = {
    {"a box of height 0 is its bottom alone", "Kasse1", "Kasse", 4, 3, 0},
    {"a box of negative length lies south of the pick", "Kasse1", "Kasse", -4, 3, 2},
    {"a box of negative width lies west of the pick", "Kasse1", "Kasse", 4, -3, 2},
    {"a box of negative height lies below the pick", "Kasse1", "Kasse", 4, 3, -2},
    {"a box of all sizes negative is mirrored on every axis", "Kasse1", "Kasse", -4, -3, -2},
    {"a pyramid of height 0 is a flat bottom with four flat triangles", "Pyramide1", "Pyramide", 4, 3, 0},
    {"a pyramid of negative length lies south of the pick", "Pyramide1", "Pyramide", -4, 3, 2},
    {"a pyramid of negative width lies west of the pick", "Pyramide1", "Pyramide", 4, -3, 2},
    {"a pyramid of negative height points down", "Pyramide1", "Pyramide", 4, 3, -2},
};

// The sizes typed into the coordinate dialog's fields and "&OK" clicked.
void solidsTypedSizes(qeltest::ScriptedDialogs &dialogs, const SolidEdgeCase &c)
{
    dialogs.onModal([c](QDialog &dialog) {
        auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
        EXPECT_NE(coords, nullptr);
        if (!coords)
            return int(QDialog::Rejected);
        EXPECT_EQ(coords->windowTitle(), QString::fromUtf8(c.title));
        coords->Edit3->setText(QString::number(c.length, 'f', 3));
        coords->Edit4->setText(QString::number(c.width, 'f', 3));
        coords->Edit5->setText(QString::number(c.height, 'f', 3));
        const int result = qeltest::pressButton(dialog, coords->OKButton);
        if (result != QDialog::Accepted)
            dialog.reject();
        return result;
    });
}

TEST_F(SolidsCommands, AFlatOrMirroredSolidIsMadeOfTheFacesItsSizesGive)
{
    for (const SolidEdgeCase &c : solidEdgeCases) {
        SCOPED_TRACE(c.what);
        solidsForm();
        qeltest::ScriptedDialogs dialogs;
        solidsTypedSizes(dialogs, c);
        start(c.item);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('\n')).toStdString();
        const QPoint at = pixel(230, 130);
        const QPointF pick = world(at);
        click(at);

        const std::vector<EdgeFace> faces = std::string(c.item) == "Kasse1"
                                                ? edgeBoxFaces(c.width, c.length, c.height)
                                                : edgePyramidFaces(c.width, c.length, c.height);
        const std::vector<const punkttype *> made = solidsGroup(1);
        size_t expectedPoints = 0;
        for (const EdgeFace &face : faces)
            expectedPoints += face.size() + 1;
        ASSERT_EQ(made.size(), expectedPoints);
        size_t next = 0;
        for (size_t f = 0; f < faces.size(); ++f) {
            // Each face its corners in order and the first again, closing it.
            std::vector<EdgeCorner> corners = faces[f];
            corners.push_back(corners.front());
            for (size_t k = 0; k < corners.size(); ++k) {
                SCOPED_TRACE("face " + std::to_string(f) + ", corner " + std::to_string(k));
                const punkttype *p = made[next++];
                EXPECT_NEAR(p->xp, pick.x() + corners[k][0], 1e-9);
                EXPECT_NEAR(p->yp, pick.y() + corners[k][1], 1e-9);
                EXPECT_NEAR(p->zp, 5.0 + corners[k][2], 1e-9);
                EXPECT_EQ(p->gkod, k + 1 == corners.size() ? gkClosedEnd : gkVertex);
            }
        }
        TearDown();
        SetUp();
    }
}

// A size the document can hold may still carry the solid beyond the
// coordinates from where it is placed: that click is refused and makes
// nothing, and the command waits for the next.
TEST_F(SolidsCommands, ASolidReachingBeyondTheCoordinatesIsRefusedAndMakesNothing)
{
    solidsForm();
    qeltest::ScriptedDialogs dialogs;
    solidsTypedSizes(dialogs, {"", "Kasse1", "Kasse", 100000000, 3, 2});
    start("Kasse1");
    ASSERT_TRUE(dialogs.allAnswered());
    const QStringList before = qeltest::documentState();
    const int levels = undoLevel;
    click(pixel(230, 130));
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Objektet når uden for koordinaterne -100000000 til 100000000: vælg en "
                                         "anden placering eller mindre mål - Prøv igen!")});
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(runningCommand.cmdState, boxPlaceState);
}

}  // namespace
