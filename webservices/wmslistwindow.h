#pragma once
// The window "WEB Map Server (WMS)" (TWMSListF; the program has one,
// wmsListWindow() of commands/web/wmscommands.h, WMSListF in the texts): the configured WMS services as a check list
// whose tick is each service's Aktiv flag, which decides whether the update
// commands fetch it. From here the user loads and saves service lists, adds,
// copies, reorders and deletes services, sets the picture parameters of a
// service's map, widens the fetched area ("&Udvid WMS"), starts the WMS
// commands of the main window, and switches request logging ("Log", wmsLog)
// and the update after every change of the view ("Auto opdatering",
// wmsAutoUpdate).
//
// The list, its file, the shared commands and the window's life are
// TServiceListF's (webservices/servicelistwindow.h): the two boxes mirror
// wmsLog and wmsAutoUpdate, and closing writes the list into the project's
// list file (wmsListFile()) when that file is already there.
//
// The update buttons run the command frame's WMS menu items; "&Tilpas"
// fits the map view, "Log" makes the chrome's result file active and the
// picture parameters redraw the map. "&Redigér" opens the settings
// dialog (webservices/wmssettingsdialog.h); "&Temaer" and "&Tilpas" read the
// service's capabilities (webservices/capabilities.h). The four update buttons and the activity
// indicator are also switched from outside while a WMS batch runs (enableUpdateButtons,
// ActivityIndicator1); meanwhile "Afbryd hentning" ends every download that
// runs (cancelWebDownloads). The pop-up item "Tillad login over http"
// gives the selected service's address the permission to get its login in
// clear (webservices/clearlogin.h). GUI thread only.

#include "webservices/servicelistwindow.h"

#include <functional>

class QMenu;

class CommandFrame;
class MapView;
class WindowChrome;

class TWMSListF : public TServiceListF {
    Q_OBJECT
public:
    // The four update buttons run the frame's menu items W&MS > "&Opdatér",
    // "O&pdatér om&råde", "Opdatér &valgte områder" and "&Info".
    TWMSListF(CommandFrame &frame, MapView &map, WindowChrome &chrome, QWidget *parent = nullptr);
    ~TWMSListF() override;

    // SpeedButton3 "Opdater WMS-kort", SpeedButton4 "Opdater WMS-kort
    // (område)" and the "Log" box CheckBox1 are TServiceListF's.
    QToolButton *SpeedButton5;  // "Opdatér valgte områder"
    QToolButton *SpeedButton6;  // "WMS Feature Info"
    QToolButton *SpeedButton7;  // "Afbryd hentning"
    QCheckBox *CheckBox2;       // "Auto opdatering"
    QMenu *PopupMenu1;          // the list's pop-up menu

    // The four update buttons enabled, or greyed.
    void enableUpdateButtons(bool enabled);

    // The WMS commands of the window; r is the selected row, and a command
    // that needs one does nothing without it.
    void Fravlgalle1Click();
    void Billedeparametre1Click();
    // "&Temaer": the layers and styles of service r picked from its
    // capabilities; "&Tilpas": its box for its RefSys from the capabilities,
    // then the view fitted to it (fitMapToWmsService). A failed request shows why and
    // changes nothing.
    void Temaer1Click();
    void Tilpas1Click();
    void SpeedButton3Click();  // the active services for the map window
    void SpeedButton4Click();  // wmsSelected := r, then a rectangle picked
    void SpeedButton5Click();  // wmsSelected := r, then the selected areas
    void SpeedButton6Click();  // feature info

protected:
    bool editService(int r) override;
    void showProperties() override;
    // Unticking drops the service's window maps.
    void activeSwitched(int r, bool on) override;
    void logSwitchedOn() override;

private:
    void buildMenus();
    // wmsSelected := the selected row, then the frame's menu item; nothing
    // without a selected row.
    void startOnSelected(const QString &menuItem);

    CommandFrame &m_frame;
    MapView &m_map;
    WindowChrome &m_chrome;
};

// "&Egenskaber": the capabilities of wmsCurrent in the info window; nothing
// before a list is read.
void showWmsCapabilities();

// "&Udvid WMS" of the list window and of the WMS menu: the percentage by
// which a map-window request reaches beyond the view, asked as a whole
// number ("Udvidelse i %"), 0 to 400; the factor, wmsExtendFactor (also
// known as wmsExpand), is 1 + percent / 100. An
// answer that is not a whole number, or is cancelled, leaves it unchanged.
void askWmsExpansion();
