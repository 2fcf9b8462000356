#pragma once
// The two keyboard-help texts of the "&Hjælp" menu: the keys that move and
// zoom the map, and the keys of the drawing menu. Each is shown read-only in
// the information window.

#include <QString>

class TMainMenus;
class QObject;

// Lines separated by CR LF, as the information window shows them.
QString navigationKeysText();
QString drawingKeysText();

// Connects "&Tastatur genveje - Navigation" and "&Tastatur genveje - Tegn".
void connectKeyboardHelp(TMainMenus &menus, QObject *context);
