#pragma once
// The window "Billeder (Baggrundskort)" (TPictF): the list of the pictures
// of the picture table, one row per used slot with its name and a check
// mark for its visibility, and the commands on the current picture (the
// selected row, curPict): drawing order, display settings, placement,
// saving, footprints. The main window makes it once and shows it on
// demand; what the window needs of the main window (the redraw, the map
// commands it starts, the view) comes through PictureManagerHooks. Menu
// items whose command the main window does not give stay disabled.
//
// The map is redrawn after each change unless a command says otherwise.
// GUI thread only.

#include "core/windowmenuitems.h"
#include "pictures/picturetable.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QPushButton;
class QAction;

struct PictureManagerHooks {
    std::function<void()> redraw;             // the full redraw of the map
    std::function<void()> openPictures;       // "Åbn Billede(r)" of the main window
    std::function<void()> listLoaded;         // a picture list was read: pictures shown, idle state
    std::function<void()> startCutOut;        // the two-corner pick of a cut-out of curPict
    std::function<void(int index)> zoomTo;    // the view fitted to the picture
    std::function<void(int index)> fitWindow; // the main window sized to the picture, then zoomTo
    std::function<void()> zoomAll;            // the view fitted to all data
    std::function<void(bool on)> showFrame;   // the edit frame over curPict on or off
    std::function<void()> transformPicture;   // the common-point window for curPict
    std::function<void()> startScale;         // the three-pick scaling of curPict
    std::function<void()> startMove;          // the two-pick move of curPict
    std::function<void()> startChoose;        // the pick of the picture under a click
};

class TPictF : public QDialog {
    Q_OBJECT
public:
    explicit TPictF(QWidget *parent = nullptr);
    ~TPictF() override;
    // Installs the hooks and enables the menu items they serve.
    void setHooks(PictureManagerHooks hooks);

    QListWidget *CheckListBox1;
    QPushButton *PngSpeedButton3;  // "Opdatér"
    QPushButton *LukButton;        // "&Luk"
    QPushButton *SpeedButton1;     // "Ryk aktiv op i liste"
    QPushButton *SpeedButton2;     // "Ryk aktiv ned i liste"
    QMenuBar *MainMenu1;

    // The menu item of that object name (nullptr when none).
    QAction *item(const QString &name) const;

    // The list rebuilt from the table; the row of curPict selected.
    void UpdateListBox();
    // The slot of a list row, -1 outside the list.
    int slotOfRow(int row) const;

    // List events.
    void CheckListBox1Click();
    void CheckListBox1ClickCheck(QListWidgetItem *item);
    void CheckListBox1DblClick();
    // "Ryk aktiv op i liste" (-1) and "Ryk aktiv ned i liste" (+1).
    void moveSelected(int step);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, const QString &name, const QString &text, std::function<void()> command,
                     const QString &hint = QString());
    void redraw();
    bool needCurrent(bool withMessage);
    void toggleFlag(bool Picture_type::*flag);
    void askNumber(const QString &prompt, int Picture_type::*field);

    // Commands of the menus.
    void closeCurrent();
    void closeAll();
    void saveAs();
    void hideAll();
    void savePlacement();
    void saveList();
    void loadList();
    void showFootprints();
    void folderList();
    void cutOut();
    void showInfo();
    void scale();
    void rotate();
    void transform();
    void resetPlacement();
    void adjustAspect();
    void toggle8Bit();
    void pictureBox();
    void settings();
    void toggleFrame();
    void pixelTest();
    void grid3D();

    PictureManagerHooks m_hooks;
    std::vector<int> pictListIdx;  // list row -> table slot
    WindowMenuItems m_menuItems;
    bool m_filling = false;
};

// The window the main window made (nullptr when none).
TPictF *pictureManager();
// The manager's list rebuilt when it is shown (after the table changed).
void updatePictureManager();
