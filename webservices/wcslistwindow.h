#pragma once
// The window "WEB Coverage Server (DHM)" (TWCSListF; the program has one,
// the main window's WCSListF): the configured coverage services (elevation
// grids) as a check list. Exactly one service is active, the one last
// clicked: a click on a row, its box included, makes that service the only
// active one (after "&Hent liste" the ticks show the flags as stored until
// the first click). From here the user loads and saves WCS lists, adds,
// copies, reorders and deletes services, and starts the WCS commands of the
// main window; "Log" switches request logging (wcsLog).
//
// The list, its file, the shared commands and the window's life are
// TServiceListF's (webservices/servicelistwindow.h): "Log" mirrors wcsLog,
// and closing writes the list into the project's WCS list file
// (wcsListFile()) when that file is already there.
//
// Its two update buttons run the frame's WCS commands (wcsUpdateMapCommand,
// wcsAreaCommand); "Redigér ..." opens the settings dialog
// (webservices/wcssettingsdialog.h). GUI thread only.

#include "webservices/servicelistwindow.h"

class CommandFrame;

// The names under which the WCS commands connect the starters of "Opdater
// WCS" and "Opdater WCS-kort (område)"; no menu carries them, the list
// window's buttons run them (CommandFrame::runMenuItem).
inline constexpr const char *wcsUpdateMapCommand = "WCSUpdateMap";
inline constexpr const char *wcsAreaCommand = "WCSUpdateArea";

class TWCSListF : public TServiceListF {
    Q_OBJECT
public:
    explicit TWCSListF(CommandFrame &frame, QWidget *parent = nullptr);
    ~TWCSListF() override;

    // SpeedButton3 "Opdater WCS", SpeedButton4 "Opdater WCS-kort (område)"
    // and the "Log" box CheckBox1 are TServiceListF's; a row click makes
    // its service the only active one.
    void SpeedButton3Click();
    void SpeedButton4Click();

protected:
    bool editService(int r) override;
    void showProperties() override;

private:
    CommandFrame &m_frame;
};

// "&Egenskaber": the capabilities of wcsCurrent in the info window; nothing
// before a list is read.
void showWcsCapabilities();
