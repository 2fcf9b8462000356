/*
 * Keeps the program's SVG symbols as file paths and draws them on demand. loadSvgIcons reads the
 * list file, finds the file of each line and fills the collection; appendSvgIcons adds further
 * files behind those. Both keep svgSymbolFiles in step, so one index serves the collection and the
 * list of names. An icon holds no picture: image and draw ask the picture cache for one at the
 * wanted size.
 */
#include "core/svgicons.h"

#include "core/errorwindow.h"
#include "core/picturecache.h"
#include "core/tracelog.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

TSVGDM SVGDM;
QStringList svgSymbolFiles;

namespace {

// The file of a name of the list: an absolute name as it is, a relative one
// from the list file's folder when it is there, else from the current folder.
QString listedFile(const QString &name, const QString &listFolder)
{
    // Backslashes are turned before the tests, so that "sym\tree.svg" is seen as a file in a
    // folder sym also where the system takes a backslash as an ordinary character.
    const QString text = QString(name).replace(u'\\', u'/').trimmed();
    if (text.isEmpty() || QFileInfo(text).isAbsolute())
        return platform::findFileNoCase(text);
    const QString inListFolder = platform::findFileNoCase(QDir(listFolder).filePath(text));
    if (QFileInfo(inListFolder).isFile())
        return inListFolder;
    return platform::findFileNoCase(text);
}

bool readsAsSvg(const QString &file) { return !file.isEmpty() && isCachedSvg(file); }

}  // namespace

QString TSvgIconCollection::name(int index) const
{
    return index >= 0 && index < count() ? m_icons[index].name : QString();
}

QString TSvgIconCollection::fileName(int index) const
{
    return index >= 0 && index < count() ? m_icons[index].file : QString();
}

bool TSvgIconCollection::isValid(int index) const { return index >= 0 && index < count() && m_icons[index].valid; }

void TSvgIconCollection::clear() { m_icons.clear(); }

QStringList TSvgIconCollection::loadFromFiles(const QStringList &files)
{
    QStringList failed;
    for (const QString &file : files) {
        Icon icon;
        icon.file = file;
        icon.name = QFileInfo(file).completeBaseName();
        icon.valid = readsAsSvg(file);
        if (!icon.valid)
            failed << file;
        m_icons.append(icon);
    }
    return failed;
}

QImage TSvgIconCollection::image(int index, const QSize &size) const
{
    if (!isValid(index))
        return QImage();
    return cachedPicture(m_icons[index].file, size, Qt::KeepAspectRatio);
}

void TSvgIconCollection::draw(QPainter &painter, const QRect &rect, int index, bool proportional) const
{
    if (!isValid(index) || rect.isEmpty())
        return;
    const QImage picture =
        cachedPicture(m_icons[index].file, rect.size(), proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    if (picture.isNull())
        return;
    // Kept in proportion, the picture can be smaller than the rectangle: one of 100 by 50 in a
    // rectangle of 100 by 100 is moved 25 down, which leaves 25 free above and below.
    QRect target(QPoint(0, 0), picture.size());
    target.moveCenter(rect.center());
    painter.drawImage(target, picture);
}

bool loadSvgIcons(const QString &listFile)
{
    svgSymbolFiles.clear();
    traceLog(QStringLiteral("Clear "));
    SVGDM.SVGIconImageCollection1.clear();
    traceLog(QStringLiteral("ClearIcons "));
    // The files may have changed since they were last drawn.
    resetPictureCache();

    const QString found = platform::findFileNoCase(listFile);
    QStringList names;
    if (!QFileInfo(found).isFile() || !platform::readTextLines(found, names))
        return false;
    const QString listFolder = QFileInfo(found).path();
    QStringList files;
    for (const QString &name : names)
        files << listedFile(name, listFolder);
    svgSymbolFiles = names;
    TSvgIconCollection &icons = SVGDM.SVGIconImageCollection1;
    const bool allRead = icons.loadFromFiles(files).isEmpty();
    traceLog(QStringLiteral("LoadFromFiles "));
    // The collection was emptied above, so icon i comes from names[i]; without that the indexes
    // would not match and names[i] could run past its end.
    for (int i = 0; i < icons.count(); ++i) {
        if (!icons.isValid(i) && !names[i].trimmed().isEmpty())
            err_win(QStringLiteral("Fejl i fil:\n") + names[i]);
    }
    return allRead;
}

bool appendSvgIcons(const QStringList &files)
{
    // Every file is tested before the first is added, which is what makes a failure leave both
    // lists untouched. The collection gets the paths found, svgSymbolFiles the names as given.
    QStringList found;
    for (const QString &file : files) {
        found << platform::findFileNoCase(file);
        if (!readsAsSvg(found.last()))
            return false;
    }
    SVGDM.SVGIconImageCollection1.loadFromFiles(found);
    svgSymbolFiles << files;
    return true;
}

void resetSvgIcons()
{
    SVGDM.SVGIconImageCollection1.clear();
    svgSymbolFiles.clear();
}
