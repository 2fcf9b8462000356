// The printed sheet: page arithmetic, the clip of a user frame's window,
// the map and frame passes, the border, and the title block as it reaches
// a PDF file.

#include "fullredrawfixture.h"
#include "support/pdftext.h"

#include "core/document.h"
#include "core/formatting.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "render/drawcontext.h"
#include "render/printarea.h"
#include "render/printpage.h"
#include "render/printstate.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace redrawtest {
namespace {

TEST(PageArithmetic, MapSpanCentringAndTitleBlockWidth)
{
    // 0.2 km wide at 1:1000 on a 600-dpi printer: 236 pixels a cm, 20 cm.
    EXPECT_EQ(pageSpanPx(236, 100.0, 1000), 4720);
    EXPECT_EQ(pageSpanPx(236, -100.0, 1000), 4720);
    EXPECT_EQ(pageSpanPx(236, 100.0, 0), 0);
    const PageLayout layout = layoutPage(100.0, 50.0, 1000, 236, 118, QSize(4960, 7016));
    EXPECT_EQ(layout.widthPx, 4720);
    EXPECT_EQ(layout.heightPx, 1180) << "the height follows the y resolution";
    EXPECT_EQ(layout.offset, QPoint(120, 2918));
    // Pages larger than 16 bits hold: 2 km at 1:1000 is 200 cm.
    EXPECT_EQ(pageSpanPx(236, 1000.0, 1000), 47200);

    const struct {
        int mapCm;
        int blockCm;
    } blocks[] = {{17, 17}, {20, 20}, {21, 16}, {30, 16}};
    for (const auto &b : blocks)
        EXPECT_EQ(titleBlockWidth(b.mapCm * 100, 1600, 2100), b.blockCm * 100) << b.mapCm;
}

TEST(PageArithmetic, ClipIsTheFrameWindowWhenThereIsOne)
{
    PageLayout layout;
    layout.widthPx = 1000;
    layout.heightPx = 800;
    layout.offset = QPoint(100, 50);
    EXPECT_EQ(mapClipRect(layout, PlrWindow{}), QRect(100, 50, 1000, 800));
    const PlrWindow plr{true, 0.1, 0.9, 0.25, 0.75};
    // x from the left edge, y from the bottom edge.
    EXPECT_EQ(mapClipRect(layout, plr), QRect(QPoint(200, 250), QPoint(999, 649)));
}

// A sheet drawn on a picture of 1000 x 1400 pixels at 254 dpi (100 pixels
// a centimetre): the print area (25..75 x 25..75) at 1:1000 is a 5 cm
// square, 500 pixels, centred at (250, 450).
class PrintSheet : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        placePrintArea(50.0, 50.0, 25.0, 25.0, 0.0);
        printScale = 1000;
        printBackground = false;
        printFrameBorder = false;
        standardFrame = true;
        sheet = QImage(1000, 1400, QImage::Format_RGB32);
        sheet.fill(white);
        const int dotsPerMetre = int(std::lround(254 / 0.0254));
        sheet.setDotsPerMeterX(dotsPerMetre);
        sheet.setDotsPerMeterY(dotsPerMetre);
    }
    void print()
    {
        DrawCanvas canvas;
        ASSERT_TRUE(canvas.begin(sheet));
        printSheet(canvas, sheet.size(), 254, 254, false, settings);
        canvas.end();
    }
    // A horizontal line of the line row at map y from x1 to x2.
    void addLine(double y, double x1, double x2, bool frame)
    {
        addPoint(rowLine, 1, x1, y)->plotramme = frame;
        addPoint(rowLine, 9, x2, y)->plotramme = frame;
    }
    // The sheet pixel of a map position inside the print area.
    static QPoint sheetPx(double x, double y) { return QPoint(250 + int((75 - x) * 10), 450 + int((75 - y) * 10)); }
    // Something drawn within two pixels of p.
    bool inked(QPoint p) const { return countColor(sheet, QRect(p - QPoint(2, 2), QSize(5, 5)), white) < 25; }

    QImage sheet;
};

TEST_F(PrintSheet, MapFillsTheCentredRectangleAndTheViewComesBack)
{
    printBackground = true;
    bgColorNr = 3;  // red
    viewIdx = 1;
    print();
    EXPECT_EQ(pageWidthPx, 500);
    EXPECT_EQ(pageHeightPx, 500);
    EXPECT_EQ(pageOffset, QPoint(250, 450));
    EXPECT_EQ(boxOf(sheet, red), QRect(250, 450, 500, 500));
    EXPECT_EQ(viewIdx, 1);
    EXPECT_FALSE(printBlack);
}

TEST_F(PrintSheet, FramePassDrawsTheFrameUnclippedAndOnlyForTheUserFrame)
{
    addLine(40.0, 10.0, 90.0, false);  // reaches 1.5 cm beyond both sides
    addLine(60.0, 10.0, 90.0, true);
    const QPoint mapInside = sheetPx(50.0, 40.0), mapOutside = sheetPx(85.0, 40.0);
    const QPoint frameInside = sheetPx(50.0, 60.0), frameOutside = sheetPx(85.0, 60.0);
    const QString fill = fillAreas;
    for (const bool user : {false, true}) {
        SCOPED_TRACE(user ? "user frame" : "standard frame");
        standardFrame = !user;
        sheet.fill(white);
        print();
        EXPECT_TRUE(inked(mapInside));
        EXPECT_FALSE(inked(mapOutside)) << "the map is clipped to its rectangle";
        EXPECT_EQ(inked(frameInside), user);
        EXPECT_EQ(inked(frameOutside), user) << "the frame is not clipped";
        EXPECT_FALSE(plotFramePass);
        EXPECT_EQ(fillAreas, fill) << "the fill setting is back";
    }
}

TEST_F(PrintSheet, WindowOfTheUserFrameClipsTheMap)
{
    standardFrame = false;
    plrWindow = PlrWindow{true, 0.0, 1.0, 0.5, 1.0};  // the upper half
    addLine(40.0, 30.0, 70.0, false);
    addLine(60.0, 30.0, 70.0, false);
    print();
    EXPECT_FALSE(inked(sheetPx(50.0, 40.0)));
    EXPECT_TRUE(inked(sheetPx(50.0, 60.0)));
}

TEST_F(PrintSheet, BorderRunsRoundTheMapRectangle)
{
    printFrameBorder = true;
    print();
    for (const QPoint p : {QPoint(400, 450), QPoint(250, 600), QPoint(750, 700), QPoint(500, 950)})
        EXPECT_TRUE(inked(p)) << p.x() << "," << p.y();
    EXPECT_FALSE(inked(QPoint(500, 700)));
}

// The whole sheet through the printer, as a PDF file read back as text.
class PrintedPdf : public PrintSheet {};

TEST_F(PrintedPdf, TitleBlockTextsReachTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("side.pdf"));
    admLines[1] = QStringLiteral("Landinspektørfirmaet");
    admLines[admTaskLine] = opgave = QStringLiteral("Skel ved Åen");
    admLines[admInitialsLine] = QStringLiteral("ABC");
    admLines[admJournalLine] = QStringLiteral("J-4711");
    systemName = QStringLiteral("S34J");
    dataFileName = QStringLiteral("/data/matrikel.pkt");
    printTitle = QStringLiteral("Kortets titel");
    placePrintArea(50.0, 50.0, 90.0, 50.0, 0.0);  // 18 x 10 cm
    const struct {
        bool fieldsOn;
        bool found;
    } cases[] = {{true, true}, {false, false}};
    for (const auto &c : cases) {
        frameTexts.fill(c.fieldsOn);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        DrawCanvas canvas;
        ASSERT_TRUE(canvas.begin(printer));
        printSheet(canvas, QSize(printer.width(), printer.height()), printer.logicalDpiX(), printer.logicalDpiY(),
                   false, settings);
        canvas.end();
        EXPECT_EQ(pageWidthPx, 4248) << "Round(236 x 100 x 180 / 1000)";

        const QString content = qeltest::pdfText(pdf);
        EXPECT_TRUE(content.contains(QStringLiteral("Kortets titel"))) << "the title always";
        for (const QString &expected :
             {QStringLiteral("Landinspektørfirmaet"), QStringLiteral("Opgave"), QStringLiteral("Skel ved Åen"),
              QStringLiteral("Initialer"), QStringLiteral("ABC"), QStringLiteral("Journalnr."),
              QStringLiteral("J-4711"), QStringLiteral("matrikel.pkt"), QStringLiteral("Målestok"),
              QStringLiteral("1:1000"), QStringLiteral("System"), QStringLiteral("S34J"), QStringLiteral("Dato"),
              dateStr()})
            EXPECT_EQ(content.contains(expected), c.found) << expected.toStdString() << "\n"
                                                           << content.toStdString();
    }
}

}  // namespace
}  // namespace redrawtest
