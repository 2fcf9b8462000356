#pragma once
// GoogleTest prints a QString that a check names as its text, not as bytes.
// tests/CMakeLists.txt puts this header before every file of every test
// program, so that no test includes it and every file prints alike.

#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
