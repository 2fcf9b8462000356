#pragma once
// Paths of the shared test fixtures in tests/data.

#include <QString>

namespace qeltest {

inline QString dataPath(const QString &name) { return QStringLiteral(QEL_TEST_DATA_DIR "/") + name; }

// A symbol, picture or font file of the symbol fixtures.
inline QString symbolFixture(const char *name) { return dataPath(QStringLiteral("symbols/") + QLatin1String(name)); }

}  // namespace qeltest
