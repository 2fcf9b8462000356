#pragma once
// A case that runs where the system can start no thread: in a program of
// its own (support/childprogram.h, whose threads before left no stacks
// behind to be taken again) under an address-space limit that leaves no
// room for a thread's stack (8 MB).
//
//     if (!qeltest::whereNoThreadCanStart())
//         return;  // the case ran in its own program, and was checked
//     ... what the case does without threads ...

#include "support/childprogram.h"
#include "support/memorylimit.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <thread>

namespace qeltest {

// In the test program: runs the running case in a program of its own,
// checks that it passed there and gives false. In that program: sets the
// limit for the rest of it and gives true once a thread is seen not to
// start. Under a sanitizer the case is skipped, as the other cases that
// limit the address space are: the sanitizer's own memory does not fit
// under the limit (the program ended at its exit).
inline bool whereNoThreadCanStart()
{
    if (underSanitizer()) {
        GTEST_MESSAGE_("under a sanitizer", ::testing::TestPartResult::kSkip);
        return false;
    }
    static const char variable[] = "QEL_NO_THREAD_CASE";
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string testCase = std::string(info->test_suite_name()) + '.' + info->name();
    if (qEnvironmentVariableIsEmpty(variable)) {
        const ChildProgramRun run = runCaseInChildProgram(testCase.c_str(), variable, QStringLiteral("1"));
        EXPECT_TRUE(run.passed(testCase.c_str())) << run.output;
        return false;
    }
    if (!limitAddressSpace(2 << 20)) {
        ADD_FAILURE() << "the address space could not be limited";
        return false;
    }
    try {
        std::thread([] {}).join();
    } catch (const std::system_error &) {
        return true;
    }
    ADD_FAILURE() << "a thread started under the limit";
    return false;
}

}  // namespace qeltest
