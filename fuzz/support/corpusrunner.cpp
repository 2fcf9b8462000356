// The main of the fuzz targets when they are not built with libFuzzer:
// "fuzz_replay <target> <file or folder>..." runs the named target once on
// every file named after it (folders: on every file in them), so that the
// tests replay the corpus with any compiler.

#include "replaytargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const qelfuzz::ReplayTarget *target = nullptr;
    for (const qelfuzz::ReplayTarget &known : qelfuzz::replayTargets())
        if (argc > 1 && std::strcmp(argv[1], known.name) == 0)
            target = &known;
    if (target == nullptr) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...; the targets:", argv[0]);
        for (const qelfuzz::ReplayTarget &known : qelfuzz::replayTargets())
            std::fprintf(stderr, " %s", known.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int runs = 0;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1Char('-')))
            continue;  // libFuzzer options, meaningless here
        QStringList files;
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            files.sort();
        } else {
            files << arg;
        }
        for (const QString &name : files) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            std::fprintf(stderr, "running %s\n", qPrintable(name));
            target->run(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
            ++runs;
        }
    }
    std::fprintf(stderr, "%d inputs ran without a finding\n", runs);
    return runs > 0 ? 0 : 1;
}
