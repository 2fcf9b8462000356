/*
 * Writes the used pictures out as text lines and reads such lines back into open pictures; the
 * photo list goes through the same line reader and writer. On reading, each line is split into a
 * name and its settings, the picture is opened, and the settings are laid on the slot curPict
 * names. Lines whose picture did not open go into unopenedLines, which writePictlist appends after
 * the used pictures. That store lives between calls, so reading a second list adds to it until
 * forgetUnopenedListLines empties it.
 */
#include "pictures/picturelistfile.h"

#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/records.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

std::function<bool(const QString &)> terrainGridLoader;

// A line of a list read whose picture was not opened, and the name it
// lists.
struct UnopenedLine {
    QString name;
    QString line;
};
QList<UnopenedLine> unopenedLines;
QSet<QString> unopenedTexts;  // the lines of unopenedLines, so that a list read twice keeps each once

// The whole line is the key, not the name: two lines for the same file with different settings are
// both kept.
void keepUnopened(const QString &name, const QString &line)
{
    if (unopenedTexts.contains(line))
        return;
    unopenedTexts.insert(line);
    unopenedLines.append({name, line});
}

// The corners run round the box, so each side value stands twice. applyListFields takes the box
// back from the first and third corner, so the order here and the indices there must change
// together.
QString listLine(const Picture_type &p)
{
    const view_type &r = p.Rect;
    return p.FileName.trimmed() + QStringLiteral("; ") +
           QString::asprintf("%d,%12.3f,%12.3f,%12.3f,%12.3f,%12.3f,%12.3f,%12.3f,%12.3f,%d,%d,%d,%d,%d,%d,%d,%d", 4,
                             r.ymin, r.xmin, r.ymax, r.xmin, r.ymax, r.xmax, r.ymin, r.xmax, p.AlphaPct, p.Contrast,
                             p.Light, int(p.Mono), int(p.TransP), int(p.onTop), int(p.Vis), p.TransPColor);
}

// A line of the file: UTF-8 when it is valid UTF-8, else Windows-1252.
QString decodeLine(QByteArrayView bytes)
{
    // Decoding line by line lets one file mix both encodings. Stateless makes a sequence cut off
    // at the line's end count as an error, and hasError holds only once the result has been turned
    // into the QString.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? platform::decodeWindows1252(bytes) : text;
}

// The lines of a list file, each decoded by decodeLine; false when the file
// cannot be read.
bool readListLines(const QString &fileName, QStringList &lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    lines.clear();
    while (!rest.isEmpty()) {
        // CR, LF and CR LF each end a line. For "a\r\nb" end stops at 1, moves to 2 because of the
        // pair, and the rest starts at 3 with "b". The min below covers a last line without a line
        // end, where end + 1 would pass the end.
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r')
            ++end;
        lines.append(decodeLine(rest.first(end)));
        if (end + 1 < rest.size() && rest[end] == '\r' && rest[end + 1] == '\n')
            ++end;
        rest = rest.sliced(std::min(end + 1, rest.size()));
    }
    return true;
}

// The lines as UTF-8 with CR LF, whole or not at all.
bool writeListLines(const QString &fileName, const QStringList &lines, QString &error)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    platform::AtomicFileWriter file(fileName);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    error = QStringLiteral("Fejl ved skrivning: ") + fileName + QStringLiteral(": ") + file.errorString();
    return false;
}

// The settings of one list line after its file name, applied to the
// picture just opened.
void applyListFields(const QString &line, int pos, Picture_type &p)
{
    int err = 0;
    int count = 0;
    // The corner count is read only to move pos past it; eight numbers are expected whatever it
    // says.
    getInt(line, count, pos, err);
    double v[8] = {};
    bool cornersRead = err == 0;
    for (double &value : v) {
        getReal(line, value, pos, err);
        cornersRead = cornersRead && err == 0;
    }
    // A picture that brought its own placement keeps it. Otherwise the box is xmin, ymin from the
    // first corner and xmax, ymax from the third, and one unreadable corner number is enough to
    // leave the picture unplaced.
    if (!p.located && cornersRead)
        placePicture(p, v[1], v[0], v[5], v[4]);
    // A field that cannot be read leaves the picture's value as it was on opening, so a line that
    // stops early still applies what it holds.
    const auto readInt = [&](int &field) {
        int value = 0;
        getInt(line, value, pos, err);
        if (err == 0)
            field = value;
    };
    const auto readFlag = [&](bool &field) {
        int value = 0;
        getInt(line, value, pos, err);
        if (err == 0)
            field = value == 1;
    };
    readInt(p.AlphaPct);
    p.AlphaPct = std::clamp(p.AlphaPct, 0, 100);
    readInt(p.Contrast);
    readInt(p.Light);
    readFlag(p.Mono);
    readFlag(p.TransP);
    readFlag(p.onTop);
    readFlag(p.Vis);
    readInt(p.TransPColor);
}

void readListLine(const QString &line)
{
    traceLog(QStringLiteral("Billedliste: ") + line);
    int pos = 0;
    // A leading ";" is skipped; the name keeps its case.
    while (pos < line.size() && line.at(pos) == QLatin1Char(';'))
        ++pos;
    // For ";a.tif; 4,..." pos is 1, semi is 6, the name is "a.tif" and the settings start at 7.
    // Without a semicolon the whole rest is the name and pos goes to the end, leaving no settings
    // to read.
    const qsizetype semi = line.indexOf(QLatin1Char(';'), pos);
    const QString name = line.mid(pos, semi < 0 ? -1 : semi - pos).trimmed();
    pos = semi < 0 ? int(line.size()) : int(semi) + 1;
    if (name.isEmpty())
        return;
    if (!isPlainPictureName(name) || !QFileInfo::exists(platform::findFileNoCase(name))) {
        keepUnopened(name, line);
        return;
    }
    // A grid becomes the terrain model and not a picture slot, so the line's settings are not
    // applied to anything.
    if (QFileInfo(name).suffix().toUpper() == QLatin1String("ASC")) {
        if (!terrainGridLoader || !terrainGridLoader(name))
            keepUnopened(name, line);
        return;
    }
    bool geoLoc = false;
    if (openPicture(name, PictureOpenOptions{}, geoLoc) != pictOk) {
        keepUnopened(name, line);
        return;
    }
    // This relies on openPicture leaving curPict on the slot it has just filled.
    applyListFields(line, pos, pictures[curPict]);
}

}  // namespace

void setTerrainGridLoader(std::function<bool(const QString &)> loader) { terrainGridLoader = std::move(loader); }

bool writePictlist(const QString &fileName, QString &error)
{
    QStringList lines, refused;
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[i];
        if (!p.Used || p.PictName == terrainReliefName)
            continue;
        // Reading ends the name at its first semicolon, so "a;b.tif" would come back as "a".
        if (p.FileName.contains(QLatin1Char(';'))) {
            refused.append(p.FileName);
            continue;
        }
        lines.append(listLine(p));
    }
    for (const UnopenedLine &kept : std::as_const(unopenedLines)) {
        // Slots count from 1, hence the + 1 on both ends. Case is ignored, so a kept "Kort.TIF" is
        // not written beside an open "kort.tif".
        const bool used = std::any_of(pictures.begin() + 1, pictures.begin() + 1 + numPict, [&kept](const Picture_type &p) {
            return p.Used && p.FileName.trimmed().compare(kept.name, Qt::CaseInsensitive) == 0;
        });
        if (!used)
            lines.append(kept.line);
    }
    if (!writeListLines(fileName, lines, error))
        return false;
    if (!refused.isEmpty()) {
        error = QStringLiteral("Billeder med \";\" i navnet kan ikke stå i billedlisten: ") +
                refused.join(QStringLiteral(", "));
        return false;
    }
    return true;
}

// Nothing is cleared here: pictures and kept lines are added to those already there. A caller that
// wants the list alone must release the open pictures first, as TPictF::loadList does.
void getPictlist(const QString &fileName)
{
    QStringList lines;
    if (!readListLines(fileName, lines)) {
        msgBox(QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke læses !"));
        return;
    }
    for (const QString &line : std::as_const(lines))
        if (!line.trimmed().isEmpty())
            readListLine(line);
}

bool pictureListHasEntries() { return anyPictureUsed() || !unopenedLines.isEmpty(); }

// Both must be emptied together; a text left in the set would stop the same line from being kept
// when it is read again.
void forgetUnopenedListLines()
{
    unopenedLines.clear();
    unopenedTexts.clear();
}

bool loadFotoList(const QString &fileName)
{
    // Emptied before the file is tried, so a failed read does not leave the names of an earlier
    // list behind.
    fotoList.clear();
    QStringList lines;
    if (!QFileInfo(fileName).isFile() || !readListLines(fileName, lines))
        return false;
    // A final line end gives no empty name.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    fotoList = lines;
    return true;
}

bool writeFotoList(const QString &fileName, QString &error)
{
    return writeListLines(fileName, fotoList, error);
}

void resetPictureListFile()
{
    terrainGridLoader = nullptr;
    forgetUnopenedListLines();
}
