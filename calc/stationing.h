#pragma once
// "Stationér linie": points along an object at a fixed interval, each
// numbered with its station (its distance along the object from the first
// point, with the decimals of zupo.par entry 48). GUI thread only; no
// undo, no redraw.

#include <QString>

#include <vector>

struct punkttype;

// One point of the stationing.
struct StationPoint {
    QString number;
    double x = 0.0, y = 0.0, z = 0.0;
};

// The points along the object that begins at first: walking its segments
// (straight, or an arc of the vertex of digit "3" and the next two; a full
// circle when the third has digit "8"), the first at offset from the start
// and then every interval (an interval below 0.001: the first point and
// the vertices only), each segment's end too, numbered with the station
// counted from the first point. A straight segment is measured in space
// with in3D, its points then taking heights along it; otherwise points
// take the active height. Nothing (with tooMany set) when more than
// maxStationPoints would be made.
inline constexpr std::size_t maxStationPoints = 1000000;
struct Stationing {
    std::vector<StationPoint> points;
    bool fullCircle = false;  // the object is a full circle
    bool tooMany = false;
};
Stationing stationPoints(const punkttype *first, double interval, double offset, bool in3D);

// The stationing appended as one line of the active code (a circle, "8",
// for a full circle; a single point as a lone point); lastKonsNr takes the
// last number. Returns the points
// made.
int station_points(const punkttype *first, double interval, double offset, bool in3D, bool *tooMany = nullptr);
