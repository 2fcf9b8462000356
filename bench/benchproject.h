#pragma once
// What the timing programs that start Tyxmain in a process of their own
// share: a copy of a project folder, and the start-up of the main window
// as apps/tyxmain does it, on the project and file given on the command
// line after the program's own first argument.

#include "mainwindow/startupwindows.h"
#include "mainwindow/tyxmainform.h"
#include "params/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace bench {

// The files of the folder (not its subfolders) copied into a new folder.
inline bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &file : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(file.absoluteFilePath(), to + QLatin1Char('/') + file.fileName()))
            return false;
    return true;
}

// The main window with its windows, hidden, once the project is chosen and
// the file read (arguments as apps/tyxmain takes them: the project folder,
// then the file); nullptr (the reason on standard error) when start-up ends.
inline std::unique_ptr<TTyxMainForm> startTyxmainWith(const QStringList &arguments)
{
    StartupOutcome outcome = beginTyxStartup();
    if (!outcome.end)
        outcome = chooseTyxProject(arguments);
    if (outcome.end) {
        std::fprintf(stderr, "start-up ended: %s\n", qPrintable(outcome.message));
        return nullptr;
    }
    return createStartupWindows();
}

// The same on the project and file given on the command line.
inline std::unique_ptr<TTyxMainForm> startTyxmain() { return startTyxmainWith(QApplication::arguments().mid(2)); }

// The same on a project folder and its demo.pkt.
inline std::unique_ptr<TTyxMainForm> startTyxmainOn(const QString &project)
{
    return startTyxmainWith({project + QLatin1Char('/'), project + QStringLiteral("/demo.pkt")});
}

}  // namespace bench
