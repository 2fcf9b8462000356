/*
 * Keeps a text record of results in memory, divides it into pages and saves it on closing. Lines
 * pass through result_write, which drops them unless both state flags are set, starts a page when
 * one is due and hands the line to result_add_line to be counted and stored. result_open sets the
 * flags and writes the heading, the other writers add to the same list, and result_close asks for
 * a file and empties the list.
 */
#include "calc/resultprotocol.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"

#include <QDateTime>
#include <QFileInfo>

#include <utility>

QStringList resultList;
bool resultOpen = false;
bool resultActive = false;
int resultLineCount = 0;
int resultPageNo = 0;
ResultHeading resultHeading;

namespace {

constexpr int resultFileKind = 4;
constexpr int headingWidth = 40;

// Set while a page header is written: its own lines never start a page.
bool writingPageHeader = false;

// A zupo.par entry as text; an empty entry counts as its default.
QString entryText(int entry)
{
    const QString text = trimBlanks(zupoPar[entry].value);
    return text.isEmpty() ? zupoParDefault(entry) : text;
}

// The page length; an entry that is no number counts as its default.
int pageLengthNow()
{
    const QString text = entryText(10);
    // A digit in the first or second place is enough, which lets a number with a leading sign
    // through.
    const bool isNumber = !text.isEmpty() && (text[0].isDigit() || (text.size() > 1 && text[1].isDigit()));
    return parInt(isNumber ? text : zupoParDefault(10));
}

// "JA", "J" and "1" repeat the page header on every page; "S1" and "NEJ"
// keep the first page's header only.
bool headerOnEveryPage() { return isJa(entryText(35)); }

QString separatorText() { return QString(resultSeparatorWidth, QLatin1Char('-')); }

// Counts and stores one line.
void result_add_line(const QString &line)
{
    ++resultLineCount;
    // A line of one blank is trimmed to nothing and stored as the 7 indent blanks alone.
    resultList.append(QString(resultIndent, QLatin1Char(' ')) + trimRight(line));
}

void result_page_header()
{
    // The header is written through result_write, which calls this function, so the flag stops its
    // lines from starting another page: with a page length of 0 the second line would already do
    // so, without end.
    writingPageHeader = true;
    result_write(separatorText());
    result_write(alignLeft(resultVersionText, resultPageNoColumn - 1) + QStringLiteral("Side: ")
                 + alignRight(QString::number(resultPageNo), 3));
    result_write(separatorText());
    writingPageHeader = false;
}

// The heading block from the project's main information.
void fillHeading()
{
    for (int i = 0; i < int(resultHeading.lines.size()); ++i)
        resultHeading.lines[i] = admLines[i + 1];
    resultHeading.journalNr = trimBlanks(admLines[admJournalLine]);
    resultHeading.initials = trimBlanks(admLines[admInitialsLine]);
}

QString presetFileName()
{
    // Without a task the data file's name stands in, so that the preset is
    // never a bare extension.
    QString name = trimBlanks(opgave);
    if (name.isEmpty())
        name = QFileInfo(dataFileName).completeBaseName();
    return name + QLatin1Char('.') + entryText(153);
}

}  // namespace

void result_write(const QString &line, bool newPage)
{
    if (!resultActive || !resultOpen)
        return;
    if (!writingPageHeader && headerOnEveryPage() && (newPage || resultLineCount > pageLengthNow())) {
        ++resultPageNo;
        resultLineCount = 0;
        result_page_header();
    }
    result_add_line(line);
}

void result_separator() { result_write(separatorText()); }

void result_function(const QString &name)
{
    result_write(QStringLiteral(" "));
    result_write(QStringLiteral(" "));
    result_write(QStringLiteral("Funktion: ") + name);
    result_write(QStringLiteral(" "));
}

void result_point(const QString &title, const QString &pointNr, double first, double second, double height)
{
    if (!resultActive || !resultOpen)
        return;
    if (!title.isEmpty())
        result_write(title);
    // An undefined second is not negated, so the undefined value reaches fmtReal as it is.
    if (axisOrder == QLatin1String("NE") && !isUndef(second))
        second = -second;
    const int xyDec = zupoDecimals(7);
    // The numbers end at positions 27, 39 and 51 before the indent, as long as each fits its
    // field: 2 + 12 + 1 + 12, then 12 more for each.
    QString line = QStringLiteral("# ") + alignLeft(pointNr, 12) + QLatin1Char(' ') + fmtReal(first, 12, xyDec)
                   + fmtReal(second, 12, xyDec);
    if (!isUndef(height))
        line += fmtReal(height, 12, zupoDecimals(123));
    result_write(line);
}

void result_ask_heading()
{
    if (!resultActive || !resultOpen)
        return;
    QString heading;
    bool ok = false;
    input_win(heading, QStringLiteral(" "), QStringLiteral("Overskrift til Resultat fil"), ok);
    if (!ok)
        return;
    result_write(QStringLiteral(" "));
    result_write(heading);
}

void result_open()
{
    resultList.clear();
    // Counting from 1 makes the first page one line shorter than later ones, which restart at 0.
    // With a page length of 60, the count passes 60 after 60 lines here and after 61 on a later
    // page.
    resultLineCount = 1;
    resultPageNo = 1;
    // Both flags must be set before the page header is written, or result_write would drop its
    // lines.
    resultActive = true;
    resultOpen = true;
    fillHeading();
    result_page_header();

    const QDateTime now = QDateTime::currentDateTime();
    const QString right[4] = {
        QStringLiteral("Dato : ") + now.date().toString(QStringLiteral("yyyy.MM.dd")),
        QStringLiteral("Tid  : ") + now.time().toString(QStringLiteral("HH:mm")),
        QStringLiteral("Init.: ") + resultHeading.initials,
        QStringLiteral("Jnr. : ") + resultHeading.journalNr,
    };
    // The first four heading lines are set to 40 characters so that the right column starts at
    // position 41 before the indent; the fifth has no partner and follows alone.
    for (int i = 0; i < 4; ++i)
        result_write(alignLeft(resultHeading.lines[i], headingWidth) + right[i]);
    result_write(resultHeading.lines[4]);
    result_separator();
    result_write(QStringLiteral("Katalog          : ") + dataFileName);
    result_write(QStringLiteral("Gradsystem       : ") + entryText(1));
    result_write(QStringLiteral("Koordinatsystem  : ") + entryText(2));
    result_separator();
    result_write(QStringLiteral(" "));
}

bool result_save(const QString &file, QString &error)
{
    return writeLinesSafely(
        file, [](const LineSink &sink) { for (const QString &line : std::as_const(resultList)) sink(line); }, error);
}

void result_close()
{
    // Only resultOpen is tested, so a paused protocol can be saved and closed as well.
    if (!resultOpen)
        return;
    QString file;
    bool ok = false;
    file_win(file, presetFileName(), QStringLiteral("Resultat fil"), resultFileKind, 2, 0, ok, 1, 1);
    if (ok) {
        QString error;
        if (!result_save(file, error)) {
            err_win(error);
            return;
        }
    }
    resultActive = false;
    resultOpen = false;
    // The counters and the heading keep their last values until result_open sets them anew.
    resultList.clear();
}

void resetResultProtocol()
{
    resultList.clear();
    resultOpen = false;
    resultActive = false;
    resultLineCount = 0;
    resultPageNo = 0;
    resultHeading = ResultHeading();
    writingPageHeader = false;
}
