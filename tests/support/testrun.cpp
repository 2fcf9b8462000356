// What every test program runs: a QApplication (offscreen in CI), the
// registry in a temporary folder, and no dialog that a test did not ask for.

#include "testrun.h"

#include "scripteddialogs.h"

#include "platform/application.h"
#include "platform/registry.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Names the seed of a shuffled run before its first case, so that the order
// of a failing run can be replayed.
class ShuffleSeedPrinter : public ::testing::EmptyTestEventListener {
    void OnTestIterationStart(const ::testing::UnitTest &unitTest, int) override
    {
        if (GTEST_FLAG_GET(shuffle))
            std::printf("Cases shuffled: --gtest_shuffle --gtest_random_seed=%d replays this order\n",
                        unitTest.random_seed());
    }
};

}  // namespace

int qeltest::runTests(int argc, char **argv)
{
    // Line by line, so that a crash still shows the seed and the case it
    // happened in: ctest reads the output through a pipe, which would
    // otherwise hold it back in a buffer that the crash throws away.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::QelApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);

    // Static, so that it is removed also when a death test's child process
    // ends through std::exit, which skips the locals of main.
    static QTemporaryDir registryDir;
    platform::Registry::setStorageFile(registryDir.filePath("registry.ini"));
    qeltest::StrictDialogs strict;
    platform::setDialogHandler(&strict);

    const int result = RUN_ALL_TESTS();
    platform::setDialogHandler(nullptr);
    return app.endsWith(result);
}
