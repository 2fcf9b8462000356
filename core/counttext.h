#pragma once
// A count and the noun that agrees with it: "1 koordinat", "2 koordinater",
// "0 koordinater". Every message that counts something says it this way,
// never "1 koordinater".

#include <QString>

QString countText(qint64 count, const QString &one, const QString &many);
