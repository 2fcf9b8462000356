#pragma once
// The program's collection of SVG symbols: code-table rows of symbol type 4
// name an icon by its index in it. It is filled from the SVG-symbol list
// file of tyx.par entry 61 (svgSymbListFile), a text file with one SVG file
// name per line; a relative name is taken from the list file's folder (and
// then from the current folder). The icons are rendered through the picture
// cache (core/picturecache.h), so each file is read once and each size
// rendered once.
//
// Every line of the list keeps its index: a file that cannot be read as an
// SVG becomes an empty icon that draws nothing, so the icons after it keep
// the numbers the code table gives them.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

class TSvgIconCollection {
public:
    int count() const { return int(m_icons.size()); }
    // The icon's name (its file name without folder and extension) and file.
    QString name(int index) const;
    QString fileName(int index) const;
    // The file of the icon could be read as an SVG.
    bool isValid(int index) const;

    // Removes every icon.
    void clear();
    // Appends one icon per file, in order; the names of the files that could
    // not be read as SVG are returned.
    QStringList loadFromFiles(const QStringList &files);

    // The icon rendered to fit the size, keeping its proportions; a null
    // image for an empty icon or an index outside 0 to count() - 1.
    QImage image(int index, const QSize &size) const;
    // Draws the icon into the rectangle, centred; proportional keeps its
    // proportions, otherwise it fills the rectangle. Nothing for an empty
    // icon or an index outside the collection.
    void draw(QPainter &painter, const QRect &rect, int index, bool proportional = true) const;

private:
    struct Icon {
        QString name;
        QString file;
        bool valid = false;
    };
    QVector<Icon> m_icons;
};

// The icon data module; the program has one, SVGDM.
class TSVGDM {
public:
    TSvgIconCollection SVGIconImageCollection1;
};
extern TSVGDM SVGDM;

// The names of the collection's files as the list file gives them, one per
// icon, in collection order.
extern QStringList svgSymbolFiles;

// Replaces the collection and svgSymbolFiles by the files of the list file
// (traces "Clear ", "ClearIcons " and "LoadFromFiles "). A listed file that
// cannot be read as an SVG shows "Fejl i fil:" and its name in the error
// window and stays an empty icon (an empty line too, without a message).
// False when the list file could not be read (both lists are then empty)
// or a line gave an empty icon.
bool loadSvgIcons(const QString &listFile);

// Appends the files to the collection and their names to svgSymbolFiles,
// all or nothing: when one of them cannot be read as an SVG nothing is
// added and the result is false. No message.
bool appendSvgIcons(const QStringList &files);

// For tests: the collection and svgSymbolFiles empty.
void resetSvgIcons();
