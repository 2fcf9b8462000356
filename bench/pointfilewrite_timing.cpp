// Writing a point file of a million points: builds the document (objects of
// five vertices, an info block of two lines every 1000 points, a text every
// 100 points, an orto point every 1000 points), then times making the lines
// alone, a whole save ("&Gem" of a new file), a save over the old file with
// its ".bak" copy, and the coordinate-list lines of every point, each with
// its peak memory.
//
// Run: build/bin/pointfilewrite_timing [points] [folder]
//      (default 1000000 points, written in a new folder under the temporary
//      folder that is removed afterwards)

#include "bench/benchdocument.h"
#include "bench/phasetimer.h"
#include "core/filenames.h"
#include "engine/listexports.h"
#include "engine/objectlists.h"
#include "engine/pointfilelines.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "params/tyxpar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

using bench::Phase;
using bench::pointsPerInfoBlock;
using bench::pointsPerText;

namespace {

std::string sizeNote(const QString &file)
{
    return "file " + std::to_string(QFileInfo(file).size() / (1024 * 1024)) + " MiB";
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (points <= 0) {
        std::fprintf(stderr, "usage: %s [points] [folder]\n", argv[0]);
        return 2;
    }
    QTemporaryDir tempDir;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tempDir.path();
    const QString file = folder + QStringLiteral("/timing.pkt");
    saveViewExtents = true;

    std::printf("document of %d points, %d texts, %d orto points\n", points, points / pointsPerText,
                points / pointsPerInfoBlock);
    {
        Phase phase("build");
        bench::buildDocument(points);
        bench::makeOrtoPoints();
        // The coordinate list holds the selected points: all of them.
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            p->selected = true;
    }
    {
        Phase phase("point-file lines only");
        qsizetype chars = 0;
        writePointFileLines(saveMethodWhole, [&chars](const QString &line) { chars += line.size() + 2; });
        phase.note(std::to_string(chars / (1024 * 1024)) + " MiB of text");
    }
    bool ok = false;
    dataFileName = file;
    {
        Phase phase("Save_win, new file");
        (void)Save_win(saveMethodWhole, ok, true);
        phase.note(sizeNote(file));
    }
    {
        Phase phase("backup copy alone");
        if (!copyFile(file, file + QStringLiteral(".copy")))
            phase.note("failed");
    }
    {
        Phase phase("Save_win over the old file, no .bak");
        (void)Save_win(saveMethodWhole, ok, false);
    }
    {
        Phase phase("Save_win over the old file, with .bak");
        (void)Save_win(saveMethodWhole, ok, true);
        phase.note(sizeNote(file));
    }
    {
        Phase phase("coordinate-list lines of every point");
        const QStringList lines = kmsFileLines(QStringLiteral("R"), QStringLiteral("J"));
        phase.note(std::to_string(lines.size()) + " lines");
    }
    return ok ? 0 : 1;
}
