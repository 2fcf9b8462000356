/*
 * Turns one record line into a ParsedLine without touching the document lists. The integer that
 * begins the line picks the branch, and the point, orto and text branches cut their fields into
 * the parser's reused buffers, check the numbers and then fill the result. A line that cannot be
 * read still returns with its kind set and ok false, so the caller must test ok before using the
 * values.
 */
#include "engine/pointfilelineparse.h"

#include "core/fieldreaders.h"
#include "core/numberfield.h"
#include "core/planecoords.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"

#include <QLatin1String>

#include <utility>

namespace {

int definedOrZero(int value)
{
    return isUndefInt(value) ? 0 : value;
}

}  // namespace

// The axis order is fixed here for the parser's whole life; m_exchange is consulted only for point
// lines.
LineParser::LineParser(bool utf8, const QString &axisOrder)
    : m_texts(utf8), m_order(axisOrder), m_exchange(axisOrder == QLatin1String("NE"))
{
}

// Expects a fresh ParsedLine: only kind, type, ok and the fields of the kind found are set, so a
// reused one would keep, say, an earlier heightRefused.
void LineParser::parse(std::string_view line, ParsedLine &out)
{
    out.ok = true;
    int pos = 0;
    int err = 0;
    int type = 0;
    getInt(ByteLine(line), type, pos, err);
    out.type = type;
    if (err != 0) {
        out.kind = ParsedLine::Dropped;  // empty, or not beginning with an integer
        return;
    }
    switch (type) {
    case 6:
        parsePoint(line, out);
        return;
    case 5:
        parseOrtoPoint(line, out);
        return;
    case 10:
    case 12:
        parseText(line, out);
        return;
    case 51:
    case 52:
        out.kind = ParsedLine::Base;
        getBaseLine(ByteLine(line), m_pktnr, out.ok);
        out.ok = true;  // a base line is never told as an error
        out.pktnr = m_texts.decode(m_pktnr);
        return;
    case 8:
        out.kind = ParsedLine::Eight;  // a view or header line, else an info line
        return;
    default:
        // Any other leading integer, such as 99, keeps its line whole instead of dropping it.
        out.kind = ParsedLine::Info;
        out.text = m_texts.own(line);
        return;
    }
}

void LineParser::parsePoint(std::string_view line, ParsedLine &out)
{
    out.kind = ParsedLine::Point;
    double first = 0.0, second = 0.0, z = undefReal;
    double r1 = undefReal, r2 = undefReal, r3 = undefReal, r4 = undefReal;
    int i1 = undefInt, i2 = undefInt, i3 = undefInt;
    bool heightUnreadable = false;
    getPunktLine(ByteLine(line), m_pktnr, m_kode, first, second, z, m_oprind, r1, r2, r3, i1, i2, i3, r4, out.ok,
                 &heightUnreadable);
    // Taken before the checks below, which may return early.
    out.pktnr = m_texts.own(m_pktnr);
    out.kode = m_codes.shared(m_kode, m_texts);
    out.oprind = m_origins.shared(m_oprind, m_texts);
    // A position the program does not take is no position: the line
    // is told as one that cannot be read.
    if (!isAcceptedCoordinate(first) || !isAcceptedCoordinate(second))
        out.ok = false;
    if (!out.ok)
        return;
    // A bad height costs the point only its height, whereas a bad position above fails the line.
    if (heightUnreadable || !isAcceptedHeight(z)) {
        z = undefReal;
        out.heightRefused = true;
    }
    // With "NE", a file pair 6100000, 500000 arrives as 500000, 6100000 and is swapped back before
    // fileToInternal applies the order.
    if (m_exchange)
        std::swap(first, second);  // getPunktLine gives a "NE" pair exchanged; back to file order
    fileToInternal(m_order, first, second, out.xp, out.yp);
    out.zp = z;
    out.values = PointValues{r1, r2, r3, r4};
    out.iRot = definedOrZero(i1);
    out.grp = definedOrZero(i2);
    out.photoIdx = definedOrZero(i3);
}

void LineParser::parseOrtoPoint(std::string_view line, ParsedLine &out)
{
    out.kind = ParsedLine::Orto;
    double station = 0.0, offset = 0.0;
    getOrtoLine(ByteLine(line), m_pktnr, m_kode, station, offset, out.ok);
    if (!isAcceptedCoordinate(station) || !isAcceptedCoordinate(offset))
        out.ok = false;
    out.pktnr = m_texts.own(m_pktnr);
    out.kode = m_codes.shared(m_kode, m_texts);
    // Station and offset skip fileToInternal; writeOrtoPoint passes yp before xp to putOrtoLine,
    // matching this assignment.
    out.yp = station;
    out.xp = offset;
    out.zp = undefReal;
}

void LineParser::parseText(std::string_view line, ParsedLine &out)
{
    out.kind = ParsedLine::Text;
    double first = 0.0, second = 0.0, z = undefReal, rot = 0.0;
    int size = 100, just = 0;
    getTekstLine(ByteLine(line), m_kode, first, second, z, rot, size, just, m_text, out.ok);
    out.kode = m_codes.shared(m_kode, m_texts);
    // Unlike for a point, a height that is not accepted fails the whole text line.
    if (!isAcceptedCoordinate(first) || !isAcceptedCoordinate(second) || !isAcceptedHeight(z))
        out.ok = false;
    if (!out.ok)
        return;
    fileToInternal(m_order, first, second, out.xp, out.yp);
    out.zp = z;
    out.rot = rot;
    out.size = size;
    out.just = just;
    out.text = m_texts.own(m_text);
}
