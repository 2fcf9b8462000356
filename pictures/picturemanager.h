#pragma once
// The window "Billeder (Baggrundskort)" (TPictF): the list of the pictures
// of the picture table, one row per used slot with its name and a check
// mark for its visibility, and the commands on the current picture (the
// selected row, curPict): drawing order, display settings, placement,
// saving, footprints. The main window makes it once and shows it on
// demand. It reaches the main window through the facets of the command
// context: the map view redraws, zooms and shows the edit frame, the
// command frame starts the map commands (the picks of a cut-out, a scaling,
// a move, a choice) and runs the picture commands the main window
// connects under the names below, the window chrome checks the menu.
//
// The map is redrawn after each change unless a command says otherwise.
// GUI thread only.

#include "core/windowmenuitems.h"
#include "pictures/picturetable.h"

#include <QDialog>

#include <functional>
#include <vector>

struct NumberRange;

class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QPushButton;
class QAction;

class CommandFrame;
class MapView;
class WindowChrome;

// The names under which the picture commands connect what the manager's
// items run (CommandFrame::runMenuItem); no menu of the main window carries
// them.
inline constexpr const char *pictureOpenCommand = "PictureManagerOpen";            // "Åbn Billede(r)"
inline constexpr const char *pictureZoomCommand = "PictureManagerZoom";            // the view fitted to curPict
inline constexpr const char *pictureFitWindowCommand = "PictureManagerFitWindow";  // the window sized to curPict, then zoomed
inline constexpr const char *pictureTransformCommand = "PictureManagerTransform";  // the common-point window for curPict
// The picks on the map, run through startMapCommand.
inline constexpr const char *pictureMoveCommand = "PictureManagerMove";            // "&Flyt": curPict moved
inline constexpr const char *pictureChooseCommand = "PictureManagerChoose";        // "&Udpeg": a picture made current
inline constexpr const char *pictureCutOutCommand = "PictureManagerCutOut";        // "Gem &udsnit": a part of curPict saved
inline constexpr const char *pictureScaleCommand = "PictureManagerScale";          // "&Skalér" by three points

class TPictF : public QDialog {
    Q_OBJECT
public:
    TPictF(CommandFrame &frame, MapView &map, WindowChrome &chrome, QWidget *parent = nullptr);
    ~TPictF() override;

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
    // The pick on the map of that name run, unless a drawing is open.
    void startMapCommand(const char *command);
    bool needCurrent(bool withMessage);
    void toggleFlag(bool Picture_type::*flag);
    // Asks a whole number within the range for the current picture's field;
    // the message of a refused answer names it by name.
    void askNumber(const QString &prompt, const QString &name, const NumberRange &range, int Picture_type::*field);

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

    CommandFrame &m_frame;
    MapView &m_map;
    WindowChrome &m_chrome;
    std::vector<int> pictListIdx;  // list row -> table slot
    WindowMenuItems m_menuItems;
    bool m_filling = false;
};

// The window the main window made (nullptr when none).
TPictF *pictureManager();
// The manager's list rebuilt when it is shown (after the table changed).
void updatePictureManager();
