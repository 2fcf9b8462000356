/*
 * Reads the folder templates of qelinit.par into initLines, where numInitLines tells how many
 * count. Entries above that number may remain from an earlier read.
 */
#include "params/qelinitpar.h"

#include "core/fieldreaders.h"
#include "core/projectdirs.h"
#include "params/parfileio.h"
#include "platform/paths.h"
#include "platform/textfile.h"

std::array<initline, maxInitLines + 1> initLines;
int numInitLines = 0;
QString initParFile;

namespace {

void readTemplate(const QString &line, initline &entry)
{
    int pos = 0;
    int err = 0;
    getStr(line, entry.kort, pos, err);
    // err also carries the reading mode into getStr, so it is set anew before each field, while
    // pos runs on from field to field.
    err = 0;
    getStr(line, entry.lang, pos, err);
    err = keepCase;
    getStr(line, entry.sti, pos, err);
}

}  // namespace

void read_qelinit_par_file(int &err)
{
    err = 0;
    numInitLines = 0;
    initParFile = platform::findFileNoCase(projectFile(QStringLiteral("qelinit.par")));
    QStringList lines;
    if (!platform::readTextLines(initParFile, lines)) {
        err = 1;
        cannotOpenMessage(initParFile);
        return;
    }
    // The header is line 0. At least one template line is read, even past
    // the end of the file (an empty one).
    qsizetype next = 1;
    // A header and one template make two lines: next goes from 1 to 2 and the loop ends with
    // numInitLines 1.
    do {
        const QString line = next < lines.size() ? lines[next] : QString();
        ++next;
        readTemplate(line, initLines[++numInitLines]);
    } while (next < lines.size() && numInitLines < maxInitLines);
}

void resetQelInitPar()
{
    for (initline &entry : initLines)
        entry = initline();
    numInitLines = 0;
    initParFile.clear();
}
