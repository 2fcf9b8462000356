#pragma once
// GoogleTest prints a QString that a check names as its text, not as bytes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
