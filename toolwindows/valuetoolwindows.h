#pragma once
// The two tool windows that edit one active value of new points in an edit
// box: "Kote" (TKoteFrm, the active height, defaultZ; "-" when there is
// none) and "Symbol rotation" (TsymbRotFrm, the active symbol rotation,
// curIRot, a whole number). Opened by its menu item (Ctrl+H for "Kote"),
// the window takes the keyboard, in the edit with the value selected, so
// that what is typed next replaces it. What is typed is taken when it is
// entered: by Enter, which also gives the keyboard back to the main window
// (platform/keyboardhandover.h), or
// when the edit loses the focus; a text that is no number the field takes
// is refused in the error window by the field's name and falls back to no
// height, or to rotation 0. So "-45" is taken as typed, not its "-" on
// the way. A comma typed becomes a point. A command that reads the value
// while a text typed is not yet taken (the edit still has the keyboard)
// takes it first, or, when the field refuses it, is told so and does not
// go on (core/numberfieldwatch.h, readLive).
// While the edit has the focus, the main menu's "&Sæt ind" and "&Kopiér"
// move to Ctrl+W and Ctrl+Q, so that Ctrl+V and Ctrl+C reach the edit.

#include "toolwindows/toolwindowframe.h"

class QLineEdit;
class QPushButton;

class TValueToolWindow : public TToolWindowFrame {
public:
    TValueToolWindow(QMainWindow &main, const Setup &setup, const QString &editHint);

    QLineEdit *Edit1 = nullptr;
    // Shows the value as it is now.
    virtual void showValue() = 0;
    // Shown by its menu item: with the keyboard, in the edit.
    void open() override;

protected:
    // Takes the edit's text as the value.
    virtual void takeText(const QString &text) = 0;
    // Why the field refuses the text (its name and what it takes), or
    // nothing when it takes it.
    virtual QString refusal(const QString &text) const = 0;
    // Before a command reads the value: what was typed is taken, unless the
    // field refuses it; then that is told over the window, the keyboard
    // goes to the field, the text stays as typed and the answer is false.
    bool typedTakenNow();
    // Takes what the user typed, if anything since the value was shown.
    void takeTyped();
    // Shows the text and takes it as the value (the windows' buttons).
    void setAndTake(const QString &text);
    // A button beside the edit, in order.
    QPushButton *addButton(const QString &caption, const QString &hint);
    // The window as wide as the edit and its buttons and 10 pixels, and 5
    // pixels higher than the edit.
    void fitToControls();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void aboutToBePlaced() override { showValue(); }

private:
    void swapEditShortcuts(bool editHasFocus);

    // The text typedTakenNow told last: the error window that tells it
    // takes the keyboard, which takes nothing then.
    QString m_toldRefused;
};

// "Kote": "Peg i kort" takes the active height from the map (state 1006,
// set directly: sub-state, pick step, function and prompt stay), enabled
// while that state has its clicks; "Sæt til mangler" makes it none.
class TKoteFrm : public TValueToolWindow {
public:
    explicit TKoteFrm(QMainWindow &main);
    void showValue() override;

    QPushButton *PegButton = nullptr;
    QPushButton *ManglerButton = nullptr;

protected:
    void takeText(const QString &text) override;
    QString refusal(const QString &text) const override;
    void aboutToBePlaced() override;
};

// "Symbol rotation": "Sæt til 0"; the value shows again when the mouse
// enters the window. It keeps its size as well as its place.
class TsymbRotFrm : public TValueToolWindow {
public:
    explicit TsymbRotFrm(QMainWindow &main);
    void showValue() override;

    QPushButton *NulButton = nullptr;

protected:
    void takeText(const QString &text) override;
    QString refusal(const QString &text) const override;
    void enterEvent(QEnterEvent *event) override;
};
