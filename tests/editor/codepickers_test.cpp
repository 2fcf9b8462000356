// The pickers of the code-table entry editor: the preview of a list
// symbol with its step buttons, the pen previews and the fill sample, the font table in picking mode behind both
// font buttons, and the character map behind "Vælg symbol".

#include "core/codetable.h"
#include "core/codetablerow.h"
#include "core/colors.h"
#include "core/errorwindow.h"
#include "core/fonttable.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "editor/charmapform.h"
#include "editor/red3dkodform.h"
#include "editor/fonttablepicker.h"
#include "editor/redkodform.h"
#include "editor/symbolpreview.h"
#include "params/fonttableform.h"
#include "platform/textfile.h"
#include "render/symbolimages.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace qeltest {
namespace {

// These tests cover the helpers with which the entry editors choose a value: drawn previews, the
// font table, the character map and the colour swatch. The previews are checked pixel by pixel at
// points picked to lie on or off the drawn lines. The pickers are modal, so a test queues an
// answer, presses the button in the editor and reads the field the pick ends up in. The images and
// the font table are globals that have to be filled before the window using them is built.
class CodePickers : public GuiLayerTest {
protected:
    void SetUp() override
    {
        GuiLayerTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        fontTabFile = m_dir.filePath(QStringLiteral("qelWin.fon"));
        // The two lines fill entries 1 and 2 of the font table, counted from 1. Entry 3 stays
        // empty and forms the gap in front of the entry added by hand below.
        ASSERT_TRUE(platform::writeTextLines(fontTabFile, {QStringLiteral("1 ARIAL"), QStringLiteral("7 Courier New Bold")}));
        read_font_table();
        ASSERT_EQ(fontNr[2], "7");
        // An entry behind an empty one (the font-table editor leaves such
        // gaps): it is kept but not offered.
        fontNr[4] = QStringLiteral("9");
        fontName[4] = QStringLiteral("Wingdings");
    }

    // Font number 1 is in the table written by SetUp, so a row made here opens without a font
    // error unless a test changes the number.
    static table_type pickersRow(int symbType, const QString &symb)
    {
        table_type row;
        row.kode = QStringLiteral("K7");
        row.beskriv = QStringLiteral("Brønd");
        row.symbType = symbType;
        row.symb = symb;
        row.symbFontNr = 1;
        row.textFontNr = 1;
        row.symbSize = 1.0;
        row.maxScale = 10000000.0;  // drawn at every scale, as a new row of the table is
        return row;
    }

    // With a single colour per image, one pixel of the preview tells which symbol was drawn.
    static QImage pickersSolid(QColor colour)
    {
        QImage image(symbolImageSide, symbolImageSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    }

    QTemporaryDir m_dir;
};

TEST_F(CodePickers, ThePreviewIsTheListSymbolUnderAFrameAndItsDiagonals)
{
    // The list counts from 0: red is symbol 0 and blue is symbol 1.
    symbolImages = {pickersSolid(Qt::red), pickersSolid(Qt::blue)};
    const QSize size(40, 40);
    // Numbers 2 and -1 lie just outside the list of two and must give an empty white preview, not
    // a read past its end. Types 4 and 0 do not use this list, so even the valid number 0 stays
    // white.
    struct Case {
        int type, nr;
        QColor inside;
    } cases[] = {{2, 0, Qt::red}, {2, 1, Qt::blue}, {2, 2, Qt::white}, {2, -1, Qt::white}, {4, 0, Qt::white},
                 {0, 0, Qt::white}};
    for (const Case &c : cases) {
        const QImage preview = kodeSymbolPreview(c.type, c.nr, size);
        ASSERT_EQ(preview.size(), size);
        // In a 40 by 40 image the diagonals run where x = y and where x + y = 39. Point (20, 5) is
        // on neither, so it shows the symbol itself.
        EXPECT_EQ(QColor(preview.pixel(20, 5)), c.inside) << c.type << " " << c.nr;
        // The first four points are the middles of the edges. (10, 10) lies on one diagonal and
        // (10, 29) on the other, as 10 + 29 = 39.
        for (QPoint frame : {QPoint(0, 20), QPoint(39, 20), QPoint(20, 0), QPoint(20, 39), QPoint(10, 10), QPoint(10, 29)})
            EXPECT_EQ(QColor(preview.pixel(frame)), QColor(Qt::black)) << c.type << " " << c.nr << " " << frame.x();
    }
    EXPECT_TRUE(kodeSymbolPreview(2, 0, QSize()).isNull());
}

TEST_F(CodePickers, ThePenPreviewIsALineOfTheWidthInsideAFrame)
{
    const QSize size(60, 20);
    const QColor face(200, 200, 200);
    // An odd width spreads evenly around row 10: 7 gives three rows on each side, 7 to 13. Width 0
    // is still drawn as one row.
    struct Case {
        int width;
        int top, bottom;  // the rows the line covers at mid height 10
    } cases[] = {{0, 10, 10}, {1, 10, 10}, {3, 9, 11}, {7, 7, 13}};
    for (const Case &c : cases) {
        const QImage preview = kodePenPreview(c.width, size, face);
        ASSERT_EQ(preview.size(), size);
        // Rows 0 and 19 belong to the frame and are checked separately below.
        for (int y = 1; y < 19; ++y) {
            const bool onLine = y >= c.top && y <= c.bottom;
            // Columns 4 and 54 are the two ends of the line and 30 is its middle. Together with
            // the free columns 3 and 55 below they fix its length to the pixel.
            for (int x : {4, 30, 54})
                EXPECT_EQ(QColor(preview.pixel(x, y)), onLine ? QColor(Qt::black) : face)
                    << "width " << c.width << " at " << x << "," << y;
            // 4 pixels free on the left (inside the frame), 5 on the right
            for (int x : {1, 3, 55, 58})
                EXPECT_EQ(QColor(preview.pixel(x, y)), face) << "width " << c.width << " at " << x << "," << y;
        }
        for (QPoint frame : {QPoint(0, 10), QPoint(59, 10), QPoint(30, 0), QPoint(30, 19)})
            EXPECT_EQ(QColor(preview.pixel(frame)), QColor(Qt::black)) << c.width;
    }
}

TEST_F(CodePickers, TheFillSampleShowsThePatternInTheFillColour)
{
    // Only 2, 3 and 4 give a hatch. The other numbers tried, among them -1 and 9, which a file
    // might hold, fall back to a solid fill.
    struct Case {
        int pattern;
        Qt::BrushStyle style;
    } cases[] = {{0, Qt::SolidPattern},   {1, Qt::SolidPattern}, {2, Qt::DiagCrossPattern}, {3, Qt::CrossPattern},
                 {4, Qt::BDiagPattern},   {5, Qt::SolidPattern}, {9, Qt::SolidPattern},     {-1, Qt::SolidPattern}};
    for (const Case &c : cases)
        EXPECT_EQ(kodeFillBrushStyle(c.pattern), c.style) << c.pattern;

    // In the dialog: the sample follows both the colour and the pattern.
    table_type row = pickersRow(0, QString());
    row.shapeFillColor_org = 4;
    row.shapeFillStyle = 1;
    row.lineWidth1 = 2;
    TredKodfrm editor(row);
    editor.show();
    editor.showPage(TredKodfrm::FladePage);
    // Fetches the pixmap anew on each call, because the label gets a new one whenever the colour
    // or the pattern changes.
    auto sample = [&editor] { return editor.ShapeFillSample->pixmap().toImage(); };
    // The outermost pixels are left out, as they hold the frame and not the fill.
    auto colourCount = [](const QImage &image, QColor colour) {
        int n = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                n += QColor(image.pixel(x, y)) == colour;
        return n;
    };
    const QColor fill4 = QColor::fromRgba(getColor(userColor(4)));
    const QImage solid = sample();
    // The area inside the one-pixel frame. A solid fill has to cover all of it, which is the next
    // expectation.
    const int inner = (solid.width() - 2) * (solid.height() - 2);
    EXPECT_EQ(colourCount(solid, fill4), inner);
    editor.ShapeFillStyleBox->setCurrentIndex(3);
    const QImage crossed = sample();
    EXPECT_GT(colourCount(crossed, fill4), 0);
    // A hatch is thin lines on white, so more than half of the area stays white; this tells a real
    // pattern from a solid fill in the same colour.
    EXPECT_GT(colourCount(crossed, Qt::white), inner / 2);
    editor.ShapeFillColorSpin->setValue(9);
    // No pixel of colour 4 may remain, so the sample was redrawn and not painted over in part.
    EXPECT_EQ(colourCount(sample(), fill4), 0);
    EXPECT_GT(colourCount(sample(), QColor::fromRgba(getColor(userColor(9)))), 0);

    // The pen previews follow their spins.
    auto lineRows = [](const QLabel *preview) {
        // Counts the black pixels down the middle column without the frame. As the line is
        // horizontal, that number is its drawn width.
        const QImage image = preview->pixmap().toImage();
        int rows = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            rows += QColor(image.pixel(image.width() / 2, y)) == QColor(Qt::black);
        return rows;
    };
    EXPECT_EQ(lineRows(editor.LineWidthPreview), 2);
    editor.LineWidthSpin->setValue(5);
    EXPECT_EQ(lineRows(editor.LineWidthPreview), 5);
    editor.ShapeLineWidthSpin->setValue(7);
    EXPECT_EQ(lineRows(editor.ShapeLineWidthPreview), 7);
}

TEST_F(CodePickers, TheStepButtonsMoveTheNumberAndThePreviewFollows)
{
    // The list is filled before the editor is built, and the row's symbol "1" then opens as number
    // 1, the green image.
    symbolImages = {pickersSolid(Qt::red), pickersSolid(Qt::green), pickersSolid(Qt::blue)};
    TredKodfrm editor(pickersRow(2, QStringLiteral("1")));
    editor.show();
    editor.showPage(TredKodfrm::PunktPage);
    ASSERT_EQ(editor.SymbNrSpin->value(), 1);
    ASSERT_TRUE(editor.SymbPreview->isVisibleTo(&editor));
    // The point is near the top edge, inside the frame and off the diagonals, so it shows the
    // symbol's colour.
    auto centre = [&editor] { return QColor(editor.SymbPreview->pixmap().toImage().pixel(24, 4)); };
    EXPECT_EQ(centre(), QColor(Qt::green));
    // The steps build on each other, starting from 1: last goes to 2, next stays at 2, previous
    // gives 1, first gives 0, previous stays at 0 and next gives 1. The number stops at both ends
    // and does not wrap around.
    struct Step {
        QToolButton *button;
        int expected;
    } steps[] = {{editor.SymbLastBtn, 2}, {editor.SymbNextBtn, 2}, {editor.SymbPrevBtn, 1},
                 {editor.SymbFirstBtn, 0}, {editor.SymbPrevBtn, 0}, {editor.SymbNextBtn, 1}};
    for (const Step &s : steps) {
        s.button->click();
        EXPECT_EQ(editor.SymbNrSpin->value(), s.expected) << s.button->text().toStdString();
    }
    editor.SymbFirstBtn->click();
    EXPECT_EQ(centre(), QColor(Qt::red));
    ASSERT_TRUE(editor.writeBack());
    EXPECT_EQ(editor.kodeRec.symb, "0");
}

TEST_F(CodePickers, TheFontTableInPickingModeOffersTheRowsUpToTheFirstGap)
{
    TedtFntF window;
    const int shown = setUpFontPicking(window);
    EXPECT_EQ(shown, 3);  // two fonts and an empty row
    EXPECT_EQ(window.windowTitle(), "Vælg symbol font");
    EXPECT_TRUE(window.NyBtn->isHidden());
    EXPECT_TRUE(window.FjernBtn->isHidden());
    EXPECT_TRUE(window.RetBtn->isHidden());
    EXPECT_FALSE(window.Grid->isRowHidden(2));
    // Grid row 3 belongs to entry 4, the font behind the gap. It is hidden and its cell left
    // blank, while the table keeps the entry.
    EXPECT_TRUE(window.Grid->isRowHidden(3));
    EXPECT_EQ(window.Grid->item(1, 1)->text(), "Courier New Bold");
    EXPECT_EQ(window.Grid->item(3, 0)->text(), "");

    PickedFont picked;
    window.Grid->setCurrentCell(2, 0);
    EXPECT_FALSE(takeFontPick(window, shown, picked));  // the empty row is no pick
    window.Grid->setCurrentCell(1, 0);
    ASSERT_TRUE(takeFontPick(window, shown, picked));
    EXPECT_EQ(picked.number, "7");
    EXPECT_EQ(picked.name, "Courier New Bold");
    EXPECT_EQ(fontNr[4], "9");  // the entry behind the gap is kept
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

// "Ny" asks for the new row's font number: an answer that is no whole
// number is refused by name and the question stays open; a number is put
// into the first empty row with the font chosen then.
TEST_F(CodePickers, ANewFontNumberMustBeAWholeNumber)
{
    TedtFntF window;
    resetErrorWindow();
    ScriptedDialogs dialogs;
    // All the refused answers are given inside the same dialog. A result other than Accepted after
    // the click shows that the question was not closed by a bad number.
    dialogs.onModal([](QDialog &d) {
        auto &input = dynamic_cast<TinputFrm &>(d);
        for (const char *refused : {"abc", "nan", "1e308", "-5", "2.5", ""}) {
            input.RzMRUComboBox1->setEditText(QString::fromLatin1(refused));
            input.Button1->click();
            EXPECT_NE(input.result(), int(QDialog::Accepted)) << refused;
        }
        input.RzMRUComboBox1->setEditText(QStringLiteral("12"));
        input.Button1->click();
        return input.result();
    });
    // Answers are used in the order they are queued: the number is asked for first, the font after
    // it.
    dialogs.onModal([](QDialog &d) {
        auto &fonts = dynamic_cast<QFontDialog &>(d);
        fonts.setCurrentFont(QFont(QStringLiteral("Courier New")));
        return int(QDialog::Accepted);
    });
    window.NyBtn->click();
    EXPECT_TRUE(dialogs.allAnswered());
    const QString refusal = QStringLiteral("Fontnr.: Der skal indtastes et helt tal fra 0 til 99999 - Prøv igen!");
    // Six refused texts give six equal messages, and the accepted "12" adds none.
    EXPECT_EQ(errWinShownMessages(), QStringList(6, refusal));
    EXPECT_EQ(window.Grid->item(0, 0)->text(), "12");
}

TEST_F(CodePickers, AFontChangedInThePickerIsWrittenToTheFontTable)
{
    TedtFntF window;
    const int shown = setUpFontPicking(window);
    window.Grid->item(0, 1)->setText(QStringLiteral("  Times New Roman "));
    window.Grid->setCurrentCell(0, 1);
    PickedFont picked;
    ASSERT_TRUE(takeFontPick(window, shown, picked));
    EXPECT_EQ(picked.name, "Times New Roman");
    // Reading the file again proves that taking the pick saved the change. It also renumbers:
    // Wingdings moves from entry 4 to entry 3.
    read_font_table();
    EXPECT_EQ(fontName[1], "Times New Roman");
    EXPECT_EQ(fontName[2], "Courier New Bold");
    EXPECT_EQ(fontName[3], "Wingdings");  // the file holds no gaps
}

TEST_F(CodePickers, TheFontButtonsPutThePickedNumberIntoTheirFields)
{
    table_type row = pickersRow(1, QStringLiteral("A"));
    row.symbFontNr = 5;  // not in the table
    TredKodfrm editor(row);
    editor.show();
    editor.showPage(TredKodfrm::PunktPage);
    // A font number without an entry is reported as soon as the editor opens, and the report goes
    // away once a known font is picked below.
    ASSERT_EQ(editor.ErrorLabel->text(), "Symbol-font ikke fundet - vælg ny");
    ASSERT_TRUE(editor.ErrorLabel->isVisibleTo(&editor));
    ScriptedDialogs dialogs;
    auto pickRow = [&dialogs](int r) {
        // The inner handler runs after pickRow has returned, so it must hold its own copy of r; a
        // reference would point to a dead parameter.
        dialogs.onModal([r](QDialog &d) {
            auto &window = dynamic_cast<TedtFntF &>(d);
            EXPECT_EQ(window.windowTitle(), "Vælg symbol font");
            window.Grid->setCurrentCell(r, 0);
            return pressButton(window, window.OKBtn);
        });
    };
    // Grid row 1 is the second font, number 7, as grid rows count from 0 and the table from 1.
    pickRow(1);
    editor.SymbFontBtn->click();
    EXPECT_EQ(editor.SymbFontEdit->text(), "7");
    EXPECT_EQ(editor.SymbFontLabel->text(), "Courier New Bold");
    EXPECT_FALSE(editor.ErrorLabel->isVisibleTo(&editor));

    // Cancel must leave the number picked before.
    dialogs.onModal([](QDialog &d) { return pressButton(d, dynamic_cast<TedtFntF &>(d).CancelBtn); });
    editor.SymbFontBtn->click();
    EXPECT_EQ(editor.SymbFontEdit->text(), "7");

    editor.showPage(TredKodfrm::TekstPage);
    // The text font uses the same picker, so the shared handler expects the symbol font's title
    // here too.
    pickRow(1);
    editor.TextFontBtn->click();
    EXPECT_EQ(editor.TextFontEdit->text(), "7");
    EXPECT_EQ(editor.TextFontLabel->text(), "Courier New Bold");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_TRUE(editor.writeBack());
    EXPECT_EQ(editor.kodeRec.symbFontNr, 7);
    EXPECT_EQ(editor.kodeRec.textFontNr, 7);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(CodePickers, TheCharacterMapPutsTheChosenCharacterIntoTheSymbol)
{
    TredKodfrm editor(pickersRow(1, QStringLiteral("A")));
    editor.show();
    editor.showPage(TredKodfrm::PunktPage);
    ASSERT_TRUE(editor.SymbPickBtn->isVisibleTo(&editor));
    ScriptedDialogs dialogs;
    auto choose = [&dialogs](QChar c, bool ok) {
        // The character and the choice of button are copied into the handler, which runs only when
        // the map is opened.
        dialogs.onModal([c, ok](QDialog &d) {
            auto &map = dynamic_cast<TCharMapFrm &>(d);
            EXPECT_EQ(map.windowTitle(), "Vælg symbol");
            EXPECT_TRUE(map.selectCharacter(c));
            return pressButton(map, ok ? map.OKBtn : map.CancelBtn);
        });
    };
    choose(QChar(0xE6), true);  // æ
    editor.SymbPickBtn->click();
    EXPECT_EQ(editor.SymbEdit->text(), QString(QChar(0xE6)));
    // A character is selected before Cancel, so the test shows that the selection itself does not
    // reach the symbol.
    choose(u'Q', false);
    editor.SymbPickBtn->click();
    EXPECT_EQ(editor.SymbEdit->text(), QString(QChar(0xE6)));
    // OK without a selection leaves the symbol as it is.
    dialogs.onModal([](QDialog &d) { return pressButton(d, dynamic_cast<TCharMapFrm &>(d).OKBtn); });
    editor.SymbPickBtn->click();
    EXPECT_EQ(editor.SymbEdit->text(), QString(QChar(0xE6)));
    EXPECT_TRUE(dialogs.allAnswered());

    ASSERT_TRUE(editor.writeBack());
    EXPECT_EQ(editor.kodeRec.symb, QString(QChar(0xE6)));
    // The character lies outside ASCII, so it is also sent through the written line and back to
    // show that the file format keeps it.
    table_type read;
    bool ok = false;
    getKodeLine(putKodeLine(editor.kodeRec), read, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read.symb, QString(QChar(0xE6)));
}

TEST_F(CodePickers, TheCharacterMapHoldsOnlyPrintableSingleByteCharacters)
{
    TCharMapFrm map(QFont(), Qt::black);
    EXPECT_TRUE(map.selectCharacter(u'!'));
    EXPECT_TRUE(map.selectCharacter(QChar(0xFF)));
    // The values sit on the edges of the gaps: the blank, the delete character, the control codes
    // from 0x80 to 0x9F, the no-break space, and the first code that does not fit in one byte.
    for (int c : {32, 127, 0x80, 0x9F, 0xA0, 0x100})
        EXPECT_FALSE(map.selectCharacter(QChar(c))) << c;
    // A refused character leaves the earlier selection standing.
    EXPECT_EQ(map.selectedText(), QString(QChar(0xFF)));
}

TEST_F(CodePickers, TheThreeDColourSwatchShowsAndPicksTheColour)
{
    table_data_3d mat;
    mat.mat_type = QStringLiteral("MESH");
    mat.mat_code = QStringLiteral("K1");
    mat.mat_color = 255;  // red as a Windows colour
    Tred3DKodfrm editor(mat);
    EXPECT_TRUE(editor.ColorSwatch->styleSheet().contains("#ff0000")) << editor.ColorSwatch->styleSheet().toStdString();
    ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &d) {
        auto &colours = dynamic_cast<QColorDialog &>(d);
        EXPECT_EQ(colours.currentColor(), QColor(Qt::red));
        // Windows colours keep red in the lowest byte and blue in the third, so pure blue becomes
        // $00FF0000 in the text field while the style sheet writes it as #0000ff.
        colours.setCurrentColor(QColor(0, 0, 255));
        // accept has to come before result is read, as it is what sets the result to Accepted.
        colours.accept();
        return colours.result();
    });
    editor.ColorSwatch->click();
    EXPECT_EQ(editor.ColorEdit->text(), "$00FF0000");
    EXPECT_TRUE(editor.ColorSwatch->styleSheet().contains("#0000ff"));
    dialogs.onModal([](QDialog &d) {
        d.reject();
        return d.result();
    });
    editor.ColorSwatch->click();
    EXPECT_EQ(editor.ColorEdit->text(), "$00FF0000");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_TRUE(editor.writeBack());
    EXPECT_EQ(editor.mat3DRec.mat_color, 0xFF0000);

    editor.ColorEdit->setText(QStringLiteral("rød"));  // no colour to show or to start from
    EXPECT_TRUE(editor.ColorSwatch->styleSheet().contains("transparent"));
}

}  // namespace
}  // namespace qeltest
