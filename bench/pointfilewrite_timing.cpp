// Writing a point file of a million points: builds the document (objects of
// five vertices, an info block of two lines every 1000 points, a text every
// 100 points, an orto point every 1000 points), then times making the lines
// alone, a whole save ("&Gem" of a new file), a save over the old file with
// its ".bak" copy, and the coordinate-list lines of every point.
//
// Run: build/bin/pointfilewrite_timing [points] [folder]
//      (default 1000000 points, written in a new folder under the temporary
//      folder that is removed afterwards)

#include "core/filenames.h"
#include "core/listexports.h"
#include "core/pointfilelines.h"
#include "core/pointfileread.h"
#include "core/pointfilewrite.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int verticesPerObject = 5;
constexpr int pointsPerInfoBlock = 1000;
constexpr int pointsPerText = 100;

class Phase {
public:
    explicit Phase(const char *name) : m_name(name) { m_timer.start(); }
    ~Phase()
    {
        std::printf("%-40s %10.1f ms%s\n", m_name, double(m_timer.nsecsElapsed()) / 1e6, m_note.c_str());
    }
    void note(const std::string &text) { m_note = "   " + text; }

private:
    const char *m_name;
    std::string m_note;
    QElapsedTimer m_timer;
};

void buildDocument(int points)
{
    const QString origin = QStringLiteral("GPS");
    for (int i = 0; i < points; ++i) {
        if (i % pointsPerInfoBlock == 0) {
            appendInfo(2, QStringLiteral(" 2 Blok %1").arg(i / pointsPerInfoBlock));
            appendInfo(4, QStringLiteral(" 4 Maalt med GPS"));
        }
        const int object = i / verticesPerObject;
        const bool lastVertex = i % verticesPerObject == verticesPerObject - 1;
        punkttype *p = newPktRecord();
        p->pktnr = QString::number(i + 1);
        p->pkode = QStringLiteral("K%1.%2").arg(11 + object % 20).arg(lastVertex ? 9 : 1);
        p->oprind = origin;
        p->xp = -(500000.0 + (i % 1000) * 1.5);
        p->yp = 6100000.0 + (i / 1000) * 1.5;
        p->zp = 10.0 + (i % 37) * 0.1;
        p->selected = true;
        p->info = infoBlock;
        if (i % pointsPerInfoBlock == 999) {
            p->orto = true;
            p->xp = 1.5;
            p->yp = 20.0;
            appendOrto(QStringLiteral("1"), QStringLiteral("2"), p->pktnr);
        }
        appendPktRecord(p);
        infoOpen = false;
        if (i % pointsPerText == 0) {
            txt_type *t = newTxtRecord();
            t->pkode = QStringLiteral("K11");
            t->txt = QStringLiteral("Tekst %1").arg(i);
            t->xp = p->xp;
            t->yp = p->yp;
            t->info = infoBlock;
            appendTxtRecord(t);
        }
    }
}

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
        buildDocument(points);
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
        Save_win(saveMethodWhole, ok, true);
        phase.note(sizeNote(file));
    }
    {
        Phase phase("backup copy alone");
        if (!copyFile(file, file + QStringLiteral(".copy")))
            phase.note("failed");
    }
    {
        Phase phase("Save_win over the old file, no .bak");
        Save_win(saveMethodWhole, ok, false);
    }
    {
        Phase phase("Save_win over the old file, with .bak");
        Save_win(saveMethodWhole, ok, true);
        phase.note(sizeNote(file));
    }
    {
        Phase phase("coordinate-list lines of every point");
        const QStringList lines = kmsFileLines(QStringLiteral("R"), QStringLiteral("J"));
        phase.note(std::to_string(lines.size()) + " lines");
    }
    return ok ? 0 : 1;
}
