// The printing commands: the page set-up with the picks that place and move
// the print area, printing to a PDF file, the print-to-picture dialog and
// the map window saved as a picture.

#include "support/commandmachinefixture.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/recordlines.h"
#include "mainwindow/mapoverlay.h"
#include "commands/file/printcommands.h"
#include "render/fullredraw.h"
#include "render/printarea.h"
#include "render/printpage.h"
#include "render/printerdevice.h"
#include "render/printpicturedialog.h"
#include "render/printsetupdialog.h"
#include "render/printstate.h"
#include "support/pdftext.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace qeltest {
namespace {

class PrintCommands : public CommandMachineTest {
protected:
    void SetUp() override
    {
        CommandMachineTest::SetUp();
        // An A4 sheet without margins, printed to a PDF file.
        QPrinter &printer = tyxPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("side.pdf")));
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setResolution(300);
        standardFrame = true;
    }

    TprintFrm1 &openSetup(TTyxMainForm &main)
    {
        main.menus.item("Print1")->trigger();
        TprintFrm1 *setup = pageSetupDialog();
        EXPECT_NE(setup, nullptr);
        return *setup;
    }
    static QPointF corner(int i) { return {printArea.corners[std::size_t(i)].x, printArea.corners[std::size_t(i)].y}; }
    // The status line's prompt is the text, and its panel shows it whole
    // at the panel's width.
    static void expectPromptShownWhole(const TTyxMainForm &main, const QString &text)
    {
        const QLabel *panel = main.statusPanels[1];
        EXPECT_EQ(panel->text(), text);
        const int room = panel->sizeHint().width() - (panel->width() - panel->contentsRect().width());
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), room) << panel->text().toStdString();
    }

    ScriptedDialogs dialogs;
};

TEST_F(PrintCommands, PageSetupOpensOnceWithFieldsFromThePrinter)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    main.menus.item("Print1")->trigger();
    EXPECT_EQ(main.findChildren<TprintFrm1 *>().size(), 1);
    EXPECT_TRUE(printDlgOpen);
    EXPECT_EQ(setup.windowTitle(), QStringLiteral("Print Sideopsætning"));
    EXPECT_EQ(printerWidthMm, 210);
    EXPECT_EQ(printerHeightMm, 297);
    // The standard frame leaves room for its title block.
    EXPECT_EQ(setup.widthEdit->text(), QStringLiteral("204"));
    EXPECT_EQ(setup.heightEdit->text(), QStringLiteral("227"));
    EXPECT_EQ(setup.scaleCombo->currentText(), QStringLiteral("1000"));
    EXPECT_EQ(printTitle, QStringLiteral("Opgave 7"));
    setup.userRadio->click();
    EXPECT_FALSE(standardFrame);
    EXPECT_EQ(setup.heightEdit->text(), QStringLiteral("283"));
    EXPECT_TRUE(setup.loadFrameButton->isEnabled());
    EXPECT_FALSE(setup.frameTextsButton->isEnabled());
    setup.standardRadio->click();
    EXPECT_EQ(setup.heightEdit->text(), QStringLiteral("227"));
    // A paper size typed as arithmetic, and the scale, size the area.
    setup.widthEdit->setText(QStringLiteral("297-97"));
    setup.Edit2Exit();
    EXPECT_EQ(setup.widthEdit->text(), QStringLiteral("200"));
    setup.scaleCombo->setEditText(QStringLiteral("500"));
    EXPECT_EQ(printScale, 500);
    EXPECT_DOUBLE_EQ(printArea.halfWidth, 50.0);
    setup.scaleCombo->setEditText(QStringLiteral("1:2"));
    EXPECT_EQ(printScale, 500) << "not a whole number: ignored";
    setup.scaleCombo->setEditText(QStringLiteral("0"));
    EXPECT_EQ(printScale, 1000);

    printAreaOn = true;
    setup.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(printDlgOpen);
    EXPECT_FALSE(printAreaOn);
    EXPECT_EQ(pageSetupDialog(), nullptr);
}

TEST_F(PrintCommands, TwoCornersPlaceTheAreaAndTheMoveShiftsIt)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.udpegButton->click();
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::printArea);
    // The status line says what to click.
    expectPromptShownWhole(main, QStringLiteral("Udpeg 1. hjørne af udskriftsområdet"));
    const QPoint a = pixel(250, 140), b = pixel(170, 80);
    click(a);
    EXPECT_EQ(nextPick(), 2);
    expectPromptShownWhole(main, QStringLiteral("Udpeg 2. hjørne af udskriftsområdet"));
    click(b);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(printAreaOn);
    const QPointF wa = world(a), wb = world(b);
    EXPECT_NEAR(printArea.centreX, world((a + b) / 2).x(), 1e-9);
    EXPECT_NEAR(printArea.halfWidth, std::abs(wa.x() - wb.x()) / 2, 1e-9);
    EXPECT_NEAR(printArea.halfHeight, std::abs(wa.y() - wb.y()) / 2, 1e-9);
    // Corner 1 is (-w, +h) about the centre (the map position of the
    // middle pixel), corner 4 (+w, -h).
    const double cx = printArea.centreX, cy = printArea.centreY;
    EXPECT_NEAR(corner(0).x(), cx - printArea.halfWidth, 1e-9);
    EXPECT_NEAR(corner(0).y(), cy + printArea.halfHeight, 1e-9);
    EXPECT_NEAR(corner(3).x(), cx + printArea.halfWidth, 1e-9);
    EXPECT_NEAR(corner(3).y(), cy - printArea.halfHeight, 1e-9);
    EXPECT_NEAR(corner(0).x(), std::min(wa.x(), wb.x()), 0.5) << "within a pixel of the picked corner";
    // The paper size at 1:1000, in whole millimetres in the fields.
    EXPECT_NEAR(paperW, std::abs(wa.x() - wb.x()), 1e-9);
    EXPECT_EQ(setup.widthEdit->text(), QString::number(std::lround(paperW)));
    // The items wait below the view.
    EXPECT_DOUBLE_EQ(printArea.northArrow.y, curView().ymin - 1000.0);

    setup.flytButton->click();
    EXPECT_EQ(runningCommand.cmdState, dragState);
    EXPECT_EQ(runningCommand.cmdSubState, dragSub::movePrintArea);
    expectPromptShownWhole(main, QStringLiteral("Flyt området: klik fra-punkt og til-punkt"));
    const QPointF before = corner(0);
    const QPoint from = pixel(200, 100), to = pixel(190, 90);
    click(from);
    EXPECT_EQ(nextPick(), 2);
    click(to);
    EXPECT_EQ(nextPick(), 1);
    EXPECT_EQ(runningCommand.cmdState, dragState) << "the move stays";
    EXPECT_NEAR(corner(0).x() - before.x(), world(to).x() - world(from).x(), 1e-9);
    EXPECT_NEAR(corner(0).y() - before.y(), world(to).y() - world(from).y(), 1e-9);
}

TEST_F(PrintCommands, OneClickPlacesTheAreaFromScaleAndPaper)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.widthEdit->setText(QStringLiteral("40"));
    setup.heightEdit->setText(QStringLiteral("20"));
    setup.placeButton->click();
    EXPECT_EQ(runningCommand.cmdState, dragState);
    EXPECT_EQ(runningCommand.cmdSubState, dragSub::placePrintArea);
    expectPromptShownWhole(main, QStringLiteral("Klik hvor udskriftsområdet skal ligge"));
    EXPECT_FALSE(printAreaOn);
    const QPoint at = pixel(220, 100);
    click(at);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(printAreaOn);
    EXPECT_DOUBLE_EQ(printArea.halfWidth, 20.0);
    EXPECT_DOUBLE_EQ(printArea.halfHeight, 10.0);
    EXPECT_NEAR(printArea.centreX, world(at).x() + 20.0, 1e-9);
    EXPECT_NEAR(printArea.centreY, world(at).y() + 10.0, 1e-9);
}

TEST_F(PrintCommands, PlacedAndMovedAreaFollowsTheMouse)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    TMapOverlay *overlay = TMapOverlay::of(main.Image1);
    ASSERT_NE(overlay, nullptr);
    setup.placeButton->click();
    // Qt passes no move to where the pointer already is, and an earlier
    // test may have left it at this very pixel: come from elsewhere.
    QTest::mouseMove(&map(), pixel(230, 110));
    QTest::mouseMove(&map(), pixel(220, 100));
    EXPECT_TRUE(overlay->hasFigures()) << "the area's outline at the cursor";
    EXPECT_FALSE(printAreaOn) << "only the click places it";
    click(pixel(220, 100));
    setup.flytButton->click();
    QTest::mouseMove(&map(), pixel(210, 90));
    EXPECT_FALSE(overlay->hasFigures()) << "nothing before the first click of the move";
    click(pixel(210, 90));
    QTest::mouseMove(&map(), pixel(200, 80));
    EXPECT_TRUE(overlay->hasFigures());
}

TEST_F(PrintCommands, PrintThatCannotBeSavedIsReportedWithTheSystemsReason)
{
    TTyxMainForm &main = shownWithMargin();
    const QString pdf = path(QStringLiteral("mangler/side.pdf"));
    tyxPrinter().setOutputFileName(pdf);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    PrintGo(main.commandContext());
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_EQ(errWinShownMessages().last(),
              QStringLiteral("Udskriften ") + pdf + QStringLiteral(" kunne ikke gemmes: No such file or directory"));
    EXPECT_EQ(tyxPrinter().outputFileName(), pdf) << "the printer keeps the chosen name";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("mangler"))));
    EXPECT_EQ(viewIdx, 1);
    EXPECT_TRUE(main.Timer2->isActive()) << "the map was drawn again";
}

// The map's drawing stopped as the print began (Esc, a click): part of the
// map is no print. Nothing is written over the file printed to, no error
// shows, and the status line says the print was stopped.
TEST_F(PrintCommands, APrintWhoseMapWasStoppedIsGivenUp)
{
    TTyxMainForm &main = shownWithMargin();
    const QString pdf = path(QStringLiteral("side.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("før");
    }
    tyxPrinter().setOutputFileName(pdf);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    abortRedraw = true;
    PrintGo(main.commandContext());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("før"));
    bool said = false;
    for (const QLabel *panel : main.statusPanels)
        said = said || (panel != nullptr && panel->text() == printStoppedMessage);
    EXPECT_TRUE(said);
}

TEST_F(PrintCommands, NorthArrowAndScaleBarArePlacedByAClick)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    printAreaOn = true;
    setup.northArrowCheck->click();
    EXPECT_TRUE(printNorthArrow);
    EXPECT_TRUE(setup.northArrowPlace->isEnabled());
    EXPECT_FALSE(setup.scaleBarPlace->isEnabled());
    setup.northArrowPlace->click();
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::northArrow);
    const QPoint at = pixel(240, 70);
    click(at);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_NEAR(printArea.northArrow.x, world(at).x(), 1e-9);
    EXPECT_NEAR(printArea.northArrow.y, world(at).y(), 1e-9);

    // The legend mark has no switch of its own: its placement turns it on.
    EXPECT_FALSE(printLegend);
    setup.scaleBarCheck->click();
    ASSERT_TRUE(setup.legendPlace->isEnabled());
    setup.legendPlace->click();
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::legend);
    click(pixel(260, 60));
    EXPECT_TRUE(printLegend);
    EXPECT_NEAR(printArea.legend.x, world(pixel(260, 60)).x(), 1e-9);
}

TEST_F(PrintCommands, PrintWritesTheSheetWithItsTitleBlockToThePdf)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.widthEdit->setText(QStringLiteral("180"));
    setup.heightEdit->setText(QStringLiteral("120"));
    setup.placeButton->click();
    click(pixel(260, 60));
    ASSERT_TRUE(printAreaOn);
    bool printDialogShown = false;
    dialogs.onModal([&printDialogShown](QDialog &dialog) {
        printDialogShown = qobject_cast<QPrintDialog *>(&dialog) != nullptr;
        return int(QDialog::Accepted);
    });
    setup.printButton->click();
    EXPECT_TRUE(printDialogShown);
    EXPECT_EQ(pageWidthPx, 2124) << "Round(118 x 100 x 180 / 1000)";
    EXPECT_EQ(viewIdx, 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path(QStringLiteral("side.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *expected : {"Opgave 7", "Målestok", "1:1000", "Testprojekt", "data.pkt"})
        EXPECT_TRUE(content.contains(QString::fromUtf8(expected))) << expected << "\n" << content.toStdString();

    // A cancelled print dialog prints nothing.
    QFile::remove(path(QStringLiteral("side.pdf")));
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    setup.printButton->click();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("side.pdf"))));
}

// The pixels inside the map frame of a printed page (as poppler's pdftoppm
// renders it at 75 dpi, a quarter of the printer's 300) that differ from
// the frame's empty corner: the map drawn there.
int mapPixelsOnPage(const QString &pdf, const QRect &mapRectAt300Dpi)
{
    const QString stem = pdf + QStringLiteral("-page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("75"), QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf, stem});
    if (!render.waitForFinished(20000) || render.exitCode() != 0)
        return -1;
    const QImage page(stem + QStringLiteral(".pgm"));
    if (page.isNull())
        return -1;
    // Inside the border, clear of its line.
    const QRect inside(mapRectAt300Dpi.left() / 4 + 3, mapRectAt300Dpi.top() / 4 + 3, mapRectAt300Dpi.width() / 4 - 6,
                       mapRectAt300Dpi.height() / 4 - 6);
    const QRgb empty = page.pixel(inside.topLeft());
    int inked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            inked += page.pixel(x, y) != empty ? 1 : 0;
    return inked;
}

// Every print of a run draws the map, not only the first: two prints of the
// same placed area, one after the other through the page set-up, give the
// same map in the frame.
TEST_F(PrintCommands, EveryPrintOfARunDrawsTheMap)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.widthEdit->setText(QStringLiteral("60"));
    setup.heightEdit->setText(QStringLiteral("40"));
    int inked[2] = {};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // the print dialog
        // The area's first corner below and left of the three points.
        setup.placeButton->click();
        click(pixel(190, 90));
        ASSERT_TRUE(printAreaOn);
        const QString pdf = path(QStringLiteral("side%1.pdf").arg(run));
        tyxPrinter().setOutputFileName(pdf);
        setup.printButton->click();
        ASSERT_TRUE(QFileInfo::exists(pdf));
        inked[run] = mapPixelsOnPage(pdf, QRect(pageOffset, QSize(pageWidthPx, pageHeightPx)));
        EXPECT_GT(inked[run], 20) << "the map is drawn in the frame";
        EXPECT_TRUE(qeltest::pdfText(pdf).contains(QStringLiteral("Opgave 7"))) << "and the title block below it";
    }
    EXPECT_NEAR(inked[1], inked[0], inked[0] / 10 + 5) << "the second print draws what the first did";
}

TEST_F(PrintCommands, UserFrameLoadsOntoThePlacedAreaAndGoesWithIt)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.userRadio->click();
    setup.widthEdit->setText(QStringLiteral("40"));
    setup.heightEdit->setText(QStringLiteral("20"));
    setup.placeButton->click();
    click(pixel(220, 100));
    ASSERT_TRUE(printAreaOn);
    // A frame 40 x 20 units west of 0 in the file (north first, then west),
    // scaled 1:1 onto the area, its placeholder filled in.
    const QString frame = path(QStringLiteral("ramme.pkt"));
    auto pointLine = [](const char *nr, const char *code, double x, double y) {
        return putPunktLine(QLatin1String(nr), QLatin1String(code), y, x, undefReal, QString(), undefReal, undefReal,
                            undefReal, undefInt, undefInt, undefInt, undefReal);
    };
    writeLines(frame, {pointLine("901", "K1.1", -40, 0), pointLine("902", "K1.9", 0, 20),
                       putTekstLine(QStringLiteral("K1"), 10, -20, undefReal, 0, 200, 1, QStringLiteral("TXT_OPGAVE"))});
    const int pointsBefore = numPkt;
    dialogs.answerFiles({frame});
    setup.loadFrameButton->click();
    EXPECT_EQ(setup.frameFileEdit->text(), frame);
    EXPECT_TRUE(userFrameOn);
    EXPECT_EQ(numPkt, pointsBefore + 2);
    ASSERT_NE(pktLast, nullptr);
    EXPECT_TRUE(pktLast->plotramme);
    EXPECT_NEAR(pktLast->xp, printArea.corners[3].x, 1e-9);
    EXPECT_EQ(txtLast->txt, QStringLiteral("Opgave 7"));
    // The frame moves with the area.
    const double before = pktLast->xp;
    setup.flytButton->click();
    click(pixel(200, 100));
    click(pixel(190, 100));
    EXPECT_NEAR(pktLast->xp - before, world(pixel(190, 100)).x() - world(pixel(200, 100)).x(), 1e-9);
    // A new paper size removes it, as one delete action.
    setup.widthEdit->setText(QStringLiteral("50"));
    setup.Edit2Exit();
    EXPECT_FALSE(userFrameOn);
    EXPECT_EQ(numPkt, pointsBefore);
    EXPECT_NE(pktLast->slettet, 0);
}

TEST_F(PrintCommands, PaperLargerThanThePageOnlyWarns)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.placeButton->click();
    click(pixel(260, 60));
    setup.widthEdit->setText(QStringLiteral("400"));
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    setup.printButton->click();
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Valgt papir-størrelse er for lille"));
    EXPECT_TRUE(dialogs.allAnswered()) << "the print dialog came all the same";
}

TEST_F(PrintCommands, PrintWithoutAPlacedAreaSaysSoAndPrintsNothing)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    ASSERT_FALSE(printAreaOn);
    setup.printButton->click();
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_EQ(errWinShownMessages().last(),
              QStringLiteral("Udskriftsområdet er ikke placeret: udpeg eller placér det først"));
    // "&Print" again while the error window shows it: the message is there once.
    setup.printButton->click();
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_EQ(TerrFrm::current()->lines(),
              QStringList{QStringLiteral("Udskriftsområdet er ikke placeret: udpeg eller placér det først")});
    EXPECT_TRUE(dialogs.allAnswered()) << "no print dialog";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("side.pdf"))));
}

// The page set-up open with the focus in one of its fields when the main
// window goes (as at the end of the program): the field's editing ends as
// the dialog is hidden, and nothing reaches the main window that is gone.
TEST_F(PrintCommands, TheMainWindowGoesWithThePageSetupOpenAndAFieldInFocus)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.activateWindow();
    QApplication::setActiveWindow(&setup);
    setup.widthEdit->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(setup.widthEdit->hasFocus());
    // A width typed and not yet taken: taken, it would place the print
    // area anew, at a width of its own.
    setup.widthEdit->setText(QString::number(paperW + 37));
    const double halfWidth = printArea.halfWidth;
    form.reset();
    EXPECT_EQ(pageSetupDialog(), nullptr);
    EXPECT_EQ(printArea.halfWidth, halfWidth) << "the field was taken as the dialog went";
}

// The scale and the paper's sides are checked before anything is printed:
// a text that is no number the field takes is named with what it takes,
// the window stays open and no print dialog comes.
TEST_F(PrintCommands, PrintRefusesAScaleOrPaperSideThatIsNoNumberByItsName)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.placeButton->click();
    click(pixel(260, 60));
    ASSERT_TRUE(printAreaOn);
    const struct {
        QLineEdit *edit;
        const char *message;
    } fields[] = {
        {setup.scaleCombo->lineEdit(), "Målestok: Der skal indtastes et helt tal fra 1 til 100000000 - Prøv igen!"},
        {setup.widthEdit, "Bredde: Der skal indtastes et tal større end 0 og højst 10000 - Prøv igen!"},
        {setup.heightEdit, "Højde: Der skal indtastes et tal større end 0 og højst 10000 - Prøv igen!"},
    };
    for (const auto &field : fields) {
        const QString kept = field.edit->text();
        for (const char *tried : {"abc", "nan", "inf", "1e308", "-5", ""}) {
            SCOPED_TRACE(std::string(field.message) + " with \"" + tried + "\"");
            field.edit->setText(QString::fromLatin1(tried));
            resetErrorWindow();
            setup.printButton->click();
            EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(field.message)});
            EXPECT_TRUE(setup.isVisible());
            EXPECT_TRUE(dialogs.allAnswered()) << "no print dialog";
            EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("side.pdf"))));
        }
        field.edit->setText(kept);
    }
}

// The scale typed key by key is checked as the field is entered with Enter
// and as it is left with Tab, and "&Udpeg" does not go on with the scale
// from before while the field reads what it cannot take: each says what the
// field takes, and no area is picked.
TEST_F(PrintCommands, AScaleThatIsNoNumberIsToldOnEnterAndLeavingAndHoldsTheButtons)
{
    const QString message = QStringLiteral("Målestok: Der skal indtastes et helt tal fra 1 til 100000000 - Prøv igen!");
    for (const char *tried : {"inf", "abc", "1e308"}) {
        SCOPED_TRACE(tried);
        TTyxMainForm &main = shownWithMargin();
        TprintFrm1 &setup = openSetup(main);
        setup.show();
        QApplication::setActiveWindow(&setup);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&setup));
        // The keys go where the window system sends them: to the combo
        // box, which hands them on to its edit.
        QComboBox *combo = setup.scaleCombo;
        QLineEdit *scale = combo->lineEdit();
        combo->setFocus();
        scale->selectAll();
        QTest::keyClicks(combo, QString::fromLatin1(tried));
        ASSERT_EQ(scale->text(), QString::fromLatin1(tried));
        resetErrorWindow();
        QTest::keyClick(combo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), QStringList{message}) << "Tab";
        resetErrorWindow();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(errWinShownMessages(), QStringList{message}) << "Enter";
        resetErrorWindow();
        QTest::mouseClick(setup.udpegButton, Qt::LeftButton);
        EXPECT_EQ(errWinShownMessages(), QStringList{message}) << "Udpeg";
        EXPECT_NE(runningCommand.cmdState, rectangleState);
        EXPECT_EQ(scale->text(), QString::fromLatin1(tried));
        resetErrorWindow();
        // The next text in a fresh window.
        TearDown();
        SetUp();
    }
}

// "&Placér" takes the scale as typed: one that is no number the field
// takes is named (and the area is not placed), so that the print after it
// names the scale too rather than an area that was never placed; a scale
// typed as an expression places the area at its value.
TEST_F(PrintCommands, PlaceAndPrintNameAScaleThatIsNoNumber)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.widthEdit->setText(QStringLiteral("40"));
    setup.heightEdit->setText(QStringLiteral("20"));
    const QString message = QStringLiteral("Målestok: Der skal indtastes et helt tal fra 1 til 100000000 - Prøv igen!");
    for (const char *tried : {"inf", "abc", "nan", "1e308", "-5", ",5", "0,5"}) {
        SCOPED_TRACE(tried);
        setup.scaleCombo->setEditText(QString::fromLatin1(tried));
        resetErrorWindow();
        setup.placeButton->click();
        EXPECT_EQ(errWinShownMessages(), QStringList{message});
        EXPECT_NE(runningCommand.cmdState, dragState);
        EXPECT_FALSE(printAreaOn);
        resetErrorWindow();
        setup.printButton->click();
        EXPECT_EQ(errWinShownMessages(), QStringList{message});
        EXPECT_TRUE(dialogs.allAnswered()) << "no print dialog";
    }
    setup.scaleCombo->setEditText(QStringLiteral("2*250"));
    resetErrorWindow();
    setup.placeButton->click();
    EXPECT_EQ(errWinShownMessages(), QStringList{});
    EXPECT_EQ(runningCommand.cmdState, dragState);
    click(pixel(220, 100));
    ASSERT_TRUE(printAreaOn);
    EXPECT_EQ(printScale, 500);
    EXPECT_DOUBLE_EQ(printArea.halfWidth, 40.0 / 1000.0 * 500 * 0.5);
    EXPECT_DOUBLE_EQ(printArea.halfHeight, 20.0 / 1000.0 * 500 * 0.5);
}

TEST_F(PrintCommands, TickedItemsThatWereNotPlacedArePrintedInsideTheArea)
{
    TTyxMainForm &main = shownWithMargin();
    TprintFrm1 &setup = openSetup(main);
    setup.widthEdit->setText(QStringLiteral("180"));
    setup.heightEdit->setText(QStringLiteral("120"));
    setup.placeButton->click();
    click(pixel(260, 60));
    ASSERT_TRUE(printAreaOn);
    auto inside = [](const MapXY &at) {
        return at.x > printArea.centreX - printArea.halfWidth && at.x < printArea.centreX + printArea.halfWidth &&
               at.y > printArea.centreY - printArea.halfHeight && at.y < printArea.centreY + printArea.halfHeight;
    };
    // Ticked while the area is shown: the arrow gets its place at once.
    setup.northArrowCheck->setChecked(true);
    EXPECT_TRUE(inside(printArea.northArrow));
    EXPECT_NEAR(printArea.northArrow.x, printArea.centreX + printArea.halfWidth - 10.0, 1e-9) << "10 mm at 1:1000";
    EXPECT_NEAR(printArea.northArrow.y, printArea.centreY + printArea.halfHeight - 30.0, 1e-9);
    // The scale bar ticked, then the area picked anew by two corners,
    // which sends the items below the view: the print puts them back in.
    setup.scaleBarCheck->setChecked(true);
    setup.udpegButton->click();
    click(pixel(120, 60));
    click(pixel(300, 200));
    ASSERT_TRUE(printAreaOn);
    ASSERT_FALSE(inside(printArea.northArrow));
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    setup.printButton->click();
    EXPECT_TRUE(inside(printArea.northArrow));
    EXPECT_TRUE(inside(printArea.scaleBar));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("side.pdf"))));
    // A placed item stays where it was put.
    const QPoint at = pixel(200, 120);
    setup.northArrowPlace->click();
    click(at);
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    setup.printButton->click();
    EXPECT_NEAR(printArea.northArrow.x, world(at).x(), 1e-9);
}

// The picks of the area on the map take the scale, the paper and the pixel
// size the windows hold: a text one of those fields refuses, the keyboard
// gone to the map (which tells nothing), is told as the area is picked,
// and the area stays as it was rather than being sized by the value from
// before.
TEST_F(PrintCommands, TheAreaIsNotPickedWithTheValueFromBeforeARefusedText)
{
    const QString scale = QStringLiteral("Målestok: Der skal indtastes et helt tal fra 1 til 100000000 - Prøv igen!");
    const QString width = QStringLiteral("Bredde: Der skal indtastes et tal større end 0 og højst 10000 - Prøv igen!");
    const QString pixelSize = QStringLiteral("Punktstørrelse: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!");
    struct Case {
        const char *name;
        const char *typed;
        QString message;
    };
    const Case setupCases[] = {
        {"Målestok", "abc", scale}, {"Målestok", "1e308", scale}, {"Målestok", "-5", scale},
        {"Bredde", "abc", width},   {"Bredde", "0", width},
    };
    const auto typeInto = [](QLineEdit &edit, const char *typed) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(typed));
    };
    for (const bool byPlace : {false, true})
        for (const Case &c : setupCases) {
            SCOPED_TRACE(std::string(byPlace ? "Placér " : "Udpeg ") + c.name + " " + c.typed);
            TTyxMainForm &main = shownWithMargin();
            TprintFrm1 &setup = openSetup(main);
            setup.widthEdit->setText(QStringLiteral("40"));
            setup.heightEdit->setText(QStringLiteral("20"));
            if (byPlace)
                setup.placeButton->click();
            else
                setup.udpegButton->click();
            const int state = runningCommand.cmdState, subState = runningCommand.cmdSubState;
            ASSERT_FALSE(printAreaOn);
            typeInto(c.name == std::string("Målestok") ? *setup.scaleCombo->lineEdit() : *setup.widthEdit, c.typed);
            main.activateWindow();
            QCoreApplication::processEvents();
            resetErrorWindow();
            click(pixel(220, 100));  // the first corner, or the place
            QCoreApplication::processEvents();
            EXPECT_EQ(errWinShownMessages(), QStringList{c.message});
            EXPECT_FALSE(printAreaOn);
            EXPECT_EQ(runningCommand.cmdState, state);
            EXPECT_EQ(runningCommand.cmdSubState, subState);
            EXPECT_EQ(nextPick(), 1);
            setup.close();
            TearDown();
            SetUp();
        }

    // "Print til Billede": the pixel size.
    for (const char *typed : {"abc", "0", "-1", ",5"}) {
        SCOPED_TRACE(typed);
        TTyxMainForm &main = shownWithMargin();
        main.menus.item("PrinttilBillede1")->trigger();
        TprintBitmapFrm1 *picture = printPictureDialog();
        ASSERT_NE(picture, nullptr);
        picture->udpegButton->click();
        typeInto(*picture->pixelSizeEdit, typed);
        main.activateWindow();
        QCoreApplication::processEvents();
        resetErrorWindow();
        click(pixel(250, 140));  // the first corner
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{std::string(typed) == ",5"
                                  ? QStringLiteral("Punktstørrelse: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!")
                                  : pixelSize});
        EXPECT_FALSE(printAreaOn);
        EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::printArea);
        EXPECT_EQ(nextPick(), 1);
        picture->close();
        TearDown();
        SetUp();
    }
}

TEST_F(PrintCommands, PictureOfTheAreaAtItsPixelSize)
{
    TTyxMainForm &main = shownWithMargin();
    main.menus.item("PrinttilBillede1")->trigger();
    TprintBitmapFrm1 *picture = printPictureDialog();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(noFrameDecor);
    main.menus.item("PrinttilBillede1")->trigger();
    EXPECT_EQ(main.findChildren<TprintBitmapFrm1 *>().size(), 1);
    EXPECT_FALSE(picture->xEdit->isEnabled());
    picture->udpegButton->click();
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::printArea);
    EXPECT_EQ(main.statusPanelText(1), QStringLiteral("Udpeg 1. punkt"));
    click(pixel(250, 140));
    click(pixel(170, 80));
    ASSERT_TRUE(printAreaOn);
    picture->pixelSizeEdit->setText(QStringLiteral("0.5"));
    picture->pixelSizeExit();
    const int width = int(std::lround(2 * printArea.halfWidth / 0.5));
    EXPECT_EQ(picture->xEdit->text(), QString::number(width));
    dialogs.answerFiles({path(QStringLiteral("omr.png"))});
    picture->printClick();
    EXPECT_EQ(QImage(path(QStringLiteral("omr.png"))).width(), width);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("omr.pgw"))));
    EXPECT_EQ(main.statusPanelText(2), path(QStringLiteral("omr.png")) + QStringLiteral(" gemt..."));
    picture->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(noFrameDecor);
    EXPECT_FALSE(printAreaOn);
}

TEST_F(PrintCommands, WindowSavedAsPictureWithWorldFile)
{
    TTyxMainForm &main = shownWithMargin();
    dialogs.answerFiles({path(QStringLiteral("vindue.png"))});
    main.menus.item("GemsomBillede1")->trigger();
    const QImage saved(path(QStringLiteral("vindue.png")));
    EXPECT_EQ(saved.size(), main.Bitmap.size());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("vindue.pgw"))));
    EXPECT_EQ(main.statusPanelText(2), path(QStringLiteral("vindue.png")) + QStringLiteral(" gemt..."));
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
}  // namespace qeltest
