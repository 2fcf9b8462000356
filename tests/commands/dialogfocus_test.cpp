// A modal window opened from the main window hands the keyboard back when
// it closes: the main window is active again with its focus, so that a
// Ctrl+Z typed right after reaches "&Undo" without a click on the window.

#include "support/commandmachinefixture.h"

#include "core/confirmwindows.h"
#include "engine/undo.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QVariant>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace qeltest {
namespace {

class DialogFocus : public CommandMachineTest {};

// The real dialogs of the default handler, each closed by the "user" as
// soon as it shows.
class RealDialogs {
public:
    RealDialogs() : m_previous(platform::dialogHandler())
    {
        platform::setDialogHandler(nullptr);
        m_closer.setInterval(20);
        QObject::connect(&m_closer, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        m_closer.start();
    }
    ~RealDialogs() { platform::setDialogHandler(&m_previous); }
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;

private:
    platform::DialogHandler &m_previous;
    QTimer m_closer;
};

TEST_F(DialogFocus, AfterAModalWindowClosesCtrlZReachesTheMainWindow)
{
    TTyxMainForm &main = shownForm();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const std::pair<const char *, std::function<void()>> openers[] = {
        {"message box",
         [&main] { platform::messageBox(QMessageBox::Information, "Qel", "Gemt", QMessageBox::Ok, QMessageBox::NoButton, &main); }},
        {"dialog of the main window",
         [&main] {
             QDialog dialog(&main);
             dialog.setWindowTitle(QStringLiteral("Indstillinger"));
             platform::runModal(dialog);
         }},
        {"dialog without a parent",
         [] {
             QDialog dialog;
             platform::runModal(dialog);
         }},
    };
    for (const auto &[name, open] : openers) {
        {
            RealDialogs real;
            open();
        }
        // The activation arrives as an event of the window system.
        EXPECT_TRUE(QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; }, 1000)) << name;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << name;
        EXPECT_EQ(focus->window(), &main) << name;
        // Ctrl+Z, typed where the keyboard now is, asks for the undo.
        copyUndoData(QStringLiteral("Foto"));
        QString asked;
        ScriptedDialogs dialogs;
        dialogs.onModal([&asked](QDialog &dialog) {
            for (const QObject *child : dialog.findChildren<QObject *>())
                if (const QVariant text = child->property("text"); text.isValid())
                    asked += text.toString();
            return int(QDialog::Rejected);
        });
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.allAnswered()) << name << ": Ctrl+Z went nowhere";
        EXPECT_TRUE(asked.contains(QStringLiteral("Fortryd: Foto"))) << name << " " << asked.toStdString();
    }
}

}  // namespace
}  // namespace qeltest
