#pragma once
// How the pen byte Q of the line painter meets the pixel byte P (the raster
// operations of a Windows pen): pmBlack 0, pmWhite 255, pmNop P (the pixel
// is left alone), pmNot not P, pmCopy Q, pmNotCopy not Q, pmMergePenNot Q
// or not P, pmMaskPenNot Q and not P, pmMergeNotPen not Q or P,
// pmMaskNotPen not Q and P, pmMerge Q or P, pmNotMerge not (Q or P), pmMask
// Q and P, pmNotMask not (Q and P), pmXor Q xor P, pmNotXor not (Q xor P).

enum class RasterPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
