#include "platform/dialogs.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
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

// Qt's own save dialog, run for real and accepted as it opens; what it
// showed is kept.
struct SaveDialogRun {
    platform::FileDialogAnswer answer;
    QString proposedName;
    QString acceptText;
};

SaveDialogRun runRealSaveDialog(const platform::FileDialogRequest &request)
{
    SaveDialogRun run;
    QTimer::singleShot(0, [&run] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            run.proposedName = edit->text();
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            run.acceptText = buttons->button(QDialogButtonBox::Save) != nullptr
                                 ? buttons->button(QDialogButtonBox::Save)->text()
                                 : buttons->buttons().value(0)->text();
        static_cast<QDialog *>(dialog)->accept();  // as the Save button does
    });
    platform::DialogHandler qtDialogs;
    run.answer = qtDialogs.fileDialog(request, nullptr);
    return run;
}

TEST(Dialogs, TheSaveDialogProposesTheNameAsGivenAndSpeaksDanish)
{
    QTemporaryDir dir;
    for (const char *name : {"demo.pkt", "DEMO.PKT", "data.txt"}) {
        SCOPED_TRACE(name);
        platform::FileDialogRequest request;
        request.kind = platform::FileDialogKind::Save;
        request.caption = QStringLiteral("Gem data");
        request.directory = dir.filePath(QString::fromLatin1(name));
        request.filter = QStringLiteral("Punktkataloger (*.PKT *.TXT);;Alle filer (*)");
        request.selectedFilter = QStringLiteral("Punktkataloger (*.PKT *.TXT)");
        const SaveDialogRun run = runRealSaveDialog(request);
        EXPECT_EQ(run.proposedName.toStdString(), name);
        ASSERT_EQ(run.answer.files.size(), 1);
        EXPECT_EQ(run.answer.files[0], dir.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(run.acceptText.toStdString(), "&Gem") << "Qt's own texts in Danish";
    }
}

}  // namespace
