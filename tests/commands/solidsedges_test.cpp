// "&Kasse (b,l,h)" and "&Pyramide (b,l,h)" at their edges: a height of 0
// and sizes below 0, typed into the real coordinate dialog and placed by a
// click on the map. Each solid is checked face by face, corner by corner,
// against its faces written out here from the pick and the three sizes.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/objectcreation.h"
#include "support/documentstate.h"
#include "windows/getcoordform.h"

#include <QLineEdit>

#include <array>
#include <string>
#include <vector>

namespace {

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

class SolidsEdges : public qeltest::MeasureCommandTest {
protected:
    static std::vector<const punkttype *> edgeGroup(int group)
    {
        std::vector<const punkttype *> points;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0 && p->grp == group)
                points.push_back(p);
        return points;
    }

    // The sizes typed into the dialog's fields and "&OK" clicked.
    static void edgeSizes(qeltest::ScriptedDialogs &dialogs, const SolidEdgeCase &c)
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
};

TEST_F(SolidsEdges, AFlatOrMirroredSolidIsMadeOfTheFacesItsSizesGive)
{
    for (const SolidEdgeCase &c : solidEdgeCases) {
        SCOPED_TRACE(c.what);
        measureForm({pointAt("1", "K1.0", 160, 60)});
        defaultZ = 5.0;
        qeltest::ScriptedDialogs dialogs;
        edgeSizes(dialogs, c);
        start(c.item);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('\n')).toStdString();
        const QPoint at = pixel(230, 130);
        const QPointF pick = world(at);
        click(at);

        const std::vector<EdgeFace> faces = std::string(c.item) == "Kasse1"
                                                ? edgeBoxFaces(c.width, c.length, c.height)
                                                : edgePyramidFaces(c.width, c.length, c.height);
        const std::vector<const punkttype *> made = edgeGroup(1);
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
TEST_F(SolidsEdges, ASolidReachingBeyondTheCoordinatesIsRefusedAndMakesNothing)
{
    measureForm({pointAt("1", "K1.0", 160, 60)});
    defaultZ = 5.0;
    qeltest::ScriptedDialogs dialogs;
    edgeSizes(dialogs, {"", "Kasse1", "Kasse", 100000000, 3, 2});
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
