#include "engine/opendata.h"

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "engine/savequestion.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "pointfilereadfixture.h"
#include "support/scripteddialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class OpenData : public qeltest::PointFileTest {
protected:
    void SetUp() override
    {
        PointFileTest::SetUp();
        OpenDataHooks hooks;
        hooks.clearPictures = [this](bool wmsOnly) { m_calls << (wmsOnly ? "clear wms" : "clear all"); };
        hooks.getPictlist = [this](const QString &name) { m_calls << "lis " + QFileInfo(name).fileName(); };
        hooks.loadFotoList = [this](const QString &name) {
            m_calls << "fli " + QFileInfo(name).fileName();
            return true;
        };
        setOpenDataHooks(hooks);
    }

    // A document of two points, loaded from data.pkt in the temporary folder.
    QString loadDocument()
    {
        const QString file = writeFile("data.pkt", {" 6 1 K1.0 1000 2000", " 6 2 K1.0 1001 2001"});
        EXPECT_TRUE(load(file));
        m_calls.clear();
        return file;
    }
    QString otherFile() const { return writeFile("other.pkt", {" 6 X K1.0 5000 6000"}); }

    static QString fileText(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QStringList m_calls;
};

TEST_F(OpenData, OpenLoadsTheChosenFileWithItsSideFiles)
{
    loadDocument();
    meshVertices = {{1, 2, 3}, {4, 5, 6}};
    meshColors = {{1, 0, 0}, {0, 1, 0}};
    const QString file = otherFile();
    writeFile("other.lis", {"billede.tif"});
    writeFile("other.fli", {"foto.jpg"});
    printFrameSet = true;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});

    EXPECT_TRUE(Open_win());

    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, "Indlæs");
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
    EXPECT_EQ(dataFileName, file);
    EXPECT_EQ(loadFileName, file);
    EXPECT_EQ(dataFileAge, QFileInfo(file).lastModified());
    EXPECT_EQ(m_calls, QStringList({"clear all", "lis other.lis", "fli other.fli"}));
    EXPECT_TRUE(photosLoaded);
    EXPECT_FALSE(printFrameSet);
    EXPECT_FALSE(dataChanged);
    EXPECT_TRUE(meshVertices.empty() && meshColors.empty()) << "the mesh goes with the old data";
}

TEST_F(OpenData, WithoutAPhotoListPhotosAreNotInUse)
{
    loadDocument();
    photosLoaded = true;
    EXPECT_TRUE(openDocumentFile(otherFile(), noSaveQuestion));
    EXPECT_EQ(m_calls, QStringList({"clear all"}));
    EXPECT_FALSE(photosLoaded);
}

TEST_F(OpenData, WithoutTheRenderingHooksNothingIsLoadedAndNothingPretends)
{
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
    copyUndoData(QStringLiteral("Linje"));
    const QString unreadable = path("mappe.pkt");
    ASSERT_TRUE(QDir().mkpath(unreadable));
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({unreadable});

    EXPECT_FALSE(Open_win());

    EXPECT_TRUE(m_calls.isEmpty()) << "no picture released: " << m_calls.join('|').toStdString();
    EXPECT_EQ(pointNumbers(), QStringList({"1", "2"}));
    EXPECT_EQ(dataFileName, file);
    EXPECT_EQ(undoLevel, 1);
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages()[0].startsWith("Filen " + unreadable + " kan ikke læses: "));
}

TEST_F(OpenData, CancellingTheFileDialogChangesNothing)
{
    const QString file = loadDocument();
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({});
    EXPECT_FALSE(Open_win());
    EXPECT_EQ(dataFileName, file);
    EXPECT_EQ(numPkt, 2);
    EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(OpenData, UndoAfterOpeningCannotBringBackThePreviousFile)
{
    loadDocument();
    copyUndoData(QStringLiteral("Punkt"));
    addPoint("3", "K1.0");
    dataChanged = false;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({otherFile()});
    ASSERT_TRUE(Open_win());

    const Outcome undone = undoNewest([](const QString &) {
        ADD_FAILURE() << "refused before the question";
        return false;
    });
    EXPECT_EQ(undone.why(), QStringLiteral("Der kan ikke fortrydes"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
}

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
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "new");
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerMessage(QMessageBox::Cancel);
        EXPECT_FALSE(open ? Open_win() : newData());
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
    dialogs.answerFiles({otherFile()});

    EXPECT_TRUE(Open_win());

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

    EXPECT_FALSE(Open_win());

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

    EXPECT_TRUE(Open_win());
    EXPECT_FALSE(fileText(file).contains(" 6 NY"));
    EXPECT_EQ(pointNumbers(), QStringList({"X"}));
}

TEST_F(OpenData, NewDataLeavesAnEmptyUnnamedDocumentWithNothingToUndo)
{
    loadDocument();
    copyUndoData(QStringLiteral("Punkt"));
    addInfoLine(2, "info");
    addText("TXT", "tekst");
    beginDeleteAction();
    markPktDeleted(pktFirst);
    loadCodeTable();
    kodeTab[1].vis = false;
    showTexts = false;
    aktGrp = 5;
    printFrameSet = true;
    dataChanged = false;
    meshVertices = {{1, 2, 3}, {4, 5, 6}};
    meshFaces = {{0, 1, 1, -1}};

    EXPECT_TRUE(newData());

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
    EXPECT_TRUE(kodeTab[1].vis);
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
    resetOpenData();
    clearPictures(false);  // without the rendering layer: nothing to release
}

class SaveQuestion : public OpenData {
protected:
    void SetUp() override
    {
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
    EXPECT_TRUE(askSaveChanges(saveMethodAsk));
    EXPECT_FALSE(kodeTabChanged);
    EXPECT_TRUE(dialogs.fileRequests().empty());
}

TEST_F(SaveQuestion, JaWritesTheCodeTableChosenInTheDialog)
{
    const QString table = path("ny.kod");
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return answer(true); });
    dialogs.answerFiles({table});
    EXPECT_TRUE(askSaveChanges(saveMethodAsk));
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, "Kodetabel");
    EXPECT_TRUE(fileText(table).contains("LI"));
    EXPECT_FALSE(kodeTabChanged);
}

TEST_F(SaveQuestion, ACodeTableThatCouldNotBeWrittenIsAskedAboutAgain)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return answer(true); });
    dialogs.answerFiles({path("mangler/ny.kod")});
    EXPECT_TRUE(askSaveChanges(saveMethodAsk));
    EXPECT_TRUE(kodeTabChanged);
    EXPECT_FALSE(errWinShownMessages().isEmpty()) << "the failure is told";
}

TEST_F(SaveQuestion, TheCodeTableIsAskedAboutBeforeTheData)
{
    dataChanged = true;
    qeltest::ScriptedDialogs dialogs;
    QStringList order;
    dialogs.onModal([&order](QDialog &) {
        order << "kodetabel";
        return answer(false);
    });
    dialogs.onMessage([&order](const platform::MessageRequest &) {
        order << "data";
        return QMessageBox::No;
    });
    EXPECT_TRUE(askSaveChanges(saveMethodAsk));
    EXPECT_EQ(order, QStringList({"kodetabel", "data"}));
}

}  // namespace
