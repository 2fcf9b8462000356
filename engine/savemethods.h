#pragma once
// The save methods (selMode) of the point file: what Save_win
// (engine/pointfilewrite.h) writes where, and which lines the point-file
// lines (engine/pointfilelines.h) make for it.
//
//   0 "&Gem": dataFileName (the unnamed document is saved as by method 3);
//     all live objects; afterwards dataChanged false, dataFileAge.
//   1 before new data, closing and opening another file: the save dialog
//     with dataFileName as initial name; afterwards dataChanged false.
//     Nothing is saved when dataChanged is false.
//   2 "Ge&m valgte": the save dialog; the selected live objects; the
//     document's name and state stay.
//   3 "Ge&m som...": the save dialog; all live objects; the document takes
//     the new name; dataChanged false, dataFileAge.
//   4 the 3D viewer: viewerFileName, no dialog; the selected live points and
//     texts, points in the comma form "FULDT"; no header, view or info lines.
//   5 "Kopier valgte": the selected live texts and points, without orto
//     points, header, view or info lines, as the clipboard text (lines
//     separated by LF); no file is touched.
inline constexpr int saveMethodWhole = 0;
inline constexpr int saveMethodAsk = 1;
inline constexpr int saveMethodSelected = 2;
inline constexpr int saveMethodSaveAs = 3;
inline constexpr int saveMethodViewer = 4;
inline constexpr int saveMethodClipboard = 5;
