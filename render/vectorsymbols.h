#pragma once
// Point symbols of the symbol file (code-table symbol type 3): each symbol
// is the run of vertices of the symbol list (core/symbolfiles.h) whose
// object code is its name, drawn relative to its origin (its first vertex
// of geometry code 0). The vertices are sorted by name once into an index,
// which is made again when the symbol list has changed. GUI thread only.

#include "render/drawcontext.h"

#include <QString>

#include <vector>

struct table_type;

// One vertex of a symbol: its geometry code and its position relative to
// the symbol's origin, in symbol units.
struct VectorSymbolVertex {
    int gkod = 0;
    double u = 0.0;
    double v = 0.0;
};
using VectorSymbol = std::vector<VectorSymbolVertex>;

// The symbol of the name (an object code, matched exactly), or nullptr when
// the symbol list has none or the symbol file could not be read.
const VectorSymbol *findVectorSymbol(const QString &name);
// Changes whenever the index is made again; a pointer that findVectorSymbol
// returned is valid while it stays the same.
int vectorSymbolIndexGeneration();

// Draws the symbol at the map position, scaled by the row's symbSize and
// turned by r tenths of a degree (counter-clockwise in the map): areas
// (vertices ending in geometry code 8) with the row's edge colour, width
// and style and filled by its fill colour and style, lines (ending in 9)
// with its first line colour and width (which then stay for the rest of
// the symbol), and circles (three vertices of code 3, 3, 8) through their
// vertices when more than 5 pixels in radius. A dimmed symbol (an
// unselected one while "F&remhæv valgte" is on) takes dimmedColorNr for
// all its colours.
void drawVectorSymbol(DrawCanvas &canvas, const table_type &row, const VectorSymbol &symbol, int r, double xp,
                      double yp, bool dimmed);

// The index is made again at the next look-up. For tests.
void resetVectorSymbolIndex();
