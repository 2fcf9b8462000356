// The line tools of the text editor window, driven through its menu
// entries: sorting, formatting, comments, the column block, search and
// replace, go to line, the line colours and printing to PDF.

#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/recordlines.h"
#include "core/regcombobox.h"
#include "editor/finddialogs.h"
#include "editor/printsetupform.h"
#include "editor/surveylinedialogs.h"
#include "editor/texteditform.h"
#include "editor/textsorting.h"
#include "params/zupoadm.h"
#include "platform/registry.h"
#include "support/filebytes.h"
#include "support/guilayer.h"
#include "support/pdftext.h"
#include "support/scripteddialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qeltest {
namespace {

// Expected lines are built with putPunktLine itself, so the cases do not depend on column widths.
// Coordinates and height are fixed; the fields after them are left undefined.
QString pointLine(const char *number, const char *code = "KANT")
{
    return putPunktLine(QString::fromLatin1(number), QString::fromLatin1(code), 6100000, 500000, 12.5, QString(),
                        undefReal, undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
}

// The form lives as long as the case, and files are opened in it one after another. The
// constructor body runs after the members are built, so it also clears messages from building the
// form.
class TextEditTools : public GuiLayerTest {
protected:
    TextEditTools() { resetErrorWindow(); }
    ~TextEditTools() override { resetErrorWindow(); }

    // The form with a file of these lines open.
    void open(const char *name, const QStringList &lines)
    {
        // The text goes through a real file, because its name decides which entries are enabled,
        // and because opening leaves the text unmodified.
        const QString file = m_dir.filePath(QString::fromLatin1(name));
        writeBytes(file, crlfLines(lines));
        form.Open(file);
    }
    // Goes through the menu action, so a disabled entry does nothing here. The name must exist, as
    // action() gives null for an unknown one.
    void trigger(const char *name) { form.action(QString::fromLatin1(name))->trigger(); }
    // Answers the next input window with the text.
    void answerInput(const QString &text)
    {
        // The text is copied into the callback, which runs only later, when the input window
        // opens.
        dialogs.onModal([text](QDialog &dialog) {
            auto &window = dynamic_cast<TinputFrm &>(dialog);
            window.RzMRUComboBox1->setEditText(text);
            return int(QDialog::Accepted);
        });
    }

    // The form is declared last and so destroyed first, while the folder and the scripted dialogs
    // still exist.
    QTemporaryDir m_dir;
    ScriptedDialogs dialogs;
    TEditForm form;
};

TEST_F(TextEditTools, SortEntriesReplaceTheTextOnceAndUndoBringsItBack)
{
    // The comment follows point 10 and has to move along with it. In the sorted text "10" comes
    // after "2", as a number and not as text, and "A7" lands between them.
    const QStringList lines{pointLine("10"), " 8 efter ti", pointLine("2"), pointLine("A7"), pointLine("1")};
    open("a.pkt", lines);
    trigger("Punktnr1");
    EXPECT_EQ(form.lines(), QStringList({" 8 Punktnr-sorteret ....", pointLine("1"), pointLine("2"), pointLine("A7"), pointLine("10"),
                                         " 8 efter ti"}));
    EXPECT_TRUE(form.QelEditor->isModified());
    EXPECT_EQ(form.statusText(0), "Data sorteret ...");
    // A single undo has to be enough, so the sort must replace the text as one step.
    form.QelEditor->undo();
    EXPECT_EQ(form.lines(), lines);
    trigger("Kode1");
    EXPECT_EQ(form.lines().first(), " 8 Kode-sorteret ....");
    EXPECT_EQ(form.statusText(0), "Data Sorteret ...");
    // The sort entries follow the file kind.
    open("b.gml", {"<a/>"});
    EXPECT_FALSE(form.action("Sorter1")->isEnabled());
    EXPECT_FALSE(form.action("Farver1")->isEnabled());
}

TEST_F(TextEditTools, SortEntriesKeepEveryCharacterAndUndoGivesBackTheLineEnds)
{
    // Letters outside ASCII in numbers, codes and comments, a line that is
    // blank only to Unicode (a no-break space), and all three line ends.
    const QStringList lines{pointLine("20", "SKÆL"), QStringLiteral(" 8 æblet"), pointLine("Ø3"), QStringLiteral("\u00A0"),
                            pointLine("3")};
    // The ends are LF, CR, CRLF, LF and CR in turn. Sorting turns them all into CRLF, while undo
    // must bring back the mixture exactly.
    const QString text = lines[0] + "\n" + lines[1] + "\r" + lines[2] + "\r\n" + lines[3] + "\n" + lines[4] + "\r";
    struct Case {
        const char *entry;
        QStringList expected;
    };
    const QString numericHeader = QStringLiteral(" 8 Punktnr-sorteret ....");
    // By number, 3 comes before 20 and the comment stays behind its point 20. By text, the comment
    // goes first and "20" comes before "3". The row for "Kode1" takes its expected lines from
    // sortByCode, so it checks that the editor hands over the lines and puts them back unaltered,
    // not the order itself.
    const Case cases[] = {
        {"Punktnr1", {numericHeader, lines[4], lines[0], lines[1], lines[2], lines[3]}},
        {"Punktnralfa1", {numericHeader, lines[1], lines[0], lines[4], lines[3], lines[2]}},
        {"Kode1", sortByCode(lines)},
    };
    for (const Case &c : cases) {
        // An empty file is opened just for its kind. The text is set directly, since crlfLines
        // would have made all the line ends the same.
        open("a.pkt", {});
        form.QelEditor->setText(text);
        trigger(c.entry);
        EXPECT_EQ(form.QelEditor->text(), c.expected.join("\r\n") + "\r\n") << c.entry;
        form.QelEditor->undo();
        EXPECT_EQ(form.QelEditor->text(), text) << c.entry;
    }
    // Without a line end at the end the sorted text has none either.
    open("b.pkt", {});
    form.QelEditor->setText(pointLine("2") + "\r\n" + pointLine("1"));
    trigger("Punktnr1");
    EXPECT_EQ(form.QelEditor->text(), QStringList({numericHeader, pointLine("1"), pointLine("2")}).join("\r\n"));
}

TEST_F(TextEditTools, SortedWindows1252FileSavesByteForByteAndUndoRedoSwapTheText)
{
    // The blank line at the end is part of the data. By number it stays behind point 2, as the
    // comment does behind point 3; in the other two orders it goes last.
    const QStringList lines{pointLine("3", "TRÆ"), " 8 æøå ÆØÅ", pointLine("1", "SØ"), pointLine("2", "HUS"), ""};
    const QString numericHeader = QStringLiteral(" 8 Punktnr-sorteret ....");
    struct Case {
        const char *entry;
        QStringList expected;
    };
    const Case cases[] = {
        {"Punktnr1", {numericHeader, pointLine("1", "SØ"), pointLine("2", "HUS"), "", pointLine("3", "TRÆ"), " 8 æøå ÆØÅ"}},
        {"Punktnralfa1", {numericHeader, " 8 æøå ÆØÅ", pointLine("1", "SØ"), pointLine("2", "HUS"), pointLine("3", "TRÆ"), ""}},
        {"Kode1", {" 8 Kode-sorteret ....", pointLine("2", "HUS"), pointLine("1", "SØ"), pointLine("3", "TRÆ"), " 8 æøå ÆØÅ", ""}},
    };
    const QString file = m_dir.filePath(QStringLiteral("sort.pkt"));
    for (const Case &c : cases) {
        // Writes the file anew for each entry, because the round before leaves the sorted text in
        // it.
        open("sort.pkt", lines);
        const QByteArray original = fileBytes(file);
        ASSERT_TRUE(original.contains("\r\n 8 \xE6\xF8\xE5 \xC6\xD8\xC5\r\n"));
        trigger(c.entry);
        ASSERT_TRUE(form.Save1Click()) << c.entry;
        const QByteArray sorted = fileBytes(file);
        EXPECT_EQ(sorted, crlfLines(c.expected)) << c.entry;
        // One byte per letter, as the file had them.
        EXPECT_TRUE(sorted.contains("\r\n 8 \xE6\xF8\xE5 \xC6\xD8\xC5\r\n")) << c.entry;
        // The sort adds its header line and nothing else. For "Kode1" that is 21 characters and
        // the CRLF, 23 bytes; the header is plain ASCII, so characters and bytes agree.
        EXPECT_EQ(sorted.size(), original.size() + c.expected[0].size() + 2) << c.entry;
        // One Undo gives the text of the file back whole, Redo the sorted one.
        form.QelEditor->undo();
        // No further undo is left: the sort was one step, and opening the file did not leave one
        // of its own that would empty the editor.
        EXPECT_FALSE(form.QelEditor->isUndoAvailable()) << c.entry;
        ASSERT_TRUE(form.Save1Click());
        EXPECT_EQ(fileBytes(file), original) << c.entry;
        form.QelEditor->redo();
        ASSERT_TRUE(form.Save1Click());
        EXPECT_EQ(fileBytes(file), sorted) << c.entry;
    }
}

TEST_F(TextEditTools, FormattingEntriesAndXmlPrettyPrint)
{
    // Compressing to 2D sets commas, makes the code upper case, gives the coordinates three
    // decimals and drops the height 12.5. The comment line is not touched.
    open("a.pkt", {" 6 1 k 6100000 500000 12.5", " 8 ok"});
    trigger("Komprimer2D1");
    EXPECT_EQ(form.lines(), QStringList({"6,1,K,6100000.000,500000.000", " 8 ok"}));
    trigger("Formatering1");
    // The height is expected as undefined: the compressed line no longer held it, so formatting
    // cannot bring it back.
    EXPECT_EQ(form.lines()[0], putPunktLine("1", "K", 6100000, 500000, undefReal, QString(), undefReal, undefReal,
                                            undefReal, undefInt, undefInt, undefInt, undefReal));
    EXPECT_EQ(form.statusText(0), "OK ...");

    // The same menu entry indents XML when the file is of that kind: two blanks per level, with an
    // element that holds just text kept on one line.
    open("b.xml", {"<a><b>t</b></a>"});
    trigger("Formatering1");
    EXPECT_EQ(form.lines(), QStringList({"<a>", "  <b>t</b>", "</a>"}));
    // The b element is never closed. The text has to stay as it was, with one message to explain
    // why.
    open("c.xml", {"<a><b></a>"});
    trigger("Formatering1");
    EXPECT_EQ(form.lines(), QStringList({"<a><b></a>"}));
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages()[0].startsWith("Fejl i XML"));
}

TEST_F(TextEditTools, CommentSwitchNeedsLineModeAndTogglesBack)
{
    const QStringList lines{pointLine("1"), pointLine("2"), " 8 k"};
    open("a.pkt", lines);
    EXPECT_TRUE(form.action("Normal1")->isChecked());
    EXPECT_FALSE(form.action("Udfyld1")->isEnabled());
    trigger("Kommentartilfra1");
    // In the normal mode the entry gives this message and leaves the text alone.
    EXPECT_EQ(errWinShownMessages(), QStringList({"Markeringsmetode skal være \"Linje\" (<Ctrl>-<Alt>-L)"}));
    EXPECT_EQ(form.lines(), lines);
    trigger("Linje1");
    EXPECT_TRUE(form.action("Linje1")->isChecked());
    EXPECT_FALSE(form.action("Normal1")->isChecked());
    // The selection covers the last two lines, and each is switched on its own: the point line
    // gets "8 " in front, while " 8 k" loses its "8 " and becomes " k".
    form.QelEditor->setSelection(1, 0, 2, 2);
    trigger("Kommentartilfra1");
    EXPECT_EQ(form.lines(), QStringList({pointLine("1"), "8 " + pointLine("2"), " k"}));
    // The second switch takes off exactly what the first put on, so the point line is whole again.
    form.QelEditor->setSelection(1, 0, 1, 2);
    trigger("Kommentartilfra1");
    EXPECT_EQ(form.lines()[1], pointLine("2"));
    trigger("Kolonne2");
    EXPECT_TRUE(form.action("Udfyld1")->isEnabled());
    EXPECT_FALSE(form.action("Kommentartilfra1")->isEnabled());
}

TEST_F(TextEditTools, ColumnFillFillsTheBlockOnEveryLine)
{
    open("a.txt", {"abcdef", "ab", "abcdef"});
    trigger("Kolonne2");
    using Base = QsciScintillaBase;
    QsciScintilla &editor = *form.QelEditor;
    editor.SendScintilla(Base::SCI_SETRECTANGULARSELECTIONANCHOR, editor.positionFromLineIndex(0, 1));
    editor.SendScintilla(Base::SCI_SETRECTANGULARSELECTIONCARET, editor.positionFromLineIndex(2, 4));
    // Only the first character of the answer is used. On the short line "ab" the block reaches
    // past the end, so the line is made longer: "a***".
    answerInput("*+");
    trigger("Udfyld1");
    EXPECT_EQ(form.lines(), QStringList({"a***ef", "a***", "a***ef"}));
    EXPECT_TRUE(editor.isModified());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditTools, SearchIsExactAndReplaceIgnoresCase)
{
    open("a.txt", {"Kant kant", "KANT"});
    // The selected word becomes the search text when the dialog opens.
    form.QelEditor->setSelection(0, 5, 0, 9);
    trigger("Sog1");
    ASSERT_NE(form.FindDialog1, nullptr);
    EXPECT_EQ(form.FindDialog1->findText(), "kant");
    EXPECT_TRUE(form.FindDialog1->ReplaceEdit->isHidden());
    // From the character after the selection: no further exact "kant".
    dialogs.answerMessage(QMessageBox::Ok);
    // "KANT" on the next line differs in case, and the search does not start over from the top, so
    // the message comes.
    form.FindDialog1->FindButton->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Ikke fundet !");
    // From the top the exact search passes over "Kant" and finds the second word.
    form.QelEditor->setCursorPosition(0, 0);
    form.FindDialog1->FindButton->click();
    EXPECT_EQ(form.QelEditor->selectedText(), "kant");

    // Replace: case-insensitive, the selection first, then the next one.
    trigger("Sogogerstat1");
    form.FindDialog1->ReplaceEdit->setText("Skel");
    form.QelEditor->setCursorPosition(0, 0);
    form.FindDialog1->FindButton->click();
    EXPECT_EQ(form.QelEditor->selectedText(), "Kant");
    // One click replaces the selected "Kant" and moves on to select the next match, "kant".
    form.FindDialog1->ReplaceButton->click();
    EXPECT_EQ(form.lines()[0], "Skel kant");
    EXPECT_EQ(form.QelEditor->selectedText(), "kant");
    // Replace all is exact and ends when the replacement holds the text.
    form.FindDialog1->FindEdit->setText("KANT");
    // The replacement contains the search text twice. The search has to go on behind what was
    // inserted; looking at it again would never end. The "kant" in the first line stays, because
    // the case differs.
    form.FindDialog1->ReplaceEdit->setText("KANTKANT");
    form.FindDialog1->ReplaceAllButton->click();
    EXPECT_EQ(form.lines(), QStringList({"Skel kant", "KANTKANT"}));
    // An empty replacement deletes both matches and leaves the line itself in place, empty.
    form.FindDialog1->ReplaceEdit->setText("");
    form.FindDialog1->ReplaceAllButton->click();
    EXPECT_EQ(form.lines(), QStringList({"Skel kant", ""}));

    // Search goes on after the selection, replace one character after its
    // start.
    open("b.txt", {"aaaa"});
    form.FindDialog1->FindEdit->setText("aa");
    int lineFrom, indexFrom, lineTo, indexTo;
    // With the first "aa" of "aaaa" selected, searching goes on at column 2 and finds 2 to 4.
    // Replacing goes on at column 1 and finds the overlapping 1 to 3.
    for (const auto &[command, expectedStart] : {std::pair{"Sog1", 2}, std::pair{"Sogogerstat1", 1}}) {
        form.QelEditor->setSelection(0, 0, 0, 2);
        trigger(command);
        form.FindDialog1->FindButton->click();
        form.QelEditor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        EXPECT_EQ(indexFrom, expectedStart) << command;
        EXPECT_EQ(indexTo, expectedStart + 2) << command;
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditTools, GoToLineAcceptsTheLastLineAndAsksAgainBeyondIt)
{
    open("a.txt", {"a", "b", "c"});
    answerInput("4");
    answerInput("3");
    trigger("Gatil1");
    int line = -1, index = -1;
    form.QelEditor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    // 0 is not refused but leads to the first line.
    answerInput("0");
    trigger("Gatil1");
    form.QelEditor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
    // A cancelled question must leave the caret where it was, on index 1.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    form.QelEditor->setCursorPosition(1, 0);
    trigger("Gatil1");
    form.QelEditor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditTools, LinesOnScreenAreColouredByRecordTypeAndHighlight)
{
    // The colours belong to the lines on the screen, so the window has to be shown before they can
    // be asked for.
    form.show();
    // One line per outcome: type 2 is red, a comment green, and a point line has no colour. The 8
    // behind three blanks does not count as a comment, so that line has none either.
    open("a.pkt", {" 2 P1 KANT 1.5", " 8 kommentar", "   8 tre blanke", pointLine("1")});
    EXPECT_FALSE(form.shownLineColour(0).isValid());
    trigger("Farver1");
    EXPECT_TRUE(form.lineColoring);
    EXPECT_EQ(form.shownLineColour(0), QColor(0xFF, 0, 0));
    EXPECT_EQ(form.shownLineColour(1), QColor(0, 0x80, 0));
    EXPECT_FALSE(form.shownLineColour(2).isValid());
    EXPECT_FALSE(form.shownLineColour(3).isValid());
    // "Fremhæv" colours lines with the text purple; the same text again
    // switches it off.
    answerInput("KANT");
    trigger("Fremhv1");
    EXPECT_TRUE(form.action("Fremhv1")->isChecked());
    EXPECT_EQ(form.shownLineColour(0), QColor(0x80, 0, 0x80));
    EXPECT_EQ(form.shownLineColour(3), QColor(0x80, 0, 0x80));
    answerInput("KANT");
    trigger("Fremhv1");
    EXPECT_FALSE(form.action("Fremhv1")->isChecked());
    EXPECT_EQ(form.shownLineColour(0), QColor(0xFF, 0, 0));
    // The line being edited is orange while its dialog is open.
    form.QelEditor->setCursorPosition(1, 0);
    dialogs.onModal([this](QDialog &) {
        EXPECT_EQ(form.shownLineColour(1), QColor(0xFF, 0x80, 0));
        return int(QDialog::Rejected);
    });
    trigger("Redigr1");
    EXPECT_EQ(form.shownLineColour(1), QColor(0, 0x80, 0));
    trigger("Farver1");
    EXPECT_FALSE(form.shownLineColour(0).isValid());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditTools, NewPointsGoAfterTheCaretLineOrBeforeTheFirst)
{
    // Queues one filled-in point dialog. The callback keeps only the pointer to the number, which
    // is fine for the string literals passed here.
    const auto answerPoint = [this](const char *number) {
        dialogs.onModal([number](QDialog &d) {
            auto &dialog = dynamic_cast<TredigerPunktEx &>(d);
            EXPECT_EQ(dialog.windowTitle(), "Nyt punkt");
            EXPECT_FALSE(dialog.FormatButton->isHidden());
            dialog.Edit1->setText(QString::fromLatin1(number));
            dialog.done(QDialog::Accepted);
            return int(QDialog::Accepted);
        });
    };
    open("a.pkt", {" 8 a", " 8 b"});
    answerPoint("11");
    answerPoint("12");
    // The command opens a new dialog after each accepted point, so a rejected one is needed to end
    // it.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    trigger("Punkt1");
    QStringList lines = form.lines();
    ASSERT_EQ(lines.size(), 4);
    // The points go in front of the first line in the order they were entered, and the caret ends
    // on the last of them, index 1.
    EXPECT_TRUE(lines[0].startsWith(" 6 11 ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(" 6 12 ")) << lines[1].toStdString();
    EXPECT_EQ(lines.mid(2), QStringList({" 8 a", " 8 b"}));
    int line = -1, index = -1;
    form.QelEditor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_TRUE(form.QelEditor->isModified());

    // After line 5 of 10; on a point line the dialog starts from it.
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral(" 8 %1").arg(i);
    // Index 6 is the seventh line, the one point line among the comments.
    ten[6] = pointLine("77", "SKEL");
    open("b.pkt", ten);
    form.QelEditor->setCursorPosition(4, 0);
    answerPoint("55");
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    trigger("Nytpunkt1");
    EXPECT_TRUE(form.lines()[5].startsWith(" 6 55 ")) << form.lines()[5].toStdString();
    EXPECT_EQ(form.lines().size(), 11);
    // The point added at index 5 has pushed the point line from index 6 to 7. From there the
    // dialog starts with its number and code, and rejecting it adds nothing.
    form.QelEditor->setCursorPosition(7, 0);
    dialogs.onModal([](QDialog &d) {
        auto &dialog = dynamic_cast<TredigerPunktEx &>(d);
        EXPECT_EQ(dialog.Edit1->text(), "77");
        EXPECT_EQ(dialog.Edit2->text(), "SKEL");
        return int(QDialog::Rejected);
    });
    trigger("Nytpunkt1");
    EXPECT_EQ(form.lines().size(), 11);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditTools, NewStationObservationAndComment)
{
    open("a.pkt", {" 8 a", " 8 b"});
    form.QelEditor->setCursorPosition(1, 0);
    dialogs.onModal([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Ny opstilling");
        d.done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    trigger("Opstilling1");
    ASSERT_EQ(form.lines().size(), 3);
    // The station is placed after the caret line, here at the end of the text, and is recognised
    // by its record type 2.
    EXPECT_EQ(getRecType(form.lines()[2]), 2);

    dialogs.onModal([](QDialog &d) {
        auto &dialog = dynamic_cast<TredigerKom &>(d);
        EXPECT_EQ(dialog.windowTitle(), "Ny kommentar");
        EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());
        dialog.Memo1->setPlainText("x\n\ny");
        // With this box checked the lines go in front of the caret line instead of after it. The
        // blank line is dropped, as when a comment is edited.
        dialog.IndsaetFoerBox->setChecked(true);
        return int(QDialog::Accepted);
    });
    form.QelEditor->setCursorPosition(1, 0);
    trigger("Kommentar1");
    EXPECT_EQ(form.lines().mid(0, 4), QStringList({" 8 a", " 8 x", " 8 y", " 8 b"}));
    int line = -1, index = -1;
    form.QelEditor->getCursorPosition(&line, &index);
    // The caret stays with the line it was on: " 8 b" has moved from index 1 to 3.
    EXPECT_EQ(line, 3);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditTools, PageSetupIsStoredAndThePdfCarriesHeaderAndFooter)
{
    // The case needs the external program to read the PDF, and without it fails at once instead of
    // being skipped.
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "poppler-utils (packages.txt)";
    EXPECT_EQ(form.printSettings, EditorPrintSettings());
    opgave = QStringLiteral("Skelsag 7");
    QStringList lines;
    // 130 lines are more than one page holds, so the page numbers can be tested against a total of
    // at least 2.
    for (int i = 1; i <= 130; ++i)
        lines << QStringLiteral("linje %1").arg(i);
    open("print.txt", lines);

    // Letters as top margin: left and right are taken, the rest stay, and
    // all is stored.
    dialogs.onModal([](QDialog &d) {
        auto &setup = dynamic_cast<TprnFrm1 &>(d);
        EXPECT_EQ(setup.EditTop->text(), "25");
        setup.EditLeft->setText("20");
        setup.EditRight->setText("21");
        setup.EditTop->setText("abc");
        setup.CheckBox1->setChecked(true);
        return int(QDialog::Accepted);
    });
    trigger("Sideopstning1");
    EXPECT_EQ(errWinShownMessages(), QStringList({"Indtast kun heltal"}));
    EXPECT_EQ(form.printSettings.left, 20);
    EXPECT_EQ(form.printSettings.right, 21);
    EXPECT_EQ(form.printSettings.top, 25);
    // The box was checked, but reading stopped at the bad top margin, so the header setting was
    // not taken either.
    EXPECT_FALSE(form.printSettings.header);
    // Reads the stored values again: the two margins that were accepted are kept although the
    // dialog as a whole had an error.
    EXPECT_EQ(readPrintSettings(), form.printSettings);

    dialogs.onModal([](QDialog &d) {
        auto &setup = dynamic_cast<TprnFrm1 &>(d);
        setup.CheckBox1->setChecked(true);
        return int(QDialog::Accepted);
    });
    trigger("Sideopstning1");
    EXPECT_TRUE(form.printSettings.header);
    EXPECT_EQ(platform::Registry(QStringLiteral("\\Software\\qel\\editor\\print")).readString("prHeader"), "1");
    const QString dateTime = form.printHeader.dateTime;
    EXPECT_TRUE(dateTime.startsWith("Print Dato: ")) << dateTime.toStdString();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath("out.pdf");
    printer.setOutputFileName(pdf);
    // Prints straight to the given printer, with no dialog in between, so the pages can be counted
    // and the file read.
    const TextPrintResult printed = form.FilePrint(printer);
    EXPECT_EQ(printed.end, TextPrintEnd::Printed);
    const int pages = printed.pages;
    EXPECT_GE(pages, 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Side: 1 of %1").arg(pages))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Side: %1 of %1").arg(pages)));
    EXPECT_EQ(text.count("Side: "), pages);
    // The same date and time must stand on each page, so it is fixed once for the print and not
    // taken anew per page.
    EXPECT_EQ(text.count(dateTime), pages);
    EXPECT_TRUE(text.contains(QStringLiteral("%1/%1").arg(pages)));
    EXPECT_EQ(text.count("Qel Editor - Opgave: Skelsag 7"), pages);
    EXPECT_TRUE(text.contains(form.PathName));
    // The character behind the 1 matters: "linje 1" alone would also be found in "linje 10" or
    // "linje 130".
    EXPECT_TRUE(text.contains("linje 1\n") || text.contains("linje 1 "));
    EXPECT_TRUE(text.contains("linje 130"));

    // Without the header the pages hold the text alone.
    dialogs.onModal([](QDialog &d) {
        dynamic_cast<TprnFrm1 &>(d).CheckBox1->setChecked(false);
        return int(QDialog::Accepted);
    });
    trigger("Sideopstning1");
    // Uses the same printer and thus the same file name, so the PDF read next is the new one
    // without the header.
    form.FilePrint(printer);
    const QString plain = pdfText(pdf);
    EXPECT_FALSE(plain.contains("Side:"));
    EXPECT_TRUE(plain.contains("linje 130"));

    // "Udskriv" through its dialog: the file chosen there is written whole;
    // one that cannot be saved is reported with the system's reason.
    const auto printTo = [&](const QString &file) {
        // The callback plays the user in the print dialog: it sets the PDF format and the file on
        // the dialog's own printer.
        dialogs.onModal([file](QDialog &d) {
            QPrinter *chosen = dynamic_cast<QPrintDialog &>(d).printer();
            chosen->setOutputFormat(QPrinter::PdfFormat);
            chosen->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        trigger("Print1");
    };
    const QString chosen = m_dir.filePath("udskrift.pdf");
    printTo(chosen);
    EXPECT_TRUE(pdfText(chosen).contains("linje 130"));
    const QString missing = m_dir.filePath("mangler/udskrift.pdf");
    printTo(missing);
    // Message 0 is the one about the margin from the start of the case. value() gives an empty
    // text if there is no second message, so the comparison fails without a crash.
    EXPECT_EQ(errWinShownMessages().value(1),
              "Udskriften " + missing + " kunne ikke gemmes: No such file or directory");
    // The missing folder must not be created just to make the print succeed.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("mangler")));
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace qeltest
