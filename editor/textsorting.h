#pragma once
// Sorting the lines of a survey file in the text editor, by point number
// (numeric or alphabetic) or by code. Every line of the input occurs exactly
// once in the result, after a new comment line that names the sort; lines
// that carry no key of their own travel with the line they followed.
//
// Point number, numeric: a point line's key is its point number read as a
// real number ("." decimal separator); every other line, a point line whose
// number is not a finite number and a point line the reader rejects get the
// key of the line before plus 0.1 (the header line starts from -99999999).
// Point number, alphabetic: the key is the point number compared code unit
// by code unit; lines that are not point lines have an empty key (they come
// first, in their old order), empty lines carry "Z".
// Code: point and text lines are keyed by their second geometry digit and
// object code (core/pointcodes.h); lines before the first of them form the
// first group (it stays first), later lines carry the key of the line
// before, empty ones "Z".
//
// All sorts are stable: lines of equal key keep their order.

#include <QStringList>

enum class PointNumberOrder { Numeric, Alphabetic };

QStringList sortByPointNumber(const QStringList &lines, PointNumberOrder order);
QStringList sortByCode(const QStringList &lines);
