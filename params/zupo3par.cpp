/*
 * Moves the program menu between the shared supMenu array and a file in which the command line and
 * the caption of one entry stand nine lines apart. Both directions set parFile first, so that the
 * messages name the file in use.
 */
#include "params/zupo3par.h"

#include "core/texthelpers.h"
#include "params/parfileio.h"
#include "params/zupopar.h"
#include "platform/textfile.h"

std::array<supMenu_type, numSupMenu + 1> supMenu;

namespace {

// Lines 1 to 9 hold the command lines, 10 to 18 the captions.
constexpr int firstCaptionLine = numSupMenu + 1;
constexpr int lastCaptionLine = 2 * numSupMenu;

QString zupo3FileName() { return parFileIn(zupo3ParDir, QStringLiteral("zupo3.par")); }

QString numberedLine(int n, const QString &text)
{
    return QStringLiteral("%1 ").arg(n, 2) + trimBlanks(text);
}

}  // namespace

void read_zupo3_par_file(int &err)
{
    err = 0;
    resetZupo3Par();
    parFile = zupo3FileName();
    const NumberedRead result = readNumberedLines(parFile, BadLines::Stop, [](int number, const QString &rest) {
        if (number >= 1 && number <= numSupMenu)
            supMenu[number].exe = rest;
        else if (number >= firstCaptionLine && number <= lastCaptionLine)
            supMenu[number - numSupMenu].txt = rest;
        return true;
    });
    if (result != NumberedRead::Complete) {
        err = 1;
        cannotOpenMessage(parFile);
    }
}

void write_zupo3_par_file()
{
    parFile = zupo3FileName();
    QStringList lines;
    for (int n = 1; n <= numSupMenu; ++n)
        lines << numberedLine(n, supMenu[n].exe);
    for (int n = 1; n <= numSupMenu; ++n)
        lines << numberedLine(n + numSupMenu, supMenu[n].txt);
    QString why;
    if (!platform::writeTextLines(parFile, lines, &why))
        cannotSaveParFile(parFile, why);
}

void resetZupo3Par()
{
    for (supMenu_type &entry : supMenu) {
        entry.txt.clear();
        entry.exe.clear();
    }
}
