#pragma once
// Paths of the shared test fixtures in tests/data.

#include <QString>

namespace qeltest {

inline QString dataPath(const QString &name) { return QStringLiteral(QEL_TEST_DATA_DIR "/") + name; }

}  // namespace qeltest
