#pragma once
// A project folder and a program folder of their own for tests that start
// outside programs. The program folder holds "recordargs", a small script
// that writes its working folder, its number of arguments and each argument
// (one a line) to "args.txt" beside itself.

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "params/programwait.h"
#include "params/startprogram.h"
#include "support/baselayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qeltest {

class OutsideProgramTest : public BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_project.isValid());
        ASSERT_TRUE(m_programs.isValid());
        QelPrjDir = m_project.path();
        QelProgramDir = m_programs.path() + QStringLiteral("/");
        writeRecorder();
        errWinCloseDelayMs = 600000;  // stays open while a test looks
    }

    QString recorder() const { return QelProgramDir + QStringLiteral("recordargs"); }
    // What the recorder wrote: working folder, number of arguments, arguments.
    QStringList recorded() const
    {
        QFile file(QelProgramDir + QStringLiteral("args.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<recordargs did not run>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();  // after the last line end
        return lines;
    }
    static QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }
    QString inProject(const QString &name) const { return m_project.filePath(name); }

    QTemporaryDir m_project;
    QTemporaryDir m_programs;

private:
    void writeRecorder() const
    {
        QFile script(recorder());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "{ pwd; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                     "> \"$(dirname \"$0\")/args.txt\"\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
};

}  // namespace qeltest
