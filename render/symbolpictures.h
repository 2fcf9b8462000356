#pragma once
// The pictures of PNG symbols (code-table symbol type 2, an index into
// symbolNames of render/symbolimages.h) and SVG icons (symbol type 4, an
// index into the SVG collection of core/svgicons.h) at the pixel size a
// symbol is drawn. Each file is decoded once by the picture cache
// (core/picturecache.h); each size of each symbol is then kept here under
// its index and side, so that a redraw of many symbols never reads a file
// or builds a name. What is kept is dropped when the symbol lists change.
// GUI thread only.

#include <QImage>

// The PNG symbol stretched to side x side pixels; nullptr when the index
// lies outside symbolNames or the file cannot be read. A relative file name
// is taken from the folder of the symbol list file (tyx.par entry 51) when
// it is there, else as it is.
const QImage *pngSymbolPicture(int index, int side);

// The SVG icon rendered within side x side pixels keeping its proportions;
// nullptr when the index lies outside the collection or the icon is empty.
const QImage *svgSymbolPicture(int index, int side);

// Forgets every kept picture. Also the reset for tests.
void resetSymbolPictures();
