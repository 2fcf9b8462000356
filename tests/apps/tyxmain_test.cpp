// The tyxmain program itself: start-up paths that end the program.

#include "params/startup.h"
#include "support/guilayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TyxmainProgram : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/tyxmain");
        if (!QFile::exists(m_program))
            GTEST_SKIP() << "tyxmain is not built";
        QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
        QDir(m_dir.path()).mkpath(QStringLiteral("bare"));
        // Tracing on, in a temporary folder of the test's own.
        QFile marker(m_dir.filePath(QStringLiteral("tmp/")) + tyxTraceMarker);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }

    // Runs the program with its own registry and temporary folder; returns
    // the exit code (-1 when it did not end normally within the time).
    int run(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QEL_REGISTRY_FILE"), m_dir.filePath(QStringLiteral("registry.ini")));
        environment.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        process.setProcessEnvironment(environment);
        process.start(m_program, arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString trace() const
    {
        QFile file(m_dir.filePath(QStringLiteral("tmp/")) + tyxTraceMarker);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QString m_program;
};

TEST_F(TyxmainProgram, FatalStartUpShowsItsMessageAndEndsWithExitCodeZero)
{
    struct Case {
        QString folder;
        QString message;
    };
    const QString missing = m_dir.filePath(QStringLiteral("findes-ikke"));
    const QString bare = m_dir.filePath(QStringLiteral("bare"));
    const Case cases[] = {
        {missing, QStringLiteral("Mappe ") + missing + QStringLiteral(" findes ikke !\r\n\r\nTyx afsluttes.")},
        {bare, QStringLiteral("Parameterfiler findes ikke i mappen ") + bare + QStringLiteral("\r\n\r\nTyx afsluttes.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(run({c.folder, QStringLiteral("data.pkt")}), 0);
        EXPECT_TRUE(trace().contains(QStringLiteral(" * ") + c.message)) << trace().toStdString();
    }
}

}  // namespace
