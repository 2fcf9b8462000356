#pragma once
// The window "Web Feature Service (WFS)" (TWFSListF; one for the program,
// made the first time W&FS > "&Admin" opens it and kept until the program
// ends; closing only hides it): the configured WFS services as a check list
// whose tick is each service's Aktiv flag, which decides whether the
// fetches of the main window's WFS commands include it. From here the user
// loads and saves the list file, adds, copies, reorders, deletes and edits
// services (webservices/wfssettingsdialog.h), shows a service's
// capabilities in the info window ("&Egenskaber"), starts the two fetches
// and sets the switches "Log" (wfsLog) and "Slet før opdatatering"
// (wfsDeleteBefore).
//
// Closing the window copies the two boxes out and writes the list into the
// project's list file (wfsListFile()), but only when that file is already
// there. What it needs of the main window comes through WfsListHooks; a
// button whose hook is missing stays disabled. GUI thread only.

#include "core/windowmenuitems.h"
#include "params/servicerecords.h"

#include <QStringList>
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

// The service last clicked in the list; "&Egenskaber" shows its capabilities.
extern WFS_Type wfsCurrent;

struct WfsListHooks {
    std::function<void()> updateFeatures;  // W&FS > "&Opdatér"
    std::function<void()> updateArea;      // W&FS > "Opdatér om&råde"
    std::function<QStringList()> codes;    // the main window's code box, for "Kode"
};

class TWFSListF : public QWidget {
    Q_OBJECT
public:
    explicit TWFSListF(QWidget *parent = nullptr);
    ~TWFSListF() override;

    void setHooks(WfsListHooks hooks);

    QListWidget *CListBox1;
    QToolButton *SpeedButton1;  // "Ryk aktiv op i liste"
    QToolButton *SpeedButton2;  // "Ryk aktiv ned i liste"
    QToolButton *SpeedButton3;  // "Opdater WFS"
    QToolButton *SpeedButton4;  // "Opdater WFS-data (område)"
    TActivityIndicator *ActivityIndicator1;
    QCheckBox *CheckBox1;  // "Log"
    QCheckBox *CheckBox3;  // "Slet før opdatatering"
    QPushButton *Button1;  // "&Luk"
    QMenuBar *MainMenu1;

    // The menu item of that object name (nullptr when none).
    QAction *item(const QString &name) const;

    // The list filled again from wfsServices 0..wfsHigh; row wfsSelected
    // selected when the list is in use.
    void UpdateListBox();
    // The update and move buttons enabled (the update ones only with their
    // hooks) or greyed while a fetch runs.
    void enableWfsFunctions(bool enabled);

    // The commands; those that need a selected row do nothing without one.
    void CListBox1Click();  // wfsCurrent := service r, wfsSelected := r
    void CListBox1ClickCheck(QListWidgetItem *item);
    void Hentliste1Click();
    void Gemliste1Click();
    void Ny1Click();
    void kopir1Click();
    void Slet1Click();
    void Ret21Click();         // "&Redigér ..." and a double click
    void Egenskabeber1Click(); // the capabilities of wfsCurrent in the info window
    void moveSelected(int step);  // -1 "Ryk aktiv op", +1 "Ryk aktiv ned"
    void SpeedButton3Click();
    void SpeedButton4Click();
    void CheckBox1Click();
    void CheckBox3Click();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    int selectedRow() const;
    void selectRowQuietly(int row);
    bool listIsFull() const;

    WfsListHooks m_hooks;
    WindowMenuItems m_menuItems;
    bool m_filling = false;
    bool m_placed = false;
};

// The window, made on first use with parent as its owner; shown, raised.
TWFSListF &showWfsListWindow(QWidget *parent, WfsListHooks hooks);
// The window when it has been made, else nullptr.
TWFSListF *wfsListWindow();
// While a fetch runs the update and move buttons are greyed and the
// activity indicator turns (nothing when the window was never made).
void showWfsBatchRunning(bool running);
// The window deleted (tests).
void resetWfsListWindow();
