#include "commands/hittests.h"

#include "commandfacets/commandstate.h"
#include "core/codetable.h"
#include "core/colors.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/previews.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"
#include "windows/acceptpointwindow.h"

#include <QImage>
#include <QLabel>

#include <vector>

namespace qeltest {
namespace {

enum Answer { Yes = QDialog::Accepted, No = QDialog::Rejected, Abort = TacceptPForm::AbortResult };

// The map shows world 0..100 on 100 x 100 pixels: world (x, y) is pixel
// (100 - x, 100 - y).
class HitTests : public GuiLayerTest {
protected:
    HitTests()
    {
        curView() = view_type{0.0, 0.0, 100.0, 100.0, 0.0};
        viewPixW = viewPixH = 100.0;
        updateView();
        pickTolPix = 4;
    }

    static punkttype *add(const char *nr, const char *kode, double x, double y)
    {
        return qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), x, y);
    }

    // The click at world (x, y): its map pixel.
    static void click(double x, double y) { clickedAt = QPoint(int(100.0 - x), int(100.0 - y)); }
    inline static QPoint clickedAt;

    // Answers the accept windows in turn, noting the point number each shows.
    void answer(std::vector<Answer> answers)
    {
        for (Answer a : answers)
            dialogs.onModal([this, a](QDialog &dialog) {
                offered << static_cast<TacceptPForm &>(dialog).Label5->text();
                return int(a);
            });
    }

    ScriptedDialogs dialogs;
    QStringList offered;
};

TEST_F(HitTests, PointsAreOfferedInListOrderUntilOneIsConfirmed)
{
    struct Case {
        const char *what;
        std::vector<Answer> answers;
        bool ok;
        const char *link;
        QStringList offered;
    } cases[] = {
        {"the first is confirmed", {Yes}, true, "1", {"1"}},
        {"refusing the first offers the second", {No, Yes}, true, "2", {"1", "2"}},
        {"refusing both finds nothing", {No, No}, false, nullptr, {"1", "2"}},
        {"aborting offers no more", {Abort}, false, "1", {"1"}},
    };
    for (const Case &c : cases) {
        resetObjectLists();
        offered.clear();
        add("1", "K1.0", 50, 50);
        add("2", "K1.0", 51, 50);
        add("3", "K1.0", 80, 80);
        click(50, 50);
        answer(c.answers);
        punkttype *link = nullptr;
        bool ok = false;
        select_point(clickedAt, link, true, ok);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(link == nullptr ? QString() : link->pktnr, QString::fromLatin1(c.link)) << c.what;
        EXPECT_EQ(offered, c.offered) << c.what;
        EXPECT_TRUE(dialogs.allAnswered()) << c.what;
    }
}

TEST_F(HitTests, TheToleranceIsAStrictSquare)
{
    struct Case {
        double dx, dy;
        bool hit;
    } cases[] = {{4, 0, false}, {3, 0, true}, {3, 3, true}, {0, -4, false}, {-3, 3, true}};
    for (const Case &c : cases) {
        resetObjectLists();
        offered.clear();
        add("1", "K1.0", 50, 50);
        click(50 + c.dx, 50 + c.dy);
        if (c.hit)
            answer({Yes});
        punkttype *link = nullptr;
        bool ok = false;
        select_point(clickedAt, link, true, ok);
        EXPECT_EQ(ok, c.hit) << c.dx << "," << c.dy;
    }
}

TEST_F(HitTests, ALonePointIsHitInsideItsSymbolSquareAVertexIsNot)
{
    // Row 1 of the code table: K1 with a symbol of 20 units, half a side
    // of 10 pixels.
    kodeTab[1].kode = QStringLiteral("K1");
    kodeTab[1].symbType = 1;
    kodeTab[1].symbSize = 20.0;
    numKode = 1;
    add("1", "K1.0", 50, 50);
    add("2", "K1.1", 20, 20);
    add("3", "K1.9", 20, 30);
    punkttype *link = nullptr;
    bool ok = false;

    click(58, 50);
    answer({Yes});
    select_point(clickedAt, link, true, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(link->pktnr, QStringLiteral("1"));

    click(28, 20);
    select_point(clickedAt, link, true, ok);
    EXPECT_FALSE(ok) << "the symbol square is for lone points only";

    click(51, 50);
    select_point(clickedAt, link, false, ok);
    EXPECT_FALSE(ok) << "without allowPnt no lone point is offered";
}

TEST_F(HitTests, DeletedAndOrtoPointsAreNeverPicked)
{
    punkttype *deleted = add("1", "K1.0", 50, 50);
    punkttype *orto = add("2", "K1.0", 50, 50);
    add("3", "K1.0", 50, 50);
    orto->orto = true;
    beginDeleteAction();
    markPktDeleted(deleted);
    click(50, 50);
    answer({Yes});
    punkttype *link = nullptr;
    bool ok = false;
    select_point(clickedAt, link, true, ok);
    EXPECT_EQ(offered, QStringList{"3"});
}

TEST_F(HitTests, VertexRunningNumberAndObjectNumberCountEveryShownPoint)
{
    add("1", "K1.0", 10, 10);
    add("2", "K1.1", 20, 20);
    add("3", "K1.9", 30, 20);
    QString message;
    dialogs.onModal([&message](QDialog &dialog) {
        message = static_cast<TacceptPForm &>(dialog).Label4->text();
        return int(Yes);
    });
    click(30, 20);
    punkttype *link = nullptr;
    bool ok = false;
    select_point(clickedAt, link, false, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(message, QStringLiteral("Løbenr        3"));
    EXPECT_EQ(curObjNr, 2);
    EXPECT_EQ(numWork, 2) << "the confirmed vertex's object is in the work line";
    EXPECT_EQ(pickedPointPx, clickedAt.x());
}

TEST_F(HitTests, SelectLineGivesTheFootAndTheSecondVertex)
{
    // A line 1-2-3 and a square area 4-5-6-7 that closes from 7 back to 4.
    add("1", "K1.1", 10, 10);
    add("2", "K1.1", 30, 10);
    add("3", "K1.9", 30, 30);
    add("4", "K1.1", 50, 50);
    add("5", "K1.1", 70, 50);
    add("6", "K1.1", 70, 70);
    add("7", "K1.8", 50, 70);
    struct Case {
        const char *what;
        double x, y;
        bool ok;
        const char *snap;
        double fx, fy;
        bool closing;
    } cases[] = {
        {"first segment", 20, 11, true, "2", 20, 10, false},
        {"second segment", 29, 20, true, "3", 30, 20, false},
        {"beyond the end, on the prolongation", 35, 10, false, nullptr, 35, 10, false},
        {"the closing edge", 51, 60, true, "7", 50, 60, true},
        {"inside the area, far from its edges", 60, 60, false, nullptr, 60, 60, false},
    };
    for (const Case &c : cases) {
        click(c.x, c.y);
        if (c.ok)
            answer({Yes});
        punkttype *snap = pktFirst;
        double x = c.x, y = c.y, z = 7.5;
        bool ok = false;
        select_line(clickedAt, snap, x, y, z, ok, false);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(snap == nullptr ? QString() : snap->pktnr, QString::fromLatin1(c.snap)) << c.what;
        EXPECT_DOUBLE_EQ(x, c.fx) << c.what;
        EXPECT_DOUBLE_EQ(y, c.fy) << c.what;
        EXPECT_EQ(closingEdgeHit, c.closing) << c.what;
        EXPECT_EQ(z, 7.5) << c.what;
    }
}

TEST_F(HitTests, ACircleIsHitOnlyWhenArcsAreAsked)
{
    // Codes 3, 3, 8: the circle of radius 10 around (50, 50).
    add("1", "K1.3", 60, 50);
    add("2", "K1.3", 50, 60);
    add("3", "K1.8", 40, 50);
    for (bool arcSpline : {false, true}) {
        click(50, 40);  // the bottom of the circle, far from every vertex
        if (arcSpline)
            answer({Yes});
        punkttype *snap = nullptr;
        double x = 50, y = 40.5, z = 0;
        bool ok = false;
        select_line(clickedAt, snap, x, y, z, ok, arcSpline);
        EXPECT_EQ(ok, arcSpline);
        if (arcSpline) {
            EXPECT_EQ(snap->pktnr, QStringLiteral("3")) << "the object's end vertex";
            EXPECT_NEAR(y, 40.0, 1.0);
            EXPECT_FALSE(closingEdgeHit);
        }
    }
}

// The shown map as a white image; each drawing on it notes the colour of
// pixel (80, 90), world (20, 10), on the line 1-2 of the case below.
class HitTestHighlight : public HitTests {
protected:
    HitTestHighlight() : image(100, 100, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
        highlightColor = 3;
        setShownMapPainter([this](const std::function<void(DrawCanvas &)> &draw) {
            DrawCanvas canvas(image);
            draw(canvas);
            canvas.end();
            colours.push_back(image.pixel(80, 90));
            workVertices.push_back(numWork);
        });
    }
    ~HitTestHighlight() override { setShownMapPainter({}); }

    QImage image;
    std::vector<QRgb> colours;
    std::vector<int> workVertices;
};

TEST_F(HitTestHighlight, TheOfferedLineIsHighlightedAndDrawnBackWhenRefused)
{
    add("1", "K1.1", 10, 10);
    add("2", "K1.1", 30, 10);
    add("3", "K1.9", 30, 30);
    click(20, 11);
    answer({No});
    punkttype *snap = nullptr;
    double x = 20, y = 11, z = 0;
    bool ok = false;
    select_line(clickedAt, snap, x, y, z, ok, false);
    EXPECT_FALSE(ok);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], getColor(highlightColor));
    EXPECT_EQ(colours[1], getColor(pointStyle(*pktFirst).color));
    EXPECT_EQ(workVertices, (std::vector<int>{3, 3}));
    EXPECT_EQ(numWork, 0) << "the refused object leaves the work line";
}

TEST_F(HitTestHighlight, WhileDrawingTheWorkLineIsLeftToTheDrawing)
{
    add("1", "K1.1", 10, 10);
    add("2", "K1.9", 30, 10);
    addWorkPkt(QStringLiteral("w1"), 60, 60, 0);
    addWorkPkt(QStringLiteral("w2"), 70, 60, 0);
    runningCommand.drawingOpen = true;
    click(20, 11);
    answer({No});
    punkttype *snap = nullptr;
    double x = 20, y = 11, z = 0;
    bool ok = false;
    select_line(clickedAt, snap, x, y, z, ok, false);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(colours.empty());
    EXPECT_EQ(numWork, 2);
    EXPECT_EQ(workFirst->pktnr, QStringLiteral("w1"));
    runningCommand.drawingOpen = false;
}

}  // namespace
}  // namespace qeltest
