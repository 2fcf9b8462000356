#pragma once
// Answers the dialogs of a test in the order the test expects them. A dialog
// that the test did not expect fails the test and is cancelled, so a flow
// that would ask the user something never hangs a headless run.

#include "platform/dialogs.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <vector>

namespace qeltest {

// Clicks a button of a modal dialog, as a modal answer does; gives the
// dialog's result.
inline int pressButton(QDialog &dialog, QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    return dialog.result();
}

class ScriptedDialogs : public platform::DialogHandler {
public:
    using ModalAnswer = std::function<int(QDialog &)>;
    using MessageAnswer = std::function<QMessageBox::StandardButton(const platform::MessageRequest &)>;
    using FileAnswer = std::function<platform::FileDialogAnswer(const platform::FileDialogRequest &)>;

    // Installs itself for the lifetime of the object and puts back the
    // handler that was there before.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void onModal(ModalAnswer answer) { m_modal.push_back(std::move(answer)); }
    void onMessage(MessageAnswer answer) { m_message.push_back(std::move(answer)); }
    void onFile(FileAnswer answer) { m_file.push_back(std::move(answer)); }

    // Shortcuts: press one button of the next message box; pick these files.
    void answerMessage(QMessageBox::StandardButton button);
    void answerFiles(const QStringList &files);

    // Every message box shown so far, answered or not.
    const std::vector<platform::MessageRequest> &messages() const { return m_seenMessages; }
    const std::vector<platform::FileDialogRequest> &fileRequests() const { return m_seenFiles; }
    bool allAnswered() const { return m_modal.empty() && m_message.empty() && m_file.empty(); }

    int modal(QDialog &dialog) override;
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *parent) override;
    platform::FileDialogAnswer fileDialog(const platform::FileDialogRequest &request, QWidget *parent) override;

private:
    platform::DialogHandler *m_previous;
    std::deque<ModalAnswer> m_modal;
    std::deque<MessageAnswer> m_message;
    std::deque<FileAnswer> m_file;
    std::vector<platform::MessageRequest> m_seenMessages;
    std::vector<platform::FileDialogRequest> m_seenFiles;
};

// The handler the test main installs: every dialog is a failure.
class StrictDialogs : public platform::DialogHandler {
public:
    int modal(QDialog &dialog) override;
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *parent) override;
    platform::FileDialogAnswer fileDialog(const platform::FileDialogRequest &request, QWidget *parent) override;
};

}  // namespace qeltest
