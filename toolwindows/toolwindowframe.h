#pragma once
// The frame every floating tool window of the main window shares: a small
// window that stays above the program's other windows, shows the hints of
// its controls as tool tips, keeps its place in the window-state store
// under "\Software\qel\winstate\tyx\" + its sub-key, and is placed on the
// screen each time it is shown (toolwindowplacement.h). Showing it ticks
// the main-menu item that opens it, hiding it (also by the close box)
// clears the tick. It is created once, hidden, and lives as long as the
// main window; closing it only hides it.
//
// A window without a stored place takes its first place when it is first
// shown: the tool windows of the "&Menuer" submenu their place in the
// arrangement along the main window (toolwindowarrangement.h), the others
// the middle of the main window; a window that keeps no place ("Kote")
// opens in the middle of the main window every time. What it sees of the
// main window besides the widget is its host (toolwindowhost.h). GUI
// thread only.

#include <QString>
#include <QWidget>

class QMainWindow;
class ToolWindowHost;

class TToolWindowFrame : public QWidget {
    // Found among the main window's children by findChildren.
    Q_OBJECT

public:
    enum class Keeps { Nothing, Position, PositionAndSize };

    struct Setup {
        QString name;       // object name: the window's class in the program ("TtegnTFrm")
        QString caption;
        QString stateKey;   // sub-key of its place ("menut1")
        QString opener;     // the main-menu item that opens it and carries its tick; may be empty
        Keeps keeps = Keeps::Position;
    };

    TToolWindowFrame(QMainWindow &main, const Setup &setup);
    // Stores the window's place when it has one.
    ~TToolWindowFrame() override;

    QMainWindow &mainWindow() const { return m_main; }
    ToolWindowHost &host() const { return m_host; }
    const Setup &setup() const { return m_setup; }
    // "\Software\qel\winstate\tyx\" + the sub-key.
    QString stateKeyPath() const;

    // The window's place from now on (the arrangement moves it here).
    void placeAt(const QPoint &place);
    // The window has a place of its own: restored, shown or arranged.
    bool hasPlace() const { return m_hasPlace; }
    // Forgets the place: the window takes its first place again when it is
    // next shown, and stores nothing until then.
    void forgetPlacement();

    // The opener: shows the window (it stays shown when it is), above the
    // others, with the opener's tick set. The main window keeps the
    // keyboard, unless the window is one to type in (valuetoolwindows.h).
    virtual void open();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // What a window does besides placing itself each time it is shown
    // (before it is placed).
    virtual void aboutToBePlaced() {}

private:
    // Its first place, arranged along the main window or else in its middle;
    // true for the middle.
    bool takeFirstPlace();
    // Ticks the opener's menu item, or clears its tick.
    void tickOpener(bool ticked);

    QMainWindow &m_main;
    ToolWindowHost &m_host;
    Setup m_setup;
    bool m_hasPlace = false;
};

// The tool window of that name among the main window's windows; nullptr
// when it has none.
TToolWindowFrame *findToolWindow(const QWidget &main, const QString &name);
