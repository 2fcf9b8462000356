#pragma once
// The ways the program shows something modally, each opening one window
// for owner (the program's main window) and returning once it is closed:
// the undo question and the other windows of runModal, message boxes with
// and without a parent, and the open and save file dialogs. The tests of
// where modal windows open run each with the window system's answer.

#include "platform/dialogs.h"

#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <vector>

namespace qeltest {

struct ModalOpener {
    const char *name;
    std::function<void()> show;
};

inline std::vector<ModalOpener> modalOpeners(QWidget &owner)
{
    return {
        {"runModal",
         [&owner] {
             QDialog question(&owner);
             question.setWindowTitle(QStringLiteral("Tyx Accept"));
             question.resize(300, 120);
             platform::runModal(question);
         }},
        {"message box",
         [&owner] {
             platform::messageBox(QMessageBox::Information, QStringLiteral("Tyx INFO"), QStringLiteral("Færdig"),
                                  QMessageBox::Ok, QMessageBox::NoButton, &owner);
         }},
        {"question without a parent",
         [] {
             platform::messageBox(QMessageBox::Question, QStringLiteral("Fortryd"), QStringLiteral("Fortryd: Hent WFS data"),
                                  QMessageBox::Yes | QMessageBox::No);
         }},
        {"open file dialog",
         [&owner] { platform::getOpenFileNames(&owner, QStringLiteral("Åbn GIS/CAD-fil(er)"), QDir::tempPath(), QString()); }},
        {"save file dialog",
         [] { platform::getSaveFileName(nullptr, QStringLiteral("Gem WCS-data"), QDir::tempPath(), QString()); }},
    };
}

}  // namespace qeltest
