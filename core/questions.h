#pragma once
// The questions that a routine below the windows puts to the surveyor in
// the middle of its work. The routine names what it asks; the command that
// called it passes the question in and asks in a window of its own floor
// (askFileWin of core/filedialogs.h, askInputWin of core/inputwindow.h),
// or a test answers. A question left empty counts as cancelled.

#include <QString>

#include <functional>
#include <optional>

// A file to be chosen in the open or save dialog of a dialog kind
// (file_win, core/filedialogs.h).
struct FileChoice {
    QString title;        // the dialog's caption ("Gem data")
    QString initial;      // the file offered (its name preset)
    int kind = 0;         // the dialog kind: filter, extension and folder
    bool save = false;    // a save dialog; else an open dialog
    int openOpts = 0;     // 2: an open dialog takes only an existing file, a
                          // save dialog asks before one is replaced
    int filterIndex = 1;  // the filter shown first, counted from 1
};

// The chosen file; none when the dialog was cancelled.
using FileQuestion = std::function<std::optional<QString>(const FileChoice &choice)>;

// One text asked with a prompt, def offered: the answer; none when
// cancelled.
using InputQuestion = std::function<std::optional<QString>(const QString &prompt, const QString &def)>;
