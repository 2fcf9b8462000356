// A large document in a program whose memory runs short: the load, an edit
// of every point and its undo, a matrix copy of everything, "Kopier
// valgte", a click on the map that builds the search index, and a full
// redraw. Each step either does its work or says in Danish what it could not
// do and leaves the document as it was; nothing aborts, and nothing reaches
// the report of uncaught exceptions.
//
// The commands run in a program of their own: this test program started
// again for the one case below that does the work, with its address space
// limited once the window is up. (A fork of the running program would take
// its threads' locks along without their threads.) The sanitizers reserve
// address space of their own and end the process where an allocation
// fails, so under them the test cannot run.

#include "measurefixture.h"

#include "core/recordlines.h"
#include "engine/longwork.h"
#include "engine/spatialindex.h"
#include "platform/application.h"
#include "platform/textfile.h"
#include "support/memorylimit.h"
#include "support/platformlayer.h"
#include "support/waits.h"
#include "windows/objectdialogs.h"
#include "windows/selectionmatrixform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Names the point file of the large document in the environment of the
// program that runs the commands.
constexpr char shortageChildVariable[] = "QEL_MEMORY_SHORTAGE_CHILD";
constexpr char shortageChildCase[] = "MemoryShortageChild.Sequence";

// The large document: points 1000 to a row, 1 apart, every fourth of
// another code, and the lone point "P" beside them. Half of what one
// command may make (maxPointsPerCommand): at that size the limit below
// leaves the redraw short as well as the copies.
constexpr int largeRowPoints = 1000;
constexpr int largeDocumentPoints = 1'000'000;
static_assert(largeDocumentPoints < maxPointsPerCommand);
constexpr double loneX = -50, loneY = -50;

// The address space the program may take beyond what it holds with its
// window up on a small document: room for the large document, the load's
// own work and an undo level, not for a copy of the document besides them.
// Without the program's answers to a shortage of memory the sequence ends
// in an abort under it.
constexpr qint64 roomForTheDocument = qint64(600) << 20;

// A point line (the second coordinate first), height 10.
QString pointLine(const QString &nr, const char *kode, double x, double y)
{
    return putPunktLine(nr, QLatin1String(kode), y, x, 10.0, "", undefReal, undefReal, undefReal, undefInt, undefInt,
                        undefInt, undefReal);
}

// What a copy of so many points and texts says where it finds no memory.
QString noMemoryForCopies(int records)
{
    return QStringLiteral("Der er ikke hukommelse nok til de %1 nye punkter og tekster: "
                          "kopieringen er ikke udført, og dokumentet er som før.")
        .arg(records);
}

bool writeLargeDocument(const QString &file)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return false;
    for (int i = 0; i < largeDocumentPoints; ++i)
        writer.writeLine(pointLine(QString::number(i + 1), i % 4 == 3 ? "K1.9" : "K1.1", i % largeRowPoints,
                                   i / largeRowPoints));
    writer.writeLine(pointLine(QStringLiteral("P"), "K1.0", loneX, loneY));
    return writer.commit();
}

class MemoryShortageChild : public qeltest::MeasureCommandTest {
protected:
    // What the points and texts hold and their order, as one number: a
    // look at the document that needs no memory of its own.
    static quint64 fingerprint()
    {
        quint64 h = quint64(numPkt) * 1000003u + quint64(numTxt);
        const auto mix = [&h](quint64 v) { h = (h ^ v) * 0x100000001b3ull; };
        const auto bits = [](double d) {
            quint64 v = 0;
            std::memcpy(&v, &d, sizeof v);
            return v;
        };
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
            mix(qHash(p->pktnr));
            mix(qHash(p->pkode));
            mix(bits(p->xp));
            mix(bits(p->yp));
            mix(bits(p->zp));
            mix(quint64(p->slettet));
        }
        for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
            mix(bits(t->xp));
        return h;
    }

    // The error window's messages since the last look.
    QStringList newMessages()
    {
        const QStringList all = errWinShownMessages();
        const QStringList fresh = all.mid(m_seenMessages);
        m_seenMessages = int(all.size());
        return fresh;
    }

    // The idle program's preparation, run to its end by the event loop.
    static void waitWhileIdle()
    {
        QElapsedTimer waited;
        waited.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        while (idlePreparationDue() && waited.elapsed() < qeltest::generousMs);
    }

    // "&Matrix" 2 x 1 x 1, 2000 apart.
    static void answerMatrixOfTwo(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *matrix = dynamic_cast<TMatrixF *>(&dialog);
            if (!matrix)
                return int(QDialog::Rejected);
            matrix->RzNumericEdit2->setValue(2000);
            matrix->RzNumericEdit3->setValue(2000);
            matrix->RzNumericEdit4->setValue(0);
            matrix->RzSpinEdit2->setValue(2);
            matrix->RzSpinEdit3->setValue(1);
            matrix->RzSpinEdit4->setValue(1);
            return qeltest::pressButton(dialog, matrix->OKButton);
        });
    }

    // What one step did, for the report: "made" or the message it gave
    // (every message it gave must be one of `refusals`, and with one the
    // document must be as before). Empty when all is as it should be.
    QString judge(const char *step, bool made, quint64 before, const QStringList &refusals)
    {
        const QStringList messages = newMessages();
        m_report << QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                 messages.isEmpty() ? QStringLiteral("made") : messages.join(u'|'));
        // As it goes: an abort shows the steps that ended before it.
        std::fprintf(stderr, "step %s\n", qPrintable(m_report.last()));
        for (const QString &message : messages)
            if (!refusals.contains(message))
                return QStringLiteral("%1: the message \"%2\"").arg(QLatin1String(step), message);
        if (messages.isEmpty() && !made)
            return QStringLiteral("%1: not done, and no message").arg(QLatin1String(step));
        if (!messages.isEmpty() && !made && fingerprint() != before)
            return QStringLiteral("%1: refused, but the document changed").arg(QLatin1String(step));
        return QString();
    }

    // The commands on the large document, under the limit when limited.
    // Empty when all went as it should, else what went wrong.
    QString runSequence(const QString &large, bool limited);

    int m_seenMessages = 0;
    QStringList m_report;
};

QString MemoryShortageChild::runSequence(const QString &large, bool limited)
{
    // The window up on the small document: the platform, its fonts and the
    // map image are there before the limit.
    shownWithMargin();
    QStringList reported;
    platform::QelApplication::setExceptionReporter([&reported](const QString &text) { reported << text; });
    waitWhileIdle();
    newMessages();
    if (limited) {
        qeltest::noRoomLeftInTheHeap();
        if (!qeltest::limitAddressSpace(roomForTheDocument))
            return QStringLiteral("cannot set the memory limit");
    }
    const int n = largeDocumentPoints + 1;
    const QString redrawRefused = QStringLiteral(
        "Der er ikke hukommelse nok til at tegne kortet: kortet viser det, der var tegnet før, og dokumentet er "
        "uændret.");

    // "Åbn" on the large document, shown whole.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({large});
        start("Open1");
        if (!dialogs.allAnswered())
            return QStringLiteral("no file dialog");
    }
    if (numPkt != n)
        return QStringLiteral("%1 points loaded").arg(numPkt);
    curView() = view_type{-100.0, -100.0, 4100.0, 1100.0, 0.0};
    updateView();
    form->redrawMap();
    if (QString wrong = judge("load", true, 0, {redrawRefused}); !wrong.isEmpty())
        return wrong;
    waitWhileIdle();

    // Every height set to 12.5. Where its undo level finds no memory, the
    // edit says so and the undo that follows is refused, the heights
    // staying; else the undo takes them back.
    start("Vlgalle1");
    const quint64 beforeEdit = fingerprint();
    {
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);                                                   // "Ret n valgte ?"
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Absolut"
        qeltest::answerInputWindow(dialogs, QStringLiteral("12.5"));
        start("SkiftkoteZ1");
        if (!dialogs.allAnswered())
            return QStringLiteral("the height change asked other questions");
    }
    int heightsSet = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        heightsSet += std::abs(p->zp - 12.5) < 1e-9 ? 1 : 0;
    const bool editUndoable = undoLevel > 0;
    if (heightsSet != n)
        return QStringLiteral("%1 heights set").arg(heightsSet);
    const quint64 edited = fingerprint();
    const QStringList editMessages = errWinShownMessages().mid(m_seenMessages);
    if (editMessages.contains(noRoomForUndoMessage) == editUndoable)
        return QStringLiteral("%1 undo levels after the edit, its messages: ").arg(undoLevel) +
               editMessages.join(u'|');
    if (QString wrong = judge("edit", true, 0, {noRoomForUndoMessage, redrawRefused}); !wrong.isEmpty())
        return wrong;
    waitWhileIdle();
    {
        qeltest::ScriptedDialogs dialogs;
        if (editUndoable)
            dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Fortryd ... ?"
        UndoData();
    }
    if (QString wrong = judge("undo", fingerprint() == beforeEdit, edited,
                              {QStringLiteral("Der kan ikke fortrydes"), redrawRefused});
        !wrong.isEmpty())
        return wrong;
    if (fingerprint() != (editUndoable ? beforeEdit : edited))
        return QStringLiteral("the undo %1 the document").arg(editUndoable ? "did not take back" : "changed");
    waitWhileIdle();

    // Everything copied once, 2000 to the side.
    start("Vlgalle1");
    const int beforeMatrix = numPkt;
    const int levelsBeforeMatrix = undoLevel;
    const quint64 beforeCopy = fingerprint();
    {
        qeltest::ScriptedDialogs dialogs;
        answerMatrixOfTwo(dialogs);
        start("Matrix1");
        if (!dialogs.allAnswered())
            return QStringLiteral("no matrix dialog");
    }
    const bool matrixMade = numPkt == 2 * beforeMatrix && pktLast->xp == loneX + 2000;
    if (QString wrong = judge("matrix copy", matrixMade, beforeCopy, {noMemoryForCopies(n), redrawRefused});
        !wrong.isEmpty())
        return wrong;
    if (!matrixMade && undoLevel != levelsBeforeMatrix)
        return QStringLiteral("the refused matrix copy left %1 undo levels").arg(undoLevel);
    waitWhileIdle();

    // "Kopier valgte": what is selected (the matrix copies, or everything,
    // the lone point last) copied by two picks beside the points, about
    // 1000 apart. The picks snap, and may find no memory for the search
    // index.
    const int selected = numSel;
    const int beforeKopier = numPkt;
    const double lastY = pktLast->yp;
    const int levelsBeforeKopier = undoLevel;
    const quint64 beforeKopierPrint = fingerprint();
    start("Kopir1");
    if (runningCommand.cmdState != editState)
        return QStringLiteral("\"Kopier valgte\" did not start");
    const QPoint from = pixel(-80, 1200), to = pixel(-80, 2200);
    const double dy = world(to).y() - world(from).y();
    click(from);
    click(to);
    const bool kopierMade = numPkt == beforeKopier + selected && std::abs(pktLast->yp - (lastY + dy)) < 1e-6;
    if (QString wrong = judge("Kopier valgte", kopierMade, beforeKopierPrint,
                              {noMemoryForCopies(selected), noIndexMessage, redrawRefused});
        !wrong.isEmpty())
        return wrong;
    if (!kopierMade && undoLevel != levelsBeforeKopier)
        return QStringLiteral("the refused \"Kopier valgte\" left %1 undo levels").arg(undoLevel);
    form->InfoState();
    waitWhileIdle();

    // A click on the lone point: its dialog, found through the search
    // index or, without memory for it, by a walk of the list.
    int pointDialogs = 0;
    const quint64 beforeClick = fingerprint();
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&pointDialogs](QDialog &dialog) {
            pointDialogs += dynamic_cast<TredPunkt *>(&dialog) != nullptr ? 1 : 0;
            return int(QDialog::Rejected);
        });
        click(pixel(loneX, loneY));
        waitWhileIdle();
    }
    if (QString wrong = judge("click", pointDialogs == 1, beforeClick, {noIndexMessage}); !wrong.isEmpty())
        return wrong;
    if (pointDialogs != 1)
        return QStringLiteral("%1 point dialogs").arg(pointDialogs);
    if (fingerprint() != beforeClick)
        return QStringLiteral("the click changed the document");

    // A full redraw of everything.
    const quint64 beforeRedraw = fingerprint();
    form->redrawMap();
    if (QString wrong = judge("redraw", true, beforeRedraw, {redrawRefused}); !wrong.isEmpty())
        return wrong;
    if (fingerprint() != beforeRedraw)
        return QStringLiteral("the redraw changed the document");

    if (!reported.isEmpty())
        return QStringLiteral("reported as uncaught: ") + reported.join(u'|');
    return QString();
}

// The commands themselves, in the program that the case below starts; run
// in any other way it does nothing.
TEST_F(MemoryShortageChild, Sequence)
{
    const QString large = qEnvironmentVariable(shortageChildVariable);
    if (large.isEmpty())
        GTEST_SKIP() << "run by MemoryShortage.ALargeDocumentGoesOnWhereMemoryRunsShort";
    const QString failure = runSequence(large, true);
    // What each step did, for the program that started this one.
    std::fprintf(stderr, "steps: %s\n", qPrintable(m_report.join(QStringLiteral("; "))));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class MemoryShortage : public qeltest::PlatformLayerTest {};

TEST_F(MemoryShortage, ALargeDocumentGoesOnWhereMemoryRunsShort)
{
    if (qeltest::underSanitizer()) {
        // The sanitizers and a limit of the address space do not mix (see
        // above); the commands' own cases cover their failures there.
        GTEST_SKIP() << "under a sanitizer";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.pkt"));
    ASSERT_TRUE(writeLargeDocument(large));
    // The program's own runs (a shuffle, shards, a report file) are not the
    // child's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            environment.remove(name);
    environment.insert(QLatin1String(shortageChildVariable), large);
    // One heap for all threads: the limit counts what the program asks
    // for, not heaps held ready for threads.
    environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QLatin1String(shortageChildCase)});
    ASSERT_TRUE(child.waitForStarted(qeltest::generousMs)) << child.errorString().toStdString();
    // Only a hang runs out this wait.
    constexpr int hangMs = 20 * qeltest::generousMs;
    if (!child.waitForFinished(hangMs)) {
        child.kill();
        child.waitForFinished(qeltest::generousMs);
        FAIL() << "the commands did not end in " << hangMs / 1000 << " s:\n" << child.readAll().toStdString();
    }
    const std::string output = child.readAll().toStdString();
    // What each step did under the limit, for whoever reads the run.
    if (const std::size_t steps = output.find("steps: "); steps != std::string::npos)
        std::printf("%s\n", output.substr(steps, output.find('\n', steps) - steps).c_str());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by a signal:\n" << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_EQ(output.find("[  FAILED  ]"), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("[       OK ] ") + shortageChildCase), std::string::npos) << output;
    EXPECT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;
}

}  // namespace
