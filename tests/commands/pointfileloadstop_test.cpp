// A long point-file load driven from its menu item on the shown main
// window ("&Hent...", "Hent og placér", "Å&bn...", "&Sæt ind"): it reports
// the bytes of the file read, up to the file's size, under the command's
// name; "Afbryd" half-way leaves the document exactly as it was before the
// command, and tells that the load was stopped; a load that runs to its
// end gives the file whole.
// The cases of "&Hent..." and "Å&bn..." run with the lines read one by one
// and cut on several threads.

#include "commands/measurefixture.h"

#include "calc/selection.h"
#include "commands/edit/pastetext.h"
#include "core/errorwindow.h"
#include "core/radioform.h"
#include "core/recordlines.h"
#include "engine/pointfileread.h"
#include "engine/undo.h"
#include "params/recentfiles.h"
#include "support/documentstate.h"
#include "support/indexready.h"
#include "support/scriptedprogress.h"
#include "support/waits.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// The lines of a load's progress come every this many lines.
constexpr int linesPerReport = 10000;
// The points of a large file: a few reports' worth.
constexpr int largeFilePoints = 5 * linesPerReport;

struct ReadMode {
    const char *name;
    bool parallel;
};
const ReadMode readModes[] = {{"line by line", false}, {"on three threads", true}};

class PointFileLoadStop : public qeltest::MeasureCommandTest {
protected:
    void TearDown() override
    {
        resetPointFileRead();
        MeasureCommandTest::TearDown();
    }

    // The document of three points, a text and an info line, points 1 and
    // 3 and the text selected, changed.
    TTyxMainForm &documentForm()
    {
        TTyxMainForm &main = measureForm({QStringLiteral(" 2 Målt med GPS"), pointAt("1", "K1.0", 200, 100),
                                          pointAt("2", "K1.0", 210, 100), pointAt("3", "K1.0", 220, 110),
                                          putTekstLine("K1", 105.0, 215.0, undefReal, 180.0, 200.0, 2, "Vej")});
        setSelected(*pkt("1"), true);
        setSelected(*pkt("3"), true);
        setSelected(*txtFirst, true);
        dataChanged = true;
        return main;
    }

    static void useReadMode(const ReadMode &mode)
    {
        if (mode.parallel)
            setParallelPointFileRead(1, 16 * 1024, 3);
        else
            resetPointFileRead();
    }

    // A file of count points numbered from first, point i at (1000 + i,
    // 2000 + i / 2) with height i / 4.
    QString largeFile(const QString &name, int first, int count)
    {
        QStringList lines;
        lines.reserve(count);
        for (int i = first; i < first + count; ++i)
            lines << putPunktLine(QString::number(i), QStringLiteral("K1.0"), 2000.0 + i / 2.0, 1000.0 + i, i / 4.0,
                                  QString(), undefReal, undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
        const QString file = path(name);
        writeLines(file, lines);
        return file;
    }

    // "&Hent..." or "Å&bn..." with these files chosen.
    void startWith(const char *item, const QStringList &files)
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onFile([files](const platform::FileDialogRequest &) {
            platform::FileDialogAnswer answer;
            answer.files = files;
            return answer;
        });
        start(item);
        EXPECT_TRUE(dialogs.allAnswered());
    }

    // What a stop must leave as it was: the records with their selection,
    // the info lines, whether the document is changed, its name, its undo
    // levels.
    struct Kept {
        QStringList records;
        QStringList infoLines;
        bool changed;
        QString name;
        int undoLevels;
        bool operator==(const Kept &) const = default;
    };
    static Kept kept()
    {
        Kept state{qeltest::documentState(), {}, dataChanged, dataFileName, undoLevel};
        for (const infotype *i = infoFirst; i != nullptr; i = i->next)
            state.infoLines << i->info;
        return state;
    }

    // "&Sæt ind" asks how to read the clipboard: as record lines.
    static void answerPasteAsRecordLines(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio)
                return int(QDialog::Rejected);
            radio->setItemIndex(pasteRecordLines);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
    }

    // The message panel of the status line.
    QString messageText() const { return form->statusPanels[2]->text(); }

    // The reports ran forwards to at least done, each within total, under
    // the title with the label naming one of the files, or at the end the
    // index being brought up to the loaded list.
    static void expectReports(const qeltest::ScriptedProgress &progress, const QString &title, qint64 total,
                              const QStringList &fileNames)
    {
        const std::vector<platform::ProgressReport> &reports = progress.reports();
        ASSERT_FALSE(reports.empty());
        qint64 last = 0;
        for (const platform::ProgressReport &report : reports) {
            EXPECT_EQ(report.title, title);
            EXPECT_EQ(report.total, total);
            EXPECT_GE(report.done, last);
            EXPECT_LE(report.done, total);
            EXPECT_TRUE(report.label == QStringLiteral("Søgeindekset opdateres ...") ||
                        std::any_of(fileNames.begin(), fileNames.end(), [&report](const QString &name) {
                            return report.label == QStringLiteral("Indlæser ") + name + QStringLiteral(" ...");
                        }))
                << report.label.toStdString();
            last = report.done;
        }
    }
};

qint64 bytesOf(const QStringList &files)
{
    qint64 total = 0;
    for (const QString &file : files)
        total += QFileInfo(file).size();
    return total;
}

// Stopped half-way through one file, or in the second of two: nothing of
// either stays, and the selection, the info lines, the changed mark and
// the undo levels are as before.
TEST_F(PointFileLoadStop, AfbrydHalfWayThroughHentLeavesTheDocumentAsItWas)
{
    documentForm();
    const QString first = largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints);
    const QString second = largeFile(QStringLiteral("mere.pkt"), 100001, largeFilePoints);
    struct Case {
        QStringList files;
        double stopAt;  // share of the bytes of all
    };
    const Case cases[] = {{{first}, 0.5}, {{first, second}, 0.75}};
    for (const ReadMode &mode : readModes) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(mode.name) + ", files: " + std::to_string(c.files.size()));
            useReadMode(mode);
            resetErrorWindow();
            const Kept before = kept();
            qeltest::ScriptedProgress progress;
            progress.stopAt(c.stopAt);
            startWith("Hent1", c.files);
            EXPECT_TRUE(progress.stopped());
            expectReports(progress, QStringLiteral("Hent"), bytesOf(c.files),
                          {QStringLiteral("stor.pkt"), QStringLiteral("mere.pkt")});
            ASSERT_FALSE(progress.reports().empty());
            EXPECT_GE(progress.reports().back().done, qint64(c.stopAt * double(bytesOf(c.files))));
            EXPECT_LT(progress.reports().back().done, bytesOf(c.files));
            EXPECT_TRUE(kept() == before) << "points " << numPkt << ", selected " << numSel;
            EXPECT_EQ(messageText(), "Indlæsningen er afbrudt");
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
        }
    }
}

// Not stopped, the files come whole in one undo step, the objects of the
// last one selected (each load selects only what it adds), and the
// progress reaches the bytes of them all.
TEST_F(PointFileLoadStop, HentRunToItsEndReportsEveryByteAndKeepsEveryPoint)
{
    documentForm();
    const QStringList files = {largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints),
                               largeFile(QStringLiteral("mere.pkt"), 100001, 3)};
    for (const ReadMode &mode : readModes) {
        SCOPED_TRACE(mode.name);
        useReadMode(mode);
        const int levels = undoLevel;
        {
            qeltest::ScriptedProgress progress;
            startWith("Hent1", files);
            EXPECT_FALSE(progress.stopped());
            expectReports(progress, QStringLiteral("Hent"), bytesOf(files),
                          {QStringLiteral("stor.pkt"), QStringLiteral("mere.pkt")});
            ASSERT_FALSE(progress.reports().empty());
            EXPECT_EQ(progress.reports().back().done, bytesOf(files));
            EXPECT_GE(progress.reports().size(), std::size_t(largeFilePoints / linesPerReport));
        }
        EXPECT_EQ(numPkt, 3 + largeFilePoints + 3);
        EXPECT_EQ(numSel, 3);
        const punkttype *p = pkt("26001");
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->xp, 1000.0 + 26001);
        EXPECT_DOUBLE_EQ(p->yp, 2000.0 + 26001 / 2.0);
        EXPECT_DOUBLE_EQ(p->zp, 26001 / 4.0);
        EXPECT_EQ(pktLast->pktnr, "100003");
        EXPECT_TRUE(pktLast->selected);
        EXPECT_EQ(undoLevel, levels + 1);
        undoOnce();  // back to the three points and the text, none selected
        EXPECT_EQ(numPkt, 3);
        EXPECT_EQ(numTxt, 1);
    }
}

// Opening a file in place of the document: stopped half-way, the document
// and its name are as they were; run to its end, the file is the document
// and the progress reached its size.
TEST_F(PointFileLoadStop, AfbrydWhileOpeningKeepsTheOldDocument)
{
    documentForm();
    const QString file = largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints);
    const qint64 size = QFileInfo(file).size();
    for (const ReadMode &mode : readModes) {
        SCOPED_TRACE(mode.name);
        useReadMode(mode);
        dataChanged = false;  // no save question
        resetErrorWindow();
        const Kept before = kept();
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        startWith("Open1", {file});
        EXPECT_TRUE(progress.stopped());
        expectReports(progress, QStringLiteral("Åbn"), size, {QStringLiteral("stor.pkt")});
        ASSERT_FALSE(progress.reports().empty());
        EXPECT_LT(progress.reports().back().done, size);
        EXPECT_TRUE(kept() == before) << "points " << numPkt;
        EXPECT_EQ(messageText(), "Indlæsningen er afbrudt");
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
    }
    for (const ReadMode &mode : readModes) {
        SCOPED_TRACE(mode.name);
        useReadMode(mode);
        dataChanged = false;
        qeltest::ScriptedProgress progress;
        startWith("Open1", {file});
        EXPECT_FALSE(progress.stopped());
        expectReports(progress, QStringLiteral("Åbn"), size, {QStringLiteral("stor.pkt")});
        ASSERT_FALSE(progress.reports().empty());
        EXPECT_EQ(progress.reports().back().done, size);
        EXPECT_EQ(numPkt, largeFilePoints);
        EXPECT_EQ(numSel, 0);
        EXPECT_EQ(pktFirst->pktnr, "1001");
        EXPECT_EQ(dataFileName, file);
        EXPECT_FALSE(dataChanged);
    }
}

// "Hent og placér" of a large file: stopped half-way at the click, nothing
// of the file is placed, the view stays and no undo step is kept.
TEST_F(PointFileLoadStop, AfbrydHalfWayThroughHentOgPlacerPlacesNothing)
{
    documentForm();
    snapPkts = false;
    const QString file = largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        start("Hentogplacr1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    ASSERT_EQ(runningCommand.cmdState, placeFileState);
    resetErrorWindow();
    const Kept before = kept();
    const view_type view = curView();
    qeltest::ScriptedProgress progress;
    progress.stopAt(0.5);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Skalering": factors 1
        click(pixel(230, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(progress.stopped());
    expectReports(progress, QStringLiteral("Hent og placér"), QFileInfo(file).size(), {QStringLiteral("stor.pkt")});
    EXPECT_TRUE(kept() == before) << "points " << numPkt << ", selected " << numSel;
    EXPECT_DOUBLE_EQ(curView().xmin, view.xmin);
    EXPECT_DOUBLE_EQ(curView().ymax, view.ymax);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(messageText(), "Indlæsningen er afbrudt");
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
}

// "&Sæt ind" of many record lines: stopped half-way, the paste deselected
// nothing and added nothing, and no undo step stays.
TEST_F(PointFileLoadStop, AfbrydHalfWayThroughAPasteLeavesTheDocumentAsItWas)
{
    documentForm();
    QStringList lines;
    for (int i = 1001; i < 1001 + largeFilePoints; ++i)
        lines << pointAt(QByteArray::number(i).constData(), "K1.0", 1000.0 + i, 2000.0 + i / 2.0);
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
    resetErrorWindow();
    const Kept before = kept();
    qeltest::ScriptedProgress progress;
    progress.stopAt(0.5);
    {
        qeltest::ScriptedDialogs dialogs;
        answerPasteAsRecordLines(dialogs);
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(progress.stopped());
    ASSERT_FALSE(progress.reports().empty());
    EXPECT_EQ(progress.reports().front().title, "Sæt ind");
    EXPECT_LT(progress.reports().back().done, progress.reports().back().total);
    EXPECT_TRUE(kept() == before) << "points " << numPkt << ", selected " << numSel;
    EXPECT_EQ(messageText(), "Indlæsningen er afbrudt");
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
}

// A message of the status line belongs to the command that told it: the
// next command takes "Indlæsningen er afbrudt" away as it begins, so that
// a load run to its end after a stopped one does not seem to tell it; a
// command refused before it starts changes nothing, the message included.
TEST_F(PointFileLoadStop, TheStopsMessageGoesAsTheNextCommandBegins)
{
    documentForm();
    const QString file = largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints);
    const QString smaller = largeFile(QStringLiteral("mindre.pkt"), 1, 3 * linesPerReport);
    const auto stopHent = [&] {
        qeltest::ScriptedProgress progress;
        progress.stopAt(0.5);
        startWith("Hent1", {file});
        ASSERT_EQ(messageText(), "Indlæsningen er afbrudt");
    };
    stopHent();
    {
        SCOPED_TRACE("refused: no point selected");
        select_all(false);
        qeltest::ScriptedDialogs dialogs;
        start("Gemvalgte1");
        EXPECT_EQ(messageText(), "Indlæsningen er afbrudt");
    }
    struct Next {
        const char *name;
        std::function<void()> run;
    };
    const Next nexts[] = {
        {"Hent run to its end", [&] { startWith("Hent1", {file}); }},
        {"Åbn run to its end",
         [&] {
             dataChanged = false;
             startWith("Open1", {file});
         }},
        {"a recent file opened", [&] {
             dataChanged = false;
             form->RecentFileList2->OnClick(smaller);
         }}};
    for (const Next &next : nexts) {
        SCOPED_TRACE(next.name);
        stopHent();
        const int before = numPkt;
        qeltest::ScriptedProgress progress;
        next.run();
        EXPECT_FALSE(progress.stopped());
        EXPECT_NE(numPkt, before);
        EXPECT_EQ(messageText(), "");
    }
}

// After a load that ran to its end the document's index already holds the
// file: the first click on a loaded point makes no pass over the list (the
// answer brings no counts of one) and finds the point. Through "&Hent...",
// "Å&bn...", "Hent og placér" (whose click moves the points after the
// load) and "&Sæt ind" of record lines.
TEST_F(PointFileLoadStop, AfterALoadTheFirstClickFindsTheIndexReady)
{
    documentForm();
    const QString file = largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints);
    const auto firstClickOn = [](const char *number) {
        const punkttype *p = pkt(number);
        ASSERT_NE(p, nullptr) << number;
        qeltest::expectIndexReadyAt(*p);
    };
    {
        SCOPED_TRACE("Hent");
        qeltest::ScriptedProgress progress;
        startWith("Hent1", {file});
        firstClickOn("26001");
    }
    {
        SCOPED_TRACE("Åbn");
        dataChanged = false;
        qeltest::ScriptedProgress progress;
        startWith("Open1", {file});
        firstClickOn("26001");
    }
    {
        SCOPED_TRACE("Hent og placér");
        snapPkts = false;
        {
            qeltest::ScriptedDialogs dialogs;
            dialogs.answerFiles({file});
            start("Hentogplacr1");
            EXPECT_TRUE(dialogs.allAnswered());
        }
        qeltest::ScriptedProgress progress;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Skalering": factors 1
        click(pixel(1500, 2300));
        EXPECT_TRUE(dialogs.allAnswered());
        ASSERT_EQ(numPkt, 2 * largeFilePoints);
        firstClickOn("26001");
    }
    {
        SCOPED_TRACE("Sæt ind");
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << pointAt(QByteArray::number(900001 + i).constData(), "K1.0", 5000.0 + i, 7000.0);
        QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
        qeltest::ScriptedDialogs dialogs;
        answerPasteAsRecordLines(dialogs);
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
        QGuiApplication::clipboard()->clear();
        firstClickOn("900501");
    }
}

// A change that no load made ready for (here the undo of a load) is taken
// in by the index while the program waits for the user, so that the first
// click after it does not wait either.
TEST_F(PointFileLoadStop, WhileTheProgramWaitsTheIndexFollowsTheList)
{
    documentForm();
    const QString file = largeFile(QStringLiteral("stor.pkt"), 1001, largeFilePoints);
    {
        qeltest::ScriptedProgress progress;
        startWith("Hent1", {file});
    }
    ASSERT_EQ(numPkt, 3 + largeFilePoints);
    undoOnce();
    ASSERT_EQ(numPkt, 3);
    EXPECT_TRUE(QTest::qWaitFor([] { return !documentSpatialIndexBehind(); }, qeltest::generousMs));
    qeltest::expectIndexReadyAt(*pkt("2"));
}

}  // namespace
