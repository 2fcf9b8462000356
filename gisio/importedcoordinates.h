#pragma once
// The check of the coordinates and heights the GIS imports (GML, KML, OGR
// sources) read from outside files: a value the document can hold is a
// finite number within what the program's coordinate and height fields
// accept (isAcceptedCoordinate and isAcceptedHeight of core/numberfield.h,
// what the point file writes in its columns and reads back). Any other is
// left out: a position with it is not appended (a line or ring keeps its
// other vertices while they still make one, else it is left out whole), a
// height with it makes the point one without a height. OutsideCoordinates counts what was left
// out and names the first few by the line of the file or the number of the
// feature, for the message after the import.

#include "core/numberfield.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <utility>

// A number of a coordinate text: read is false when the text is no number
// at all; a number too large for a double reads as infinity of its sign.
struct OutsideNumber {
    bool read = false;
    double value = 0.0;
};
// The whole text as a decimal number, with or without an exponent ("1e8",
// "-2.5E-3"), or as "inf", "infinity" or "nan" in any case; a leading "+"
// is taken. Correctly rounded.
OutsideNumber readOutsideNumber(std::string_view text);

class OutsideCoordinates {
public:
    // How many places the message names of each kind.
    static constexpr int namedPlaces = 5;

    OutsideCoordinates() = default;
    // accepted says what a position may be, for the message (else the
    // range of a coordinate).
    explicit OutsideCoordinates(QString accepted) : m_accepted(std::move(accepted)) {}

    // A position left out, at a place ("linie 12", "objekt 3") for the
    // value as the file wrote it (or as a number).
    void position(const QString &place, const QString &value);
    // A height left out: the point was appended without one.
    void height(const QString &place, const QString &value);
    // A line or area left out whole: too few of its positions were left.
    void object() { ++m_objects; }

    int positions() const { return m_positions; }
    int heights() const { return m_heights; }
    int objects() const { return m_objects; }
    bool any() const { return m_positions > 0 || m_heights > 0 || m_objects > 0; }

    // The Danish message, one line per kind; empty when nothing was left out.
    QString message() const;

    // "linie 12" and "objekt 3".
    static QString line(qint64 number);
    static QString feature(qint64 number);
    // The value as the message shows it: the text cut to 24 characters.
    static QString shown(std::string_view text);
    static QString shown(double value);

private:
    QString m_accepted;
    int m_positions = 0;
    int m_heights = 0;
    int m_objects = 0;
    QStringList m_positionPlaces;
    QStringList m_heightPlaces;
};
