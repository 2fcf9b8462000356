#pragma once
// The windows that show messages (the error window, the information
// window, the questions, the message boxes, a list of what a reading
// found) show them whole, each sized here: a long line
// wraps at its words rather than running out of sight to the right, and a
// text box is as large as its text needs, up to what its window may take
// of the screen (beyond that it scrolls, from its first line).

#include <QSize>

class QListView;
class QMessageBox;
class QPlainTextEdit;
class QWidget;

namespace platform {

// What a message window may take of its screen, across and down.
inline constexpr double messageScreenShare = 2.0 / 3.0;

// Makes box wrap its long lines at their words (a word longer than the
// box anywhere), with no sideways scrolling.
void wrapMessageLines(QPlainTextEdit &box);

// The size box needs to show its whole text with its lines wrapped: as
// wide as its widest line, from least's width to most's, and as high as
// its lines wrapped at that width, from least's height to most's. A text
// higher than most scrolls: the box then has most's height and room for
// its scroll bar within most's width.
QSize wholeTextSize(const QPlainTextEdit &box, const QSize &least, const QSize &most);

// Sizes box to show its whole text, as wholeTextSize has it, and shows its
// scroll bar only when the text scrolls: a scroll bar the box showed while
// it was smaller would keep its room beside the text, wrap the lines anew
// and hide the last of them. The box's size is returned as well, for the
// window to be laid out around it.
QSize fitWholeText(QPlainTextEdit &box, const QSize &least, const QSize &most);

// The most a message window's text box may take of owner's screen (the
// primary screen without an owner), less room for what the window shows
// around the box (its buttons, its margins).
QSize mostMessageBox(const QSize &room, const QWidget *owner);

// Shows a message box's text in a text box that fitWholeText sizes, as the
// other message windows show theirs (the box's own label, hidden, keeps
// the text for box.text()); the box takes the size of the text, its icon
// and its buttons. The text is shown as it is written, never as markup.
void fitMessageBox(QMessageBox &box, const QWidget *owner);

// Makes list's entries wrap at their words within the list's width, so
// that none is cut or needs sideways scrolling.
void wrapListEntries(QListView &list);

}  // namespace platform
