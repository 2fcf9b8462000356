#include "params/colortable.h"

#include "core/colors.h"
#include "core/fieldreaders.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "params/parfileio.h"
#include "params/zupopar.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <climits>

namespace {

// One integer of a line: decimal, or hexadecimal after "$" (or "0x"), with
// an optional sign. Hexadecimal values take all 32 bits ("$FFFFFFFF" is -1).
bool parseTableInt(const QString &field, int &value)
{
    QStringView text(field);
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return false;
    }
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    if (!ok)
        return false;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return false;
        const quint32 bits = quint32(magnitude);
        value = int(negative ? 0u - bits : bits);
        return true;
    }
    const qulonglong limit = negative ? qulonglong(INT_MAX) + 1 : qulonglong(INT_MAX);
    if (magnitude > limit)
        return false;
    value = negative ? int(-qlonglong(magnitude)) : int(magnitude);
    return true;
}

// The next field of the line as an integer; false when there is none or it
// is no integer.
bool readTableInt(const QString &line, int &pos, int &value)
{
    QString field;
    int err = keepCase;
    getStr(line, field, pos, err);
    return err == 0 && parseTableInt(field, value);
}

bool isBlankLine(const QString &line)
{
    QString field;
    int pos = 0;
    int err = keepCase;
    getStr(line, field, pos, err);
    return err == -1;
}

// Old DOS files end with a Ctrl-Z; nothing after it belongs to the table.
bool isEndOfFileMark(const QString &line) { return line.startsWith(QChar(0x1A)); }

QString tableLine(int position)
{
    const quint32 value = quint32(colorValueFromRgb(colorVal[position]));
    return QString::number(colorNr[position]) + QStringLiteral(" $") +
           QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// The file of the colour table: a name without a folder lies in the
// project folder, whatever the program's current folder is.
QString colorTablePath()
{
    const QString name = trimBlanks(colorTabFile);
    return platform::findFileNoCase(projectFile(name));
}

}  // namespace

void read_color_table()
{
    clearColorTable();

    const QString path = colorTablePath();
    if (!QFileInfo(path).isFile())
        return;

    platform::TextFileReader reader;
    if (!reader.open(path)) {
        cannotOpenMessage(colorTabFile);
        return;
    }
    colorTabOn = true;

    int lines = 0;
    QString line;
    while (reader.readLine(line)) {
        if (isEndOfFileMark(line))
            break;
        if (isBlankLine(line))
            continue;
        int pos = 0;
        int number = 0;
        int value = 0;
        if (!readTableInt(line, pos, number) || !readTableInt(line, pos, value)) {
            cannotOpenMessage(colorTabFile);
            return;
        }
        ++lines;
        if (lines <= numColorPositions) {
            colorNr[lines] = number;
            if (lines >= firstFreeColorPosition)
                colorVal[lines] = rgbFromColorValue(value);
        }
    }
    numColor = qMin(lines, numColorPositions);
}

void write_color_table()
{
    colorTabOn = false;
    if (trimBlanks(colorTabFile).isEmpty())
        return;

    platform::TextFileWriter writer(colorTablePath());
    bool ok = writer.open();
    if (ok) {
        colorTabOn = true;
        for (int k = 1; k <= numColorPositions; ++k)
            writer.writeLine(tableLine(k));
        ok = writer.commit();
    }
    if (!ok)
        cannotSaveParFile(colorTablePath(), writer.errorString());
}
