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
// The window lives as long as the main window; closing it only hides it.
// "Log" is copied from wcsLog when the window is made and back when it is
// closed or clicked. Closing it also writes the list into the project's WCS
// list file (wcsListFile()), but only when that file is already there.
//
// What it needs of the main window comes through WcsListHooks; a button or
// item whose hook is missing stays disabled. GUI thread only.

#include "core/windowmenuitems.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QPushButton;
class QToolButton;
class TActivityIndicator;

struct WcsListHooks {
    std::function<void()> updateMap;         // the first active service for the map window
    std::function<void()> updateArea;        // a rectangle picked in the map, service wcsSelected
    std::function<void()> showCapabilities;  // the capabilities document of wcsCurrent
    std::function<bool(int)> editService;    // the settings of service r; true when changed
};

class TWCSListF : public QWidget {
    Q_OBJECT
public:
    explicit TWCSListF(QWidget *parent = nullptr);
    ~TWCSListF() override;

    // Installs the hooks and enables what they serve.
    void setHooks(WcsListHooks hooks);

    QListWidget *CListBox1;
    QToolButton *SpeedButton1;  // "Ryk aktiv op i liste"
    QToolButton *SpeedButton2;  // "Ryk aktiv ned i liste"
    QToolButton *SpeedButton3;  // "Opdater WCS"
    QToolButton *SpeedButton4;  // "Opdater WCS-kort (område)"
    TActivityIndicator *ActivityIndicator1;
    QCheckBox *CheckBox1;  // "Log"
    QPushButton *Button1;  // "&Luk"
    QMenuBar *MainMenu1;

    // The menu item of that object name (nullptr when none).
    QAction *item(const QString &name) const;

    // The list filled again from wcsServices 0..wcsHigh; row wcsSelected
    // selected when the list has been loaded.
    void UpdateListBox();

    // The commands of the window; r is the selected row, and a command that
    // needs one does nothing without it.
    void CListBox1Click();  // service r the only active one, wcsCurrent := it, wcsSelected := r
    void HentListe1Click();
    void GemListe1Click();
    void Ny1Click();
    void Redigr1Click();    // also a double click
    void Kopir1Click();
    void Slet1Click();
    void Egenskaber1Click();
    void moveSelected(int step);  // -1 "Ryk aktiv op", +1 "Ryk aktiv ned"
    void SpeedButton3Click();
    void SpeedButton4Click();
    void CheckBox1Click();
    // "Log" copied out and the list written to an existing list file.
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, const QString &name, const QString &text, std::function<void()> command);
    int selectedRow() const;
    void selectRowQuietly(int row);

    WcsListHooks m_hooks;
    WindowMenuItems m_menuItems;
    bool m_filling = false;
    bool m_placed = false;
};
