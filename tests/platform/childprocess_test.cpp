// The test support's child process (support/childprocess.h) never waits
// without end: a child that has not ended within its time is killed, and
// the case fails within seconds, named, instead of holding the whole test
// program until ctest ends it with no word of where.

#include "support/childprocess.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ChildProcess, AChildThatNeverEndsIsKilledAndItsCaseNamed)
{
    const struct {
        const char *what;
        bool forEver;  // else it would end, but long after its time
    } cases[] = {{"a child that waits for ever", true}, {"a child that works far longer than its time", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        const QString failure = qeltest::runInChildProcess(
            [&]() -> QString {
                if (!c.forEver) {
                    ::sleep(120);
                    return QString();
                }
                for (;;)
                    ::pause();
            },
            1500);
        EXPECT_LT(clock.elapsed(), 1500 + qeltest::generousMs);
        EXPECT_TRUE(failure.contains(QLatin1String("ChildProcess.AChildThatNeverEndsIsKilledAndItsCaseNamed")))
            << failure.toStdString();
        EXPECT_TRUE(failure.contains(QLatin1String("killed"))) << failure.toStdString();
    }
}

TEST(ChildProcess, AChildThatEndsInTimeGivesItsText)
{
    EXPECT_EQ(qeltest::runInChildProcess([] { return QStringLiteral("its own words"); }, 20000),
              QStringLiteral("its own words"));
}

}  // namespace
