#include "platform/dialogs.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextBlock>
#include <QScrollBar>
#include <QScreen>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QGuiApplication>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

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

// Two names typed into Qt's open dialog where one file is asked for (a
// mesh, a point file): the dialog says it takes one and stays open, and
// the one name typed next is the answer. Where several are asked for,
// both are taken.
TEST(Dialogs, TwoNamesTypedWhereOneFileIsAskedForAreRefusedAndTheDialogStaysOpen)
{
    QTemporaryDir dir;
    for (const char *name : {"a.ply", "b.ply"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString both = QStringLiteral("\"a.ply\" \"b.ply\"");
    const struct {
        platform::FileDialogKind kind;
        QStringList typed;         // accepted one after the other
        int refusals;              // messages before the dialog closes
        QStringList answer;
    } rows[] = {
        {platform::FileDialogKind::Open, {both, QStringLiteral("b.ply")}, 1, {dir.filePath("b.ply")}},
        {platform::FileDialogKind::Save, {both, QStringLiteral("c.ply")}, 1, {dir.filePath("c.ply")}},
        {platform::FileDialogKind::OpenMany, {both}, 0, {dir.filePath("a.ply"), dir.filePath("b.ply")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.kind));
        qeltest::ScriptedDialogs dialogs;
        for (int i = 0; i < row.refusals; ++i)
            dialogs.answerMessage(QMessageBox::Ok);
        QStringList typed = row.typed;
        std::function<void()> typeNext;
        // The typing ends with the row: a key still due goes with it.
        QObject typist;
        typeNext = [&typed, &typeNext, &typist] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr || typed.isEmpty())
                return;
            // Typed where the keyboard is, as a user types it.
            QApplication::setActiveWindow(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, typed.takeFirst());
            static_cast<QDialog *>(dialog)->accept();  // as its Open or Save button does
            QTimer::singleShot(0, &typist, typeNext);
        };
        QTimer::singleShot(0, &typist, typeNext);
        platform::FileDialogRequest request;
        request.kind = row.kind;
        request.caption = QStringLiteral("Indlæs Ply 3D-data (*.ply)");
        request.directory = dir.path();
        request.filter = QStringLiteral("Ply (*.ply)");
        request.confirmOverwrite = false;
        platform::DialogHandler qtDialogs;
        const platform::FileDialogAnswer answer = qtDialogs.fileDialog(request, nullptr);
        EXPECT_EQ(answer.files, row.answer);
        ASSERT_EQ(int(dialogs.messages().size()), row.refusals);
        if (row.refusals > 0) {
            EXPECT_EQ(dialogs.messages()[0].text,
                      QStringLiteral("Der kan kun vælges én fil her, ikke 2 (a.ply, b.ply) - Prøv igen!"));
        }
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

}  // namespace

namespace {

// A message box shows its text whole in a box as large as the text needs:
// one line in a box of one line, a long line wrapped within two thirds of
// the screen, no scroll bar while the text is not higher than that, and
// the text as it is written, never as markup.
TEST(Dialogs, AMessageBoxTakesTheSizeOfItsText)
{
    const QString longLine =
        QStringLiteral("Filen kan ikke gemmes, fordi mappen er skrivebeskyttet af systemet, vælg en anden mappe. ")
            .repeated(6)
            .trimmed();
    const struct {
        const char *what;
        QString text;
        bool wraps;
    } cases[] = {
        {"one line", QStringLiteral("Gem ændringer?"), false},
        {"a long line", longLine, true},
        {"markup", QStringLiteral("<b>Ikke fed</b> & <i>ikke kursiv</i>"), false},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The real message box, as the program shows it.
    platform::DialogHandler qtDialogs;
    platform::DialogHandler &previous = platform::dialogHandler();
    platform::setDialogHandler(&qtDialogs);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool looked = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || looked)
                return;
            looked = true;
            auto *text = box->findChild<QPlainTextEdit *>(QStringLiteral("messageText"));
            EXPECT_NE(text, nullptr);
            if (text) {
                EXPECT_EQ(text->toPlainText(), c.text);
                EXPECT_TRUE(text->isVisible());
                EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
                EXPECT_FALSE(text->verticalScrollBar()->isVisible());
                EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
                const int lines = text->document()->firstBlock().layout()->lineCount();
                EXPECT_EQ(lines > 1, c.wraps) << lines << " lines";
                // Its lines, the document's margins and a pixel or two.
                const int height = lines * text->fontMetrics().lineSpacing() +
                                   int(2 * text->document()->documentMargin());
                EXPECT_GE(text->height(), height);
                EXPECT_LE(text->height(), height + 3);
            }
            EXPECT_LE(box->width(), area.width() * 2 / 3);
            EXPECT_LE(box->height(), area.height() * 2 / 3);
            box->button(QMessageBox::Ok)->click();
        });
        look.start(20);
        platform::messageBox(QMessageBox::Information, QStringLiteral("Qel"), c.text);
        EXPECT_TRUE(looked);
    }
    platform::setDialogHandler(&previous);
}

}  // namespace
