#pragma once
// What the file commands of the main window show of the engine's answers:
// the messages of a load, a save or an export, each in the error window in
// its order, and the refusal of a load (with the system's reason in a
// window that waits). The question they ask before changed data go is
// askSaveChangesBox (core/confirmwindows.h).

#include <QString>
#include <QStringList>

#include <optional>

struct DocumentLoad;

// Each message in the error window, in turn.
void showMessages(const QStringList &messages);
// The load's messages, then its refusal.
void showDocumentLoad(const DocumentLoad &load);
