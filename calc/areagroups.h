#pragma once
// "Opløs flade-gruppe": an area group (an area with holes, or areas drawn
// as one object) falls apart into its rings. GUI thread only; no undo, no
// redraw.

struct punkttype;

// Every ring end (geometry code 6) of the area that vertex belongs to
// becomes the end of an area of its own (digit "8", object code and second
// digit kept). Nothing happens for an object that does not end as an area.
// Returns the rings that became areas.
int dissolve_area_group(punkttype *vertex);
