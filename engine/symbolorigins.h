#pragma once
// The origins of the point symbols of the symbol file (core/symbolfiles.h).
// A symbol is the run of vertices whose object code is its name; its origin
// is its first lone vertex (geometry code 0). Run once after the symbol file
// is read at start-up. GUI thread only.

// Makes every vertex of a symbol relative to the symbol's origin: x and y
// minus the origin's (heights are not touched). A symbol without a lone
// vertex is left as it is.
void symbOrigins();
