#pragma once
// Where the programs' windows open and which of them is in front.
//
// Place: a window that places itself opens whole on the screen that holds
// its owner (the screen's area without panels), at the place its own rule
// wants where that place lies whole on the screen and covers nothing it
// must leave readable; else at the nearest place beside what it must not
// cover (right of it, left, below, above), moved onto the screen. Its
// owner comes first among what it must not cover: where nothing is clear
// of everything, a place clear of the owner wins over one clear of the
// others. The frame the window manager adds is counted, as the owner's
// frame shows it.
//
// Front: a window the program shows modally opens above every window of
// the program, the program's stay-on-top tool windows included, and takes
// the keyboard as it is shown. It is transient for the program's window in
// front (the active one, else its own parent's window), and stays on top
// itself while any shown window of the program does. As it closes with the
// keyboard, it gives the keyboard back to the window it was transient for
// (keyboardhandover.h).
//
// Caption: every window with a title bar is at least as wide as its
// caption needs, so that the window manager shows the caption whole.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// The place rule on rectangles: the top left of a frame of frameSize in
// area, at wanted when that lies whole in area and covers nothing of
// keepClear, else the nearest place beside a rectangle of keepClear that
// does, else the place that covers least of keepClear's first rectangle
// and then of the others. A frame larger than area starts at its top left.
QPoint placeFrame(const QSize &frameSize, const QRect &area, const QPoint &wanted, const QList<QRect> &keepClear);

// The area of the screen that holds owner's window (its middle), without
// panels; the primary screen's when there is no owner.
QRect screenAreaOf(const QWidget *owner);

// The frame window has, or will have once the window manager frames it:
// its own when it is framed, else its size with the frame margins of owner
// (or of another framed window of the program).
QSize expectedFrameSize(const QWidget &window, const QWidget *owner);

// Moves window (the top left of its frame) to wanted, whole on the screen
// of owner and clear of keepClear where the screen has room; a window
// larger than the screen is made smaller first.
void placeWindow(QWidget &window, const QWidget *owner, const QPoint &wanted, const QList<QRect> &keepClear = {});

// Moves window whole onto its screen (the one that holds its middle), to
// the nearest place there, when its frame reaches beyond that: the frame
// it has, else the one it will have around its inside as it stands. A
// window larger than the screen is made smaller first. A window whole on
// its screen, and a maximised one, keeps its place.
void keepWholeOnScreen(QWidget &window);

// The window in the middle of owner's window (of the screen without an
// owner), whole on that screen, clear of the program's other shown windows
// that stay on top where there is room.
void placeCentredOn(QWidget &window, const QWidget *owner);

// The window beside owner's window (right of it, else left, below, above),
// whole on owner's screen, clear of owner and of the program's other
// shown windows that stay on top where there is room.
void placeBeside(QWidget &window, const QWidget *owner);

// Shows window, one that asks the user for a value (a window a command
// opens beside its work, not modal), where the user looks: beside owner's
// window where the screen has room for it there, else in the middle of
// owner's window (the program's main window filling the screen), whole on
// owner's screen, clear of the program's other windows that stay on top;
// shown again while open, it stays where the user has it. It takes the
// keyboard, in its first field (the first widget of its tab order that
// takes the keyboard, not counting the tabs of its pages, its text
// selected), so that the next keys typed go
// there and not to the window the user worked in before.
void showForInput(QWidget &window, const QWidget *owner);

// The frames of the program's shown windows that stay on top, but
// window's own.
QList<QRect> framesOnTop(const QWidget *except);

// The program's window in front: the active window, else owner's window,
// else the program's own shown window (one without a parent that does not
// stay on top), else a shown window that stays on top; nullptr when none
// is shown.
QWidget *windowInFront(const QWidget *owner, const QWidget *except = nullptr);

// Makes window, about to be shown modally, open above every window of the
// program: transient for the window in front, on top while a shown window
// of the program is, raised and activated as it is shown.
void openInFront(QWidget &window, const QWidget *owner);

// The width window's caption needs in the window manager's title bar: the
// caption in a bold title font and the title bar's buttons.
int captionWidth(const QWidget &window);
// Widens window to captionWidth when it is narrower (a fixed width too).
void keepCaptionWhole(QWidget &window);

// Every window of the program with a title bar keeps its caption whole as
// it is shown and is brought whole onto its screen once the window manager
// has framed it on X11 (keepWholeOnScreen: a window placed before any
// window of the program had a frame was placed without one), a window that
// stays on top and that nothing placed opens beside the program's other
// windows on top (placeCentredOn its parent), a click into a field of a
// window that does not have the keyboard gives it the keyboard at once
// (not only once the window manager activates it), and a window the
// program closes while it has the keyboard gives it back to the window it
// is transient for as it closes, before a key typed after it is read
// (handKeyboardOver of keyboardhandover.h; the window manager would pass
// over a tool window there). The application installs this once.
void installWindowManners();

}  // namespace platform
