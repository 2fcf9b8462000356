#pragma once
// The check of the coordinates and heights the readers of outside files
// take (GML, KML, OGR sources, meshes, elevation grids, photo positions):
// a value the document can hold is a finite number within what the
// program's coordinate and height fields accept (isAcceptedCoordinate and
// isAcceptedHeight of core/numberfield.h, what the point file writes in its
// columns and reads back). Any other is left out: a position with it is not
// appended (a line or ring keeps its other vertices while they still make
// one, else it is left out whole), a height with it makes the point one
// without a height. OutsideCoordinates counts what was left out and names
// the first few by the line of the file, the number of the feature or
// whatever place the reader gives, for the message after the reading.

#include "core/numberfield.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <utility>

// Whether a geographic position read from outside (a KML file, a photo's
// GPS tags) lies on the globe: a longitude from -180 to 180 degrees and a
// latitude from -90 to 90. NaN and the infinities do not.
constexpr bool isOnGlobe(double latitude, double longitude)
{
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}
// What isOnGlobe takes, for the message: "længdegrad fra -180 til 180,
// breddegrad fra -90 til 90".
QString globeRangeText();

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

// The words of the message of one reader, where its own things are not
// the coordinates and the lines or areas of a GIS import.
struct OutsideWording {
    // What a position may be (else the range of a coordinate).
    QString accepted;
    // What the reader calls the positions it left out.
    QString positions = QStringLiteral("koordinater");
    // What became of them, after "er udeladt" (", ...").
    QString positionsThen;
    // The line of the objects left out whole, after their number.
    QString objects = QStringLiteral("linier/flader har for få punkter tilbage og er udeladt");
    // The same two for one of them ("1 koordinat").
    QString positionOne = QStringLiteral("koordinat");
    QString objectOne = QStringLiteral("linie/flade har for få punkter tilbage og er udeladt");
};

class OutsideCoordinates {
public:
    // How many places the message names of each kind.
    static constexpr int namedPlaces = 5;

    OutsideCoordinates() = default;
    // accepted says what a position may be, for the message (else the
    // range of a coordinate).
    explicit OutsideCoordinates(QString accepted) { m_wording.accepted = std::move(accepted); }
    explicit OutsideCoordinates(OutsideWording wording) : m_wording(std::move(wording)) {}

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
    OutsideWording m_wording;
    int m_positions = 0;
    int m_heights = 0;
    int m_objects = 0;
    QStringList m_positionPlaces;
    QStringList m_heightPlaces;
};
