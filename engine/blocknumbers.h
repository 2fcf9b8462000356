#pragma once
// Block numbers: a four-level quad tree over the block frame, a rectangle
// 1.2 times the data extents (engine/extents.h). A block number has one
// digit 1 to 4 per level, from the whole frame down to cells of 1/16 of its
// width and height; each digit names the quarter of the cell before:
//
//   1 low x, low y     2 low x, high y     3 high x, low y     4 high x, high y
//
// Trailing zeros name a larger cell (3100 is cell 31 of the second level);
// 0 names the whole frame. The full redraw stores a block number in every
// point and text (bloknr) and the window's in viewBloknr; while useBloknr is
// set, the searches skip objects whose block cannot hold the position
// sought. The numbers are plain integers so that this costs no more than an
// integer division per object; they are never written to a file.
// GUI thread only.

// Lower corner, width and height of the block frame; blkSize the larger of
// blkW and blkH.
extern double blkX0, blkY0;
extern double blkW, blkH;
extern double blkSize;
// A document of more than this many points is large: the redraw gives it
// block numbers and the searches use them.
inline constexpr int manyPointsLimit = 5000;
// Searches compare block numbers (set by each full redraw of a large
// document).
extern bool useBloknr;
// The user setting "Benyt blokke" (on at start-up).
extern bool useBlocks;
// Block number of the current window (set by the redraw).
extern int viewBloknr;
// The next full redraw recomputes the block numbers of all objects: a
// command moved many points, or a setting changed what the blocks hold.
// The redraw's caller passes it on (render/redrawsettings.h) and clears it
// when the redraw ends.
extern bool rebuildBlocks;
// After a command that moved or changed many points: rebuildBlocks set when
// the point list holds more than manyPointsLimit points (below that the
// redraw uses no blocks).
void rebuildBlocksIfLarge();

// The frame from the running extents: 1.2 times their size, reaching 12 %
// of it below the minimum and 8 % above the maximum on each axis. Called
// after data have been loaded or imported.
void initBlockFrame();

// The block number (1111 to 4444) of a position; 0 when the frame is
// narrower than 0.01 in x or y. A position on a dividing line goes to the
// high side; one outside the frame to the nearest border cell.
int blockNr(double y, double x);

// The smallest block that contains both blocks (0: the whole frame).
int commonBlock(int a, int b);

// One of the blocks contains the other (0 contains every block).
bool sameBlock(int a, int b);

// Frame empty, useBloknr false, useBlocks true, viewBloknr 0,
// rebuildBlocks true. For tests.
void resetBlockNumbers();
