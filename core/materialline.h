#pragma once
// One 3D material line of a code: the material table of the 3D views holds
// one per code, edited in the code-table editor and the text editor's line
// dialog. Fields separated by one blank (TAB and comma also separate when
// reading), in this order:
//
//   mat_type       right-aligned in 8
//   mat_code       right-aligned in 8
//   mat_color      "$" and eight hexadecimal digits (read as an integer text
//                  in which a leading "$" marks hexadecimal)
//   mat_filename   blanks written as "#", lower-cased; "#" read as a blank
//   mat_scale      fixed, 3 decimals (8 significant digits)
//   mat_direction  three values, fixed, 2 decimals (5 significant digits)
//   mat_txtCoord   the first eight values, likewise
//   mat_pickable   "1" or "0" (read: "0" false, anything else true)
//   mat_theme      right-aligned in 10
//
// Reals use "." as the decimal separator; a value with more integer digits
// than its significant digits is written in exponent notation. Texts are
// read upper-cased (a to z), as every field of the system's tables.

#include <QString>

#include <array>

struct table_data_3d {
    QString mat_type;
    QString mat_code;
    QString mat_theme;
    int mat_color = 0;                       // 32-bit colour value
    QString mat_filename;                    // texture or model file
    float mat_scale = 0.0f;
    std::array<float, 3> mat_direction{};
    std::array<float, 10> mat_txtCoord{};    // the line holds the first eight
    int mat_lib_used = 0;
    bool mat_pickable = false;
};

// Decodes a material line into mat. Reading stops at the first missing
// field or number that does not convert; the fields read before keep their
// new values, the others their old ones. A missing field, and a colour
// that does not convert, are traced as "col " and the reader's position.
// ok is true once the pickable flag was read (a missing theme is traced
// but leaves ok true).
void get3DKodeLine(const QString &line, table_data_3d &mat, bool &ok);

// The material line of mat.
QString put3DKodeLine(const table_data_3d &mat);
