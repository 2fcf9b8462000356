#pragma once
// The error window "Qel Fejl !": the standard way of telling the user that
// something failed. It can carry a check box that suppresses further
// messages until the next full redraw.
//
// Each message is shown from its first line. A short message, one line
// that the window shows whole, closes by itself after errWinCloseDelayMs; a
// message of more lines, one too long for a line of the window, or one
// that carries a reason from outside the program (a server's answer, the
// system's error text, see err_win_reason) waits until the user closes it.
//
// The window is as large as its message needs, its long lines wrapped at
// their words, from 282 x 123 up to two thirds of the screen (a longer
// message scrolls), so that a message is read whole. It opens whole on the screen of the window the message
// belongs to: in the middle of the main window when it belongs to that,
// else beside the window it belongs to, which stays readable.
//
// The window is not modal and err_win does not wait for it: it is shown and
// err_win returns. While one is open, a further message is added below the
// lines it shows and, while the window closes by itself, its close delay
// starts again, so a burst of errors gives one window, not a pile of them.
// Once a message waits, the window waits. err_win may be called from any
// thread; a worker's message is handed to the GUI thread without waiting.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// While true, err_win shows nothing. Set and cleared by the window's check
// box; cleared when the main window is created and when a full redraw starts.
// GUI thread only.
extern bool errSuppress;

// How long the error window stays open, in milliseconds (2000; tests
// shorten it).
extern int errWinCloseDelayMs;

class TerrFrm : public QDialog {
    Q_OBJECT
public:
    explicit TerrFrm(QWidget *parent = nullptr);

    // The error window that is open now, or nullptr.
    static TerrFrm *current();

    // Adds the lines of a message; "#" starts a new line. The window shows
    // the message from its first line; waits keeps it open until the user
    // closes it, else it closes by itself unless it does not fit one line.
    void addMessage(const QString &msg, bool showCheck, bool waits = false);
    // The newest message is shown again: nothing is added, the close delay
    // starts again (or the window waits, as the message asks).
    void addAgain(bool showCheck, bool waits);
    // The newest message added.
    const QString &lastMessage() const { return m_lastMessage; }
    QStringList lines() const;
    // The window waits for the user (no close delay runs).
    bool waitsForUser() const;
    // The first line the message box shows (0 the top line).
    int firstShownLine() const;

    QPlainTextEdit *Memo1;
    QCheckBox *CheckBox1;
    QPushButton *OKButton;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showFromFirstLine();
    // The window as large as its lines need (errorwindow.cpp).
    void fitToText();
    int widestWidth() const;
    int textMargins() const;

    int m_firstBlock = 0;
    bool m_waits = false;
    QString m_lastMessage;
};

// Shows msg in the error window unless errSuppress is set; showCheck offers
// the check box "Vis ikke flere fejlmeddelelser for funktion". The window
// opens above the window the message belongs to (the modal window open
// now, else the active window) and stays on top. A message the open window
// shows last already is not added to it again (it is still one of
// errWinShownMessages).
void err_win(const QString &msg, bool showCheck = false);

// The messages of one piece of work (a load, a save, an import) in their
// order, as one message of the error window: each starts a line of its own
// and the window shows them from the first message's first line, so that
// none is scrolled away by those after it. With waits (or more than one
// line) the window waits for the user. Nothing for an empty list.
void err_win_list(const QStringList &messages, bool waits = false);

// As err_win, above owner's window (the window of a refused field).
void err_win_over(QWidget &owner, const QString &msg);

// Shows msg + ": " + reason, where the reason comes from outside the
// program (a server's text, the system's error); the window waits for the
// user. An empty reason shows msg alone.
void err_win_reason(const QString &msg, const QString &reason);

// Shows msg in a window that waits for the user, whatever its length.
void err_win_waiting(const QString &msg);

// The messages the error window showed since the last reset (oldest first,
// at most the last 100), as passed to err_win.
QStringList errWinShownMessages();

// How many messages the error window was asked to show since the program
// started: a key's work compares it before and after to learn whether the
// key was answered by a message.
quint64 errWinToldCount();

// Start-up: from now until showHeldErrors, a message is kept instead of
// shown, unless a modal window is open (the message belongs to it and is
// read there). Before the main window is shown an error window stands
// alone on the screen and, closing by itself, is gone before the main
// window comes; the user would get a document without a word.
void holdErrorsUntilShown();
// Ends the hold: the messages kept are shown in their order as one message
// that waits for the user, above shown (the program's window, just shown),
// else above the main window, else in the middle of the screen. Nothing
// when none was kept.
void showHeldErrors(QWidget *shown = nullptr);

// A plain modal message box with an OK button, centred on the screen.
void msgBox(const QString &msg);

// For tests: closes an open error window, clears errSuppress, the shown
// and the held messages and the hold, and puts the close delay back to 2 s.
void resetErrorWindow();
