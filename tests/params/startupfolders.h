#pragma once
// Folders for the tests of start-up, the project dialog and the folder
// initialisation: a program folder and project folders in a temporary
// folder, with the base layer (registry, error window, trace log, every
// parameter table) at its start state around each case.

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "params/startup.h"
#include "platform/registry.h"
#include "projectfolder.h"

#include <QDir>

namespace qeltest {

class StartupFolderTest : public ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        errWinCloseDelayMs = 10;
        QelPrjDir.clear();
        QelProgramDir = folder(QStringLiteral("program")) + QLatin1Char('/');
    }

    static void setRegistryValue(const QString &name, const QString &value)
    {
        platform::Registry(QStringLiteral("Software\\qel")).writeString(name, value);
    }

    // A folder of the temporary folder, created when missing.
    QString folder(const QString &name) const
    {
        const QString dir = QDir::cleanPath(path(name));
        QDir().mkpath(dir);
        return dir;
    }
    // A project folder: zupo.par with the system name tag (entry 2) and
    // zupo.adm with the task name tag.
    QString project(const QString &name, const QString &tag)
    {
        const QString dir = folder(name);
        writeBytes(dir + QStringLiteral("/zupo.par"), crlfLines({QStringLiteral(" 2 ") + tag}));
        QStringList adm;
        for (int line = 1; line <= 10; ++line)
            adm << (line == 6 ? QStringLiteral(" 8  Opgave ") + tag : QStringLiteral(" 8  "));
        writeBytes(dir + QStringLiteral("/zupo.adm"), crlfLines(adm));
        return dir;
    }
    QString programFolder() const { return QDir::cleanPath(QelProgramDir); }
};

}  // namespace qeltest
