// The tyxmain program itself: start-up paths that end the program.

#include "params/startup.h"
#include "programfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TyxmainProgram : public qeltest::ProgramTest {
protected:
    TyxmainProgram() : ProgramTest(QStringLiteral("tyxmain"), tyxTraceMarker) {}
};

TEST_F(TyxmainProgram, FatalStartUpShowsItsMessageUntilTheUserClosesIt)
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
        EXPECT_TRUE(waitsWithMessage({c.folder, QStringLiteral("data.pkt")}, QStringLiteral(" * ") + c.message))
            << trace().toStdString();
    }
}

}  // namespace
