// Survey data from clipboard text (commands/edit/pastetext.h).

#include "commands/edit/pastetext.h"

#include "calc/selection.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/linetally.h"
#include "core/numberfield.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/longwork.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "platform/progress.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The record type of a survey point line.
constexpr double pointRecordType = 6.0;

// The title of the paste's progress window.
const QString pasteTitle() { return QStringLiteral("Sæt ind"); }

// Lines read between two reports to the progress window.
constexpr int linesPerReport = 10000;

// The bytes of the paste file, as writePasteFile writes it, where every
// character is ASCII and every line ends in CR LF (more where not).
qint64 pasteFileBytesAtLeast(const QString &text) { return 3 + text.size(); }

// Writes the lines of the text as UTF-8 with a byte-order mark and CR LF
// line ends; false with error set when the file could not be written
// whole, or when the user stopped the paste meanwhile (stopped).
bool writePasteFile(const QString &path, const QString &text, platform::WorkProgress &progress, bool &stopped,
                    QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    QByteArray bytes("\xEF\xBB\xBF");
    bytes.reserve(pasteFileBytesAtLeast(text) + text.size() / 16);
    PastedLineWalk walk(text);
    QStringView line;
    for (qsizetype i = 0; walk.next(line); ++i) {
        if (i % linesPerReport == 0 && !progress.advance(0)) {
            stopped = true;
            return false;
        }
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// One line of X, Y, Z text: two numbers and a third, the height, that may
// be missing or dashes (no height).
struct XyzLine {
    bool empty = false;  // nothing but separators: no point, no fault
    double first = undefReal, second = undefReal, z = undefReal;
};

// The line read, or nothing when a value is not a number the program takes
// (isAcceptedCoordinate): letters, "1e308", "nan", a missing second value.
// Fields after the third are not read.
std::optional<XyzLine> readXyzLine(QStringView text)
{
    const QString line = text.toString();
    XyzLine xyz;
    int pos = 0, err = 0;
    getReal(line, xyz.first, pos, err);
    if (err == -1) {
        xyz.empty = true;
        return xyz;
    }
    if (err != 0 || !isAcceptedCoordinate(xyz.first))
        return std::nullopt;
    getReal(line, xyz.second, pos, err);
    if (err != 0 || !isAcceptedCoordinate(xyz.second))
        return std::nullopt;
    int heightPos = pos;
    QString heightText;
    getStr(line, heightText, heightPos, err);
    if (err == -1 || (!heightText.isEmpty() && heightText.count(QLatin1Char('-')) == heightText.size())) {
        xyz.z = undefReal;
        return xyz;
    }
    getReal(line, xyz.z, pos, err);
    if (err != 0 || !isAcceptedHeight(xyz.z))
        return std::nullopt;
    return xyz;
}

}  // namespace

PasteReading proposedPasteReading(const QString &text)
{
    QStringView firstLine;
    PastedLineWalk(text).next(firstLine);
    QString first;
    int pos = 0;
    int err = keepCase;
    getStr(firstLine.trimmed().toString(), first, pos, err);
    const std::optional<double> value = finiteNumber(first);
    if (!value)
        return pasteTextObjects;
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(*value) == pointRecordType ? pasteRecordLines : pasteXyzLines;
}

bool PastedLineWalk::next(QStringView &line)
{
    if (m_at >= m_text.size())
        return false;
    qsizetype end = m_at;
    while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
        ++end;
    line = m_text.sliced(m_at, end - m_at);
    if (end < m_text.size() && m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n')
        ++end;
    m_at = std::min(end + 1, m_text.size());
    return true;
}

QStringList pastedLines(const QString &text)
{
    QStringList lines;
    PastedLineWalk walk(text);
    QStringView line;
    while (walk.next(line))
        lines << line.toString();
    return lines;
}

void deselectEverything()
{
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, false);
    for (txt_type *t = txtFirst; t; t = t->next)
        setSelected(*t, false);
}

PasteEnd pasteRecordLinesIntoDocument(const QString &text, QWidget *parent)
{
    // A stopped paste gives back the selection too.
    DocumentRollback rollback;
    deselectEverything();
    // One window from the first line written to the index step; its share
    // is that of the file read.
    platform::WorkProgress progress(pasteTitle(), QStringLiteral("Forbereder ..."), pasteFileBytesAtLeast(text),
                                    parent);
    // QTemporaryDir makes its folder readable by this user only.
    QTemporaryDir folder;
    QString error = folder.errorString();
    bool stopped = false;
    const QString path = folder.isValid() ? folder.filePath(QStringLiteral("udklip.pkt")) : QString();
    if (path.isEmpty() || !writePasteFile(path, text, progress, stopped, error)) {
        if (stopped) {
            rollback.restore();
            return PasteEnd::Stopped;
        }
        progress.finish();
        rollback.restore();
        err_win(QStringLiteral("Fejl i data fra udklipsholder: ") + error);
        return PasteEnd::Nothing;
    }
    progress.setTotal(QFileInfo(path).size());
    const QString previous = loadFileName;
    loadFileName = path;
    const DocumentLoad load = get_data(true, false, {&progress});
    loadFileName = previous;
    if (load.stopped || !finishWithSpatialIndex(progress)) {
        rollback.restore();
        return PasteEnd::Stopped;
    }
    err_win_list(load.told(), load.toldWaits());
    return PasteEnd::Pasted;
}

PasteEnd pasteXyzLinesIntoDocument(const QString &text, QWidget *parent)
{
    // A stopped paste gives back the selection and the points made so far.
    DocumentRollback rollback;
    deselectEverything();
    platform::WorkProgress progress(pasteTitle(), QStringLiteral("Indlæser X,Y,Z ..."), text.size(), parent);
    int made = 0;
    LineTally refused;
    int firstRefused = -1;
    QString firstRefusedLine;
    PastedLineWalk walk(text);
    QStringView line;
    for (qsizetype i = 0; walk.next(line); ++i) {
        if (i % linesPerReport == 0 && !progress.advance(walk.walked())) {
            rollback.restore();
            return PasteEnd::Stopped;
        }
        const std::optional<XyzLine> xyz = readXyzLine(line);
        if (!xyz) {
            if (firstRefused < 0) {
                firstRefused = int(i);
                firstRefusedLine = line.trimmed().toString();
            }
            refused.add(int(i) + 1);
            continue;
        }
        if (xyz->empty)
            continue;
        double x = 0.0, y = 0.0;
        fileToInternal(axisOrder, xyz->first, xyz->second, x, y);
        addPkt(x, y, xyz->z, QStringLiteral("0"), QStringLiteral("-"));
        setSelected(*pktLast, true);
        addToExtents(x, y, xyz->z);
        ++made;
    }
    if (!progress.advance(text.size()) || !finishWithSpatialIndex(progress)) {
        rollback.restore();
        return PasteEnd::Stopped;
    }
    if (!refused.empty())
        err_win(QStringLiteral("Der er fejl i data ...\nFørste fejl i linje ") + QString::number(firstRefused + 1)
                + QStringLiteral(": ") + firstRefusedLine + QLatin1Char('\n') + refused.countText()
                + QStringLiteral(" er ikke læst (") + refused.numbersText()
                + QStringLiteral("): X, Y og Z skal være tal fra %1 til %2 (Z kan mangle).")
                      .arg(coordinateRange.minimum, 0, 'f', 0)
                      .arg(coordinateRange.maximum, 0, 'f', 0));
    if (made == 0)
        return PasteEnd::Nothing;
    dataChanged = true;
    return PasteEnd::Pasted;
}
