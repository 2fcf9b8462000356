#pragma once
// Picture files that ended the program when Qt's SVG module read them: SVG
// drawings whose <image> links a file that leads back to the drawing
// (itself, or a partner that links it), the link hidden in an entity, under
// an undeclared or another prefix, or in a drawing given in place; and such
// a drawing named as a photo. Each drawing is 100 x 100 pixels with a red
// left half; what it links would cover its right half.

#include "support/filebytes.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace qeltest {

inline constexpr char linkingDrawingHead[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
    "height=\"100\">";

// The drawing: the red half, then an image of the right half that links.
inline QByteArray linkingDrawing(const QByteArray &link)
{
    return QByteArray(linkingDrawingHead) + "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>" +
           "<image x=\"50\" width=\"50\" height=\"100\" xlink:href=\"" + link + "\"/></svg>\n";
}

struct LinkingPicture {
    const char *what;
    QString file;
    bool drawing;  // an SVG by its name: drawn without what it links
};

// Writes the files into the folder; the first is a drawing that links
// itself.
inline std::vector<LinkingPicture> writeLinkingPictures(const QString &folder)
{
    const QDir dir(folder);
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString file = dir.filePath(QLatin1String(name));
        writeBytes(file, bytes);
        return file;
    };
    const QString plan = write("plan.svg", linkingDrawing("plan.svg"));
    const QString a = write("a.svg", linkingDrawing("b.svg"));
    write("b.svg", linkingDrawing("a.svg"));
    QByteArray entity = linkingDrawing("&me;");
    entity.prepend("<!DOCTYPE svg [<!ENTITY me \"entity.svg\">]>\n");
    QByteArray undeclared = linkingDrawing("undeclared.svg");
    undeclared.replace(" xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "");
    const QByteArray prefixed =
        "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
        "height=\"100\"><s:rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
        "<s:image x=\"50\" width=\"50\" height=\"100\" xlink:href=\"prefixed.svg\"/></s:svg>\n";
    // A drawing in place, whose image links the first drawing by its full
    // name (a drawing in place has no folder of its own).
    const QByteArray inPlace = linkingDrawing("data:image/svg+xml;base64," + linkingDrawing(plan.toUtf8()).toBase64());
    return {
        {"a drawing that links itself", plan, true},
        {"a drawing that links one that links it", a, true},
        {"a link in an entity", write("entity.svg", entity), true},
        {"a link whose prefix is not declared", write("undeclared.svg", undeclared), true},
        {"a drawing of prefixed elements", write("prefixed.svg", prefixed), true},
        {"a drawing in place that links one that links itself", write("inplace.svg", inPlace), true},
        {"a drawing named as a photo", write("photo.jpg", linkingDrawing("photo.jpg")), false},
    };
}

}  // namespace qeltest
