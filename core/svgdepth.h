#pragma once
// How deep Qt's SVG module goes as it draws a drawing: it draws an element
// by drawing what is inside it, and a <use> (or anything that names
// another element, "#id" or "url(#id)") by drawing what it names, each a
// call inside the one before. A drawing whose elements stand inside each
// other, or name each other in a chain, deep enough ends the program on
// the end of its stack; so the drawing is measured as it is read, and one
// deeper than maxSvgDepth is refused.
//
// The depth of an element is 1 and the deepest of what is inside it and
// what it names; that of the drawing is its root element's. Names that go
// round (an element that names itself, or one that holds it) are refused
// as well. The measure grows with the elements and names of the drawing:
// each is looked at once.

#include <QHash>
#include <QString>
#include <QXmlStreamAttributes>

#include <vector>

// The deepest drawing read: far beyond what drawings are made of (groups a
// few dozen deep, a chain of a few <use>), far within what the stack of
// any thread of the program takes.
inline constexpr int maxSvgDepth = 256;

class SvgDepthCount {
public:
    // An element begins inside the innermost one that has not ended, with
    // these attributes. False once the elements stand inside each other
    // deeper than maxSvgDepth.
    bool begin(const QXmlStreamAttributes &attributes);
    // The innermost element that has not ended ends.
    void end();
    // Whether the drawing, its elements read, is at most maxSvgDepth deep
    // and names nothing round.
    bool withinLimit() const;

private:
    struct Element {
        int parent = -1;
        int firstName = 0;  // its names in m_names: [firstName, next element's)
    };
    std::vector<Element> m_elements;
    std::vector<QString> m_names;        // the ids the elements name, in order
    QHash<QString, std::vector<int>> m_ids;  // id -> the elements that carry it
    std::vector<int> m_open;             // the elements not ended, innermost last
};
