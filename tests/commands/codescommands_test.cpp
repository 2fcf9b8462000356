// The "K&oder" menu and the code switches of "&Vis" > "&Sluk / tænd"
// driven from their menu items: a code and all codes switched off and on,
// the active code typed, the code system changed with the data's codes,
// codes converted by a table file, the filter window writing its file, and
// the standard fonts.

#include "measurefixture.h"

#include "windows/getcodeform.h"
#include "core/codetable.h"
#include "core/pointcodes.h"
#include "windows/codeforms.h"
#include "editor/redkodform.h"
#include "windows/shcodeform.h"
#include "core/codetablefile.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "core/codetablerow.h"
#include "engine/objectlists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include "core/colors.h"
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Tests the code commands through menu items and a preview label, on three points of which 1 and 2
// carry code K1 and 3 carries P. A test lays out the points with codesForm, queues answers to the
// coming modal windows in a ScriptedDialogs and then starts the command; a queued handler fills in
// the open window, and its return value tells how the window ends. The queue must be filled before
// the start. Results are read from the points, from globals such as aktKode and kodeTab, from
// saved files and from the error window's messages.
class CodeMenu : public qeltest::MeasureCommandTest {
protected:
    TTyxMainForm &codesForm()
    {
        kodeSystem = 3;
        return measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.9", 240, 80),
                            pointAt("3", "P.0", 210, 100)});
    }

    // The code picker answered with code.
    static void answerCode(qeltest::ScriptedDialogs &dialogs, const QString &code)
    {
        // The code is captured by copy because the handler runs after answerCode has returned; a
        // reference could then point to a temporary string that is gone.
        dialogs.onModal([code](QDialog &dialog) {
            auto *picker = dynamic_cast<TgetCodeF *>(&dialog);
            // EXPECT_NE only records the failure, so the null check below is needed before picker
            // is used. An ASSERT would not compile here, as it returns without a value from a
            // lambda that must return int.
            EXPECT_NE(picker, nullptr) << "not the code picker";
            if (!picker)
                return int(QDialog::Rejected);
            // The text is typed rather than chosen from the list, so the same helper can also
            // answer with a code the table lacks, such as NY9.
            picker->ComboBox1->setEditText(code);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(CodeMenu, ACodeAndAllCodesAreSwitchedOffAndOn)
{
    codesForm();
    {
        qeltest::ScriptedDialogs dialogs;
        answerCode(dialogs, QStringLiteral("K1"));
        start("Slukkode1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // K1 is compared with the part before the dot: K1.1 and K1.9 are both hidden, P.0 stays.
    EXPECT_FALSE(pkt("1")->vis);
    EXPECT_FALSE(pkt("2")->vis);
    EXPECT_TRUE(pkt("3")->vis);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        start("Tndkode1");  // cancelled: nothing changes
    }
    EXPECT_FALSE(pkt("1")->vis);
    {
        qeltest::ScriptedDialogs dialogs;
        answerCode(dialogs, QStringLiteral("K1"));
        start("Tndkode1");
    }
    EXPECT_TRUE(pkt("1")->vis);
    start("Slukalle1");
    // Joined with "or", so one point left visible fails the test. Negating an "and" would pass
    // with a single point hidden.
    EXPECT_FALSE(pkt("1")->vis || pkt("2")->vis || pkt("3")->vis);
    start("Tndalle1");
    EXPECT_TRUE(pkt("1")->vis && pkt("2")->vis && pkt("3")->vis);
}

TEST_F(CodeMenu, ATypedActiveCodeMissingFromTheTableIsAdded)
{
    codesForm();
    qeltest::ScriptedDialogs dialogs;
    answerCode(dialogs, QStringLiteral("NY9"));
    start("Aktivobjektkode1");
    EXPECT_EQ(aktKode, "NY9");
    EXPECT_EQ(errWinShownMessages().value(0), "Kode er ikke i tabel! - Tilføjes");
    int idx = 0;
    bool found = false;
    // The message alone does not prove that the row was added, so the table itself is searched.
    findKode(QStringLiteral("NY9"), idx, found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(kodeTabChanged);
}

// Changing the system rewrites the codes of several points, yet the undo level may rise by one
// only, so that a single undo brings the old codes back.
TEST_F(CodeMenu, TheCodeSystemChangeRewritesTheDataAsOneUndoStep)
{
    codesForm();
    kodeLength = 3;
    const int levels = undoLevel;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TkodsysFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            // The button ids are the system numbers: the window must open on 3, the value
            // codesForm has set, before 1 is chosen.
            EXPECT_TRUE(window->systems->button(3)->isChecked());
            window->systems->button(1)->setChecked(true);
            window->CheckBox1->setChecked(true);
            return int(QDialog::Accepted);
        });
        start("Kodesystem1");
    }
    EXPECT_EQ(kodeSystem, 1);
    // System 1 writes the code without the dot, so K1.1 becomes K11 and P.0 becomes P0.
    EXPECT_EQ(pkt("1")->pkode, "K11");
    EXPECT_EQ(pkt("3")->pkode, "P0");
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(pkt("1")->pkode, "K1.1");
}

TEST_F(CodeMenu, CodesAreConvertedByTheOpenedTableAndStaySelected)
{
    codesForm();
    const QString table = path(QStringLiteral("konv.tab"));
    // The second row would catch the result of the first if rows were applied in a chain. A point
    // gets one conversion: K1.1 ends as L2.1, not M3.1, and the part after the dot is kept.
    writeLines(table, {QStringLiteral("K1 L2"), QStringLiteral("L2 M3")});
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({table});
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TedtConCodesF *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        window->OpenButton->click();
        EXPECT_EQ(window->StringGrid1->rowCount(), 2);
        EXPECT_EQ(window->StringGrid1->item(0, 1)->text(), "L2");
        return int(QDialog::Accepted);
    });
    start("Konvertrkoder1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(pkt("1")->pkode, "L2.1");
    EXPECT_EQ(pkt("2")->pkode, "L2.9");
    EXPECT_EQ(pkt("3")->pkode, "P.0");
    // The converted points are left selected, which shows the user what was changed; point 3 has
    // no row in the table and stays unselected.
    EXPECT_TRUE(pkt("1")->selected);
    EXPECT_FALSE(pkt("3")->selected);
    EXPECT_EQ(dialogs.fileRequests().front().caption, "Åbn Kode-konverteringstabel");
}

TEST_F(CodeMenu, TheFilterWindowWritesItsListsAndTheGroupFilterHidesTheCode)
{
    codesForm();
    catDirs[7] = projectDir + QStringLiteral("/");
    const QString file = path(QStringLiteral("TYX1.FLT"));
    {
        qeltest::ScriptedDialogs dialogs;
        // The file name and the message answer are queued beforehand because both are asked for
        // while the handler below is still running, inside the click on SaveButton.
        dialogs.answerFiles({file});
        dialogs.answerMessage(QMessageBox::Ok);
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TFiltFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            window->Memo2->setPlainText(QStringLiteral("K1\n\n"));
            window->SaveButton->click();
            return int(QDialog::Accepted);
        });
        start("Redigrfilter1");
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages().front().text, "Filter-fil gemt !");
    }
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(file, lines));
    // Of the three lines typed in Memo2 the blank ones are dropped, and K1 is written with its
    // number in front.
    EXPECT_EQ(lines, QStringList{"48 K1"});
    start("SlukkoderGrp11");
    EXPECT_FALSE(pkt("1")->vis);
    EXPECT_TRUE(pkt("3")->vis);
}

TEST_F(CodeMenu, TheStandardFontsTakeTheChosenFontsName)
{
    codesForm();
    qeltest::ScriptedDialogs dialogs;
    QString proposed;
    QString chosen;
    // The handler writes to the two locals by reference, which works because they outlive both
    // start calls below. The chosen family is read back from the dialog, since the font system may
    // not have the requested one.
    dialogs.onModal([&proposed, &chosen](QDialog &dialog) {
        auto *fonts = qobject_cast<QFontDialog *>(&dialog);
        EXPECT_NE(fonts, nullptr);
        if (!fonts)
            return int(QDialog::Rejected);
        proposed = fonts->currentFont().family();
        fonts->setCurrentFont(QFont(QStringLiteral("Liberation Serif")));
        chosen = fonts->currentFont().family();
        return int(QDialog::Accepted);
    });
    // Handlers are used in the order queued: the first answers Skrifttype1, this one cancels
    // Symbolfont1.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    const QString symbols = symbolFontName;
    start("Skrifttype1");
    start("Symbolfont1");
    EXPECT_FALSE(proposed.isEmpty());
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(defaultFont, chosen);
    EXPECT_EQ(symbolFontName, symbols);  // cancelled
}

TEST_F(CodeMenu, TheCodeTableWindowEditsAColourAndASymbolThatTheSavedFileKeeps)
{
    codesForm();
    const QString file = path(QStringLiteral("koder.kod"));
    QStringList before;
    ASSERT_TRUE(platform::readTextLines(file, before));
    start("Listkodetabel1");
    TshCodeFrm *window = nullptr;
    // The window is not modal, so no handler receives it; it is looked up among the visible
    // top-level widgets instead.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *grid = dynamic_cast<TshCodeFrm *>(w); grid && grid->isVisible())
            window = grid;
    ASSERT_NE(window, nullptr);
    // The row is searched by code so that the test does not rest on the table's order; -1 means
    // not found and stops the test before the cell is used.
    int k1 = -1;
    for (int r = 0; r < window->StringGrid1->rowCount(); ++r)
        if (window->codeOfRow(r) == "K1")
            k1 = r;
    ASSERT_GE(k1, 0);
    window->StringGrid1->setCurrentCell(k1, TshCodeFrm::ColPkt);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *editor = dynamic_cast<TredKodfrm *>(&dialog);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->PageControl1->currentIndex(), int(TredKodfrm::PunktPage));
        // click() also emits clicked, which setChecked() would not, so code connected to that
        // signal runs as it does for a user.
        editor->SymbTypeGroup->button(1)->click();
        editor->SymbColorSpin->setValue(9);
        editor->SymbEdit->setText(QStringLiteral("#"));
        // The window is accepted only if writeBack takes the values. A refusal leaves the row as
        // it was and shows up in the checks of the saved file.
        return editor->writeBack() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    window->cellDoubleClick(k1, TshCodeFrm::ColPkt);
    EXPECT_TRUE(dialogs.allAnswered());
    window->SaveButton->click();
    window->close();
    EXPECT_FALSE(kodeTabChanged);

    QStringList after;
    ASSERT_TRUE(platform::readTextLines(file, after));
    ASSERT_EQ(after.size(), 6);  // the header lines and the four rows
    int changed = 0;
    for (const QString &line : after)
        if (line.startsWith("K1 ")) {
            table_type row;
            bool ok = false;
            // The line is parsed back instead of compared as text, so the check depends on the
            // values and not on the spacing of the columns.
            getKodeLine(line, row, ok);
            EXPECT_TRUE(ok);
            EXPECT_EQ(row.symbType, 1);
            EXPECT_EQ(row.symbColor_org, 9);
            EXPECT_EQ(row.symb, "#");
            ++changed;
        }
    // Without this count the test would pass if no K1 line were found, because the checks inside
    // the loop would never run.
    EXPECT_EQ(changed, 1);
    // Loading the saved file again shows that editing a row neither added nor lost one.
    read_code_table(file);
    EXPECT_EQ(numKode, 4);
}

// The messages add up through the test, so the three refusals are read at index 0, 1 and 2; a
// message more or less along the way shifts the later ones.
TEST_F(CodeMenu, TheSymbologyItemRefusesACodeOutsideTheTableAndTheListsNeedTheirData)
{
    codesForm();
    aktKode = QStringLiteral("QQ");
    start("N65");
    EXPECT_EQ(errWinShownMessages().value(0), "Koden: QQ findes ikke i kodetabel.");
    zupoPar[161].value = path(QStringLiteral("mangler.kod"));
    start("Listkodetabel1");
    EXPECT_EQ(errWinShownMessages().value(1), "Kodetabel eksisterer ikke !");
    clearDocumentLists();
    start("Listkoderidata1");
    EXPECT_EQ(errWinShownMessages().value(2), "Ingen data !");
}

// The row is reached here from the preview on the main window rather than from the code table
// window. SymbImage2 must open the editor on the line page, where the double click on ColPkt in
// the earlier test gave the point page.
TEST_F(CodeMenu, APreviewOpensTheActiveCodesRowOnItsPageAndOKStoresTheRow)
{
    codesForm();
    aktKode = QStringLiteral("K1");
    auto *line = form->findChild<QLabel *>(QStringLiteral("SymbImage2"));
    ASSERT_NE(line, nullptr);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *editor = dynamic_cast<TredKodfrm *>(&dialog);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->PageControl1->currentIndex(), int(TredKodfrm::LiniePage));
        editor->LineColorSpin->setValue(13);
        return editor->writeBack() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_TRUE(dialogs.allAnswered());
    int idx = 0;
    bool found = false;
    findKode(QStringLiteral("K1"), idx, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(kodeTab[std::size_t(idx)].lineColor1_org, 13);
    // The row keeps the colour number as entered and, beside it, the colour that userColor makes
    // of it; both must follow an edit.
    EXPECT_EQ(kodeTab[std::size_t(idx)].lineColor1, userColor(13));
    // Nothing is saved here, so the table stays marked as changed, unlike after SaveButton in the
    // table window.
    EXPECT_TRUE(kodeTabChanged);
}

TEST_F(CodeMenu, InfoTextsOfTheOpenedTableGoToThePointsOfTheirCodesAsOneUndoStep)
{
    codesForm();
    const QString table = path(QStringLiteral("info.tab"));
    writeLines(table, {QStringLiteral("K1   Skelpunkt afmærket")});
    const int levels = undoLevel;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({table});
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TedtCodeInfoF *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        window->OpenButton->click();
        EXPECT_EQ(window->StringGrid1->item(0, 1)->text(), "Skelpunkt afmærket");
        return int(QDialog::Accepted);
    });
    start("IndstInfo3");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_NE(pkt("1")->info, nullptr);
    // The text is stored with "90 " in front of what the table holds. Both K1 points get an info,
    // while point 3 with code P keeps a null pointer, so info must be tested before it is read.
    EXPECT_EQ(pkt("1")->info->info, "90 Skelpunkt afmærket");
    EXPECT_NE(pkt("2")->info, nullptr);
    EXPECT_EQ(pkt("3")->info, nullptr);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(dialogs.fileRequests().front().caption, "Åbn Info-konverteringstabel");
}

}  // namespace
