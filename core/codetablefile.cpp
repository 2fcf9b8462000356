/*
 * Loads the active code table from a file and saves it again. A read empties the shared table,
 * finds the file, decides on one layout for all its lines, decodes them into kodeTab from index 1
 * and sorts the result. Rows beyond the table's capacity are counted in kodeRowsNotRead, which a
 * later save consults before it overwrites the same file. A save first tests that the rows would
 * come back unchanged, then asks about such uncounted losses, and only then opens the writer.
 */
#include "core/codetablefile.h"

#include "core/codetable.h"
#include "core/codetablecolumns.h"
#include "core/codetablerow.h"
#include "core/codetablesavecheck.h"
#include "core/confirmwindows.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/leftout.h"
#include "core/filenames.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <algorithm>

QString kodeTabFile = QStringLiteral("VUX.KOD");

namespace {

// Kind number of the tables for fullFileName.
constexpr int tableFileKind = 2;

void reportDroppedRows(const QStringList &dropped)
{
    if (dropped.isEmpty())
        return;
    // The texts are separate parts of one message; the codes are listed so that the user can find
    // the rows that are absent from the table.
    reportLeftOut(QStringLiteral("Kodetabel ") + kodeTabFile,
                  {QStringLiteral("har mere end ") + QString::number(maxKodeRows) + QStringLiteral(" koder."),
                   countText(dropped.size(), QStringLiteral("kode"), QStringLiteral("koder"))
                       + QStringLiteral(" er ikke indlæst: ") + dropped.join(QStringLiteral(", "))});
}

// A save over the file whose rows the table could not all hold would drop
// those rows from it: the user says whether that may happen.
bool acceptLosingRowsNotRead(const QString &file)
{
    return TacceptForm::accept_2(QStringLiteral("Kodetabel ") + QFileInfo(file).fileName()
                                     + QStringLiteral(": ")
                                     + countText(kodeRowsNotRead, QStringLiteral("kode"), QStringLiteral("koder"))
                                     + QStringLiteral(" ud over ") + QString::number(maxKodeRows),
                                 QStringLiteral("er ikke indlæst og går tabt ved gem."),
                                 QStringLiteral("Skal kodetabellen gemmes alligevel ?"));
}

}  // namespace

QString kodeTabHeaderLine()
{
    // The leading "999" makes the line a comment when the file is read again.
    return QStringLiteral("999   Qel kodetabel V6 (") + dateStr() + QStringLiteral(") #2D");
}

void read_code_table(const QString &name)
{
    numKode = 0;
    // Advanced before the file is looked for, so a read that fails counts too: the table has been
    // emptied by then.
    ++kodeTabLayout;
    kodeRowsNotRead = 0;
    setDefaultKodeRow(kodeTab[0]);
    kodeTabFile = fullFileName(name, tableFileKind);
    const QString found = platform::findFileNoCase(kodeTabFile);
    if (trimBlanks(kodeTabFile).isEmpty() || !QFileInfo(found).isFile()) {
        err_win(QStringLiteral("Kodetabel: ") + trimBlanks(kodeTabFile) + QStringLiteral(" eksisterer ikke!"));
        return;
    }
    // Keeps the name as findFileNoCase returned it. write_code_table passes its target through the
    // same call, so the two names can be compared there.
    kodeTabFile = found;

    // Every table starts from the default columns; the DSFL field is read
    // only where the file's own "!DSF" line puts it.
    kodeCols = defaultKodeCols();
    QStringList lines;
    if (!platform::readTextLines(kodeTabFile, lines)) {
        err_win(QStringLiteral("Fejl ved filen: ") + kodeTabFile);
        return;
    }
    // The whole file is searched before a row is decoded, because a "!TYP" line further down also
    // decides how the lines above it are read.
    const bool columnLayout = std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return isColumnLayoutHead(kodeLineHead(line));
    });

    // The next free index. Row 0 is the default row, so file rows start at 1; after three rows i
    // is 4 and numKode becomes 3.
    int i = 1;
    QStringList dropped;
    for (const QString &line : lines) {
        const QString head = kodeLineHead(line);
        // Must come before the comment test, which skips marker lines because they begin with "!".
        if (columnLayout)
            applyKodeColumnMarker(head);
        if (isKodeCommentHead(head, columnLayout))
            continue;
        // Starts from the default row, so fields that the line does not carry have defined values.
        table_type row = kodeTab[0];
        if (columnLayout) {
            if (!getKodeColumnsLine(line, row))
                continue;
        } else {
            // The flag is not consulted: a row with missing fields is kept, and completeKodeRow
            // fills in defaults.
            bool ok = false;
            getKodeLine(line, row, ok);
            completeKodeRow(row);
            row.tabIdx = i;
        }
        // Tested after decoding, so that a surplus row can be named by its code. With a limit of
        // 499 and 502 rows, i stops at 500, three codes are collected and numKode is 499.
        if (i > maxKodeRows) {
            dropped << shownKode(row.kode);
            continue;
        }
        kodeTab[size_t(i)] = std::move(row);
        ++i;
    }
    numKode = i - 1;
    kodeRowsNotRead = int(dropped.size());
    sortCodeTable(1, numKode);
    reportDroppedRows(dropped);
}

QStringList kodeTabSaveProblems()
{
    QStringList problems;
    if (numKode > maxKodeRows) {
        problems << QStringLiteral("Tabellen har ") + QString::number(numKode)
                        + QStringLiteral(" koder; der kan højst gemmes ") + QString::number(maxKodeRows) + u'.';
    }
    QStringList badKodes;
    QStringList lostFields;
    // Keeps the loop inside kodeTab even when numKode has been reported as too large above.
    const int last = qMin(numKode, kodeTabLast);
    for (int i = 1; i <= last; ++i) {
        const table_type &row = kodeTab[size_t(i)];
        // A row whose code fails is listed once, under the codes; its other fields are not
        // compared.
        if (!kodeSurvivesSave(row)) {
            badKodes << shownKode(row.kode);
            continue;
        }
        const QStringList lost = lostKodeFields(row);
        if (!lost.isEmpty())
            lostFields << shownKode(row.kode) + QStringLiteral(": ") + lost.join(QStringLiteral(", "));
    }
    if (!badKodes.isEmpty()) {
        problems << QStringLiteral("Koder der ikke kan gemmes: ") + badKodes.join(QStringLiteral(", "))
                        + QStringLiteral(" (en kode har 1 til 6 tegn uden mellemrum, komma og anførselstegn"
                                         " og begynder ikke med 999, - eller !TYP).");
    }
    if (!lostFields.isEmpty()) {
        problems << QStringLiteral("Felter der ikke kan gemmes (celle og symbol har højst 6 tegn, DSFL-koderne 2"
                                   " og 8, beskrivelsen 19 og temaet 20; kun beskrivelsen må have mellemrum, komma"
                                   " og anførselstegn):#")
                        + lostFields.join(u'#');
    }
    return problems;
}

bool write_code_table(const QString &file, bool withRows)
{
    if (withRows) {
        // Done before the writer exists, so a refused table leaves the old file untouched.
        const QStringList problems = kodeTabSaveProblems();
        if (!problems.isEmpty()) {
            err_win(QStringLiteral("Kodetabel: ") + file + QStringLiteral(" gemmes ikke!#") + problems.join(u'#'));
            return false;
        }
    }
    const QString target = platform::findFileNoCase(file);
    // Worked out before writing and used twice: for the question here and for clearing the count
    // after a successful save.
    const bool overRowsNotRead = kodeRowsNotRead > 0 && QFileInfo(target) == QFileInfo(kodeTabFile);
    if (withRows && overRowsNotRead && !acceptLosingRowsNotRead(target))
        return false;
    platform::TextFileWriter writer(target);
    bool ok = writer.open();
    if (ok) {
        writer.writeLine(kodeTabHeaderLine());
        writer.writeLine(QStringLiteral("999"));
        // Without rows the condition fails at once and the file gets just its two header lines.
        for (int i = 1; withRows && i <= numKode; ++i)
            writer.writeLine(putKodeLine(kodeTab[size_t(i)]));
        // The save counts as done when commit succeeds; up to then kodeTabChanged and
        // kodeRowsNotRead keep their values.
        ok = writer.commit();
    }
    if (!ok) {
        // The system's reason (a full disk, no permission, a read-only
        // folder) on a line of its own.
        err_win(QStringLiteral("Fejl ved filen: ") + file + QLatin1Char('#') + writer.errorString());
        return false;
    }
    kodeTabChanged = false;
    if (overRowsNotRead)
        kodeRowsNotRead = 0;  // the file now holds the table as it is
    return true;
}
