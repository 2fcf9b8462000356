#pragma once
// The window "Web Feature Service (WFS)" (TWFSListF; one for the program,
// made the first time W&FS > "&Admin" opens it and kept until the program
// ends; closing only hides it): the configured WFS services as a check list
// whose tick is each service's Aktiv flag, which decides whether the
// fetches of the main window's WFS commands include it. From here the user
// loads and saves the list file, adds, copies, reorders, deletes and edits
// services (webservices/wfssettingsdialog.h), shows a service's
// capabilities in the info window ("&Egenskaber"), starts the two fetches
// and sets the switches "Log" (wfsLog) and "Slet før opdatering"
// (wfsDeleteBefore).
//
// The list, its file, the shared commands and the window's life are
// TServiceListF's (webservices/servicelistwindow.h): closing the window
// copies the two boxes out and writes the list into the project's list file
// (wfsListFile()), but only when that file is already there. What it needs
// of the main window comes through WfsListHooks; a button whose hook is
// missing stays disabled. GUI thread only.

#include "params/servicerecords.h"
#include "webservices/servicelistwindow.h"

#include <QStringList>

#include <functional>

// The service last clicked in the list; "&Egenskaber" shows its capabilities.
extern WFS_Type wfsCurrent;

class CommandFrame;
class WindowChrome;

class TWFSListF : public TServiceListF {
    Q_OBJECT
public:
    // The update buttons run the frame's menu items W&FS > "&Opdatér" and
    // "Opdatér om&råde"; the settings' "Kode" offers the chrome's code box.
    TWFSListF(CommandFrame &frame, WindowChrome &chrome, QWidget *parent = nullptr);
    ~TWFSListF() override;

    // SpeedButton3 "Opdater WFS", SpeedButton4 "Opdater WFS-data (område)"
    // and the "Log" box CheckBox1 are TServiceListF's.
    QCheckBox *CheckBox3;  // "Slet før opdatering"

    // The update and move buttons enabled, or greyed while a fetch runs.
    void enableWfsFunctions(bool enabled);

    // The WFS list's own names of the shared commands.
    void Hentliste1Click() { HentListe1Click(); }
    void Gemliste1Click() { GemListe1Click(); }
    void kopir1Click() { Kopir1Click(); }
    void Ret21Click() { Redigr1Click(); }            // "&Redigér ..." and a double click
    void Egenskabeber1Click() { Egenskaber1Click(); }  // the capabilities of wfsCurrent in the info window
    void SpeedButton3Click();
    void SpeedButton4Click();

protected:
    bool editService(int r) override;
    void showProperties() override;

private:
    CommandFrame &m_frame;
    WindowChrome &m_chrome;
};

// The window, made on first use with parent as its owner; shown, raised.
TWFSListF &showWfsListWindow(CommandFrame &frame, WindowChrome &chrome, QWidget *parent);
// The window when it has been made, else nullptr.
TWFSListF *wfsListWindow();
// While a fetch runs the update and move buttons are greyed and the
// activity indicator turns (nothing when the window was never made).
void showWfsBatchRunning(bool running);
// The window deleted (tests).
void resetWfsListWindow();
