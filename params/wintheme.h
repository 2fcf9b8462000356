#pragma once
// The window theme of the programs, named by the registry value "WinTheme"
// under "Software\qel". "Windows" (also a missing or empty value) is the
// plain look of the desktop; the other names the settings offer are drawn
// with Qt's Fusion style in a palette of their own colours.

#include <QString>
#include <QStringList>

// The theme names the settings offer, "Windows" first.
QStringList winThemeNames();

// The stored theme name; "Windows" when the value is missing or empty.
QString readWinTheme();

// Applies the theme to the whole application. An unknown name leaves the
// look as it is (traced and warned about) and gives false. "Windows" after
// another theme brings the desktop's own look back.
bool applyWinTheme(const QString &name);

// The theme applied last ("Windows" before any).
QString activeWinTheme();
