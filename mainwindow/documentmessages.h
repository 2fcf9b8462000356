#pragma once
// What the file commands of the main window show of the engine's answers:
// the messages of a load, a save or an export, in their order, and the
// refusal of a load (with the system's reason, in a window that waits), all
// as one message of the error window (err_win_list), so that the first is
// not scrolled away by those after it. The questions they pass to the
// engine are asked in the program's windows: the save question in
// askSaveChangesBox (core/confirmwindows.h), the code table's in the
// accept window, the files in file_win (core/filedialogs.h).

#include "engine/savequestion.h"

#include <QString>
#include <QStringList>

#include <optional>

struct DocumentLoad;
class TTyxMainForm;

// The questions of saving and replacing the document, asked in the
// program's windows.
DocumentQuestions documentQuestionsInWindows();

// The messages in the error window, together.
void showMessages(const QStringList &messages);
// The load's messages, then its refusal; a load the user stopped says so
// in the form's message panel.
void showDocumentLoad(TTyxMainForm &form, const DocumentLoad &load);
