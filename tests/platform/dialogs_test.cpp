#include "platform/dialogs.h"
#include "support/scripteddialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(Dialogs, AnsweredByTheTest)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Yes);
    EXPECT_EQ(platform::messageBox(QMessageBox::Question, "Qel", QStringLiteral("Gem ændringer?"),
                                   QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Gem ændringer?"));

    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    dialogs.onModal([edit](QDialog &) {
        edit->setText("42");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(platform::runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "42");

    dialogs.answerFiles({"/tmp/a.pkt"});
    QString filter = "Punktfiler (*.pkt)";
    EXPECT_EQ(platform::getOpenFileName(nullptr, "Hent", "/tmp", "Punktfiler (*.pkt);;Alle (*)", &filter),
              "/tmp/a.pkt");
    EXPECT_EQ(dialogs.fileRequests()[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileRequests()[0].selectedFilter, "Punktfiler (*.pkt)");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST(Dialogs, CancelledFileDialogGivesNothing)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({});
    EXPECT_TRUE(platform::getSaveFileName(nullptr, "Gem", "/tmp", "*.pkt").isEmpty());
    dialogs.answerFiles({});
    EXPECT_TRUE(platform::getExistingDirectory(nullptr, "Mappe", "/tmp").isEmpty());
}

}  // namespace
