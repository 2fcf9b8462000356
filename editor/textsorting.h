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
//
// The orders work on the lines as UTF-8 bytes, as the editor's text control
// holds them, so a large text is sorted without being copied into strings:
// only the fields that make a key are read, and a code's key is worked out
// once for all the lines that carry the code. The header line takes part
// in the sort as the first line of the list (position 0); the text's line i
// is at position i + 1.

#include <QStringList>

#include <string_view>
#include <vector>

enum class PointNumberOrder { Numeric, Alphabetic };

// The header line each sort puts first.
inline constexpr std::string_view pointNumberSortHeader = " 8 Punktnr-sorteret ....";
inline constexpr std::string_view codeSortHeader = " 8 Kode-sorteret ....";

// The sorted list as positions: 0 the header line, i + 1 the text's line i.
std::vector<qsizetype> pointNumberOrder(const std::vector<std::string_view> &lines, PointNumberOrder order);
// Empty when the text has at most one line (the code sort then does nothing).
std::vector<qsizetype> codeOrder(const std::vector<std::string_view> &lines);

// The same sorts on lines of text, giving the sorted lines with the header.
QStringList sortByPointNumber(const QStringList &lines, PointNumberOrder order);
QStringList sortByCode(const QStringList &lines);
