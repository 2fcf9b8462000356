#pragma once
// The two coordinates of a GIS layer (OGR X and Y) and the internal frame,
// by the three choices of the GIS export and import dialogs: "Ombyt 1. &&
// 2. koord." (swap) and "Skift fortegn på 1. koord." / "Skift fortegn på 2.
// koord." (negate). With the dialogs' defaults (swap on, no negation) X is
// the easting and Y the northing (core/planecoords.h), x growing east in
// every axis order. The export writes with ogrFromInternal and the import
// reads with internalFromOgr, so that a layer written with some choices
// reads back with the same choices onto the same place.
//
// internalFromOgr: (u, v) := (X, Y), or (Y, X) with swap; u := -u when the
// first is negated, v := -v when the second is; v is then the easting and
// u the northing. ogrFromInternal is its inverse.

struct GisAxisChoice {
    bool swapXY = true;
    bool negateFirst = false;
    bool negateSecond = false;
};

void ogrFromInternal(const GisAxisChoice &choice, double xp, double yp, double &X, double &Y);
void internalFromOgr(const GisAxisChoice &choice, double X, double Y, double &xp, double &yp);
