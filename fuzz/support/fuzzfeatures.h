#pragma once
// What the fuzzer cannot see for itself. Its guide is the code it compiled
// with coverage, and Qt's image and SVG readers are not among it: to it
// every drawing Qt draws looks like "<svg/>", and it keeps no mutation of a
// real drawing. A target that reads pictures therefore marks what it found
// out about an input (the kinds of element and attribute of a drawing, the
// parts of a picture that were painted, the facts read from a photo) as
// libFuzzer's extra counters, which it counts as coverage: a mutation that
// draws something new is kept. Outside a libFuzzer build the marks are
// made and nothing reads them.

#include <QByteArray>
#include <QImage>

#include <cstddef>

namespace qelfuzz {

// Counts the feature (any number; it is folded into the counters).
void markFeature(std::size_t feature);

// The element names of an SVG drawing, and each element's attribute
// names, as XML reads them (the document need not be well formed).
void markDrawing(const QByteArray &document);

// Which cells of an 8 x 8 grid over the picture have a pixel that is not
// transparent, and the picture's size class.
void markPicture(const QImage &picture);

}  // namespace qelfuzz
