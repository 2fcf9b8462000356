#pragma once
// The one refusal of a command that works on the selected points when none
// is selected.

#include <QString>

inline QString noPointsSelected() { return QStringLiteral("Der er ikke valgt punkter !"); }
