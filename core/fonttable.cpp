#include "core/fonttable.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

std::array<QString, maxFonts + 1> fontNr;
std::array<QString, maxFonts + 1> fontName;
int numFont = 0;
QString fontTabFile;

namespace {

void emptyTable()
{
    fontNr.fill(QString());
    fontName.fill(QString());
    numFont = 0;
}

void fileError() { err_win(QStringLiteral("Fejl ved filen: ") + fontTabFile); }

// Cuts "3 Courier New" into its number and name; false when the first token
// is not an integer.
bool splitEntry(const QString &line, int &number, QString &name)
{
    const QString text = line.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t')
        ++end;
    bool ok = false;
    number = text.left(end).toInt(&ok);
    name = text.mid(end).trimmed();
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
    int stored = 0;
    QString line;
    while (reader.readLine(line)) {
        if (line.trimmed().isEmpty())
            continue;
        int number = 0;
        QString name;
        if (!splitEntry(line, number, name)) {
            fileError();
            return;
        }
        if (stored < maxFonts) {
            ++stored;
            fontNr[stored] = QString::number(number);
            fontName[stored] = name;
        }
    }
    numFont = stored;
}

void write_font_table()
{
    platform::TextFileWriter writer(platform::findFileNoCase(fontTabFile));
    if (!writer.open()) {
        fileError();
        return;
    }
    for (int i = 1; i <= maxFonts; ++i) {
        if (!fontNr[i].trimmed().isEmpty())
            writer.writeLine(fontNr[i] + u' ' + fontName[i]);
    }
    if (!writer.commit())
        fileError();
}

void resetFontTable()
{
    emptyTable();
    fontTabFile.clear();
}
