#pragma once
// Parametric objects ("Parametrisk objekt"): three formulas X(u, v),
// Y(u, v), Z(u, v) of two variables that run through ranges with fixed
// steps give a surface of four-sided cells, one line through all evaluated
// points, or single points. The formulas are evaluated by muParser, which
// knows arithmetic and mathematical functions only and cannot run code.
// Definitions are kept in small text files with the extension "frm" (13
// lines: description, the three formulas, name, minimum, maximum and step
// of each variable, the type). Everything is checked before anything is
// built: a step that is not above 0 would never end the walk through its
// range, and more cells than parametricMaxCells are refused by naming the
// "Variable delta" of each range that must change and the least step it
// takes.

#include <QString>
#include <QStringList>

#include <vector>

enum class ParametricType : int {
    Surface = 0,  // "Flade": one closed four-sided area per cell
    Line = 1,     // "Linie": one line through all points
    Points = 2,   // "Punkt": lone points
};

struct ParametricDefinition {
    QString description;
    QString xFormula = QStringLiteral("(1 - 0.5 * cos(v)) * cos(u)");
    QString yFormula = QStringLiteral("(1 - 0.5 * cos(v)) * sin(u)");
    QString zFormula = QStringLiteral("0.5 * (sin(v) + 1.5 * u / 3.14)");
    // One entry per variable, as the dialog's lists hold them.
    QStringList variables{QStringLiteral("u"), QStringLiteral("v")};
    QStringList minima{QStringLiteral("0"), QStringLiteral("0")};
    QStringList maxima{QStringLiteral("6.28"), QStringLiteral("6.28")};
    QStringList steps{QStringLiteral("0.314"), QStringLiteral("0.314")};
    ParametricType type = ParametricType::Surface;
};

// The most cells (pairs of values of the two variables) one object may
// have.
inline constexpr long long parametricMaxCells = 100000;

// One point of a built object: its position and geometry digit (1 and 8
// for the corners of a cell, 1 and 9 for the line, 0 for a lone point).
struct ParametricPoint {
    double x = 0.0, y = 0.0, z = 0.0;
    int digit = 0;
};

// The object of the definition with its origin at (xc, yc, zc): each
// variable takes its minimum plus every whole number of its steps up to its
// maximum, a maximum the steps reach in decimals included (v inside u).
// Empty, with the message why, when the
// definition is refused: not exactly two variables ("Fejl."), a range
// value that is not a number, a minimum above its maximum, a step not
// above 0, too many cells, a formula muParser rejects, or a formula without
// a finite value at some point.
std::vector<ParametricPoint> buildParametricObject(const ParametricDefinition &definition, double xc, double yc,
                                                   double zc, QString &message);

// The definition file: false, with the message, when it cannot be read or
// written, or holds fewer than 13 lines or a type other than 0, 1 or 2
// (definition is then left as it was). Only the first two variables are
// written.
bool readParametricFile(const QString &path, ParametricDefinition &definition, QString &message);
bool writeParametricFile(const QString &path, const ParametricDefinition &definition, QString &message);
