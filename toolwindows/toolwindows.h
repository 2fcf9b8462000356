#pragma once
// The floating tool windows of the main window, by the names of their
// classes in the program: the eleven of the "&Vis" > "&Menuer" submenu
// (TtegnTFrm "Tegn", TmaalTFrm "Målefunktioner", TUdvTFrm "Udvælg",
// TredTfrm "Redigér Punkt", TD3TFrm "3D", TZoomVaTFrm "Panorér Valgte",
// TredObjTfrm "Redigér", TskiterparTFrm "Skitsering", TkonstruTFrm
// "Konstruktion", TwebTFrm "WEB", TNavTF "Navigér") and the two value
// windows TKoteFrm "Kote" and TsymbRotFrm "Symbol rotation". Creating one
// also connects the menu item that opens it. The main window has made its
// host (toolwindowhost.h) before; it connects its own commands on the tool
// windows (mainwindow/toolwindowhost.h).

#include <QString>
#include <QStringList>

#include <functional>

class QMainWindow;
class QWidget;

// Every tool window's name.
const QStringList &toolWindowNames();

// Creates the tool window of that name, hidden, owned by the main window;
// nullptr for a name that is not one.
QWidget *createToolWindow(const QString &name, QMainWindow &main);

// Creates all of them (the windows start-up makes at their places in its
// order; tests make them here).
void createToolWindows(QMainWindow &main);

// The main window's fetch of one WMS service's map for the view (by the
// service's index in the list), which the items of the WEB window's
// service menu run; until it is installed they are disabled.
void setWMSUpdateOne(QMainWindow &main, std::function<void(int service)> command);

// The windows that follow the active symbol rotation show it again.
void showActiveRotation(QMainWindow &main);
// The "Kote" window, when shown, shows the active height again.
void showActiveHeight(QMainWindow &main);
