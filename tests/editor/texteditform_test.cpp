/*
 * Drives the editor window from outside: the cases write files to a temporary folder, open, change
 * and save them through the form, and compare the lines, the status panels and the bytes on disk.
 * Dialogs are answered by callbacks that have to be queued before the action that opens them.
 * Messages to the user are read back from the error window, which is program-wide state and is
 * therefore reset around each fixture case. Some cases also set globals of the program, such as
 * the project folder or the symbol list, before the window is built.
 */
#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/svgicons.h"
#include "editor/confirmform.h"
#include "editor/filedroptarget.h"
#include "editor/linebuffer.h"
#include "editor/surveylinedialogs.h"
#include "editor/texteditform.h"
#include "params/openprojform.h"
#include "params/qelparamform.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/registry.h"
#include "support/guilayer.h"
#include "support/memorylimit.h"
#include "support/scripteddialogs.h"
#include "support/testdata.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextBlock>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace qeltest {
namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. The cases here
// compare with non-empty bytes, so a missing file fails them.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as they are, with no translation of line ends. A failed ASSERT leaves only this
// helper; the calling case runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Drags the data onto the widget and drops it there, as the desktop does.
void dragAndDrop(QWidget *widget, const QMimeData &data, const QPoint &pos)
{
    // sendEvent delivers at once, so the events can live on the stack and point to the caller's
    // data.
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
}

// Makes a callback that clicks the button for the answer and hands back the result the click gave
// the dialog. Any value other than answerJa and answerNej clicks AfbrydButton. The cast is
// unchecked, so queue it only where the next dialog is a TtyxConfF.
ScriptedDialogs::ModalAnswer confirmAnswer(int answer)
{
    return [answer](QDialog &d) {
        auto &window = static_cast<TtyxConfF &>(d);
        QPushButton *button = answer == TtyxConfF::answerJa    ? window.JaButton
                              : answer == TtyxConfF::answerNej ? window.NejButton
                                                               : window.AfbrydButton;
        button->click();
        return d.result();
    };
}

// The error window outlives a single case, so it is reset before and after: a case that compares
// the whole message list then sees its own messages only.
class TextEditForm : public GuiLayerTest {
protected:
    TextEditForm() { resetErrorWindow(); }
    ~TextEditForm() override { resetErrorWindow(); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    // Answers are used in the order they were queued. A case ends with allAnswered() where it must
    // show that each expected dialog really came.
    ScriptedDialogs dialogs;
};

TEST_F(TextEditForm, CreationNamesANewTextByProgram)
{
    TEditForm tyx;
    EXPECT_EQ(tyx.PathName, "uden_navn.txt");
    EXPECT_EQ(tyx.windowTitle(), "Qel Editor - uden_navn.txt");
    // The build given to the constructor decides the extension of the provisional name: .pkt here,
    // .txt without an argument.
    TEditForm qel(nullptr, TEditForm::Build::Qeleditor);
    EXPECT_EQ(qel.PathName, "uden_navn.pkt");
    // An empty text counts as no lines here, although QScintilla itself reports one line for an
    // empty document.
    EXPECT_EQ(qel.lineCount(), 0);
    EXPECT_FALSE(tyx.action("ToolButton_Undo1")->isEnabled());
    for (const char *name : {"Parameteropstning1", "Print1", "Sog1", "Formatering1", "Farver1", "Punkt1", "Nytpunkt1"})
        EXPECT_TRUE(tyx.action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(qel.action("Komprimer1")->text(), "Kom&primér");
    // action() gives a null pointer for an entry the window does not have, so a misspelt name in a
    // test crashes on the call after it.
    EXPECT_EQ(qel.action("OmbytXY1"), nullptr);
}

TEST_F(TextEditForm, ItsPlaceAndSizeComeBackInTheNextWindow)
{
    // The geometry without any stored place is the yardstick for the end of the case, where a
    // rejected size must lead back to it.
    const QRect unplaced = TEditForm().geometry();  // nothing stored yet
    const QRect place(60, 70, 640, 480);
    ASSERT_NE(unplaced, place);
    {
        // The block closes and destroys the first window before the next is built, so the geometry
        // can only come from what was stored.
        TEditForm first;
        first.setGeometry(place);
        first.close();
    }
    EXPECT_EQ(TEditForm().geometry(), place);

    // A stored size of 100 pixels or less is not taken.
    {
        TEditForm narrow;
        narrow.setGeometry(QRect(10, 20, 90, 400));
        // Makes sure no minimum size has widened the window; at more than 100 pixels the case
        // would no longer test the limit. The height of 400 is fine, so one narrow side is enough
        // to drop the stored place as a whole.
        ASSERT_EQ(narrow.geometry().width(), 90);
        narrow.close();
    }
    EXPECT_EQ(TEditForm().geometry(), unplaced);
}

TEST_F(TextEditForm, IndstillingerOpensTheMakerWideSettingsOnTheirFirstPage)
{
    // A project whose zupo.par holds the defaults.
    QelPrjDir = m_dir.path();
    // Both files are created empty, and reading them has to succeed with err still 0.
    for (const char *name : {"zupo.par", "zupo.adm"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    int err = 0;
    read_zupo_par_file(err);
    ASSERT_EQ(err, 0);
    TEditForm form;
    dialogs.onModal([](QDialog &dialog) {
        // ASSERT cannot be used in a callback that returns a value, so a wrong dialog is reported
        // by EXPECT and then answered with Rejected instead of being used through a null pointer.
        auto *settings = qobject_cast<TQelParamForm *>(&dialog);
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        EXPECT_EQ(settings->windowTitle(), "Qel Indstillinger");
        EXPECT_EQ(settings->PageControl1->currentIndex(), 0);
        return int(QDialog::Rejected);
    });
    form.action("Parameteropstning1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditForm, QeleditorLoadsTheSvgSymbolsOfItsParameters)
{
    // The path has to be set before the windows are built, since the symbols are loaded during
    // construction. The order of the two windows matters as well: with the Qeleditor build first,
    // the list would already be filled when it is expected to be empty.
    svgSymbListFile = qeltest::dataPath(QStringLiteral("symbols/svgliste.lis"));
    TEditForm tyx;  // Tyxmain's main window loads them itself
    EXPECT_TRUE(svgSymbolFiles.isEmpty());
    TEditForm qel(nullptr, TEditForm::Build::Qeleditor);
    EXPECT_EQ(svgSymbolFiles, (QStringList{"circle.svg", "square.svg"}));
}

TEST(TextEditFormScreen, LargeControlsAboveOneAndAHalfTimes96Dpi)
{
    // One and a half times 96 is 144, and that value still counts as small; 145 is the first with
    // large controls.
    EXPECT_FALSE(editorUsesLargeControls(96));
    EXPECT_FALSE(editorUsesLargeControls(144));
    EXPECT_TRUE(editorUsesLargeControls(145));
    EXPECT_TRUE(editorUsesLargeControls(168));
}

TEST_F(TextEditForm, FileKindDecidesMenuStatesAndHighlighter)
{
    TEditForm form;
    struct Case {
        const char *name;
        bool redigerLinie;
        bool inddater;
        const char *lexer;  // "" for none
    };
    // One form opens all the files in turn, so the order of the rows counts: a.gml switches the
    // entries off and a.pas after it has to switch them on again.
    const Case cases[] = {
        {"a.pkt", true, true, ""},      {"KODE.KOD", true, false, ""},  {"a.gml", false, false, "XML"},
        {"a.pas", true, true, "Pascal"}, {"a.json", true, true, "JSON"},  {"a.txt", true, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The content is the same for each file, so only the name can cause the differences.
        writeBytes(path(c.name), "x\r\n");
        form.Open(path(c.name));
        EXPECT_EQ(form.action("Redigr1")->isEnabled(), c.redigerLinie);
        EXPECT_EQ(form.action("ToolButton_Redigr1")->isEnabled(), c.redigerLinie);
        EXPECT_EQ(form.findChild<QMenu *>("Inddatr1")->menuAction()->isEnabled(), c.inddater);
        // lexer() is null for a file without highlighting, which the table writes as an empty
        // string.
        const QString lexer = form.QelEditor->lexer() ? QString::fromLatin1(form.QelEditor->lexer()->language()) : "";
        EXPECT_EQ(lexer, QString::fromLatin1(c.lexer));
    }
    // A missing file keeps the states of the file before.
    form.Open(path("ny.kod"));
    // The last row, a.txt, left the entry enabled. The missing file still gives the window its
    // name, with an empty text and no message, so it can be written as a new file.
    EXPECT_TRUE(form.action("Redigr1")->isEnabled());
    EXPECT_EQ(form.PathName, path("ny.kod"));
    EXPECT_EQ(form.lineCount(), 0);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    // A folder cannot be edited.
    form.Open(m_dir.path());
    EXPECT_EQ(errWinShownMessages(), QStringList({"Fejl i fil."}));
}

TEST_F(TextEditForm, OpenDecodesSurveyFilesAs1252AndXmlAsUtf8)
{
    TEditForm form;
    // In Windows-1252 the bytes C6, F8 and 80 are Æ, ø and €. Read as UTF-8 they would not be
    // valid.
    writeBytes(path("a.pkt"), "#3D #2D\r\n 6 \xC6r\xF8 \x80\r\n");
    form.Open(path("a.pkt"));
    EXPECT_EQ(form.lines(), QStringList({"#3D #2D", " 6 Ærø €"}));
    // The line end after the second line does not start a third one in the count.
    EXPECT_EQ(form.statusText(0), "Antal linier: 2");
    EXPECT_FALSE(form.QelEditor->isModified());
    EXPECT_TRUE(form.action("ToolButton_Undo1")->isEnabled());
    // The point file holds "#3D" too, yet kodIs3D stays false; the .kod file below, with "#3D"
    // alone, sets it.
    EXPECT_FALSE(form.kodIs3D);
    writeBytes(path("b.kod"), "#3D\r\n");
    form.Open(path("b.kod"));
    EXPECT_TRUE(form.kodIs3D);
    // The same letters as UTF-8: æ is C3 A6 and € is E2 82 AC. Decoded as 1252 they would show as
    // five characters.
    writeBytes(path("c.xml"), "<a>\xC3\xA6\xE2\x82\xAC</a>\n");
    form.Open(path("c.xml"));
    EXPECT_EQ(form.lines(), QStringList({"<a>æ€</a>"}));
    // A byte-order mark wins.
    writeBytes(path("d.xml"), "\xEF\xBB\xBF<a>\xC3\xB8</a>");
    // The mark itself must not become part of the text: the first line starts with "<".
    form.Open(path("d.xml"));
    EXPECT_EQ(form.lines(), QStringList({"<a>ø</a>"}));
}

// A file larger than the memory left is refused whole, in Danish in a
// window that waits for OK, and the program goes on: opened, the editor is
// left empty as a new text, so that a save cannot put the empty text in
// the file's place; inserted, the text stays as it was.
TEST_F(TextEditForm, AFileTheMemoryCannotHoldIsRefusedWhole)
{
    if (underSanitizer())
        GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
    TEditForm form;
    // The small file gives the window a name and a text first, so that the empty editor and the
    // new name after the refusal show that both were cleared.
    writeBytes(path("a.pkt"), " 6 1\r\n");
    form.Open(path("a.pkt"));
    ASSERT_EQ(form.lines(), QStringList{" 6 1"});
    // Some 200 MB: read whole, it does not fit in the room below (nor in
    // what the heap keeps free from the cases before).
    const QString large = path("stor.pkt");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 16384 lines make a block of about a megabyte, so the file is filled with fewer than 200
        // writes.
        const QByteArray block = QByteArray(" 6 1            2200.1      6170000.000    719700.000        26.955\r\n")
                                     .repeated(1 << 14);
        while (file.size() < (qint64(200) << 20))
            ASSERT_EQ(file.write(block), block.size());
    }
    // Kept to show after the refusal that the file was neither shortened nor emptied.
    const qint64 size = QFileInfo(large).size();
    {
        // The limit leaves 32 MB against a file of 200 MB and lasts only for this block. The
        // checks after it, and the opening of a.pkt further down, need normal memory again.
        AddressSpaceLimit limit(qint64(32) << 20);
        ASSERT_TRUE(limit.ok());
        EXPECT_NO_THROW(form.Open(large));
    }
    EXPECT_TRUE(form.lines().isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Qel Editor - ") + form.newTextName());
    // An unmodified text brings no save question, so the empty editor cannot lead the user to
    // store it by answering one.
    EXPECT_FALSE(form.QelEditor->isModified());
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Der er ikke hukommelse nok til at åbne filen %1: editoren er tom, og filen "
                                         "er uændret.")
                              .arg(large)});
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
    EXPECT_EQ(QFileInfo(large).size(), size);
    // With the memory there, the next file opens.
    form.Open(path("a.pkt"));
    EXPECT_EQ(form.lines(), QStringList{" 6 1"});

    // Nor is it inserted ("Hent"): the text stays as it was.
    resetErrorWindow();
    // The answer is for the file dialog that Hent1Click opens. The error window was reset just
    // before, so the list compared below holds the message about the insertion alone.
    dialogs.answerFiles({large});
    {
        AddressSpaceLimit limit(qint64(32) << 20);
        ASSERT_TRUE(limit.ok());
        EXPECT_NO_THROW(form.Hent1Click());
    }
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(form.lines(), QStringList{" 6 1"});
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Der er ikke hukommelse nok til at hente filen %1: teksten er uændret.")
                              .arg(large)});
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

TEST_F(TextEditForm, SaveWrites1252OrUtf8AtomicallyWithBackup)
{
    TEditForm form;
    writeBytes(path("data.pkt"), "gammel\n");
    form.Open(path("data.pkt"));
    // The text mixes a lone LF, a CRLF and a last line without an end. Saving writes CRLF after
    // each of the three lines, the last one included.
    form.QelEditor->setText(QStringLiteral(" 6 Ærø\n 8 €\r\nsidste"));
    ASSERT_TRUE(form.Save1Click());
    EXPECT_EQ(fileBytes(path("data.pkt")), QByteArray(" 6 \xC6r\xF8\r\n 8 \x80\r\nsidste\r\n"));
    // The backup replaces the extension, data.pkt to data.bak, and holds the former bytes
    // untouched, with their single LF.
    EXPECT_EQ(fileBytes(path("data.bak")), QByteArray("gammel\n"));
    EXPECT_EQ(form.statusText(1), "Gemt...");
    EXPECT_FALSE(form.QelEditor->isModified());
    // The age has to be known after a save, because checkFileAge compares with it to notice
    // changes made by others.
    EXPECT_TRUE(form.editFileAge.isValid());
    // What was written reads back the same.
    form.Open(path("data.pkt"));
    EXPECT_EQ(form.lines(), QStringList({" 6 Ærø", " 8 €", "sidste"}));

    writeBytes(path("plan.xml"), "<a/>");
    form.Open(path("plan.xml"));
    // ∑ does not exist in Windows-1252 but is E2 88 91 in UTF-8, so the XML file can hold what a
    // survey file has to refuse.
    form.QelEditor->setText(QStringLiteral("<a>æ ∑</a>"));
    ASSERT_TRUE(form.Save1Click());
    EXPECT_EQ(fileBytes(path("plan.xml")), QByteArray("<a>\xC3\xA6 \xE2\x88\x91</a>\r\n"));
    EXPECT_EQ(fileBytes(path("plan.bak")), QByteArray("<a/>"));
}

TEST_F(TextEditForm, CharacterOutside1252IsNotSavedInASurveyFile)
{
    TEditForm form;
    writeBytes(path("data.pkt"), "a\r\n");
    form.Open(path("data.pkt"));
    form.QelEditor->setText(QStringLiteral("a\r\nb ∑\r\n"));
    EXPECT_FALSE(form.Save1Click());
    EXPECT_EQ(fileBytes(path("data.pkt")), QByteArray("a\r\n"));
    EXPECT_TRUE(form.QelEditor->isModified());
    ASSERT_EQ(errWinShownMessages().size(), 1);
    // The message counts lines from 1, so the ∑ in the second line is reported as "linje 2".
    EXPECT_TRUE(errWinShownMessages()[0].contains("linje 2")) << errWinShownMessages()[0].toStdString();
}

// The save question is as large as its one line, its picture and its
// buttons need: the line read whole, no scroll bar, no blank box around it.
TEST_F(TextEditForm, TheSaveQuestionFitsItsOneLine)
{
    TEditForm form;
    writeBytes(path("demo.pkt"), "a\r\n");
    form.Open(path("demo.pkt"));
    form.QelEditor->setText("b");
    bool looked = false;
    dialogs.onModal([&looked](QDialog &d) {
        auto &question = static_cast<TtyxConfF &>(d);
        // Sizes and line breaks are settled only when the window is on the screen, so the callback
        // shows it and waits before it measures anything.
        question.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&question));
        looked = true;
        QPlainTextEdit &box = *question.Memo1;
        EXPECT_EQ(box.toPlainText(), "Gem ændringer i demo.pkt?");
        EXPECT_EQ(box.document()->firstBlock().layout()->lineCount(), 1);
        EXPECT_EQ(box.verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(box.verticalScrollBar()->isVisible());
        EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
        // As high as the picture or the line, whichever is higher, over the
        // buttons, with the layout's margins and spacing: no more.
        const QLayout &column = *question.layout();
        const QMargins margins = column.contentsMargins();
        // The height one line of text takes in the box: the line itself, the document margin above
        // and below, the frame on both sides and 3 pixels to spare.
        const int line = box.fontMetrics().lineSpacing() + int(2 * box.document()->documentMargin()) +
                         2 * box.frameWidth() + 3;
        const int buttons = question.JaButton->sizeHint().height();
        // Margins, the higher of picture and text line, the spacing, the buttons, and 2 pixels for
        // rounding. A box that kept a blank area under its line would exceed this sum.
        const int most = margins.top() + std::max(question.Image1->sizeHint().height(), line) + column.spacing() +
                         buttons + margins.bottom() + 2;
        EXPECT_LE(question.height(), most);
        EXPECT_LT(question.width(), 380);
        EXPECT_LT(question.height(), 242 / 2);
        question.NejButton->click();
        return d.result();
    });
    form.FileNew();
    // Without this flag the case would pass even if no question had come, since the checks sit
    // inside the callback.
    EXPECT_TRUE(looked);
    EXPECT_EQ(form.PathName, "uden_navn.txt");
}

TEST_F(TextEditForm, SaveQuestionNamesTheFileAndAfbrydStops)
{
    TEditForm form;
    // The name holds "%s" on purpose: used as a format string it would be replaced, while the
    // question must show it letter by letter.
    writeBytes(path("50%s.pkt"), "a\r\n");
    form.Open(path("50%s.pkt"));
    form.QelEditor->setText("b");
    dialogs.onModal([](QDialog &d) {
        EXPECT_EQ(static_cast<TtyxConfF &>(d).Memo1->toPlainText(), "Gem ændringer i 50%s.pkt?");
        static_cast<TtyxConfF &>(d).AfbrydButton->click();
        return d.result();
    });
    form.FileNew();
    // AfbrydButton stops the whole command, so both the name and the changed text are still there.
    EXPECT_EQ(form.PathName, path("50%s.pkt"));
    EXPECT_EQ(form.lines(), QStringList({"b"}));

    // "Nej": a new text; closing later does not ask again.
    dialogs.onModal(confirmAnswer(TtyxConfF::answerNej));
    form.FileNew();
    EXPECT_EQ(form.PathName, "uden_navn.txt");
    EXPECT_EQ(form.lineCount(), 0);
    EXPECT_EQ(fileBytes(path("50%s.pkt")), QByteArray("a\r\n"));

    // A new text is saved under a name: cancelling keeps it unsaved and modified.
    form.QelEditor->setText("ny");
    dialogs.onModal([](QDialog &d) {
        EXPECT_EQ(static_cast<TtyxConfF &>(d).Memo1->toPlainText(), "Gem ændringer?");
        static_cast<TtyxConfF &>(d).JaButton->click();
        return d.result();
    });
    // An answer without files means the user cancelled the file dialog. CheckFileSave then returns
    // false, which tells its caller not to go on and discard the text.
    dialogs.onFile([](const platform::FileDialogRequest &request) {
        EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
        return platform::FileDialogAnswer{};
    });
    EXPECT_FALSE(form.CheckFileSave());
    EXPECT_TRUE(form.QelEditor->isModified());
    // The same path again, now to the end: close() asks, the text gets its name from the file
    // dialog, is written, and the window may close. The first round must have left the text
    // modified, or no question would come.
    dialogs.onModal(confirmAnswer(TtyxConfF::answerJa));
    dialogs.answerFiles({path("ny.pkt")});
    EXPECT_TRUE(form.close());
    EXPECT_EQ(fileBytes(path("ny.pkt")), QByteArray("ny\r\n"));
    EXPECT_EQ(form.PathName, path("ny.pkt"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditForm, FileChangedByAnotherProgramIsReportedOncePerChange)
{
    TEditForm form;
    writeBytes(path("a.pkt"), "a\r\n");
    form.Open(path("a.pkt"));
    form.checkFileAge();
    EXPECT_EQ(form.statusText(2), "");
    QFile file(path("a.pkt"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Ten seconds are added to the age the form remembers, so the case needs neither a wait nor a
    // fine clock in the file system. Only the time changes, not the content.
    ASSERT_TRUE(file.setFileTime(form.editFileAge.addSecs(10), QFileDevice::FileModificationTime));
    file.close();
    form.checkFileAge();
    EXPECT_EQ(form.statusText(2), "Filen blev ændret af et andet program !");
    EXPECT_EQ(form.lines(), QStringList({"a"}));
    // Puts the cursor position back in the panel. The next check sees the same file time as before
    // and must not write the message a second time.
    form.UpdateCursorPos();
    form.checkFileAge();
    EXPECT_NE(form.statusText(2), "Filen blev ændret af et andet program !");
}

TEST_F(TextEditForm, DroppedFilesOpenTheFirst)
{
    TEditForm form;
    writeBytes(path("a.pkt"), "a\r\n");
    writeBytes(path("b.pkt"), "b\r\n");
    writeBytes(path("c.pkt"), "c\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("a.pkt")), QUrl::fromLocalFile(path("b.pkt")),
                  QUrl::fromLocalFile(path("c.pkt"))});
    // In a scroll area such as the editor the viewport receives the drop, so the events go there
    // and not to QelEditor itself.
    dragAndDrop(form.QelEditor->viewport(), data, QPoint(5, 6));
    // All three paths are recorded even though only the first is opened.
    EXPECT_EQ(form.DragFilesTrg1->FileCount(), 3);
    EXPECT_EQ(form.DragFilesTrg1->DropPoint, QPoint(5, 6));
    EXPECT_EQ(form.PathName, path("a.pkt"));
    EXPECT_EQ(form.lines(), QStringList({"a"}));

    // Switched off, a drop is refused and changes nothing.
    form.DragFilesTrg1->setEnabled(false);
    data.setUrls({QUrl::fromLocalFile(path("b.pkt"))});
    dragAndDrop(form.QelEditor->viewport(), data, QPoint(1, 1));
    EXPECT_EQ(form.PathName, path("a.pkt"));
}

TEST(FileDropTarget, TargetIsWatchedOnceAndForgottenWhenDestroyed)
{
    TDragFilesTrg target;
    int drops = 0;
    target.OnDrop = [&drops](TDragFilesTrg *) { ++drops; };
    auto *widget = new QWidget;
    target.setTarget(widget);
    // Setting the same widget twice must not watch it twice, or a single drop would call OnDrop
    // two times.
    target.setTarget(widget);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/x.pkt")});
    dragAndDrop(widget, data, QPoint(0, 0));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(target.FileList, QStringList({"/tmp/x.pkt"}));
    // The target outlives its widget here, so Target() must become null instead of pointing to
    // freed memory.
    delete widget;
    EXPECT_EQ(target.Target(), nullptr);
}

TEST_F(TextEditForm, RedigerLiniEditsAPointLineThroughItsDialog)
{
    TEditForm form;
    writeBytes(path("a.pkt"), " 8 hoved\r\n 6 1001         KANT        6100000.000  500000.000  12.345 ----------\r\n");
    form.Open(path("a.pkt"));
    // Lines and columns count from 0: this is the point line, the second one in the file.
    form.QelEditor->setCursorPosition(1, 3);
    dialogs.onModal([](QDialog &d) {
        // A cast to a reference throws if another dialog came, so a wrong choice of dialog for the
        // line shows up at once.
        auto &dialog = dynamic_cast<TredigerPunktEx &>(d);
        EXPECT_EQ(dialog.windowTitle(), "Redigér punkt");
        EXPECT_TRUE(dialog.FormatButton->isHidden());
        EXPECT_EQ(dialog.Edit1->text(), "1001");
        // "20.5" comes back as "20.500": the line is written anew in the fixed format with three
        // decimals, not patched in place.
        dialog.Edit5->setText("20.5");
        dialog.done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    form.Redigr1Click();
    const QStringList lines = form.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], " 8 hoved");
    EXPECT_TRUE(lines[1].startsWith(" 6 1001")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("20.500")) << lines[1].toStdString();
    EXPECT_TRUE(form.QelEditor->isModified());

    // Cancel leaves the line; a comment line gets its own dialog.
    const QString before = form.lines()[1];
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    form.Redigr1Click();
    EXPECT_EQ(form.lines()[1], before);
    form.QelEditor->setCursorPosition(0, 0);
    dialogs.onModal([](QDialog &d) {
        auto &dialog = dynamic_cast<TredigerKom &>(d);
        EXPECT_EQ(dialog.Memo1->toPlainText(), "hoved");
        // One comment line becomes two: the blank line is dropped and each of the others gets its
        // own " 8 " in front.
        dialog.Memo1->setPlainText("ny\n\nanden");
        return int(QDialog::Accepted);
    });
    form.Redigr1Click();
    EXPECT_EQ(form.lines().mid(0, 2), QStringList({" 8 ny", " 8 anden"}));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditForm, ConversionsAndHentChangeTheText)
{
    TEditForm form;
    // Byte 92 decodes to U+2019 and byte 86 to U+2020, the characters that the conversion takes
    // for Æ and å. So "S’ndergaard †" becomes "SÆndergaard å", and the way back restores both.
    writeBytes(path("a.pkt"), "S\x92ndergaard \x86\r\n");
    form.Open(path("a.pkt"));
    form.asciiToWindowsClick();
    EXPECT_EQ(form.lines(), QStringList({"SÆndergaard å"}));
    EXPECT_EQ(form.statusText(0), "OK ...");
    EXPECT_TRUE(form.QelEditor->isModified());
    form.windowsToAsciiClick();
    EXPECT_EQ(form.lines(), QStringList({QStringLiteral("S\u2019ndergaard \u2020")}));

    writeBytes(path("b.pkt"), "x\r\ny\r\n");
    // The caret stands inside the only line, yet the two lines of the file go in front of it
    // whole: 2 + 1 = 3 lines, with "x" first.
    form.QelEditor->setCursorPosition(0, 4);
    dialogs.answerFiles({path("b.pkt")});
    form.Hent1Click();
    EXPECT_EQ(form.lines().size(), 3);
    EXPECT_EQ(form.lines()[0], "x");
    EXPECT_EQ(form.statusText(0), "Antal linier: 3");
}

TEST_F(TextEditForm, ProjectDialogEditsAFileInAWindowOfItsOwn)
{
    writeBytes(path("a.pkt"), "a\r\n");
    // Sets a callback that belongs to the class Topenproj, not to one dialog. It is cleared again
    // below so that later cases do not get this editor.
    installProjectDialogEditor(TEditForm::Build::Tyxmain);
    {
        Topenproj dialog;
        dialog.setDirectory(m_dir.path());
        dialog.PointFileBox->setCurrentText("a.pkt");
        ASSERT_TRUE(dialog.RedigerFilBtn->isEnabled());
        // The window that opens contains the form as a child. The text is changed and the window
        // rejected, so the file must keep its old bytes.
        dialogs.onModal([this](QDialog &d) {
            auto *form = d.findChild<TEditForm *>();
            EXPECT_EQ(form->PathName, path("a.pkt"));
            EXPECT_EQ(form->lines(), QStringList({"a"}));
            form->QelEditor->setText("b");
            return int(QDialog::Rejected);
        });
        dialog.RedigerFilBtn->click();
    }
    Topenproj::editFileInWindow = nullptr;
    // The window of its own was not Tyxmain's editor, and nothing was saved.
    EXPECT_EQ(EditForm, nullptr);
    EXPECT_EQ(fileBytes(path("a.pkt")), QByteArray("a\r\n"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditForm, AboutBoxCountsTheLines)
{
    TEditForm form;
    // The last line has no line end but still counts, hence 3.
    form.QelEditor->setText("a\r\nb\r\nc");
    dialogs.onModal([](QDialog &d) {
        // The field with the count is found by its text among all the line edits, so the case does
        // not depend on its name or place.
        const QList<QLineEdit *> edits = d.findChildren<QLineEdit *>();
        EXPECT_EQ(d.windowTitle(), "Om Tyx...");
        bool found = false;
        for (QLineEdit *edit : edits)
            found = found || edit->text() == "3";
        EXPECT_TRUE(found);
        return int(QDialog::Accepted);
    });
    form.Om1Click();
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace qeltest
