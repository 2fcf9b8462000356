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
// What it needs of the main window comes through WcsListHooks; a button or
// item whose hook is missing stays disabled. GUI thread only.

#include "webservices/servicelistwindow.h"

#include <functional>

struct WcsListHooks {
    std::function<void()> updateMap;         // the first active service for the map window
    std::function<void()> updateArea;        // a rectangle picked in the map, service wcsSelected
    std::function<void()> showCapabilities;  // the capabilities document of wcsCurrent
    std::function<bool(int)> editService;    // the settings of service r; true when changed
};

class TWCSListF : public TServiceListF {
    Q_OBJECT
public:
    explicit TWCSListF(QWidget *parent = nullptr);
    ~TWCSListF() override;

    // Installs the hooks and enables what they serve.
    void setHooks(WcsListHooks hooks);

    // SpeedButton3 "Opdater WCS", SpeedButton4 "Opdater WCS-kort (område)"
    // and the "Log" box CheckBox1 are TServiceListF's; a row click makes
    // its service the only active one.
    void SpeedButton3Click();
    void SpeedButton4Click();

protected:
    bool editService(int r) override;
    void showProperties() override;

private:
    WcsListHooks m_hooks;
};
