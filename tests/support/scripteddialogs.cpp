/*
 * Plays back queued answers to the program's dialogs, with a separate queue for modal dialogs,
 * message boxes and file dialogs. Order is kept within a queue but not between them. Each dialog
 * uses up the front answer of its queue; an empty queue records a test failure and gives a
 * cancelling or default result. The strict handler has no queues, so its calls go straight to that
 * failure.
 */
#include "scripteddialogs.h"

#include <gtest/gtest.h>

namespace qeltest {

// The initializer reads the current handler before the body replaces it. Nested objects must
// therefore end in reverse order of construction.
ScriptedDialogs::ScriptedDialogs() : m_previous(&platform::dialogHandler())
{
    platform::setDialogHandler(this);
}

ScriptedDialogs::~ScriptedDialogs() { platform::setDialogHandler(m_previous); }

void ScriptedDialogs::answerMessage(QMessageBox::StandardButton button)
{
    onMessage([button](const platform::MessageRequest &) { return button; });
}

void ScriptedDialogs::answerFiles(const QStringList &files)
{
    // Captures the list by value, because the answer runs after this call has returned.
    onFile([files](const platform::FileDialogRequest &request) {
        return platform::FileDialogAnswer{files, request.selectedFilter};
    });
}

int ScriptedDialogs::modal(QDialog &dialog)
{
    if (m_modal.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a dialog opened from within the answer gets the next
    // one.
    ModalAnswer answer = std::move(m_modal.front());
    m_modal.pop_front();
    return answer(dialog);
}

QMessageBox::StandardButton ScriptedDialogs::message(const platform::MessageRequest &request, QWidget *)
{
    m_seenMessages.push_back(request);
    if (m_message.empty()) {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.text.toStdString();
        return QMessageBox::Cancel;
    }
    MessageAnswer answer = std::move(m_message.front());
    m_message.pop_front();
    return answer(request);
}

platform::FileDialogAnswer ScriptedDialogs::fileDialog(const platform::FileDialogRequest &request, QWidget *)
{
    // Noted before the queue is checked, so an unanswered request is listed too.
    m_seenFiles.push_back(request);
    if (m_file.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.caption.toStdString();
        return {};
    }
    FileAnswer answer = std::move(m_file.front());
    m_file.pop_front();
    return answer(request);
}

int StrictDialogs::modal(QDialog &dialog)
{
    ADD_FAILURE() << "a dialog opened with no test answer: " << dialog.windowTitle().toStdString();
    return QDialog::Rejected;
}

QMessageBox::StandardButton StrictDialogs::message(const platform::MessageRequest &request, QWidget *)
{
    ADD_FAILURE() << "a message box opened with no test answer: " << request.title.toStdString() << ": "
                  << request.text.toStdString();
    return QMessageBox::Cancel;
}

platform::FileDialogAnswer StrictDialogs::fileDialog(const platform::FileDialogRequest &request, QWidget *)
{
    ADD_FAILURE() << "a file dialog opened with no test answer: " << request.caption.toStdString();
    return {};
}

}  // namespace qeltest
