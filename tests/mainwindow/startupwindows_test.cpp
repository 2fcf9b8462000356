/*
 * Checks how the program's windows come to be at start-up: createStartupWindows makes the main
 * window first, then runs the create function of each list entry with the main window as owner and
 * leaves the results hidden. Some cases pass a small list of their own, others the real one from
 * startupWindowList. The recording helper wraps a list so that the made windows can be looked at
 * through m_made. The last case shows that an open owned window does not keep the event loop
 * running once the main window is closed.
 */
#include "mainwindow/startupwindows.h"

#include "core/mainwindowhooks.h"
#include "core/projectdirs.h"
#include "mainwindow/tyxmainform.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "toolwindows/buttontoolwindow.h"
#include "toolwindows/toolwindows.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The QFile closes when it goes out of scope, so the bytes are on disk before a window is made
// that reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The main window opens the project folder when it is created: a small
// project of its own for each case.
class StartupWindows : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_project.isValid());
        QelPrjDir = m_project.path();
        writeFile(m_project.filePath("zupo.par"), " 2 UTM\r\n");
        writeFile(m_project.filePath("zupo.adm"), QByteArray(" 8  \r\n").repeated(10));
    }

    // The list with each window recorded as it is made.
    std::vector<StartupWindow> recording(const std::vector<StartupWindow> &list)
    {
        std::vector<StartupWindow> result;
        for (const StartupWindow &entry : list)
            result.push_back({entry.name, [this, create = entry.create](QWidget *owner) {
                                  QWidget *window = create(owner);
                                  m_made.push_back(window);
                                  return window;
                              }});
        return result;
    }

    QTemporaryDir m_project;
    // Not owned here: the main window is the parent of these windows and deletes them, so the
    // pointers are good only while it lives.
    std::vector<QWidget *> m_made;
};

TEST_F(StartupWindows, MainWindowFirstThenEachWindowOnceHiddenAndOwned)
{
    QStringList created;
    // Starts as null pointers, so an entry whose create function is not run fails the owner
    // comparison below.
    QWidget *owners[3] = {};
    auto dialog = [&](const QString &name, int slot, bool passOwner) {
        // The name, slot and passOwner are captured by value because the parameters of this lambda
        // are gone when the create function runs. The two results are captured by reference.
        return StartupWindow{name, [&created, &owners, name, slot, passOwner](QWidget *owner) -> QWidget * {
                                 created << name;
                                 owners[slot] = owner;
                                 EXPECT_TRUE(qobject_cast<TTyxMainForm *>(owner));
                                 if (!passOwner)
                                     return new QWidget;  // a window that ignores its owner
                                 return new QDialog(owner);
                             }};
    };
    const std::vector<StartupWindow> list = {dialog("TFindForm", 0, true), dialog("TVentFrm", 1, false),
                                             dialog("TEditForm", 2, true)};
    std::unique_ptr<TTyxMainForm> mainForm = createStartupWindows(recording(list));
    ASSERT_TRUE(mainForm);
    EXPECT_EQ(created, QStringList({"TFindForm", "TVentFrm", "TEditForm"}));
    for (QWidget *owner : owners)
        EXPECT_EQ(owner, mainForm.get());
    ASSERT_EQ(m_made.size(), 3u);
    for (QWidget *window : m_made) {
        // This holds for TVentFrm too, which is made without a parent: createStartupWindows has to
        // set the owner itself.
        EXPECT_EQ(window->parentWidget(), mainForm.get());
        // In Qt, setParent with a parent alone clears the window flag and would turn the widget
        // into a part of the main window's surface.
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->isHidden());
    }
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_EQ(mainForm->parentWidget(), nullptr);
    // Other windows centre on the main window, and not on a closed one.
    EXPECT_EQ(mainwin::window(), mainForm.get());
    // Deletes the owned windows as well, so m_made must not be used after this.
    mainForm.reset();
    EXPECT_EQ(mainwin::window(), nullptr);
}

TEST_F(StartupWindows, EveryListedWindowIsMadeOnceAndHidden)
{
    const std::vector<StartupWindow> &list = startupWindowList();
    QSet<QString> names;
    for (const StartupWindow &entry : list) {
        EXPECT_FALSE(names.contains(entry.name)) << entry.name.toStdString();
        names.insert(entry.name);
    }
    std::unique_ptr<TTyxMainForm> mainForm = createStartupWindows(recording(list));
    ASSERT_EQ(m_made.size(), list.size());
    for (QWidget *window : m_made) {
        EXPECT_EQ(window->parentWidget(), mainForm.get()) << window->metaObject()->className();
        EXPECT_TRUE(window->isWindow()) << window->metaObject()->className();
        EXPECT_TRUE(window->isHidden()) << window->metaObject()->className();
    }
}

// The services of the WEB window's menu fetch through the main window as
// soon as the program's windows are made.
TEST_F(StartupWindows, TheWebWindowsServicesCanBeFetched)
{
    std::unique_ptr<TTyxMainForm> mainForm = createStartupWindows(startupWindowList());
    auto *web = dynamic_cast<TButtonToolWindow *>(findToolWindow(*mainForm, QStringLiteral("TwebTFrm")));
    ASSERT_NE(web, nullptr);
    QMenu *menu = web->buttons().front()->menu();
    ASSERT_NE(menu, nullptr);
    wmsServices[0].Navn = QStringLiteral("Ortofoto");
    // The highest index in use, not a count: 0 stands for one service, hence the single action
    // below.
    wmsHigh = 0;
    // Emitting the signal by hand fills the menu without popping it up, which would wait for the
    // mouse.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
}

TEST_F(StartupWindows, ClosingTheMainWindowEndsTheProgramWhileItsWindowsAreOpen)
{
    const std::vector<StartupWindow> list = {
        {"TNavTF", [](QWidget *owner) -> QWidget * { return new QDialog(owner); }}};
    std::unique_ptr<TTyxMainForm> mainForm = createStartupWindows(list);
    QWidget *toolWindow = mainForm->findChild<QDialog *>();
    ASSERT_TRUE(toolWindow);
    mainForm->show();
    toolWindow->show();
    bool lastWindowClosed = false;
    const auto connection = QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { lastWindowClosed = true; });
    // Runs from inside the event loop. A close before exec would give its signal while there is no
    // loop to end.
    QTimer::singleShot(0, mainForm.get(), [&] { mainForm->close(); });
    // Only a safety net for a failing case; the close ends the loop first.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, qApp, &QCoreApplication::quit);
    safetyNet.start(10000);
    QApplication::exec();
    QObject::disconnect(connection);
    // If the safety net ended the loop this is still false, so a failing case is reported and does
    // not hang.
    EXPECT_TRUE(lastWindowClosed);
}

}  // namespace
