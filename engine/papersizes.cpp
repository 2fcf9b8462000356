/*
 * Fills the shared table of paper sizes, first from constants and then from a text file that
 * overwrites it from entry 1 on. The built-in sizes must therefore go in before the file is read.
 */
#include "engine/papersizes.h"

#include "core/fieldreaders.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

std::array<PaperSize, numPaperSizes + 1> paperSizes;

void initPaperSizes()
{
    static constexpr PaperSize builtIn[5] = {
        {154.5, 261.5}, {242.0, 340.0}, {344.0, 540.0}, {538.0, 756.0}, {788.0, 1110.0}};
    for (int i = 0; i < 5; ++i) {
        paperSizes[size_t(i + 1)] = builtIn[i];
        // Entry 1, 154.5 by 261.5, comes back as entry 6, 261.5 by 154.5.
        paperSizes[size_t(i + 6)] = {builtIn[i].height, builtIn[i].width};
    }
}

int readPaperSizeTable(const QString &file)
{
    const QString name = platform::findFileNoCase(file);
    if (file.trimmed().isEmpty() || !QFileInfo(name).isFile())
        return 0;
    platform::TextFileReader reader;
    if (!reader.open(name))
        return 0;
    int entry = 0;
    QString line;
    while (entry < numPaperSizes && reader.readLine(line)) {
        int pos = 0, errW = 0, errH = 0;
        double width = 0.0, height = 0.0;
        getReal(line, width, pos, errW);
        getReal(line, height, pos, errH);
        // Leaves before entry is raised: a bad third line keeps the two sizes already stored and
        // returns 2.
        if (errW != 0 || errH != 0)
            break;
        paperSizes[size_t(++entry)] = {width, height};
    }
    return entry;
}

void resetPaperSizes() { paperSizes.fill(PaperSize{}); }
