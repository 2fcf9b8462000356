/*
 * Keeps the main information of a project in admLines and moves it between memory and file.
 * Reading goes by position, the lines being filled in order of arrival. Writing takes admLines
 * alone, so a change made only to opgave does not reach the file.
 */
#include "params/zupoadm.h"

#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "params/parfileio.h"
#include "params/zupopar.h"
#include "platform/paths.h"
#include "platform/textfile.h"

std::array<QString, numAdmLines + 1> admLines;
QString opgave;

namespace {

QString admFileName() { return platform::findFileNoCase(projectFile(QStringLiteral("zupo.adm"))); }

}  // namespace

void read_zupo_adm_file(int &err)
{
    err = 0;
    admFile = admFileName();
    // The record type in front of each line is skipped whatever it is.
    int count = 0;
    // count rises before it is used, which leaves element 0 out; giving false at the tenth line
    // keeps the index within the array.
    const NumberedRead result = readNumberedLines(admFile, BadLines::Stop, [&count](int, const QString &rest) {
        admLines[++count] = trimBlanks(rest);
        return count < numAdmLines;
    });
    if (result != NumberedRead::Complete) {
        err = 1;
        cannotOpenMessage(admFile);
        return;
    }
    opgave = admLines[admTaskLine];
}

void write_zupo_adm_file()
{
    admFile = admFileName();
    QStringList lines;
    for (int i = 1; i <= numAdmLines; ++i)
        lines << QStringLiteral(" 8  ") + trimBlanks(admLines[i]);
    QString why;
    if (!platform::writeTextLines(admFile, lines, &why))
        cannotSaveParFile(admFile, why);
}

void resetZupoAdm()
{
    for (QString &line : admLines)
        line.clear();
    opgave.clear();
}
