#pragma once
// A record line of a point file cut into the fields that are kept (the table
// of engine/pointfileread.h), before anything of it reaches the lists: a
// line is cut on any thread, and its record is made from what is cut here
// on the GUI thread, in file order (engine/pointfileapply.h).

#include "core/pointvalues.h"
#include "core/records.h"
#include "engine/pointfiletexts.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ParsedLine {
    enum Kind : std::uint8_t { Dropped, Point, Orto, Text, Base, Eight, Info };
    Kind kind = Dropped;
    bool ok = true;
    // A point line whose height is not a number the program takes ("nan",
    // "1e308", beyond coordinateRange): the point is made without height.
    bool heightRefused = false;
    int type = 0;
    // The line's bytes, from the start of the run of lines it came in.
    std::size_t begin = 0, length = 0;
    double xp = 0.0, yp = 0.0, zp = undefReal;
    PointValues values;
    int iRot = 0, grp = 0, photoIdx = 0;
    double rot = 0.0;
    int size = 100, just = 0;
    // Point and orto: number, code, origin (of a point line also when it
    // cannot be read). Text: code and text. Base: the number in pktnr.
    // Info: the whole line in text.
    QString pktnr, kode, oprind, text;
};

// Cuts record lines into ParsedLines; one per thread, kept for the whole
// load, so that the texts of its lines share as in one reader.
class LineParser {
public:
    // axisOrder: the order of a point's two plane values in the file
    // (core/planecoords.h).
    LineParser(bool utf8, const QString &axisOrder);

    void parse(std::string_view line, ParsedLine &out);

private:
    void parsePoint(std::string_view line, ParsedLine &out);
    void parseOrtoPoint(std::string_view line, ParsedLine &out);
    void parseText(std::string_view line, ParsedLine &out);

    LoadTexts m_texts;
    SharedTexts m_codes;
    SharedTexts m_origins;
    const QString m_order;
    const bool m_exchange;
    // Fields of the line being cut; their room is kept from line to line.
    std::string m_pktnr, m_kode, m_oprind, m_text;
};
