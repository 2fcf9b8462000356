#pragma once
// What the file commands of the main window show of the engine's answers:
// the messages of a load, a save or an export, in their order, and the
// refusal of a load (with the system's reason, in a window that waits), all
// as one message of the error window (err_win_list), so that the first is
// not scrolled away by those after it. The question they ask before changed data go is
// askSaveChangesBox (core/confirmwindows.h).

#include <QString>
#include <QStringList>

#include <optional>

struct DocumentLoad;

// The messages in the error window, together.
void showMessages(const QStringList &messages);
// The load's messages, then its refusal.
void showDocumentLoad(const DocumentLoad &load);
