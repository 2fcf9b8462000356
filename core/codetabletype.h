#pragma once
// One row of the code table as a record, which the table (core/codetable.h)
// holds and the row layouts of its files (core/codetablerow.h,
// core/codetablecolumns.h) read and write.

#include <QString>

// The text that marks a missing cell, symbol or theme: ten hyphens.
inline const QString noKodeName = QStringLiteral("----------");

// One code-table row. Every colour is held twice: the _org field is the
// colour number exactly as the file gives it (and what the writer stores),
// the plain field the value drawn, userColor of the number (core/colors.h).
struct table_type {
    QString kode;
    QString beskriv;             // description
    int antal = 0;               // count kept by the used-codes table
    bool vis = false;            // the code is shown
    double minScale = 0.0;       // smallest scale denominator drawn ("Min. Skala")
    double maxScale = 0.0;       // largest scale denominator drawn ("Max. Skala")
    QString dsfl_k;              // DSFL code ("%K")
    QString dsfl_u;              // DSFL sub-code ("%U")
    int accu = 0;                // accuracy ("Acc")
    int level = 0;               // CAD level
    int color = 0;               // line colour
    int color_org = 0;
    int lineWidth = 0;           // CAD weight
    int lineStyle = 0;           // 0 solid, 1 dash dash, 2 dot dot, 3 dash dot, 4 dash dot dot, 5 none
    int fontNr = 0;              // CAD font number
    QString cell;                // CAD cell name
    QString symb;                // symbol name
    int symbColor = 0;
    int symbColor_org = 0;
    int symbFontNr = 0;
    double symbSize = 0.0;
    int symbType = 0;            // 0 "Punkt", 1 "Font", 2 "Bitmap", 3 "Tyx", 4 "SVG"
    int textColor = 0;
    int textColor_org = 0;
    int textFontNr = 0;
    double text_width = 0.0;     // "TW"
    double text_height = 0.0;    // "TH"
    int textboks = 0;            // frame round texts: 0 none, 1 rectangle, 2 rounded
    int shapeFillStyle = 0;      // 0 standard, 1 solid, 2 diagonal cross, 3 cross, 4 diagonal,
                                 // 5 20 % transparent, 6 60 %, 7 75 %, 8 90 %, 9 none
    int shapeLineWidth = 0;      // area border
    int shapeLineStyle = 0;
    int shapeLineColor = 0;
    int shapeLineColor_org = 0;
    int shapeFillColor = 0;
    int shapeFillColor_org = 0;
    int lineColor1 = 0;          // first line pen
    int lineColor1_org = 0;
    int lineWidth1 = 0;
    int lineStyle1 = 0;
    int lineColor2 = 0;          // second line pen: in neither file layout
    int lineColor2_org = 0;
    int lineWidth2 = 0;
    int lineStyle2 = 0;
    int lineUse2 = 0;
    int textOutline = 0;         // 1 on, 0 off
    int textOutLineColor = 0;
    int textOutLineColor_org = 0;
    int geomType = 0;            // 0 none, 1 point, 2 line, 3 area, 4 text, 5 point cloud
    QString feature;             // theme (feature-class name) of the GIS exchange
    int snapActive = 0;          // 1: points of the code can be snapped to
    int locked = 0;              // 1: points of the code cannot be edited
    int priority = 0;            // drawing priority
    int tabIdx = 0;              // place among the stored rows of a fixed-row file, before sorting
};
