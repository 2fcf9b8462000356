#pragma once
// The "&OK" and "&Afbryd" buttons that close most small dialogs: OK is the
// default button and accepts, Afbryd rejects. They stand right-aligned in
// a row that the caller places in its layout.

class QDialog;
class QHBoxLayout;
class QPushButton;

struct OkCancelButtons {
    QPushButton *ok = nullptr;      // object name "OKButton" unless the style names it
    QPushButton *cancel = nullptr;  // object name "CancelButton" unless the style names it
    QHBoxLayout *row = nullptr;
};

// OkAccepts::No leaves OK unconnected, for a dialog whose OK checks and
// stores its fields first and accepts only when they are good.
enum class OkAccepts { Yes, No };

// What cancel does: reject the dialog, close it (QWidget::close, through
// its close event), or nothing, for a window that connects its own.
enum class CancelDoes { Reject, Close, Nothing };

// What a window's own row keeps of its own: the buttons' object names (a
// null name leaves the button unnamed), the cancel caption ("&Luk" for a
// window that stays open for more than one run), whether OK is the default
// button, and what cancel does.
struct OkCancelStyle {
    const char *okName = "OKButton";
    const char *cancelName = "CancelButton";
    const char *cancelCaption = "&Afbryd";
    bool okDefault = true;
    CancelDoes cancelDoes = CancelDoes::Reject;
};

OkCancelButtons addOkCancelButtons(QDialog &dialog, OkAccepts okAccepts = OkAccepts::Yes,
                                   const OkCancelStyle &style = {});
