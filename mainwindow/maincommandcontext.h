/*
 * Lets code that knows just the CommandContext interface drive the main window: drawing, pointer,
 * menus, markers and status texts are reached through virtual functions overridden here. The
 * object keeps little state of its own: a reference to the window, one rubber band and the
 * starters of the menu items. A starter is handed in under an object name and can later be asked
 * for by that same name, so connecting has to come before running.
 */
#pragma once
// The command context (commands/commandcontext.h) of the main window: each
// of its steps is the window's own. GUI thread only.

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/rubberband.h"

#include <QHash>

// The declaration is enough because the header merely stores a reference to the form; code that
// calls into the form needs its full definition.
class TTyxMainForm;

class MainCommandContext : public CommandContext {
public:
    // The form is neither copied nor owned, so it must outlive this context. A context without a
    // window cannot be made, which is why no step has to allow for a null form.
    explicit MainCommandContext(TTyxMainForm &form) : m_form(form) {}

    CommandTable &commandTable() override;
    bool startCommand(int state, int subState) override;
    void setState(int state, int subState) override;
    void startPick(const QString &pick, const QString &text) override;
    void endCommand() override;
    void redrawWhenIdle() override;
    void openUndoStep() override;
    bool checkDrawing() override;
    // The starter is taken by value, so a lambda passed in may be a temporary. Object names are
    // hash keys and must match to the letter, case included: "Zoomind1" and "ZoomInd1" are two
    // different items.
    void connectMenuItem(const QString &item, std::function<void()> starter) override;
    void runMenuItem(const QString &item) override;
    void redrawMap() override;
    void showSelectionMarksOnce() override;
    MapFigures *overlay() override;
    void movePointer(QPoint pixel) override;
    QPoint pointerPixel() override;
    void setPointerPixel(QPoint pixel) override;
    RubberBand &rubberBand() override;
    void setPanOffset(QPoint offset) override;
    void setMapPopup(MapPopup popup) override;
    bool popupMapMenu(QPoint pixel) override;
    void updateChecks() override;
    QImage mapPicture() override;
    QSize mapSize() override;
    QImage redrawnMap() override;
    RedrawSettings redrawSettings() override;
    QWidget *dialogParent() override;
    void centreOnWindow(QWidget &window) override;
    void setHoverAllowed(bool allowed) override;
    void hideHoverLabel() override;
    void setMapSize(QSize size) override;
    void resetPanOffset() override;
    void connectToolButton(const QString &button, std::function<bool()> command) override;
    // The function to run comes by const reference, unlike the starters above, so the caller's
    // object has to stay alive until the run is over.
    bool runWithinMemory(const QString &command, const std::function<void()> &run) override;
    void showViewToolDown(const QString &button) override;
    void markStoredView(int number) override;
    bool showsSelection() override;
    void setShowSelection(bool on) override;
    void setMenuChecked(const QString &item, bool on) override;
    QPoint mapPixelOnScreen(QPoint pixel) override;
    void showPictureFrame(bool on) override;
    void enableWebMapCommands(bool enabled) override;
    bool webMapCommandsEnabled() override;
    void setMapBusy(bool busy) override;
    void fitMapToWmsService(int index) override;
    // The pick is handed out with shared ownership: it lives until the last holder lets go of its
    // pointer.
    std::shared_ptr<RectanglePick> newRectanglePick() override;
    void showMarker(int k, const QString &hint, double x, double y) override;
    void hideMarker(int k) override;
    QStringList codeBoxCodes() override;
    void showActiveCode() override;
    void showActiveRotation() override;
    void showActiveHeight() override;
    void updateCodeBox() override;
    void showPointMarker(QPoint pixel, const QString &hint) override;
    void hidePointMarker() override;
    void holdPeriodicTimer(bool hold) override;
    void setDocumentBusy(bool busy) override;
    void updateCaption() override;
    void resultFileOn() override;
    void showStatus(const QString &text) override;
    void prompt(const QString &text) override;
    void showMessage(const QString &text) override;

private:
    // A reference member cannot be bound anew, so a context stays with one window for life and
    // cannot be assigned to.
    TTyxMainForm &m_form;
    // The rubber band of the map, the commands' and the feedback's.
    RubberBand m_band;
    // The starters of the menu items, by object name.
    QHash<QString, std::function<void()>> m_starters;
};
