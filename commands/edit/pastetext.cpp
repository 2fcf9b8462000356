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
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

// The record type of a survey point line.
constexpr double pointRecordType = 6.0;

// Writes the lines as UTF-8 with a byte-order mark and CR LF line ends;
// false with error set when the file could not be written whole.
bool writePasteFile(const QString &path, const QStringList &lines, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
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
std::optional<XyzLine> readXyzLine(const QString &line)
{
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
    QString first;
    int pos = 0;
    int err = keepCase;
    getStr(text.section(QLatin1Char('\n'), 0, 0).trimmed(), first, pos, err);
    const std::optional<double> value = finiteNumber(first);
    if (!value)
        return pasteTextObjects;
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(*value) == pointRecordType ? pasteRecordLines : pasteXyzLines;
}

QStringList pastedLines(const QString &text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = unified.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void deselectEverything()
{
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, false);
    for (txt_type *t = txtFirst; t; t = t->next)
        setSelected(*t, false);
}

PasteEnd pasteRecordLinesIntoDocument(const QStringList &lines, QWidget *parent)
{
    // A stopped load gives back the selection too.
    DocumentRollback rollback;
    deselectEverything();
    // QTemporaryDir makes its folder readable by this user only.
    QTemporaryDir folder;
    QString error = folder.errorString();
    const QString path = folder.isValid() ? folder.filePath(QStringLiteral("udklip.pkt")) : QString();
    if (path.isEmpty() || !writePasteFile(path, lines, error)) {
        err_win(QStringLiteral("Fejl i data fra udklipsholder: ") + error);
        return PasteEnd::NotWritten;
    }
    const QString previous = loadFileName;
    loadFileName = path;
    DocumentLoad load;
    {
        platform::WorkProgress progress(QStringLiteral("Sæt ind"), QString(), QFileInfo(path).size(), parent);
        load = get_data(true, false, {&progress});
    }
    loadFileName = previous;
    if (load.stopped) {
        rollback.restore();
        return PasteEnd::Stopped;
    }
    err_win_list(load.told(), load.toldWaits());
    return PasteEnd::Pasted;
}

int pasteXyzLinesIntoDocument(const QStringList &lines)
{
    deselectEverything();
    int made = 0;
    LineTally refused;
    int firstRefused = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<XyzLine> xyz = readXyzLine(lines[i]);
        if (!xyz) {
            if (firstRefused < 0)
                firstRefused = int(i);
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
    if (!refused.empty())
        err_win(QStringLiteral("Der er fejl i data ...\nFørste fejl i linje ") + QString::number(firstRefused + 1)
                + QStringLiteral(": ") + lines[firstRefused].trimmed() + QLatin1Char('\n') + refused.countText()
                + QStringLiteral(" er ikke læst (") + refused.numbersText()
                + QStringLiteral("): X, Y og Z skal være tal fra %1 til %2 (Z kan mangle).")
                      .arg(coordinateRange.minimum, 0, 'f', 0)
                      .arg(coordinateRange.maximum, 0, 'f', 0));
    if (made > 0)
        dataChanged = true;
    return made;
}
