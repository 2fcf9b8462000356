// The lookup tables that a command builds over every record (the numbers
// of the live points, the info blocks the objects carry, the orto
// references by point number) throw std::bad_alloc where the memory for
// them runs out, which the command's refusal takes; none ends the program
// (Qt's hash grows inside an insertion that may not throw, and a failure
// there terminates). Each case runs in a child process whose address space
// may grow by a megabyte, too little for any of the tables.

#include "engine/infoblocks.h"
#include "engine/ortocoord.h"
#include "engine/pointfilelines.h"
#include "engine/savemethods.h"
#include "support/childprogram.h"
#include "support/documentfixture.h"
#include "support/memorylimit.h"

#include <functional>
#include <new>
#include <string>

namespace {

// Names the case below to the program that runs it.
constexpr char lookupTablesChildVariable[] = "QEL_LOOKUP_TABLES_CHILD";
constexpr char lookupTablesChildCase[] = "LookupTablesChild.ATableOfEveryRecordThrowsWhereTheMemoryRunsOut";

class LookupTablesChild : public qeltest::DocumentTest {};

// The tables, in a program of its own (the test program started again for
// this case, with one heap for all its threads): a fork of this one would
// take along the heaps that its threads held ready, which a table grows
// into unseen by the limit.
TEST_F(LookupTablesChild, ATableOfEveryRecordThrowsWhereTheMemoryRunsOut)
{
    if (qEnvironmentVariable(lookupTablesChildVariable).isEmpty())
        GTEST_SKIP() << "run by LookupTables.ATableOfEveryRecordThrowsWhereTheMemoryRunsOut";
    // Every point selected, an orto point with a reference of its own and
    // an info block of its own.
    constexpr int points = 200000;
    for (int i = 0; i < points; ++i) {
        addInfoLine(80, QStringLiteral("blok %1").arg(i));
        punkttype *p = addPoint(QStringLiteral("N%1").arg(i), QStringLiteral("K1.0"), i, 2.0 * i);
        p->orto = true;
        p->selected = true;
        appendOrto(QStringLiteral("A%1").arg(i), QStringLiteral("B%1").arg(i), p->pktnr);
    }
    numSel = points;
    const struct {
        const char *what;
        std::function<void()> build;
    } cases[] = {
        {"the orto points without base points", [] { (void)ortoPointsWithoutBase(); }},
        {"the info blocks of the selected objects", [] { (void)infoBlocksOfSelected(); }},
        {"the lines of a save", [] { writePointFileLines(saveMethodWhole, [](const QString &) {}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = qeltest::runInChildProcess([&c]() -> QString {
            qeltest::noRoomLeftInTheHeap();
            if (!qeltest::limitAddressSpace(qint64(1) << 20))
                return QStringLiteral("cannot set the memory limit");
            try {
                c.build();
            } catch (const std::bad_alloc &) {
                return QString();
            }
            return QStringLiteral("no shortage met: the table was built");
        });
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

TEST(LookupTables, ATableOfEveryRecordThrowsWhereTheMemoryRunsOut)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers end the process where an allocation fails";
    const qeltest::ChildProgramRun run =
        qeltest::runCaseInChildProgram(lookupTablesChildCase, lookupTablesChildVariable, QStringLiteral("1"));
    EXPECT_TRUE(run.passed(lookupTablesChildCase)) << run.output;
    EXPECT_EQ(run.output.find("[  SKIPPED ]"), std::string::npos) << run.output;
}

}  // namespace
