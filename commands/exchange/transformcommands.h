#pragma once
// The coordinate transformations: "Spe&cial" >
// "&Transformation" (the dialog "System transformationer",
// windows/systemtransformdialog.h) and "V&algte" > "&Redigér" >
// "&Transformér (2D/3D)" (the window of common points,
// windows/commonpointwindow.h), with the map pick of that window.

class CommandContext;
class QWidget;
class TtransFrm;

// Makes the common-point window and connects both menu items and the pick.
void registerTransformCommands(CommandContext &context);

// The common-point window of the main window; nullptr before the commands
// are registered.
TtransFrm *commonPointWindow(const QWidget &mainWindow);
