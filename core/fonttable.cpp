#include "core/fonttable.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/safesave.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

std::array<QString, maxFonts + 1> fontNr;
std::array<QString, maxFonts + 1> fontName;
int numFont = 0;
QString fontTabFile;

namespace {

// Each name as the file held it, and the text it was read as: a name that
// is still that text is written back byte for byte, so that a name whose
// bytes are no valid text of the file's encoding survives a save.
std::array<QByteArray, maxFonts + 1> nameBytesRead;
std::array<QString, maxFonts + 1> nameTextRead;
// The file was UTF-8 (or UTF-16) by its byte-order mark: it is written back
// as UTF-8 with the mark.
bool tableReadAsUtf8 = false;

void emptyTable()
{
    fontNr.fill(QString());
    fontName.fill(QString());
    nameBytesRead.fill(QByteArray());
    nameTextRead.fill(QString());
    tableReadAsUtf8 = false;
    numFont = 0;
}

void fileError() { err_win(QStringLiteral("Fejl ved filen: ") + fontTabFile); }

bool blankByte(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && blankByte(bytes[from]))
        ++from;
    while (to > from && blankByte(bytes[to - 1]))
        --to;
    return bytes.sliced(from, to - from);
}

// The text of a name of a UTF-8 file: a name that is no valid UTF-8 is
// taken byte for byte as Windows-1252, so that no byte becomes U+FFFD.
QString utf8NameText(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes.toByteArray())
        text = platform::decodeWindows1252(bytes);
    return text;
}

// Cuts "3 Courier New" into its number and the bytes of its name; false
// when the first token is not an integer.
bool splitEntry(QByteArrayView line, int &number, QByteArrayView &name)
{
    const QByteArrayView text = trimmedBytes(line);
    qsizetype end = 0;
    while (end < text.size() && !blankByte(text[end]))
        ++end;
    bool ok = false;
    number = text.first(end).toByteArray().toInt(&ok);
    name = trimmedBytes(text.sliced(end));
    return ok;
}

}  // namespace

QString defaultFontTabFile() { return QDir(QelProgramDir).filePath(QStringLiteral("qelWin.fon")); }

void read_font_table()
{
    emptyTable();
    const QString file = platform::findFileNoCase(fontTabFile);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    platform::TextFileReader reader;
    if (!reader.open(file)) {
        fileError();
        return;
    }
    tableReadAsUtf8 = reader.encoding() != platform::TextEncoding::Windows1252;
    int stored = 0;
    QByteArrayView line;
    while (reader.readLine(line)) {
        if (trimmedBytes(line).isEmpty())
            continue;
        int number = 0;
        QByteArrayView name;
        if (!splitEntry(line, number, name)) {
            fileError();
            return;
        }
        if (stored < maxFonts) {
            ++stored;
            fontNr[stored] = QString::number(number);
            nameBytesRead[stored] = name.toByteArray();
            nameTextRead[stored] = tableReadAsUtf8 ? utf8NameText(name) : platform::decodeWindows1252(name);
            fontName[stored] = nameTextRead[stored];
        }
    }
    numFont = stored;
}

void write_font_table()
{
    // A name that Windows-1252 cannot hold makes the file UTF-8.
    bool utf8 = tableReadAsUtf8;
    for (int i = 1; i <= maxFonts && !utf8; ++i) {
        bool lossless = true;
        platform::encodeWindows1252(fontName[i], &lossless);
        utf8 = !lossless;
    }
    QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (int i = 1; i <= maxFonts; ++i) {
        if (fontNr[i].trimmed().isEmpty())
            continue;
        const bool asRead = fontName[i] == nameTextRead[i] && !nameBytesRead[i].isEmpty() && utf8 == tableReadAsUtf8;
        const QByteArray number = utf8 ? fontNr[i].toUtf8() : platform::encodeWindows1252(fontNr[i]);
        bytes += number + ' ';
        bytes += asRead ? nameBytesRead[i] : utf8 ? fontName[i].toUtf8() : platform::encodeWindows1252(fontName[i]);
        bytes += "\r\n";
    }
    const QString file = platform::findFileNoCase(fontTabFile);
    platform::AtomicFileWriter writer(file);
    if (!writer.open() || !writer.write(bytes) || !writer.commit())
        err_win(cannotSaveMessage(file, writer.errorString()));
}

void resetFontTable()
{
    emptyTable();
    fontTabFile.clear();
}
