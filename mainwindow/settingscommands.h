#pragma once
// The main window's settings commands: "&Indstillinger - Tyx" (also the
// toolbar's settings button) opens the graphic-editor settings dialog;
// afterwards, whichever button closed it, the check marks, the code box and
// the map show the settings at once. "Indstillin&ger - Qel" opens the
// maker-wide settings; afterwards a changed axis order zooms to all data and
// a changed web-service folder reads the service lists again.
// "Hove&doplysninger" edits the project's main information. The help
// commands open the user guide (tyx.pdf in the program folder), the home
// page and a mail to support with the desktop's programs.

class TTyxMainForm;

void connectSettingsCommands(TTyxMainForm &form);

// The command itself: refused while a drawing is open.
void tyxSettingsCommand(TTyxMainForm &form);
void qelSettingsCommand(TTyxMainForm &form);

// Where the help commands lead.
inline constexpr const char *qelHomePage = "https://www.qel.dk";
inline constexpr const char *qelSupportMail = "support@qel.dk";
