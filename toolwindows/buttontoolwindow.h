#pragma once
// The tool windows made of one row of icon buttons (39 x 38 pixels, 32 x
// 32 icons, hints as tool tips). A button owns no command: it runs the
// main window's own handler of the same command, through the menu item or
// tool-bar button that carries it, so that it behaves exactly as when it is
// started from there. It is enabled while that item or button is: a button
// whose command the program does not have stays disabled. A button that
// starts a pick state of its own is enabled while that state has its
// clicks in the command table. No button keeps a pressed state.

#include "toolwindows/toolwindowframe.h"

#include <vector>

class QToolButton;

// What a button runs.
enum class ButtonCalls {
    MenuItem,       // the main-menu item of that name
    ToolBarButton,  // the main window's tool-bar button of that name
    PickState,      // this window's own starter of a pick state (state, function name)
};

struct ToolButtonDef {
    const char *hint;
    const char *icon;          // toolicons.h
    ButtonCalls calls;
    const char *target;        // item or button name; for PickState the function name
    int state = 0;             // PickState: the state entered (sub-state 0)
    bool focusToMain = false;  // the main window takes the keyboard focus afterwards
};

class TButtonToolWindow : public TToolWindowFrame {
public:
    // The window's width is the buttons' widths together plus extraWidth,
    // plus one pixel per button when perButton is set; its height a button's
    // plus 2.
    struct Layout {
        int extraWidth = 2;
        bool perButton = false;
    };

    TButtonToolWindow(QMainWindow &main, const Setup &setup, const std::vector<ToolButtonDef> &buttons,
                      Layout layout);

    // The button of that hint; nullptr when the window has none.
    QToolButton *button(const QString &hint) const;
    const std::vector<QToolButton *> &buttons() const { return m_buttons; }
    // What each button runs, in the order of buttons().
    const std::vector<ToolButtonDef> &definitions() const { return m_defs; }

    // Sizes the window to its buttons again (after a button changed its width).
    void fitSize();

    static constexpr int buttonWidth = 39;
    static constexpr int buttonHeight = 38;
    static constexpr int iconSize = 32;

protected:
    void aboutToBePlaced() override;

private:
    void run(const ToolButtonDef &def);
    bool isAvailable(const ToolButtonDef &def) const;
    void updateEnabled();

    std::vector<ToolButtonDef> m_defs;
    std::vector<QToolButton *> m_buttons;
    Layout m_layout;
};
