#pragma once
// An SVG drawing as the program lets Qt's SVG module read it: written anew
// from what an XML reader makes of it, with no link to another file left.
//
// Qt's module reads the file an <image> names, and that file's links in
// turn, without a limit and whatever the linked file's name says it is, so
// a drawing that links itself (or two that link each other) recurses
// until the stack ends. Here an <image> that names a file is left out; an
// image given in the drawing itself (a "data:" URI) is kept, and one that
// is itself an SVG drawing is cleaned the same way, to maxSvgNesting
// drawings deep (deeper ones are left out). Any other link that names no
// element of the drawing ("#id") is dropped, so that no later reading of
// links can reach a file either.
//
// A drawing deeper than maxSvgDepth (core/svgdepth.h: elements inside
// each other and links to elements followed, as the module draws them) is
// refused.
//
// The drawing is written without its document type, comments and
// processing instructions, with its entities expanded where they are used,
// and ends with its root element: what the module draws of it is the same
// as before, its images from files apart.

#include <QByteArray>
#include <QString>

inline constexpr int maxSvgNesting = 4;

// The drawing cleaned into cleaned (UTF-8). False, with cleaned empty and
// the reason in why when given, when the document is no well-formed XML up
// to the end of a root element named svg (what Qt's module refuses too), or
// is too deep.
bool cleanSvgDrawing(const QByteArray &document, QByteArray &cleaned, QString *why = nullptr);
