/*
 * Reads a filter file into the point-number and code ranges and then sets the visibility of what
 * those ranges select. loadFilter picks a standard file and hands it to loadFilterFile, which
 * clears the old ranges, lets readRanges fill in the new ones and applies them only after a
 * complete reading. Codes are switched through the list of used codes, points directly on their
 * records.
 */
#include "engine/filterfile.h"

#include "core/codetable.h"
#include "core/fieldreaders.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/usedcodes.h"
#include "params/zupopar.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

QString filterFile;
bool filterActive = false;

namespace {

// The folder of the standard filter files.
QString filterFolder()
{
    if (!trimBlanks(catDirs[7]).isEmpty())
        return catDirs[7];
    return catDirs[0];
}

// The ranges of the file's lines; false when a line could not be read.
bool readRanges(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (trimBlanks(line).isEmpty())
            continue;
        int type = 0;
        int pos = 0;
        int err = 0;
        // getInt moves pos past the number, so the rest of the line is the range text.
        getInt(line, type, pos, err);
        if (err != 0)
            return false;
        addFilterLine(type, trimBlanks(line.mid(pos)));
    }
    return true;
}

void applyKodeRanges(bool vis)
{
    // The list of used codes is built for this walk and cleared after it.
    listUsedKoder(false);
    for (int i = 1; i <= numUsedKode; ++i) {
        const QString kode = usedKodeTab[std::size_t(i)].kode;
        int result = 0;
        // Mode 2 tests the code and mode 1 the point number, with the other text left empty;
        // result 0 means selected.
        filterPkt(QString(), kode, 2, result);
        if (result == 0)
            setKodeVis(kode, vis);
    }
    clearUsedKoder();
}

void applyPnrRanges(bool vis)
{
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0)
            continue;
        int result = 0;
        filterPkt(p->pktnr, QString(), 1, result);
        if (result == 0)
            p->vis = vis;
    }
}

}  // namespace

QString standardFilterFile(int kind) { return filterFolder() + QStringLiteral("TYX%1.FLT").arg(kind); }

Outcome loadFilterFile(const QString &name, bool vis)
{
    filterFile = trimBlanks(name);
    const QString file = platform::findFileNoCase(filterFile);
    if (filterFile.isEmpty() || !QFileInfo(file).isFile())
        return Outcome::refused(QStringLiteral("Fejl ved filter-fil :") + filterFile);
    // Comes after the refusal, so a wrong file name leaves the earlier ranges and filterActive as
    // they were.
    clearFilter();
    filterActive = false;
    QStringList lines;
    if (!platform::readTextLines(file, lines) || !readRanges(lines))
        return {};
    // Reached only after a complete reading; a file of blank lines gives 0 ranges and stays
    // inactive.
    filterActive = numPnrFilter + numKodeFilter > 0;
    if (!filterActive)
        return {};
    if (numKodeFilter > 0)
        applyKodeRanges(vis);
    if (numPnrFilter > 0)
        applyPnrRanges(vis);
    return {};
}

Outcome loadFilter(int kind, bool vis) { return loadFilterFile(standardFilterFile(kind), vis); }

void resetFilterFile()
{
    filterFile.clear();
    filterActive = false;
}
