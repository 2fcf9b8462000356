#pragma once
// The legs of a distance measurement and the dimension objects drawn along
// them. Pure functions of the points they are given (the ground distance
// reads the coordinate system of the parameters).

#include <QPointF>
#include <QString>

#include <optional>

// One measured position: its map position and height (undefReal: none).
struct MeasuredPosition {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct DistanceLeg {
    double plane = 0.0;
    double ground = 0.0;          // the plane distance reduced to the ground
    std::optional<double> space;  // only when both ends have a height
    double bearing = 0.0;         // radians in [0, 2π), from north with the axis order "NE"
};

// The leg from `from` to `to`; northEast: the axis order is "NE".
DistanceLeg measureLeg(const MeasuredPosition &from, const MeasuredPosition &to, bool northEast);

// The running sums of a measurement; the space sum counts only the legs
// that have a space distance.
struct DistanceSums {
    double plane = 0.0, ground = 0.0, space = 0.0;
    void add(const DistanceLeg &leg);
};

// The dimension line of the leg from p1 to p2: the leg itself, or with
// parallel the leg moved sideways by offset (positive: a quarter turn from
// the leg's direction towards the second axis, negative the other way).
struct DimensionLine {
    QPointF from, to;
};
DimensionLine dimensionLine(QPointF p1, QPointF p2, bool parallel, double offset);

// The rotation of a length text along the line from `from` to `to`, in
// degrees as texts hold it (180 horizontal), turned so that it reads from
// left to right.
double dimensionTextRotation(QPointF from, QPointF to);

// A number as the windows of the measuring commands read it: the whole
// text (blanks at either end aside) with "." as the decimal separator;
// nothing for any other text ("2,5", "Edit1", "").
std::optional<double> typedNumber(const QString &text);
