#pragma once
// A test of one of our programs, run as a process beside the test program:
// a temporary folder of its own holding the program's registry file, its
// temporary folder "tmp" (tracing on) and "bare" (a folder without parameter
// files); headless.

#include "support/guilayer.h"
#include "support/testdata.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qeltest {

// A project folder holding the files of the sample project.
inline bool copySampleProject(const QString &folder)
{
    const QString sample = dataPath(QStringLiteral("../../sample"));
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &name : QDir(sample).entryList(QDir::Files))
        if (!QFile::copy(sample + QLatin1Char('/') + name, folder + QLatin1Char('/') + name))
            return false;
    return true;
}

// The address space a running process holds (VmSize), in bytes; 0 when it
// cannot be told.
inline qint64 addressSpaceOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

class ProgramTest : public GuiLayerTest {
protected:
    // The program's file name, and the name of the file whose presence in
    // its temporary folder turns its tracing on.
    ProgramTest(QString name, QString traceMarker)
        : m_name(std::move(name)), m_traceMarker(std::move(traceMarker))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The build makes the programs before their tests: a missing one is a fault.
        m_program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + m_name;
        ASSERT_TRUE(QFile::exists(m_program)) << m_program.toStdString() << " is missing";
        QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
        QDir(m_dir.path()).mkpath(QStringLiteral("bare"));
        QFile marker(traceFile());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QEL_REGISTRY_FILE"), m_dir.filePath(QStringLiteral("registry.ini")));
        env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        return env;
    }

    // Runs the program to its end; the exit code (-1 when it did not end
    // normally within the time).
    int run(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(m_program, arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Starts the program and waits until it has traced the message of a
    // start that cannot go on; then whether its window with the message is
    // still up 3 s later (longer than a short message stays), waiting for the
    // user. The program is ended after.
    bool waitsWithMessage(const QStringList &arguments, const QString &message)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(m_program, arguments);
        for (int tries = 0; tries < 600 && !trace().contains(message); ++tries)
            process.waitForFinished(100);
        const bool traced = trace().contains(message);
        const bool waits = traced && !process.waitForFinished(3000);
        process.kill();
        process.waitForFinished();
        return waits;
    }

    // The file the program traces into.
    QString traceFile() const { return m_dir.filePath(QStringLiteral("tmp/")) + m_traceMarker; }

    // What the program traced so far.
    QString trace() const
    {
        QFile file(traceFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QString m_program;

private:
    QString m_name;
    QString m_traceMarker;
};

}  // namespace qeltest
