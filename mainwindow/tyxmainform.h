#pragma once
// TTyxMainForm, the main window of Tyxmain. Creating it brings the editor
// to its working state (FormCreate): the defaults of every setting, the
// project's parameter files, the colour, font and code tables, the start-up
// point file with its side files, the symbol file and the vector font, the
// registry settings, the map and the idle command state 100 ("Info").
// Closing it (FormCloseQuery, FormClose) offers to save a changed document
// and writes the parameter files and the registry settings back.
//
// The parts of the window live in files of their own: tyxmainform.cpp (the
// widgets), formcreate.cpp (start-up), formclose.cpp (closing),
// statusline.cpp, menuchecks.cpp, tyxkeys.cpp (registry settings),
// codecombo.cpp (the code box), installhooks.cpp (what the lower layers
// need of the window), periodictimer.cpp (the map, its previews and the
// periodic timer), commandframe.cpp, filecommands.cpp, resultcommands.cpp,
// viewwindow.cpp and storedviews.cpp (the view), displaytoggles.cpp (the
// display and snap switches) and statusbar.cpp. Its shared state
// is mainwindow/mainstate.h's. GUI thread only.

#include "commands/commandtable.h"
#include "engine/undo.h"
#include "mainwindow/mainmenus.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CommandContext;
class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TMapImage;
class TRectBox2;
class TRecentFileList2;

// "Qel Version 6.5.3 - ": the window caption before the data file's name.
inline const QString mainCaptionPrefix = QStringLiteral("Qel Version 6.5.3 - ");

class TTyxMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    explicit TTyxMainForm(QWidget *parent = nullptr);
    ~TTyxMainForm() override;

    // --- Life cycle ---------------------------------------------------------------
    // The start-up of the window; see formcreate.cpp for its order.
    void FormCreate();
    // The defaults of every setting, then the project's files: parameter
    // files, font, paper and code tables, the start-up point file, the
    // symbol file and the vector font.
    void qelplot();
    // The project's parameter files and the three web-service lists.
    void ReadParameters();
    // The question before closing: stores the tool-window slots, then offers
    // to save a changed document. False keeps the window open.
    bool FormCloseQuery();
    // Writes the parameter files and the registry settings back.
    void FormClose();
    void FormResize();

    // Set when FormClose starts; the resize handler does nothing after it.
    bool AppClosing = false;
    // The window was resized; the periodic timer shows the map again.
    bool formResized = false;
    // The map is not drawn in full: its redraw was stopped by input other
    // than a stop (mainwindow/mapredraw.h), or a large document's first map
    // waits for the window to show. The periodic timer draws it once the
    // window is idle.
    bool mapUnfinished = false;

    // --- Registry settings -------------------------------------------------------------
    void RestoreTyxKeys();
    void saveTyxKeys();
    // The remembered tool windows ("Software\qel\tyx\menus"): read them and
    // show those that exist; store them from the windows' visibility.
    void RestoreMenusReg();
    void SaveMenusReg();
    // Slots 1 to 20 (element 0 is not used).
    std::array<bool, 21> menuShown{};
    // The tool windows are arranged again after a resize or move.
    bool keepMenuPlacements = true;

    // --- Command frame ------------------------------------------------------------------
    // Stores the command state (and hides the number-input window unless
    // the state is the start-up or the redraw-pending state).
    void setState(int stateIn, int substateIn);
    // True, with "Afbryd først [...] funktion (højreklik)" in the error
    // window, while a drawing is open.
    bool checkDrawing();
    // Back to the idle state 100 ("Info"); the undo step of a command that
    // changed nothing goes.
    void InfoState();
    // Opens an undo step of the running command now, named act_funktion
    // (the step of one object of a drawing); it goes, unless the command
    // keeps it (keepUndoStep), when the command ends or opens the next.
    void openCommandUndoStep();
    // Runs a command of a menu item, a tool button, a key, a map click or a
    // window's button; where it runs out of memory it is refused by that
    // name (commandfacets/memoryshortage.h), the frame's step ends and the
    // map is drawn again from the document as it is back to: the one
    // answer every way into a command shares. A click's refusal also ends
    // its command (EndCommand). False when it was refused. Every way in but
    // a click of the running command begins a command: the message an
    // earlier command left in the status line goes.
    enum class AfterShortage { Redraw, EndCommand };
    bool runWithinMemory(const QString &command, const std::function<void()> &run,
                         AfterShortage after = AfterShortage::Redraw);
    // The tool-bar button of that object name, enabled, runs command
    // through runWithinMemory, by the name its hint gives; nullptr when the
    // tool bar has no such button.
    QToolButton *connectToolBarButton(const QString &name, std::function<void()> command);

    // --- Command machine (commandmachine.cpp, mapclicks.cpp, commandend.cpp,
    // --- mapkeys.cpp) ----------------------------------------------------------------
    // The rows of the map commands; each command registers its own.
    CommandTable commandTable;
    // What the commands of commands/ see of the window
    // (mainwindow/maincommandcontext.h).
    CommandContext &commandContext();
    // Starts the command of the row of (state, subState), doing what every
    // starter does: refuses while a drawing is open (with the row's refusal
    // kind), shows the name on the status line, writes the command's header
    // into the result protocol, drops the unused undo step of the command
    // before and opens the row's when it takes one for the whole command,
    // sets the state, starts the row's own picks again, shows the first
    // prompt, and gives the map the row's cursor and pop-up menu.
    // False, with nothing changed, when it refuses or the state has no row.
    bool startCommand(int state, int subState);
    // The refusal of every start, of a row and of a menu command alike: the
    // drawing's refusal of that kind, then, when the command needs a
    // selection and none is made, noSelection (empty: noPointsSelected())
    // in the error window. True when refused; nothing else is changed.
    bool startRefused(Refusal refusal, bool needsSelection, const QString &noSelection = {});
    // A menu command of the table (commands/commandtable.h) chosen: refused
    // as a start is, else named and run.
    void runMenuCommand(const MenuCommand &command);
    // The map cursor of the state (statecursors.h) unless cursorLocked or the
    // crosshair is on.
    using QMainWindow::setCursor;
    void setCursor();
    // The pop-up menu the map carries.
    void setMapPopup(MapPopup popup);
    // A rectangle pick for a command row (commands/picksequence.h) whose prompt
    // goes to the status line.
    std::shared_ptr<RectanglePick> newRectanglePick();
    // The click dispatcher and the release on the map image.
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // "&Afbryd" and Esc: ends or aborts the current command.
    void Afbryd1Click();
    // "&Slet sidste": removes the last vertex of the object being drawn.
    void Sletsidste1Click();
    // The window's key handler, ahead of its controls; true when the key was
    // used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // --- Where the window keeps the keyboard (keyboardhome.cpp) ----------------------
    // The control of the window that has the keyboard when the window has
    // it: the one the user last worked in (never a tool button or the menu
    // bar), at first the code box.
    QWidget *keyboardHome() const;
    // The keyboard to keyboardHome, the code box's text (when it has one
    // to type in) not selected: the window as start-up leaves it.
    void keyboardToHome();

    // --- The view (viewwindow.cpp, storedviews.cpp); its commands are
    // --- commands/view/zoomcommands.h, commands/view/viewcommands.h, commands/view/storedviews.h -----
    // The window resized so that the map has that size in pixels, within
    // the screen.
    void resizeMapTo(QSize size);
    // "Fuld skærm": the window without border over its whole monitor, and back.
    void Fuldskrm1Click();
    // Moves the mouse pointer to a pixel of the map.
    void ImageGotoXY(int x, int y);
    // Of the tool buttons "Zoom ind", "Zoom ud", "Panorér" and "Info", the
    // one of that object name down.
    void showViewButtonDown(const QString &name);
    // Stored view number (1 to 4) shown: its button and menu item, and only
    // those, down.
    void markStoredView(int number);
    // The preview of a stored view beside its button while "&Mini Vinduer" is on.
    void showViewPreview(int number);
    void hideViewPreview();

    // --- Busy gate (busygate.cpp) -------------------------------------------------------
    // While a background task owns the document lists (busy): the menu bar
    // and the tool bar disabled, input to the window's own widgets
    // swallowed, and loadBusy holding the periodic timer.
    void setDocumentBusy(bool busy);

    // --- Background pictures (picturewindow.cpp); their commands are
    // --- commands/imagery/picturecommands.h -------------------------------------------------
    // The edit frame over the current picture, with the frame box, on or off.
    void showPictureFrame(bool on);
    // After the frame box was dragged: the current picture takes the box's
    // rectangle and a redraw is pending (state 9999).
    void RectBox1Paint();
    TRectBox2 *RectBox2 = nullptr;

    // --- Status line ---------------------------------------------------------------------
    // The messages of panel 2 belong to the command that told them: they
    // stay while it runs and go as the next command begins (runWithinMemory).
    void wr_status(const QString &text);        // panel 0, traced
    void wr_prompt(const QString &text);        // panel 1, traced, function window
    void wr_err(const QString &text);           // panel 2, traced, a message
    void wr_status2(const QString &text);       // panel 2, traced, a message
    void wr_scr_funktion(const QString &text);  // panel 2, traced, a message
    void wr_coord(const QString &text);         // panel 2, not traced
    QString statusPanelText(int panel) const;
    // Panel 1: "1:" scale " (" width "x" height "m)" of the ground the map
    // shows.
    void showScaleText();
    // The status bar's mouse move (panel 0: the number selected; panel 2:
    // the projection and grid as its hint) and double click (the scale;
    // over panel 2 also the choice of the coordinate readout). x is in the
    // status bar's pixels.
    void StatusBar1MouseMove(int x, int y);
    void StatusBar1DblClick();
    // The panel (0 to 2) under x of the status bar; -1 between or beyond them.
    int statusPanelAt(int x) const;
    // The long part of a hint ("short|long") in panel 2, not traced.
    void DisplayHint(const QString &hint);

    // --- Menus ---------------------------------------------------------------------------------
    // Check marks and tool-button states from the settings.
    void updateChecks();
    // A tool button that shows a switch: down, and image 18, while it is
    // on; up, and image 19, while it is off (the "imageIndex" property).
    static void setSwitchButton(QToolButton *button, bool on);
    static constexpr int switchOnImage = 18;
    static constexpr int switchOffImage = 19;
    TMainMenus menus;
    MapPopupMenus popups;
    QHash<QString, QAction *> popupItems;
    // The command of each pop-up item that has one, by item name; the items
    // without one stay disabled, and their keys do nothing.
    QHash<QString, std::function<void()>> popupCommands;

    // --- Result protocol (resultcommands.cpp) ------------------------------------------
    // "&Aktiv": opens the protocol when it is closed, else pauses or resumes it.
    void bn1Click();
    // "&Gem som": saves and closes the protocol.
    void Luk1Click();
    // "&Redigér-Vis": the protocol in its window.
    void Redigr3Click();
    // The tool button ToolButton16: the same as "&Aktiv"; other windows switch
    // the protocol on through it.
    void ToolButton19Click();
    // "&Aktiv", "&Gem som", "&Redigér-Vis" and ToolButton16 as the protocol is now.
    void updateResultControls();
    // Closing with the protocol open: "Skal resultatfil gemmes", until it is
    // saved or the user says no.
    void askSaveResultFile();
    void connectResultCommands();

    // --- Code box -----------------------------------------------------------------------------
    void updateCodeCombo();
    void ComboBoxEx1Change();
    void updateSymbImg(int row);
    // The code of each item of the code box, in item order.
    QStringList kodeComboList;

    // --- Map -------------------------------------------------------------------------------------
    // Shows the map: the full redraw of the screen, after which hover
    // feedback is allowed again.
    void redrawMap();
    // Fills the four view previews with the background colour.
    void resetWinBitmaps();
    // The map shows only the background colour (before a first map).
    void showBackgroundMap();
    // The caption "Qel Version 6.5.3 - " + the data file's name.
    void updateCaption();
    void Timer2Timer();

    QImage Bitmap;
    QImage drawBitmap;
    std::array<QImage, 4> viewBitmaps;

    // --- Widgets --------------------------------------------------------------------------------
    QToolBar *ToolBar1 = nullptr;
    QComboBox *ComboBox2 = nullptr;           // the code box "Vælg aktuel kode"
    std::array<QLabel *, 3> symbImages{};     // point, line and area previews
    QHash<QString, QToolButton *> toolButtons;
    TMapImage *Image1 = nullptr;
    QWidget *Shape1 = nullptr;                // the point marker over the map
    QLabel *Label1 = nullptr;                 // the hover label over the map (hoverlabels.h)
    QStatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, 3> statusPanels{};
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *Timer1 = nullptr;                 // hover labels (100 ms)
    QTimer *Timer2 = nullptr;                 // the periodic timer (200 ms)
    // The marker shapes over the map (markershapes.cpp): kShape1 marks a
    // point found by number or a photo's position, kShape1 to kShape5 the
    // given and new points of the construction dialogs. Each stays on the
    // map position it marks when the view changes.
    QWidget *kShape1 = nullptr;
    QWidget *kShape2 = nullptr;
    QWidget *kShape3 = nullptr;
    QWidget *kShape4 = nullptr;
    QWidget *kShape5 = nullptr;
    void createKShapes();
    // kShape1 to kShape5 by number; nullptr for any other.
    QWidget *kShape(int k) const;
    // Shows marker k with pktnr as its hint, centred on pixel (x1, y1) of
    // the map.
    void showKShape(int k, const QString &pktnr, int x1, int y1);
    // The same for a position of the coordinate system: xsys the second
    // axis value (northing), ysys the first (easting). Traces the position
    // and its pixel.
    void showKShapeSys(int k, const QString &pktnr, double xsys, double ysys);
    // The same for an internal map position.
    void showKShapeAt(int k, const QString &pktnr, double x, double y);
    void hideKShapes();
    // The shown markers centred again on their positions (after a redraw).
    void placeKShapes();
    TRecentFileList2 *RecentFileList2 = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void buildWidgets();
    // The tool bar's buttons pressed by the mouse only, the menu bar left
    // by Esc, the keyboard back home as the window gets it
    // (keyboardhome.cpp).
    void keepKeyboardHome();
    void centreKShape(int k, int px, int py);
    void buildToolBar();
    void addCodeBox();
    void buildStatusBar();
    void setStatusPanelWidths(const std::array<int, 3> &widths);
    void connectCommands();
    void connectCommandMachine();
    void connectViewCommands();
    void connectStoredViews();
    void connectDisplayToggles();
    void connectStatusBar();
    // The periodic timer's check of the point file's age.
    void checkDataFileAge();
    void connectFileCommands();
    void installHooks();
    void installPictureHooks();
    // The frame box over the current picture, hidden (showPictureFrame).
    void createPictureFrame();
    void applyHighDpiLayout();
    void fitToScreen(bool restored);
    void checkGridSnap();
    void loadStartupFile();
    void loadSymbolCollections();

    bool m_closed = false;
    // "Fuld skærm": the window's bounds and whether it was maximised before.
    QRect m_boundsBeforeFullScreen;
    bool m_maximizedBeforeFullScreen = false;
    std::unique_ptr<CommandContext> m_commandContext;
    // The control the user last worked in with the keyboard (keyboardHome).
    QPointer<QWidget> m_keyboardHome;
    // The undo step of the running command (UndoStep::WholeCommand, or
    // one the command opened with openCommandUndoStep).
    std::optional<UndoStepScope> m_commandUndoStep;
    // Drops that step unless the command kept it.
    void endCommandUndoStep();
    // How deep runWithinMemory runs (a command's own way into another is
    // no new command).
    int m_waysIn = 0;
    // Panel 2 holds a message a command told (not the coordinate readout
    // or a hint).
    bool m_messageTold = false;
    // The message the command that began last took away.
    QString m_messageBefore;
    // A command begins: the message told before it goes.
    void commandBegins();
    // The command that began was refused before it started (startRefused,
    // checkDrawing): it changed nothing, the message before it included.
    void commandRefused();
};
