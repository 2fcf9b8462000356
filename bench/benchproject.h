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
// the file read; nullptr (the reason on standard error) when start-up ends.
inline std::unique_ptr<TTyxMainForm> startTyxmain()
{
    StartupOutcome outcome = beginTyxStartup();
    if (!outcome.end)
        outcome = chooseTyxProject(QApplication::arguments().mid(2));
    if (outcome.end) {
        std::fprintf(stderr, "start-up ended: %s\n", qPrintable(outcome.message));
        return nullptr;
    }
    return createStartupWindows();
}

}  // namespace bench
