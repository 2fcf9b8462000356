/*
 * Checks how TExecFile starts an outside program, using a recorder that notes its working folder,
 * its argument count and its arguments. Tests set the public fields, call Execute and read the
 * recording back with recorded(). Commands that cannot start are checked through the return value,
 * OnFail and LastError.
 */
#include "params/execfile.h"

#include "outsideprogram.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ExecFile : public qeltest::OutsideProgramTest {};

TEST_F(ExecFile, SplitsCommandAndParametersOnceAndRunsInOurFolder)
{
    const struct {
        QString commandLine;
        QString parameters;
        QStringList arguments;
    } cases[] = {
        {"", "", {}},  // empty parameters add no empty argument
        {"-a", "", {"-a"}},
        {"-a", "\"plot fil.hpgl\" -b", {"-a", "plot fil.hpgl", "-b"}},
        {"", "$HOME;x", {"$HOME;x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.commandLine + " | " + c.parameters).toStdString());
        // Removes the recording of the previous case, which could otherwise pass for this one's.
        QFile::remove(QelProgramDir + "args.txt");
        TExecFile exec;
        // With an empty command line this leaves a blank at the end, which must not become an
        // argument.
        exec.CommandLine = recorder() + ' ' + c.commandLine;
        exec.Parameters = c.parameters;
        exec.Wait = true;
        EXPECT_TRUE(exec.Execute());
        const QStringList lines = recorded();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(canonical(lines[0]), canonical(qeltest::startFolder));
        // The third case is recorded as 3, -a, plot fil.hpgl, -b: the quotes hold the name
        // together and are gone afterwards. $HOME;x arrives unchanged, so no shell has expanded or
        // split it.
        EXPECT_EQ(lines.mid(1), QStringList{QString::number(c.arguments.size())} + c.arguments);
    }
}

TEST_F(ExecFile, FailureCallsOnFailAndIsNotSuccess)
{
    for (const bool wait : {true, false}) {
        for (const QString &commandLine : {QStringLiteral("/no/such/plotter"), QString()}) {
            SCOPED_TRACE(commandLine.toStdString() + (wait ? " (wait)" : ""));
            int failures = 0;
            TExecFile exec;
            exec.CommandLine = commandLine;
            exec.Wait = wait;
            // OnFail has to run once in all four combinations, also when Execute does not wait.
            exec.OnFail = [&failures] { ++failures; };
            EXPECT_FALSE(exec.Execute());
            EXPECT_EQ(failures, 1);
            EXPECT_FALSE(exec.LastError().isEmpty());
        }
    }
}

TEST_F(ExecFile, IsNotRefusedWhileAStartedProgramIsWaitedFor)
{
    moduleOpen = true;
    TExecFile exec;
    exec.CommandLine = recorder();
    exec.Wait = true;
    EXPECT_TRUE(exec.Execute());
    EXPECT_EQ(recorded().mid(1), QStringList{"0"});
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(ExecFile, WithoutWaitTheProgramRunsOnByItself)
{
    TExecFile exec;
    exec.CommandLine = recorder();
    EXPECT_TRUE(exec.Execute());
    // Wait is not set, so the recording may come after Execute has returned. value(1) gives an
    // empty string while the line is missing, which simply keeps the polling going for up to 30
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return recorded().value(1) == "0"; }, 30000));
}

}  // namespace
