// The code-table entry editor and the used-codes grid: every row of a
// table comes back from the editor unchanged, an edited colour and symbol
// survive a save and a new read, a row the file could not carry is
// refused with its code named, the 3D page, and the grid's stable sort,
// switches, insert and delete.

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/codetablerow.h"
#include "core/errorwindow.h"
#include "core/materialline.h"
#include "calc/objectchanges.h"
#include "editor/redkodform.h"
#include "engine/objectlists.h"
#include "windows/shcodeform.h"
#include "support/recordingcontext.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/textfile.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"
#include "support/testdata.h"
#include "tests/engine/ownrows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace qeltest {
namespace {

// The tests run against a private copy of a four-row code table, loaded into the global kodeTab
// before each test. An editor is built from one table row, its widgets are filled in as a user
// would do it, and writeBack moves them into the editor's own kodeRec or refuses with a message
// kept by the error window. Rows are often compared as putKodeLine text, that is, as the file
// would hold them. The grid tests work on kodeTab itself through the window's double clicks and
// commands, and look rows up again by code, since an insert or a delete shifts row numbers.
class CodeEditors : public GuiLayerTest {
protected:
    // The table is copied into the test's own directory because a test saves to it. zupoPar[161]
    // gets the copy's path and then the table is read. The check on four rows guards the counts
    // expected later, such as 5 after an insert and 3 after a delete.
    void SetUp() override
    {
        GuiLayerTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        tableFile = m_dir.filePath(QStringLiteral("koder.kod"));
        ASSERT_TRUE(QFile::copy(dataPath(QStringLiteral("codetable_fixed.kod")), tableFile));
        zupoPar[161].value = tableFile;
        read_code_table(tableFile);
        ASSERT_EQ(numKode, 4);
    }

    // Rows count from 1, so 0 is free to mean that the code is not in the table. Callers that
    // index kodeTab with the result rely on the code being present; the delete tests use the 0
    // itself as proof that a row is gone.
    static int rowOf(const char *code)
    {
        int idx = 0;
        bool found = false;
        findKode(QLatin1String(code), idx, found);
        return found ? idx : 0;
    }

    QTemporaryDir m_dir;
    QString tableFile;
};

TEST_F(CodeEditors, EveryRowComesBackFromTheEditorAsItsLine)
{
    for (int i = 1; i <= numKode; ++i) {
        const table_type &row = kodeTab[std::size_t(i)];
        TredKodfrm editor(row);
        EXPECT_EQ(editor.windowTitle(), "Ret symbologi - Kode: " + row.kode.trimmed());
        ASSERT_TRUE(editor.writeBack()) << row.kode.toStdString();
        // A copy, so that the adjusted symbol does not reach the global table, which row refers
        // to.
        table_type expected = row;
        if (row.symbType == 2 || row.symbType == 4)
            expected.symb = QStringLiteral("0");  // a list symbol that is not a number opens at 0
        // Both sides go through the same line format, so this compares what the file would carry,
        // and a mismatch prints as two readable lines.
        EXPECT_EQ(putKodeLine(editor.kodeRec).toStdString(), putKodeLine(expected).toStdString());
    }
}

TEST_F(CodeEditors, AnEditedColourAndSymbolSurviveASaveAndANewRead)
{
    const int idx = rowOf("K1");
    TredKodfrm editor(kodeTab[std::size_t(idx)]);
    editor.showPage(TredKodfrm::PunktPage);
    // The button's id is the symbol type it stands for: id 1 is read back as symbType 1 below.
    editor.SymbTypeGroup->button(1)->click();
    editor.SymbColorSpin->setValue(12);
    editor.SymbEdit->setText(QStringLiteral("Q"));
    editor.LineColorSpin->setValue(7);
    // The outer blanks are part of the test: the description comes back from the file as "Skel
    // ny".
    editor.BeskrivEdit->setText(QStringLiteral("  Skel ny  "));
    ASSERT_TRUE(editor.writeBack());
    EXPECT_TRUE(kodeTabChanged);
    // writeBack fills only the editor's kodeRec here, so the test stores the record in the table
    // itself. Without this step the save would write the old row.
    kodeTab[std::size_t(idx)] = editor.kodeRec;
    // This has to follow the copy above, which overwrites the whole row, derived colours included.
    deriveKodeColors(kodeTab[std::size_t(idx)]);
    ASSERT_TRUE(write_code_table(tableFile, true));

    // The new read replaces the rows in memory, so the expectations below are met by what the file
    // holds and not by the edit still lying in kodeTab.
    read_code_table(tableFile);
    const table_type &read = kodeTab[std::size_t(rowOf("K1"))];
    EXPECT_EQ(read.symbType, 1);
    EXPECT_EQ(read.symbColor_org, 12);
    EXPECT_EQ(read.symb, "Q");
    EXPECT_EQ(read.lineColor1_org, 7);
    EXPECT_EQ(read.beskriv, "Skel ny");
    EXPECT_EQ(read.symbColor, kodeTab[std::size_t(rowOf("K1"))].symbColor);
    EXPECT_EQ(numKode, 4);
}

TEST_F(CodeEditors, ARowTheFileCannotCarryIsRefusedWithItsCode)
{
    TredKodfrm editor(kodeTab[std::size_t(rowOf("K1"))]);
    const table_type before = editor.kodeRec;
    editor.CellBox->setEditText(QStringLiteral("to ord"));  // a blank would split the cell
    EXPECT_FALSE(editor.writeBack());
    // Only the start of the message is fixed, as the reason follows the colon. value(0) gives an
    // empty string when nothing was shown, so a missing message fails the test instead of reading
    // past the list.
    EXPECT_TRUE(errWinShownMessages().value(0).startsWith("Kode K1 kan ikke gemmes i kodetabellen: "))
        << errWinShownMessages().value(0).toStdString();
    // A refusal must leave the record whole, including the fields that were valid.
    EXPECT_EQ(putKodeLine(editor.kodeRec), putKodeLine(before));
}

TEST_F(CodeEditors, ScalesThatAreNoUsableNumbersAreRefusedByName)
{
    const table_type row = kodeTab[std::size_t(rowOf("K1"))];
    // The maximum has to be above 0, the minimum at least 0, and the maximum above the minimum.
    // "5000" with "1000" passes both single checks and fails on the order, so its message quotes
    // the minimum. "0" with "0" is caught earlier by the maximum's own limit and gets that
    // message.
    struct Case {
        const char *minScale, *maxScale, *message;
    } cases[] = {
        {"0", "abc", "Max. Skala: Der skal indtastes et tal større end 0 - Prøv igen!"},
        {"0", "", "Max. Skala: Der skal indtastes et tal større end 0 - Prøv igen!"},
        {"0", "0", "Max. Skala: Der skal indtastes et tal større end 0 - Prøv igen!"},
        {"abc", "5000", "Min. Skala: Der skal indtastes et tal på mindst 0 - Prøv igen!"},
        {"-1", "5000", "Min. Skala: Der skal indtastes et tal på mindst 0 - Prøv igen!"},
        {"5000", "1000", "Max. Skala: Der skal indtastes et tal større end Min. Skala (5000) - Prøv igen!"},
    };
    for (const Case &c : cases) {
        TredKodfrm editor(row);
        editor.show();
        // Starting on another page makes the jump to the page of the scale fields visible; from
        // KodePage the index check below would hold without any jump.
        editor.showPage(TredKodfrm::LiniePage);
        editor.MinScaleBox->setEditText(QString::fromLatin1(c.minScale));
        editor.MaxScaleBox->setEditText(QString::fromLatin1(c.maxScale));
        // Messages pile up over the cases, and the comparison below is with the whole list, so it
        // has to start empty for each one.
        resetErrorWindow();
        // The button is pressed instead of calling writeBack, because staying open after a refusal
        // is behaviour of the dialog and not of the write-back.
        editor.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)}) << c.minScale << " " << c.maxScale;
        // The dialog stays open on the field's page, and the row is as it was.
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.PageControl1->currentIndex(), int(TredKodfrm::KodePage));
        EXPECT_EQ(putKodeLine(editor.kodeRec), putKodeLine(row));
    }
    // The accepting case: 500 is at least 0 and 25000 lies above it, so both reach the record.
    TredKodfrm editor(row);
    editor.MinScaleBox->setEditText(QStringLiteral("500"));
    editor.MaxScaleBox->setEditText(QStringLiteral("25000"));
    ASSERT_TRUE(editor.writeBack());
    EXPECT_NEAR(editor.kodeRec.minScale, 500.0, 1e-9);
    EXPECT_NEAR(editor.kodeRec.maxScale, 25000.0, 1e-9);
}

TEST_F(CodeEditors, ListSymbolsWithoutTheirListAndBadNumbersGiveTheDocumentedValues)
{
    // Row "1000" has symbol type 2, a bitmap from a list, and this test loads no list. The editor
    // then shows the label and hides the number field, and the symbol is written as "0".
    TredKodfrm editor(kodeTab[std::size_t(rowOf("1000"))]);
    editor.show();
    ASSERT_EQ(editor.kodeRec.symbType, 2);
    EXPECT_FALSE(editor.ErrorLabel->isHidden());
    EXPECT_EQ(editor.ErrorLabel->text(), "Bitmap symboler er ikke indlæst (Indstillinger)");
    // isVisibleTo asks about the field relative to the editor, so the answer does not depend on
    // whether the window is really on screen.
    EXPECT_FALSE(editor.SymbNrSpin->isVisibleTo(&editor));
    editor.showPage(TredKodfrm::DsflPage);
    editor.AccEdit->clear();
    // Typed key by key, since setText would bypass a validator on the field. This shows that the
    // comma is not swallowed during typing but judged on write-back.
    QTest::keyClicks(editor.AccEdit, QStringLiteral("1,5"));
    EXPECT_EQ(editor.AccEdit->text(), "1,5");  // kept as typed
    // The accuracy is a whole number: 1,5 (1.5 with the point) is refused
    // by name, and dashes are no accuracy.
    resetErrorWindow();
    EXPECT_FALSE(editor.writeBack());
    EXPECT_EQ(errWinShownMessages(), QStringList{"Acc: Der skal indtastes et helt tal fra 0 til 999 - Prøv igen!"});
    editor.AccEdit->setText(QStringLiteral("---"));
    ASSERT_TRUE(editor.writeBack());
    EXPECT_EQ(editor.kodeRec.symb, "0");
    EXPECT_EQ(editor.kodeRec.accu, undefInt);
}

// Every number field of the row editor goes through the one check: a text
// that is no number the field takes is refused by the field's label on its
// page when "&OK" is pressed, the editor stays open and the row is as it
// was; a number it takes is saved as typed.
TEST_F(CodeEditors, EveryNumberFieldRefusesWhatIsNoNumberByItsLabel)
{
    const table_type row = kodeTab[std::size_t(rowOf("K1"))];
    const QString wholeMessage = QStringLiteral(": Der skal indtastes et helt tal fra 0 til 999 - Prøv igen!");
    const QString sizeMessage = QStringLiteral(": Der skal indtastes et tal fra 0 til 9999.99 - Prøv igen!");
    // The member pointer lets one loop reach the fields of every new editor. The page is where a
    // refusal must land, whole picks the message for whole numbers or for sizes, and taken is a
    // text the field accepts.
    const struct {
        const char *label;
        QLineEdit *TredKodfrm::*edit;
        TredKodfrm::Page page;
        bool whole;
        const char *taken;
    } fields[] = {
        {"Symbol-font", &TredKodfrm::SymbFontEdit, TredKodfrm::PunktPage, true, "12"},
        {"Skrift", &TredKodfrm::TextFontEdit, TredKodfrm::TekstPage, true, "7"},
        {"TH", &TredKodfrm::TextHeightEdit, TredKodfrm::CadPage, false, "2.25"},
        {"TW", &TredKodfrm::TextWidthEdit, TredKodfrm::CadPage, false, "0.5"},
        {"Font", &TredKodfrm::CadFontEdit, TredKodfrm::CadPage, true, "3"},
        {"Acc", &TredKodfrm::AccEdit, TredKodfrm::DsflPage, true, "40"},
    };
    for (const auto &field : fields) {
        // Each text is wrong for both kinds of field: 10000 lies above 999 and above 9999.99, and
        // -5 lies below 0. "nan", "inf" and "1e308" are there because a plain conversion to double
        // would accept them.
        for (const char *tried : {"abc", "nan", "inf", "1e308", "-5", ",5", "0,5", "10000"}) {
            SCOPED_TRACE(std::string(field.label) + " with \"" + tried + "\"");
            TredKodfrm editor(row);
            editor.show();
            // None of the tested fields sits on KodePage, so the page check below proves that the
            // refusal changed the page.
            editor.showPage(TredKodfrm::KodePage);
            (editor.*field.edit)->setText(QString::fromLatin1(tried));
            resetErrorWindow();
            editor.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
            // A decimal comma in a field of tenths is told to be a point.
            const QString pointed = QString::fromLatin1(tried).replace(QLatin1Char(','), QLatin1Char('.'));
            // A whole-number field gets its usual message even for a comma. A size field quotes
            // the text with a point instead, so "0,5" is answered with "0.5" and ",5" with ".5";
            // its other bad texts get the range message.
            const QString told = !field.whole && QString::fromLatin1(tried).contains(QLatin1Char(','))
                                     ? QStringLiteral(": Der skal indtastes et tal med decimalpunktum, ikke komma - "
                                                      "brug punktum: ") +
                                           pointed + QStringLiteral(" - Prøv igen!")
                                     : (field.whole ? wholeMessage : sizeMessage);
            // Comparing the whole list also proves that one bad field gives one message and that
            // the other fields raise none.
            EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromLatin1(field.label) + told});
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.PageControl1->currentIndex(), int(field.page));
            EXPECT_EQ(putKodeLine(editor.kodeRec), putKodeLine(row));
        }
        SCOPED_TRACE(field.label);
        TredKodfrm editor(row);
        (editor.*field.edit)->setText(QString::fromLatin1(field.taken));
        resetErrorWindow();
        ASSERT_TRUE(editor.writeBack());
        EXPECT_EQ(errWinShownMessages(), QStringList{});
        const table_type &saved = editor.kodeRec;
        const double expected = std::stod(field.taken);
        // The member pointer cannot name the record's field, so the chain maps each edit to its
        // value. A field added to the table above needs its own branch here, or it would be
        // compared with accu.
        const double got = field.edit == &TredKodfrm::SymbFontEdit ? saved.symbFontNr
                           : field.edit == &TredKodfrm::TextFontEdit ? saved.textFontNr
                           : field.edit == &TredKodfrm::TextHeightEdit ? saved.text_height
                           : field.edit == &TredKodfrm::TextWidthEdit ? saved.text_width
                           : field.edit == &TredKodfrm::CadFontEdit ? saved.fontNr
                                                                     : saved.accu;
        EXPECT_DOUBLE_EQ(got, expected);
    }
}

TEST_F(CodeEditors, TheThreeDPageShowsTheCodesLineOnlyWhenThereIsOne)
{
    {
        // zupoPar[237] has not been set by the test at this point, so there is no 3D line for K1
        // and its page stays hidden.
        TredKodfrm editor(kodeTab[std::size_t(rowOf("K1"))]);
        EXPECT_FALSE(editor.PageControl1->isTabVisible(TredKodfrm::Page3D));
    }
    const QString file3D = m_dir.filePath(QStringLiteral("koder3d.kod"));
    table_data_3d mat;
    mat.mat_type = QStringLiteral("MESH");
    mat.mat_code = QStringLiteral("K1");
    mat.mat_color = 255;
    mat.mat_filename = QStringLiteral("mur.png");
    mat.mat_scale = 2.5f;
    mat.mat_theme = QStringLiteral("SKEL");
    ASSERT_TRUE(platform::writeTextLines(file3D, {QStringLiteral("999 Qel 3D kodetabel #3D"), put3DKodeLine(mat)}));
    // The path must be in place before the next editor is built, as the page's visibility and
    // contents are checked straight after construction.
    zupoPar[237].value = file3D;
    TredKodfrm editor(kodeTab[std::size_t(rowOf("K1"))]);
    EXPECT_TRUE(editor.PageControl1->isTabVisible(TredKodfrm::Page3D));
    EXPECT_EQ(editor.Type3DBox->currentText(), "MESH - Flade");
    EXPECT_EQ(editor.Color3DEdit->text(), "$000000FF");
    // The page only shows the 3D line; its fields cannot be edited from this dialog.
    EXPECT_FALSE(editor.Page3DWidget->isEnabled());
    // With the 3D table in place the page still depends on the code: the file has a line for K1
    // but none for 200.
    TredKodfrm other(kodeTab[std::size_t(rowOf("200"))]);
    EXPECT_FALSE(other.PageControl1->isTabVisible(TredKodfrm::Page3D));
}

TEST_F(CodeEditors, TheGridSortsStablyAndDeletesTheCodeOfTheRowShown)
{
    RecordingContext context;
    TshCodeFrm window(false, context, context);
    // The window lives on the stack, so Qt must not delete it when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_EQ(window.StringGrid1->rowCount(), 4);
    EXPECT_EQ(window.windowTitle(), "Kodetabel - " + tableFile);
    // Row -1 stands for the header, and a double click there sorts by that column. On a real row,
    // as further down, the double click switches the cell instead.
    window.cellDoubleClick(-1, TshCodeFrm::ColKode);
    QStringList codes;
    for (int r = 0; r < 4; ++r)
        codes << window.codeOfRow(r);
    EXPECT_EQ(codes, (QStringList{"200", "1000", "K1", "Z9"}));  // 200 before 1000 as numbers
    window.cellDoubleClick(-1, TshCodeFrm::ColPrioritet);
    EXPECT_EQ(window.codeOfRow(0), "Z9");  // priority 9999 first

    window.cellDoubleClick(1, TshCodeFrm::ColT);
    // The code is read from the grid because the sorted grid order is not the order of kodeTab;
    // the grid row could not serve as a table index.
    const QString switched = window.codeOfRow(1);
    EXPECT_FALSE(kodeTab[std::size_t(rowOf(switched.toLatin1().constData()))].vis);
    EXPECT_EQ(window.StringGrid1->item(1, TshCodeFrm::ColT)->text(), "");
    // The count covers everything done so far, so opening the window, two sorts and one switch
    // together ask for a single redraw.
    EXPECT_EQ(context.redraws, 1);

    ScriptedDialogs dialogs;
    // The answer has to be queued before deleteCommand, which opens its question as a modal dialog
    // and returns only once that is closed.
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Slet kode: ..." answered Ja
    window.StringGrid1->setCurrentCell(1, TshCodeFrm::ColKode);
    window.deleteCommand();
    EXPECT_EQ(numKode, 3);
    EXPECT_EQ(rowOf(switched.toLatin1().constData()), 0);
    EXPECT_TRUE(kodeTabChanged);
}

TEST_F(CodeEditors, InDataModeAMissingCodeIsInsertedFromTheDefaultRow)
{
    appendPoint("1", "K1.1", 10, 10);
    appendPoint("2", "NYT.0", 20, 10);
    RecordingContext context;
    TshCodeFrm window(true, context, context);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // In data mode the grid lists the codes the points use, not the table. "K1.1" and "NYT.0"
    // count as K1 and NYT, which gives two rows although the table holds four.
    ASSERT_EQ(window.StringGrid1->rowCount(), 2);
    // No sort order is assumed: the missing code is in row 0 or 1, and 1 - missing is then the row
    // of K1.
    int missing = window.codeOfRow(0) == "NYT" ? 0 : 1;
    EXPECT_EQ(window.StringGrid1->item(missing, TshCodeFrm::ColBeskriv)->text(), notInCodeTable);
    EXPECT_FALSE(window.DeleteItem->isEnabled());
    window.StringGrid1->setCurrentCell(missing, TshCodeFrm::ColKode);
    window.insertCommand();
    EXPECT_EQ(numKode, 5);
    ASSERT_GT(rowOf("NYT"), 0);
    EXPECT_TRUE(kodeTab[std::size_t(rowOf("NYT"))].vis);
    // K1 is already in the table, so the same command now refuses and names the code.
    window.StringGrid1->setCurrentCell(1 - missing, TshCodeFrm::ColKode);
    window.insertCommand();
    EXPECT_EQ(errWinShownMessages().value(0), "Koden: " + window.codeOfRow(1 - missing) + " findes allerede i kodetabel.");
}

// The rows run "1000", "200", "K1", "Z9": a row for "102" goes between the
// first two and moves the rows of the others; every object, deleted ones
// too, stays on the row of its own code however the grid or a command adds
// or takes rows.
TEST_F(CodeEditors, RowsAddedAndDeletedLeaveEveryObjectOnTheRowOfItsOwnCode)
{
    // "200.1" and "200.9" share the row of 200, while 102 and 101 have no row yet. That covers
    // objects sharing a row and objects whose row appears later.
    for (const char *kode : {"1000.0", "200.1", "200.9", "K1.0", "Z9.0", "102.0", "101.0"})
        appendPoint(QString::number(numPkt + 1), QLatin1String(kode), numPkt, 10);
    deletePkt(appendPoint("90", "K1.0", 5, 5), true);
    // addTxt takes its input from the global newTxt, so the record is reset first to drop values
    // left by earlier use.
    newTxt = txt_type{};
    newTxt.pkode = QStringLiteral("Z9");
    newTxt.txt = QStringLiteral("tekst");
    addTxt();
    // Checked once before any change, so that a later failure points at the insert or delete and
    // not at the set-up.
    expectEveryRecordOnItsOwnRow();

    RecordingContext context;
    TshCodeFrm inData(true, context, context);
    inData.setAttribute(Qt::WA_DeleteOnClose, false);
    for (int r = 0; r < inData.StringGrid1->rowCount(); ++r)
        if (inData.codeOfRow(r) == "102")
            inData.StringGrid1->setCurrentCell(r, TshCodeFrm::ColKode);
    inData.insertCommand();
    // Codes are ordered as text in the table: "102" falls between "1000" and "200", so 200 moves
    // from row 2 to 3 and the rows behind it follow.
    ASSERT_EQ(rowOf("102"), 2);
    expectEveryRecordOnItsOwnRow();

    // The second way in, without a grid. "101" also lands on row 2 and pushes 102, added a moment
    // ago, to row 3.
    EXPECT_EQ(addPickedCode(QStringLiteral("101")), CodeRowResult::Added);
    ASSERT_EQ(rowOf("101"), 2);
    expectEveryRecordOnItsOwnRow();

    // Deleting is done from a window in table mode. The code 1000 is in row 1, so each remaining
    // row moves up by one, while the point with code 1000 loses its row.
    TshCodeFrm table(false, context, context);
    table.setAttribute(Qt::WA_DeleteOnClose, false);
    for (int r = 0; r < table.StringGrid1->rowCount(); ++r)
        if (table.codeOfRow(r) == "1000")
            table.StringGrid1->setCurrentCell(r, TshCodeFrm::ColKode);
    ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Slet kode: 1000" answered Ja
    table.deleteCommand();
    ASSERT_EQ(rowOf("1000"), 0);
    expectEveryRecordOnItsOwnRow();
}

}  // namespace
}  // namespace qeltest
