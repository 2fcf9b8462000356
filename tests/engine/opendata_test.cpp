/*
 * Checks opening a document, starting a new one, and the questions about unsaved changes that come
 * before either. Each test sets up global document state, scripts the answers to the dialogs or
 * passes its own question functions, runs a command, and then looks at the globals, the files in
 * the temporary folder and the recorded calls to the rendering hooks. Questions go out through a
 * DocumentQuestions value, while refusals and messages come back in the result for the caller to
 * show. The code table is asked about before the data, and a stop at either question leaves the
 * current document in place.
 */
#include "engine/opendata.h"

#include "core/codetable.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "engine/pointfilewrite.h"
#include "engine/savequestion.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "pointfilereadfixture.h"
#include "support/scripteddialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <optional>

namespace {

class OpenData : public qeltest::PointFileTest {
protected:
    void SetUp() override
    {
        PointFileTest::SetUp();
        OpenDataHooks hooks;
        // The hooks stand in for the rendering layer and only note their calls, so m_calls shows
        // both which were made and in what order. The names are cut to the file name because the
        // temporary folder differs from run to run.
        hooks.clearPictures = [this](bool wmsOnly) { m_calls << (wmsOnly ? "clear wms" : "clear all"); };
        hooks.getPictlist = [this](const QString &name) { m_calls << "lis " + QFileInfo(name).fileName(); };
        hooks.loadFotoList = [this](const QString &name) {
            m_calls << "fli " + QFileInfo(name).fileName();
            // This result is what ends up in photosLoaded after an open that finds a photo list.
            return true;
        };
        setOpenDataHooks(hooks);
    }

    // A document of two points, loaded from data.pkt in the temporary folder.
    QString loadDocument()
    {
        const QString file = writeFile("data.pkt", {" 6 1 K1.0 1000 2000", " 6 2 K1.0 1001 2001"});
        EXPECT_TRUE(load(file));
        // Loading may call the hooks too, so the record is emptied and a test sees only the calls
        // of its own command.
        m_calls.clear();
        return file;
    }
    QString otherFile() const { return writeFile("other.pkt", {" 6 X K1.0 5000 6000"}); }

    static QString fileText(const QString &file)
    {
        // A file that cannot be opened reads as empty text, the same as an empty file.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The command's questions in the program's windows, which the scripted
    // dialogs answer: the message box "Bekræft", the accept window and the
    // file dialogs.
    inline static const DocumentQuestions askBox{
        .saveChanges = askSaveChangesBox, .saveCodeTable = TacceptForm::accept_win, .file = askFileWin};

    // The file question as a line of what it asks: title, offered file's
    // name, dialog kind, open or save, options and first filter.
    static QString fileAsked(const FileChoice &choice)
    {
        // Each later arg fills the lowest marker still left, so the order of the calls is the
        // order of the fields. An open with no offered file, kind 8, options 2 and filter 1
        // becomes "fil Indlæs||8|open|2|1".
        return QStringLiteral("fil %1|%2|%3|%4|%5|%6")
            .arg(choice.title, QFileInfo(choice.initial).fileName())
            .arg(choice.kind)
            .arg(choice.save ? "save" : "open")
            .arg(choice.openOpts)
            .arg(choice.filterIndex);
    }

    QStringList m_calls;
};

TEST_F(OpenData, OpenLoadsTheChosenFileWithItsSideFiles)
{
    loadDocument();
    meshVertices = {{1, 2, 3}, {4, 5, 6}};
    meshColors = {{1, 0, 0}, {0, 1, 0}};
    const QString file = otherFile();
    // The side files are found by the base name of the data file, so they must be called other to
    // go with other.pkt.
    writeFile("other.lis", {"billede.tif"});
    writeFile("other.fli", {"foto.jpg"});
    printFrameSet = true;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});

    EXPECT_TRUE(Open_win(askBox));

    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, "Indlæs");
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
    EXPECT_EQ(dataFileName, file);
    EXPECT_EQ(loadFileName, file);
    EXPECT_EQ(dataFileAge, QFileInfo(file).lastModified());
    // The old pictures are released before the lists of the new document are read; the other order
    // would throw away what had just been loaded.
    EXPECT_EQ(m_calls, QStringList({"clear all", "lis other.lis", "fli other.fli"}));
    EXPECT_TRUE(photosLoaded);
    EXPECT_FALSE(printFrameSet);
    EXPECT_FALSE(dataChanged);
    EXPECT_TRUE(meshVertices.empty() && meshColors.empty()) << "the mesh goes with the old data";
}

TEST_F(OpenData, WithoutAPhotoListPhotosAreNotInUse)
{
    loadDocument();
    // Set beforehand to show that an open without a .fli file turns the flag off rather than
    // leaving it as the last document had it.
    photosLoaded = true;
    EXPECT_TRUE(openDocumentFile(otherFile(), noSaveQuestion));
    EXPECT_EQ(m_calls, QStringList({"clear all"}));
    EXPECT_FALSE(photosLoaded);
}

TEST_F(OpenData, WithoutTheRenderingHooksNothingIsLoadedAndNothingPretends)
{
    // Takes away the hooks from SetUp. The side files exist here, so photosLoaded may not become
    // true merely because a photo list was found.
    resetOpenData();
    const QString file = otherFile();
    writeFile("other.lis", {"billede.tif"});
    writeFile("other.fli", {"foto.jpg"});
    photosLoaded = true;
    EXPECT_TRUE(openDocumentFile(file, noSaveQuestion));
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
    EXPECT_FALSE(photosLoaded);
}

TEST_F(OpenData, AFileThatCannotBeReadKeepsDocumentPicturesAndUndo)
{
    const QString file = loadDocument();
    // Gives the document one undo step, which must outlive the failed open: undoLevel is still 1
    // afterwards.
    copyUndoData(QStringLiteral("Linje"));
    const QString unreadable = path("mappe.pkt");
    // A folder with a data file's name exists but cannot be read as a file, which brings out the
    // read failure and not the one for a missing file.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({unreadable});

    const DocumentLoad opened = Open_win(askBox);
    EXPECT_FALSE(opened);

    // Releasing pictures cannot be taken back, so it has to wait until the new file has proved
    // readable.
    EXPECT_TRUE(m_calls.isEmpty()) << "no picture released: " << m_calls.join('|').toStdString();
    EXPECT_EQ(pointNumbers(), QStringList({"1", "2"}));
    EXPECT_EQ(dataFileName, file);
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(opened.outcome.why(), "Filen " + unreadable + " kan ikke læses");
    EXPECT_TRUE(opened.outcome.fromOutside());
    EXPECT_FALSE(opened.outcome.reason().isEmpty()) << "the system's reason";
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << "the command shows the refusal";
}

// Opening hands every refusal and message back to the command, which shows
// them; the engine opens no error window: a file that is not there, one
// that cannot be read (with the system's reason), a save before it that
// failed, and the messages of a read.
TEST_F(OpenData, RefusalsAndMessagesComeBackToTheCommandAndNoWindowOpens)
{
    const QString folder = path("mappe.pkt");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = path("mangler.pkt");
    const QString badLine = writeFile("fejl.pkt", {" 6 1 K1.0 1000 2000", " 6 2 K1.0 abc 2001"});
    const QString good = otherFile();
    // The table separates two ways of reporting. A refusal is in why, while messages can come with
    // a failed or a finished open: the failed save has done false and no refusal, and the bad line
    // has done true with a message.
    const struct {
        const char *what;
        QString file;
        bool saveFirst;  // Ja to the save question, into a folder that cannot take the file
        bool done;
        QString why;  // the refusal; empty when none
        bool outside;
        QStringList messages;
    } cases[] = {
        {"missing", missing, false, false, "Filen: " + missing + " eksisterer ikke !", false, {}},
        {"unreadable", folder, false, false, "Filen " + folder + " kan ikke læses", true, {}},
        {"save failed", good, true, false, {}, false, {"Filen " + path("ingen/gem.pkt") + " kan ikke gemmes"}},
        {"line not read",
         badLine,
         false,
         true,
         {},
         false,
         {"Der er fejl i data ...\nFørste fejl i linje 2: "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        // The document has no name, so Ja leads to a file dialog, and the chosen path lies in the
        // folder "ingen", which was never made. The write therefore fails and the open must stop.
        if (c.saveFirst) {
            addPoint("NY", "K1.0");
            dataFileName = unnamedDataFile;
            dataChanged = true;
            dialogs.answerMessage(QMessageBox::Yes);
            dialogs.answerFiles({path("ingen/gem.pkt")});
        }
        const DocumentLoad opened = openDocumentFile(c.file, c.saveFirst ? saveMethodAsk : noSaveQuestion, askBox);
        EXPECT_EQ(opened.done, c.done);
        EXPECT_EQ(opened.outcome.isRefused(), !c.why.isEmpty());
        EXPECT_EQ(opened.outcome.why(), c.why);
        EXPECT_EQ(opened.outcome.fromOutside(), c.outside);
        ASSERT_EQ(opened.messages.size(), c.messages.size()) << opened.messages.join('|').toStdString();
        // Only the start is compared, as the messages may go on with more detail after it.
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(opened.messages[i].startsWith(c.messages[i])) << opened.messages[i].toStdString();
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join('|').toStdString();
        // An answer left over would mean that an expected question was never asked.
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

TEST_F(OpenData, CancellingTheFileDialogChangesNothing)
{
    const QString file = loadDocument();
    qeltest::ScriptedDialogs dialogs;
    // An empty list of files is how the script cancels a file dialog.
    dialogs.answerFiles({});
    EXPECT_FALSE(Open_win(askBox));
    EXPECT_EQ(dataFileName, file);
    EXPECT_EQ(numPkt, 2);
    EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(OpenData, UndoAfterOpeningCannotBringBackThePreviousFile)
{
    loadDocument();
    copyUndoData(QStringLiteral("Punkt"));
    addPoint("3", "K1.0");
    // Adding the point may have marked the data as changed; clearing the flag keeps the save
    // question out of this test, which has no answer scripted for it.
    dataChanged = false;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({otherFile()});
    ASSERT_TRUE(Open_win(askBox));

    // The question must not be reached. With nothing to undo, undoNewest refuses first, and the
    // callback reports a failure if it is called at all.
    const Outcome undone = undoNewest([](const QString &) {
        ADD_FAILURE() << "refused before the question";
        return false;
    });
    EXPECT_EQ(undone.why(), QStringLiteral("Der kan ikke fortrydes"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
}

// One way of having unsaved changes. With named set, the document is loaded from data.pkt and has
// two points, and the question names the file; otherwise it is a single added point and the
// question is general.
struct QuestionCase {
    const char *name;
    bool named;
    const char *question;
};

class OpenDataQuestion : public OpenData, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(OpenDataQuestion, AfbrydStopsTheCommandSilently)
{
    const QuestionCase &c = GetParam();
    if (c.named)
        loadDocument();
    else
        addPoint("1", "K1.0");
    dataChanged = true;
    const QString name = dataFileName;
    // Both commands run on the same document, which works only because a cancelled command leaves
    // everything as it was. A change made by the first would show in the second or in the checks
    // after the loop.
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "new");
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerMessage(QMessageBox::Cancel);
        EXPECT_FALSE(open ? Open_win(askBox) : newData(askBox));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Bekræft");
        EXPECT_EQ(dialogs.messages()[0].text, c.question);
        EXPECT_TRUE(dialogs.fileRequests().empty());
    }
    EXPECT_EQ(numPkt, c.named ? 2 : 1);
    EXPECT_EQ(dataFileName, name);
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Documents, OpenDataQuestion,
                         ::testing::Values(QuestionCase{"named", true, "Gem data.pkt?"},
                                           QuestionCase{"unnamed", false, "Gem ændringer?"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OpenData, JaSavesTheChangedDocumentBeforeTheOtherIsOpened)
{
    const QString file = loadDocument();
    addPoint("NY", "K1.0");
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Yes);
    // One file answer is enough: the document has a name and is saved under it without a dialog,
    // so the answer goes to the open dialog.
    dialogs.answerFiles({otherFile()});

    EXPECT_TRUE(Open_win(askBox));

    EXPECT_TRUE(fileText(file).contains(" 6 NY")) << "saved under its own name";
    EXPECT_TRUE(QFileInfo::exists(path("data.bak")));
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
}

TEST_F(OpenData, JaWithTheSaveDialogCancelledKeepsTheUnsavedDocument)
{
    addPoint("1", "K1.0");
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Yes);
    dialogs.answerFiles({});  // "Gem data" of the unnamed document

    EXPECT_FALSE(Open_win(askBox));

    // The single request is the save dialog. Going on to the open dialog would ask twice and could
    // replace data that had not been saved.
    ASSERT_EQ(dialogs.fileRequests().size(), 1u) << "no open dialog after the save was cancelled";
    EXPECT_EQ(pointNumbers(), QStringList({"1"}));
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(dataFileName, unnamedDataFile);
}

TEST_F(OpenData, NejOpensWithoutSaving)
{
    const QString file = loadDocument();
    addPoint("NY", "K1.0");
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::No);
    dialogs.answerFiles({otherFile()});

    EXPECT_TRUE(Open_win(askBox));
    // The file still exists from loadDocument, so the missing NY shows that it was not written
    // again.
    EXPECT_FALSE(fileText(file).contains(" 6 NY"));
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
}

TEST_F(OpenData, NewDataLeavesAnEmptyUnnamedDocumentWithNothingToUndo)
{
    loadDocument();
    copyUndoData(QStringLiteral("Punkt"));
    addInfoLine(2, "info");
    addText("TXT", "tekst");
    // The deletion is started before the point is marked, so there is a delete level to bring back
    // to 0 as well as a deleted point to remove.
    beginDeleteAction();
    markPktDeleted(pktFirst);
    loadCodeTable();
    kodeTab[1].vis = false;
    showTexts = false;
    aktGrp = 5;
    printFrameSet = true;
    // Without unsaved changes newData asks nothing, so no dialog is scripted here.
    dataChanged = false;
    meshVertices = {{1, 2, 3}, {4, 5, 6}};
    meshFaces = {{0, 1, 1, -1}};

    EXPECT_TRUE(newData(askBox));

    EXPECT_EQ(m_calls, QStringList({"clear all"}));
    EXPECT_EQ(pktFirst, nullptr) << "deleted points go too";
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numInfo, 0);
    EXPECT_EQ(numOrto, 0);
    EXPECT_TRUE(meshVertices.empty() && meshFaces.empty()) << "the mesh goes with the data";
    EXPECT_EQ(deleteLevel, 0);
    EXPECT_EQ(dataFileName, unnamedDataFile);
    EXPECT_FALSE(dataChanged);
    EXPECT_FALSE(printFrameSet);
    EXPECT_EQ(aktGrp, 0);
    EXPECT_TRUE(showTexts);
    // Visibility switched off for the old document must not hide codes or texts in the new one.
    EXPECT_TRUE(kodeTab[1].vis);
    // An empty document has no points to measure, so the extent falls back to fixed limits, here 0
    // to 110 in y.
    EXPECT_EQ(extYMin, 0.0);
    EXPECT_EQ(extYMax, 110.0);
    EXPECT_EQ(undoLevel, 0);
    const Outcome undone = undoNewest([](const QString &) {
        ADD_FAILURE() << "refused before the question";
        return false;
    });
    EXPECT_EQ(undone.why(), QStringLiteral("Der kan ikke fortrydes"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(OpenData, ClearPicturesPassesTheWebMapChoiceOn)
{
    clearPictures(true);
    clearPictures(false);
    EXPECT_EQ(m_calls, QStringList({"clear wms", "clear all"}));
    // After this the call has no hook to reach and must simply return.
    resetOpenData();
    clearPictures(false);  // without the rendering layer: nothing to release
}

// Starts every test with a loaded code table marked as changed, so the code table question comes
// first unless a test clears the flag.
class SaveQuestion : public OpenData {
protected:
    void SetUp() override
    {
        // The base class must run first, since it prepares the temporary folder and the hooks.
        OpenData::SetUp();
        loadCodeTable();
        kodeTabChanged = true;
    }
    static QDialog::DialogCode answer(bool yes) { return yes ? QDialog::Accepted : QDialog::Rejected; }
};

TEST_F(SaveQuestion, NejToAChangedCodeTableWritesNothingAndAsksNoMore)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return answer(false); });
    QStringList messages;
    EXPECT_TRUE(askSaveChanges(saveMethodAsk, askBox, messages));
    // Nej also clears the flag, so the same change is not asked about again.
    EXPECT_FALSE(kodeTabChanged);
    EXPECT_TRUE(dialogs.fileRequests().empty());
}

TEST_F(SaveQuestion, JaWritesTheCodeTableChosenInTheDialog)
{
    const QString table = path("ny.kod");
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return answer(true); });
    dialogs.answerFiles({table});
    QStringList messages;
    EXPECT_TRUE(askSaveChanges(saveMethodAsk, askBox, messages));
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, "Kodetabel");
    EXPECT_TRUE(fileText(table).contains("LI"));
    EXPECT_FALSE(kodeTabChanged);
}

// The message that tells why stays in sight: no question about the data
// opens over it, and what was to be replaced or closed stays.
TEST_F(SaveQuestion, ACodeTableThatCouldNotBeWrittenIsAskedAboutAgainAndNothingMoreIsAsked)
{
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return answer(true); });
    // The folder "mangler" does not exist, so the table cannot be written there even though the
    // question was answered with Ja.
    dialogs.answerFiles({path("mangler/ny.kod")});
    QStringList asked;
    DocumentQuestions ask = askBox;
    ask.saveChanges = [&asked](const QString &question) {
        asked << question;
        // Nej would let the command go on, so if the data question were asked after the failure,
        // the false result below would not come about by this answer.
        return std::optional<bool>(false);
    };
    QStringList messages;
    EXPECT_FALSE(askSaveChanges(saveMethodAsk, ask, messages));
    EXPECT_TRUE(kodeTabChanged);
    // A failed code table is told in the error window, unlike a failed save of the data, whose
    // message comes back to the caller.
    EXPECT_FALSE(errWinShownMessages().isEmpty()) << "the failure is told";
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    EXPECT_TRUE(dataChanged);
}

// The question about the data is the command's: the engine puts it
// through the question it is given, opens no message box of its own, and
// takes its answer (Ja saves, Nej goes on, none stops).
TEST_F(SaveQuestion, TheDataQuestionIsPutThroughTheCommandsQuestion)
{
    // Clears the flag from SetUp so that the data question is the only one left to ask.
    kodeTabChanged = false;
    const QString file = loadDocument();
    const struct {
        const char *what;
        // Three answers in one value: true saves, false goes on without saving, and no value
        // stops. It has to be tested for having a value before its content is used, or Nej and
        // Afbryd become the same.
        std::optional<bool> answer;
        bool goOn;
        bool saved;
    } cases[] = {{"Ja", true, true, true}, {"Nej", false, true, false}, {"Afbryd", std::nullopt, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // With the file removed, its existence after the call tells whether this case saved,
        // whatever an earlier case wrote.
        QFile::remove(file);
        dataChanged = true;
        qeltest::ScriptedDialogs dialogs;  // any dialog of its own fails the case
        QStringList asked;
        const SaveChangesQuestion ask = [&asked, &c](const QString &question) {
            asked << question;
            return c.answer;
        };
        QStringList messages;
        // The other questions are left empty. saveMethodWhole writes a named document to its own
        // file, so Ja needs no file question.
        EXPECT_EQ(askSaveChanges(saveMethodWhole, {.saveChanges = ask}, messages), c.goOn);
        EXPECT_EQ(asked, QStringList{"Gem data.pkt?"});
        EXPECT_TRUE(dialogs.messages().empty()) << "a message box of the engine's own";
        EXPECT_EQ(QFileInfo::exists(file), c.saved);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    }
}

TEST_F(SaveQuestion, TheCodeTableIsAskedAboutBeforeTheData)
{
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    QStringList order;
    // Both handlers write to the same list, which is what makes the order of two different kinds
    // of window comparable.
    dialogs.onModal([&order](QDialog &) {
        order << "kodetabel";
        return answer(false);
    });
    dialogs.onMessage([&order](const platform::MessageRequest &) {
        order << "data";
        return QMessageBox::No;
    });
    QStringList messages;
    EXPECT_TRUE(askSaveChanges(saveMethodAsk, askBox, messages));
    EXPECT_EQ(order, QStringList({"kodetabel", "data"}));
}

// "Å&bn..." asks its file through the command's file question and opens
// no dialog of its own.
TEST_F(OpenData, OpenAsksTheFileThroughTheCommandsQuestion)
{
    loadDocument();
    const QString file = otherFile();
    qeltest::ScriptedDialogs dialogs;  // any dialog of its own fails the case
    QStringList asked;
    DocumentQuestions ask;
    ask.file = [&asked, &file](const FileChoice &choice) {
        asked << fileAsked(choice);
        return std::optional<QString>(file);
    };
    EXPECT_TRUE(Open_win(ask));
    EXPECT_EQ(asked, QStringList{"fil Indlæs||8|open|2|1"});
    EXPECT_EQ(loadFileName, file);
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));

    // The earlier open left no unsaved changes, so the empty file question is the one thing that
    // stops this call.
    ask.file = {};  // without the question the open counts as cancelled
    EXPECT_FALSE(Open_win(ask));
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
}

// The code table's question, its file and the save dialog of the data come
// through the command's questions, in that order, with what the windows
// would show.
TEST_F(SaveQuestion, EveryQuestionGoesThroughTheCommandsQuestions)
{
    const QString data = loadDocument();
    kodeTabChanged = true;
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;  // any dialog of its own fails the case
    QStringList asked;
    const QString table = path("ny.kod");
    const QString saved = path("ny.pkt");
    DocumentQuestions ask;
    ask.saveCodeTable = [&asked](const QString &question) {
        asked << question;
        return true;
    };
    ask.saveChanges = [&asked](const QString &question) {
        asked << question;
        return std::optional<bool>(true);
    };
    ask.file = [&asked, &table, &saved](const FileChoice &choice) {
        asked << fileAsked(choice);
        // The same function serves both file questions and tells them apart by title, so the table
        // and the data end up in different files.
        return std::optional<QString>(choice.title == "Kodetabel" ? table : saved);
    };
    QStringList messages;
    EXPECT_TRUE(askSaveChanges(saveMethodAsk, ask, messages));
    // The data already have a name, yet saveMethodAsk still puts the file question, offering
    // data.pkt. The save goes to the chosen ny.pkt.
    EXPECT_EQ(asked, QStringList({"Kodetabel ændret - Skal den gemmes",
                                  "fil Kodetabel|" + QFileInfo(fullFileName(kodeTabFile, 2)).fileName() + "|2|save|2|1",
                                  "Gem " + QFileInfo(data).fileName() + "?", "fil Gem data|data.pkt|8|save|0|1"}));
    EXPECT_TRUE(fileText(table).contains("LI"));
    EXPECT_FALSE(kodeTabChanged);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(dataChanged);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// Questions left out are not asked: the code table stays changed (it is
// asked about at the next occasion), changed data count as Afbryd, and a
// save that needs its dialog counts as cancelled; nothing is written.
TEST_F(SaveQuestion, QuestionsLeftOutLoseNothing)
{
    const QString data = loadDocument();
    // Leaves the folder without any .pkt file, so the listing at the end would reveal a write
    // under any name.
    QFile::remove(data);
    kodeTabChanged = true;
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    QStringList messages;
    EXPECT_FALSE(askSaveChanges(saveMethodAsk, {}, messages));
    EXPECT_TRUE(kodeTabChanged);
    EXPECT_TRUE(dataChanged);
    // Starts as true so that the check below proves that a cancelled save sets it to false.
    bool ok = true;
    EXPECT_EQ(Save_win(saveMethodSaveAs, ok, true).result, SaveResult::Cancelled);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(QDir(path(".")).entryList(QDir::Files).filter(".pkt").isEmpty());
}

}  // namespace
