// A point file larger than the memory left, opened ("Å&bn...") and added
// ("&Hent...") through the real window: each is refused in Danish with the
// file's name, and the document before it stays as it was (its points,
// texts, name, views and undo levels); never a part of the file. Once the
// memory is there again, the same file opens whole.
//
// The commands run in a program of their own, as in the test of a large
// document where memory runs short: this test program started again for
// the one case below that does the work, with its address space limited
// once the window is up. Under the sanitizers the test cannot run.

#include "measurefixture.h"

#include "core/recordlines.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "platform/application.h"
#include "platform/textfile.h"
#include "support/childprogram.h"
#include "support/documentfingerprint.h"
#include "support/memorylimit.h"
#include "support/platformlayer.h"

#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Names the large point file in the environment of the program that runs
// the commands.
constexpr char loadChildVariable[] = "QEL_MEMORY_LOAD_CHILD";
constexpr char loadChildCase[] = "MemoryLoadChild.RefusedWhole";

// The large file: points 1000 to a row, each with a number, code and
// origin of its own, so that the records and their texts take some 200 MB
// where they are made, and its lines are cut on several threads.
constexpr int loadFilePoints = 800'000;
constexpr int loadFileRow = 1000;

// The address space the program may take beyond what it holds with its
// window up on the small document: far less than the file's records need,
// enough for the window, a redraw and the messages.
constexpr qint64 roomBesideTheWindow = qint64(96) << 20;

bool writeLoadFile(const QString &file)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return false;
    for (int i = 0; i < loadFilePoints; ++i)
        writer.writeLine(putPunktLine(QStringLiteral("P%1").arg(i + 1), QStringLiteral("K1.%1").arg(i % 2 == 0 ? 1 : 9),
                                      double(i / loadFileRow), double(i % loadFileRow), 10.0,
                                      QStringLiteral("opr%1").arg(i), undefReal, undefReal, undefReal, undefInt,
                                      undefInt, undefInt, undefReal));
    return writer.commit();
}

class MemoryLoadChild : public qeltest::MeasureCommandTest {
protected:
    QStringList messagesSince(int &seen)
    {
        const QStringList all = errWinShownMessages();
        const QStringList fresh = all.mid(seen);
        seen = int(all.size());
        return fresh;
    }

    // The window up on the small document, an undo level on it, then the
    // limit: "Åbn" and "Hent" of the large file refused, the document as
    // before; with the limit lifted, "Åbn" loads it whole. Empty when all
    // went as it should, else what went wrong.
    QString run(const QString &large)
    {
        shownWithMargin();
        QStringList reported;
        platform::QelApplication::setExceptionReporter([&reported](const QString &text) { reported << text; });
        // An undo level of the small document: the refusals keep it.
        const quint64 beforeEdit = qeltest::documentFingerprint();
        start("Vlgalle1");
        {
            qeltest::ScriptedDialogs dialogs;
            answerJa(dialogs);
            dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
            qeltest::answerInputWindow(dialogs, QStringLiteral("12.5"));
            start("SkiftkoteZ1");
        }
        if (undoLevel != 1)
            return QStringLiteral("%1 undo levels before the load").arg(undoLevel);
        dataChanged = false;  // no save question before the open
        const quint64 before = qeltest::documentFingerprint();
        const int pointsBefore = numPkt;
        const QString nameBefore = dataFileName;
        int seen = int(errWinShownMessages().size());

        qeltest::noRoomLeftInTheHeap();
        {
            const qeltest::AddressSpaceLimit limit(roomBesideTheWindow);
            if (!limit.ok())
                return QStringLiteral("cannot set the memory limit");
            const QString refusal = noMemoryToLoadMessage(large);
            for (const char *item : {"Open1", "Hent1"}) {
                {
                    qeltest::ScriptedDialogs dialogs;
                    dialogs.answerFiles({large});
                    start(item);
                    if (!dialogs.allAnswered())
                        return QStringLiteral("%1: no file dialog").arg(QLatin1String(item));
                }
                const QStringList messages = messagesSince(seen);
                std::fprintf(stderr, "%s: %d points, messages: %s\n", item, numPkt, qPrintable(messages.join(u'|')));
                if (messages != QStringList{refusal})
                    return QStringLiteral("%1: %2 points, the messages \"%3\"")
                        .arg(QLatin1String(item))
                        .arg(numPkt)
                        .arg(messages.join(u'|'));
                if (numPkt != pointsBefore || qeltest::documentFingerprint() != before)
                    return QStringLiteral("%1: the document changed (%2 points)").arg(QLatin1String(item)).arg(numPkt);
                if (dataFileName != nameBefore || dataChanged)
                    return QStringLiteral("%1: the document's name is %2, changed %3")
                        .arg(QLatin1String(item), dataFileName)
                        .arg(dataChanged);
                if (undoLevel != 1)
                    return QStringLiteral("%1: %2 undo levels").arg(QLatin1String(item)).arg(undoLevel);
            }
            // The old document is itself still whole: its undo level takes back
            // the heights.
            {
                qeltest::ScriptedDialogs dialogs;
                dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
                UndoData();
            }
            if (undoLevel != 0 || qeltest::documentFingerprint() != beforeEdit)
                return QStringLiteral("the undo after the refusals left %1 levels and another document").arg(undoLevel);
            dataChanged = false;
        }

        // The memory back: the same file opens whole.
        {
            qeltest::ScriptedDialogs dialogs;
            dialogs.answerFiles({large});
            start("Open1");
        }
        if (numPkt != loadFilePoints || dataFileName != large)
            return QStringLiteral("without the limit %1 points loaded as %2").arg(numPkt).arg(dataFileName);
        if (!reported.isEmpty())
            return QStringLiteral("reported as uncaught: ") + reported.join(u'|');
        return QString();
    }
};

// The commands themselves, in the program that the case below starts; run
// in any other way it does nothing.
TEST_F(MemoryLoadChild, RefusedWhole)
{
    const QString large = qEnvironmentVariable(loadChildVariable);
    if (large.isEmpty())
        GTEST_SKIP() << "run by MemoryLoad.AFileTooLargeForTheMemoryIsRefusedWhole";
    const QString failure = run(large);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class MemoryLoad : public qeltest::PlatformLayerTest {};

TEST_F(MemoryLoad, AFileTooLargeForTheMemoryIsRefusedWhole)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("stor.pkt"));
    ASSERT_TRUE(writeLoadFile(large));
    const qeltest::ChildProgramRun run = qeltest::runCaseInChildProgram(loadChildCase, loadChildVariable, large);
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_TRUE(run.normalExit) << "ended by a signal:\n" << run.output;
    EXPECT_TRUE(run.passed(loadChildCase)) << run.output;
}

}  // namespace
