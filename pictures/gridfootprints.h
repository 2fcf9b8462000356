#pragma once
// The footprints of elevation grids and picture tiles drawn as objects: an
// open line of five vertices around the tile (the last repeats the first)
// at the active height, in the active code, and a name text at the tile's
// centre. Positions are plain eastings and northings; the objects get the
// internal frame (x negated). The caller takes the undo snapshot and
// redraws. GUI thread only.

#include <QString>

// The outline of the box from (left, bottom) to (right, top).
void addGridFootprint(double left, double bottom, double right, double top);

// The name text of a tile (the file name without folder) at the box's
// centre: code with geometry digits "0" "0", no height, rotation 180,
// justification 7, the given size.
void addFootprintName(const QString &fileName, double left, double bottom, double right, double top,
                      const QString &code, int size);

// One tile-list line ("name,bottom,left,top,right"): its outline and its
// name text in code, the text's size 5 × (top − bottom) rounded, kept in
// the open undo step (keepUndoStep). False, adding nothing, when the line
// does not hold a name and four numbers.
bool addBitmapFootprint(const QString &line, const QString &code);

// The outlines and names of every line of a tile list (dtm.par or
// pict.par) in code objkode, as one undo step (act_funktion) that is
// dropped when no tile was added; the active code is kept. Stops at the first line that is not a tile. False, with the error
// window "DHM parameterfil findes ikke.", when the list does not exist.
bool gridfilPlacering2(const QString &gname, const QString &objkode);
