#pragma once
// The paper sizes that the plot dialog offers: fifteen (width, height) pairs
// in millimetres, entries 1 to 15 (element 0 is not used). Start-up fills
// entries 1 to 10 with the built-in sizes (6 to 10 are 1 to 5 turned by 90
// degrees), then lets the project's paper-format table override them from
// entry 1 on. GUI thread only.

#include <QString>

#include <array>

inline constexpr int numPaperSizes = 15;

struct PaperSize {
    double width = 0.0;
    double height = 0.0;
};

extern std::array<PaperSize, numPaperSizes + 1> paperSizes;

// Entries 1 to 10 get the built-in sizes; 11 to 15 are left as they are.
void initPaperSizes();

// Reads the paper-format table: one entry per line from entry 1 on, the
// width and then the height as two reals. A missing file is skipped; the
// reading ends quietly at the end of the file, at a line whose two numbers
// do not read, or after entry 15. Returns the number of entries read.
int readPaperSizeTable(const QString &file);

// Every entry 0. For tests.
void resetPaperSizes();
