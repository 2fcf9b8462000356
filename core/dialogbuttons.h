#pragma once
// The "&OK" and "&Afbryd" buttons that close the dialogs: OK is the
// default button, the one Enter in the last number field goes on to
// (markGoesOn), and accepts, Afbryd rejects and keeps working while a
// field holds a text it refuses (markCancelsWindow, core/numberfieldwatch.h).
// They stand right-aligned in a row that the caller places in its layout
// (a window's other buttons go into the row beside them). A question
// window's "&Ja", "&Nej" and "&Afbryd" are the same row.

class QHBoxLayout;
class QPushButton;
class QWidget;

struct OkCancelButtons {
    QPushButton *ok = nullptr;      // object name "OKButton" unless the style names it; none without a caption
    QPushButton *cancel = nullptr;  // object name "CancelButton" unless the style names it; none without a caption
    QPushButton *no = nullptr;      // a question's "&Nej" between them; only with a caption
    QHBoxLayout *row = nullptr;     // none unless the style puts the buttons in a row
};

// OkAccepts::No leaves OK unconnected, for a dialog whose OK checks and
// stores its fields first and accepts only when they are good.
enum class OkAccepts { Yes, No };

// What cancel does: reject the dialog, close it (QWidget::close, through
// its close event), or nothing, for a window that connects its own.
enum class CancelDoes { Reject, Close, Nothing };

// What a window's own row keeps of its own: the OK caption (the work the
// button does, "&Start", "&Print"; a null caption leaves OK out, for a
// window whose one button closes it), the buttons' object names (a null
// name leaves the button unnamed), the cancel caption ("&Luk" for a window
// that stays open for more than one run; a null caption leaves cancel out,
// for a window that only tells and is closed by OK), whether OK is the default
// button, what cancel does, whether the buttons stand in a row (not for
// a window that places them itself: by pixels, or in a column), and a
// question's "no" answer: a button between OK and cancel that leaves the
// window as cancel does, connected by the caller.
struct OkCancelStyle {
    const char *okCaption = "&OK";
    const char *okName = "OKButton";
    const char *cancelName = "CancelButton";
    const char *cancelCaption = "&Afbryd";
    bool okDefault = true;
    CancelDoes cancelDoes = CancelDoes::Reject;
    bool inRow = true;
    const char *noCaption = nullptr;
    const char *noName = nullptr;
};

// The row of a window that stays open for more than one run: its work
// button (unnamed, not the default) and "&Luk".
constexpr OkCancelStyle workAndCloseStyle(const char *workCaption, CancelDoes closeDoes = CancelDoes::Close)
{
    return {.okCaption = workCaption, .okName = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk",
            .okDefault = false, .cancelDoes = closeDoes};
}

// The buttons are the window's children. A window that is no QDialog
// (a tool window) has nothing to accept or reject: its OK does what the
// caller connects, and its cancel closes it unless CancelDoes::Nothing.
OkCancelButtons addOkCancelButtons(QWidget &window, OkAccepts okAccepts = OkAccepts::Yes,
                                   const OkCancelStyle &style = {});
