// Survey data from clipboard text (commands/edit/pastetext.h).

#include "commands/edit/pastetext.h"

#include "calc/selection.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/planecoords.h"
#include "engine/extents.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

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

}  // namespace

PasteReading proposedPasteReading(const QString &text)
{
    QString first;
    int pos = 0;
    int err = keepCase;
    getStr(text.section(QLatin1Char('\n'), 0, 0).trimmed(), first, pos, err);
    bool isNumber = false;
    const double value = first.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return pasteTextObjects;
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(value) == pointRecordType ? pasteRecordLines : pasteXyzLines;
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

bool pasteRecordLinesIntoDocument(const QStringList &lines)
{
    deselectEverything();
    // QTemporaryDir makes its folder readable by this user only.
    QTemporaryDir folder;
    QString error = folder.errorString();
    const QString path = folder.isValid() ? folder.filePath(QStringLiteral("udklip.pkt")) : QString();
    if (path.isEmpty() || !writePasteFile(path, lines, error)) {
        err_win(QStringLiteral("Fejl i data fra udklipsholder: ") + error);
        return false;
    }
    const QString previous = loadFileName;
    loadFileName = path;
    get_data(true, false);
    loadFileName = previous;
    return true;
}

int pasteXyzLinesIntoDocument(const QStringList &lines)
{
    deselectEverything();
    int made = 0;
    for (const QString &line : lines) {
        double first = undefReal, second = undefReal, z = undefReal;
        int pos = 0, err = 0;
        getReal(line, first, pos, err);
        getReal(line, second, pos, err);
        getReal(line, z, pos, err);
        if (first == undefReal || second == undefReal)
            continue;
        double x = 0.0, y = 0.0;
        fileToInternal(axisOrder, first, second, x, y);
        addPkt(x, y, z, QStringLiteral("0"), QStringLiteral("-"));
        setSelected(*pktLast, true);
        addToExtents(x, y, z);
        ++made;
    }
    if (made > 0)
        dataChanged = true;
    return made;
}
