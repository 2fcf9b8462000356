#pragma once
// Every window the program opens, found by walking: the tool windows of the
// main window (their own list), every window that an item of the main
// window's menu bar opens, the modal ones as they are shown and the others
// once the item has run, and the windows the items of such a window's own
// menu bar open. Each is handed to the test's look as it is shown, named by
// how it was reached ("menu item Nytekst1"); a modal one is cancelled after
// the look, every message box is answered by its cancel, no or OK and every
// file dialog is cancelled. Each item runs on the same document, every
// point selected, no command running.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "toolwindows/toolwindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <set>
#include <vector>

namespace qeltest {

// What the test does with each window walked: the window, shown, and how
// the walk came to it.
using WindowLook = std::function<void(QWidget &window, const QString &how)>;

// Every modal window shown is looked at and then cancelled; every message
// box is answered by its cancel, no or OK; every file dialog is cancelled.
class WalkingDialogs : public platform::DialogHandler {
public:
    explicit WalkingDialogs(WindowLook look) : m_previous(&platform::dialogHandler()), m_look(std::move(look))
    {
        platform::setDialogHandler(this);
    }
    ~WalkingDialogs() override { platform::setDialogHandler(m_previous); }
    WalkingDialogs(const WalkingDialogs &) = delete;
    WalkingDialogs &operator=(const WalkingDialogs &) = delete;

    QString item;   // the menu item that runs now
    int shown = 0;  // modal windows shown for it

    int modal(QDialog &dialog) override
    {
        // A command that asks again after a cancel is not walked again.
        if (++shown > 3)
            return QDialog::Rejected;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        m_look(dialog, item);
        dialog.hide();
        return QDialog::Rejected;
    }
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *) override
    {
        for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                                                         QMessageBox::Close, QMessageBox::Ok})
            if (request.buttons & button)
                return button;
        return QMessageBox::NoButton;
    }
    platform::FileDialogAnswer fileDialog(const platform::FileDialogRequest &, QWidget *) override { return {}; }

private:
    platform::DialogHandler *m_previous;
    WindowLook m_look;
};

class WindowWalkTest : public MeasureCommandTest {
protected:
    // Set while the look opens menus of its own (by their letters): the
    // watchdog of walkEveryWindow, which closes and names a menu left
    // open, leaves them alone, however slowly a loaded machine runs them.
    bool m_looksOpenMenus = false;

    void documentWithSelection()
    {
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80), pointAt("3", "K1.0", 240, 120),
                     pointAt("4", "K1.0", 200, 120), pointAt("5", "L.1", 210, 90), pointAt("6", "L.9", 230, 90)});
        start("Vlgalle1");
    }

    // The items of the bar that end the program: the walk needs it open.
    static bool endsProgram(const QAction &item) { return item.objectName() == QLatin1String("Exit1"); }

    // Every visible window but the main window and the error window.
    std::set<QWidget *> shownWindows() const
    {
        std::set<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != form.get() && window->isVisible() && !qobject_cast<TerrFrm *>(window) &&
                !qobject_cast<QMenu *>(window))
                shown.insert(window);
        return shown;
    }

    // The windows the items of the window's own menu bar open, walked
    // as those of the main window are.
    void walkMenusOf(QWidget &window, WalkingDialogs &dialogs, const WindowLook &look)
    {
        auto *bar = window.findChild<QMenuBar *>();
        if (!bar)
            return;
        const QPointer<QWidget> guarded(&window);
        const QString opener = dialogs.item;
        std::vector<QPointer<QAction>> items;
        std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
            for (QAction *action : actions) {
                if (action->menu())
                    collect(action->menu()->actions());
                else if (!action->isSeparator() && action->isEnabled())
                    items.emplace_back(action);
            }
        };
        collect(bar->actions());
        for (const QPointer<QAction> &item : items) {
            if (!guarded || !guarded->isVisible() || !item || !item->isEnabled())
                continue;
            const std::set<QWidget *> before = shownWindows();
            dialogs.item = opener + QStringLiteral(" > ") + item->text().remove(QLatin1Char('&'));
            dialogs.shown = 0;
            item->trigger();
            QCoreApplication::processEvents();
            for (QWidget *shown : shownWindows())
                if (!before.count(shown) && shown != guarded) {
                    const QPointer<QWidget> opened(shown);
                    look(*shown, dialogs.item);
                    if (opened)
                        opened->hide();
                }
            resetErrorWindow();
        }
        dialogs.item = opener;
    }

    // Looks at every tool window and every window the items of the menu
    // bar open.
    void walkEveryWindow(const WindowLook &look)
    {
        const platform::OpenUrlHandler outside = platform::setOpenUrlHandler([](const QUrl &) { return true; });
        // A menu or window opened past the program's one way of showing
        // them modally would wait for a user: it is closed and named.
        QTimer watchdog;
        QStringList unanswered;
        QObject::connect(&watchdog, &QTimer::timeout, [&unanswered, this] {
            if (m_looksOpenMenus)
                return;
            if (QWidget *popup = QApplication::activePopupWidget()) {
                unanswered << popup->objectName();
                popup->close();
            }
        });
        watchdog.start(1000);
        documentWithSelection();
        createToolWindows(*form);
        for (const QString &name : toolWindowNames()) {
            auto *window = form->findChild<QWidget *>(name);
            if (!window) {
                ADD_FAILURE() << "no tool window " << name.toStdString();
                continue;
            }
            window->show();
            look(*window, QStringLiteral("tool window ") + name);
            window->hide();
        }
        TearDown();
        SetUp();
        documentWithSelection();
        std::vector<QString> items;
        for (QAction *item : form->menus.items())
            if (!item->menu() && !item->isSeparator() && !item->objectName().isEmpty() && !endsProgram(*item))
                items.push_back(item->objectName());
        for (const QString &name : items) {
            SCOPED_TRACE(name.toStdString());
            QAction *item = form->menus.item(name);
            if (!item || !item->isEnabled())
                continue;
            const std::set<QWidget *> before = shownWindows();
            {
                WalkingDialogs dialogs(look);
                dialogs.item = QStringLiteral("menu item ") + name;
                item->trigger();
                QCoreApplication::processEvents();
                for (QWidget *window : shownWindows())
                    if (!before.count(window)) {
                        const QPointer<QWidget> guarded(window);
                        look(*window, dialogs.item);
                        // A window with menus of its own (the text editor):
                        // the windows its items open are walked too.
                        if (guarded)
                            walkMenusOf(*guarded, dialogs, look);
                        if (guarded)
                            guarded->hide();
                    }
            }
            resetErrorWindow();
            // The next item starts from the same document, no command running.
            TearDown();
            SetUp();
            documentWithSelection();
        }
        platform::setOpenUrlHandler(outside);
        EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(QStringLiteral(", ")).toStdString();
    }
};

}  // namespace qeltest
