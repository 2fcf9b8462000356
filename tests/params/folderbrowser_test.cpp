// The folder browser through both dialogs that show it: the folder chooser
// TSelectDir and the project dialog Topenproj.

#include "params/driveroots.h"
#include "params/folderchooser.h"
#include "params/newdirform.h"
#include "params/openprojform.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A dialog that shows the folder browser, and what it does around it.
struct BrowserUser {
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    // Makes a fresh dialog for each test; the caller owns it.
    std::function<std::unique_ptr<QDialog>()> create;
    // The dialogs share no base class that has the browser, so this casts to the concrete type.
    // The reference cast throws if the dialog is of the other kind.
    std::function<FolderBrowser &(QDialog &)> browser;
    std::function<void(QDialog &)> newFolderClick;
    // The warning when the folder of that full name cannot be made.
    std::function<QString(const QString &path)> cannotCreate;
};

// Its warning is a fixed text, so the path passed to cannotCreate is ignored.
const BrowserUser folderChooser{
    "SelectDir",
    [] { return std::make_unique<TSelectDir>(); },
    [](QDialog &d) -> FolderBrowser & { return *dynamic_cast<TSelectDir &>(d).Folders; },
    [](QDialog &d) { dynamic_cast<TSelectDir &>(d).NyMappeClick(); },
    [](const QString &) { return QStringLiteral("Kan ikke oprette mappe"); },
};

// Its warning ends with the full path, joined on without a space.
const BrowserUser projectDialog{
    "OpenProj",
    [] { return std::make_unique<Topenproj>(); },
    [](QDialog &d) -> FolderBrowser & { return *dynamic_cast<Topenproj &>(d).Folders; },
    [](QDialog &d) { dynamic_cast<Topenproj &>(d).NyMappeClick(); },
    [](const QString &path) { return QStringLiteral("Kan ikke oprette mappe") + path; },
};

// Runs every test below once for each BrowserUser, so both dialogs must show the same browser
// behaviour.
class FolderBrowserUse : public qeltest::BaseLayerTest, public ::testing::WithParamInterface<BrowserUser> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Cleaned because folder() is compared with it as plain text.
        m_root = QDir::cleanPath(m_dir.path());
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("eksisterer/under/dybt")));
        m_dialog = GetParam().create();
        // Done after mkpath, since moveTo refuses a folder that does not exist. It also gives the
        // tests a known start in place of the dialog's own.
        browser().moveTo(m_root);
    }

    FolderBrowser &browser() { return GetParam().browser(*m_dialog); }
    QString path(const QString &name) const { return m_root + QLatin1Char('/') + name; }
    QModelIndex indexOf(const QString &folder)
    {
        // The index belongs to this browser's own model and must not be used with the view of
        // another dialog.
        return static_cast<QFileSystemModel *>(browser().DirectoryListBox1->model())->index(folder);
    }

    // Answers the "Ny mappe" dialog with the name (or cancels it).
    static void answerNewFolder(qeltest::ScriptedDialogs &dialogs, const QString &name, bool ok = true)
    {
        // Name and answer are captured by value, because the handler runs after this function has
        // returned. The name is typed even for a cancel, which shows that a cancelled name is not
        // used.
        dialogs.onModal([name, ok](QDialog &dialog) {
            auto &form = dynamic_cast<TnewDirForm &>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Qel Landmåling"));
            form.Edit1->setText(name);
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    QTemporaryDir m_dir;
    QString m_root;
    // Declared last and so destroyed first: the dialog is gone before the temporary folder is
    // removed.
    std::unique_ptr<QDialog> m_dialog;
};

TEST_P(FolderBrowserUse, PickingAFolderInTheListMovesIt)
{
    // The spy is attached after the move in SetUp, so the count covers this pick alone.
    QSignalSpy moves(&browser(), &FolderBrowser::folderChanged);
    browser().DirectoryListBox1->setCurrentIndex(indexOf(path(QStringLiteral("eksisterer"))));
    EXPECT_EQ(browser().folder(), path(QStringLiteral("eksisterer")));
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][0].toString(), path(QStringLiteral("eksisterer")));
}

TEST_P(FolderBrowserUse, AMoveOpensTheBranchAndShowsTheDriveWithoutSignalling)
{
    QSignalSpy moves(&browser(), &FolderBrowser::folderChanged);
    const QString deep = path(QStringLiteral("eksisterer/under/dybt"));
    // The slash at the end is dropped, as folder() shows. Moves made by code emit no
    // folderChanged; picks made by the user do.
    EXPECT_TRUE(browser().moveTo(deep + QLatin1Char('/')));
    EXPECT_EQ(browser().folder(), deep);
    EXPECT_EQ(browser().DirectoryListBox1->currentIndex(), indexOf(deep));
    for (const QString &above : {path(QStringLiteral("eksisterer/under")), path(QStringLiteral("eksisterer")), m_root})
        EXPECT_TRUE(browser().DirectoryListBox1->isExpanded(indexOf(above))) << above.toStdString();
    EXPECT_EQ(browser().DriveComboBox1->currentData().toString(), driveRootOf(deep));
    EXPECT_EQ(moves.count(), 0);

    // A missing folder and an empty name are refused with false, and the browser stays where it
    // was.
    EXPECT_FALSE(browser().moveTo(path(QStringLiteral("mangler"))));
    EXPECT_FALSE(browser().moveTo(QString()));
    EXPECT_EQ(browser().folder(), deep);
}

TEST_P(FolderBrowserUse, DriveBoxMovesTheListToTheVolumeRoot)
{
    QSignalSpy moves(&browser(), &FolderBrowser::folderChanged);
    const int rootIndex = browser().DriveComboBox1->findData(QStringLiteral("/"));
    ASSERT_GE(rootIndex, 0);
    browser().DriveComboBox1->setCurrentIndex(rootIndex);
    // Setting the index from code does not emit activated, which Qt keeps for user choices, so the
    // test emits it. The index is set first, so the box and the signal agree.
    emit browser().DriveComboBox1->activated(rootIndex);
    EXPECT_EQ(browser().folder(), QStringLiteral("/"));
    EXPECT_EQ(moves.count(), 1);
}

TEST_P(FolderBrowserUse, NewFolderIsCreatedAndChosen)
{
    QSignalSpy moves(&browser(), &FolderBrowser::folderChanged);
    qeltest::ScriptedDialogs dialogs;
    answerNewFolder(dialogs, QStringLiteral("Ny opgave æø"));
    GetParam().newFolderClick(*m_dialog);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Ny opgave æø"))).isDir());
    EXPECT_EQ(browser().folder(), path(QStringLiteral("Ny opgave æø")));
    // Creating a folder counts as a user's choice and signals once, unlike moveTo.
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_P(FolderBrowserUse, FolderThatCannotBeCreatedGivesAWarningAndTheListStays)
{
    // The parent of "under/ny" exists, so making that path would succeed if the name were simply
    // passed on. The refusal must come from the check of the name.
    QDir(m_root).mkdir(QStringLiteral("under"));
    // The names stand for a folder that exists, a nested path, no name, the parent folder, and a
    // path that climbs out: a/../../ud ends beside m_root.
    for (const QString &name : {QStringLiteral("eksisterer"), QStringLiteral("under/ny"), QString(),
                                QStringLiteral(".."), QStringLiteral("a/../../ud")}) {
        SCOPED_TRACE(name.toStdString());
        // New for every name, so the message count of 1 applies to that name alone.
        qeltest::ScriptedDialogs dialogs;
        answerNewFolder(dialogs, name);
        dialogs.answerMessage(QMessageBox::Ok);
        GetParam().newFolderClick(*m_dialog);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Advarsel"));
        // filePath joins without cleaning, so for ".." the project dialog's warning ends in "/..".
        EXPECT_EQ(dialogs.messages()[0].text, GetParam().cannotCreate(QDir(m_root).filePath(name)));
        EXPECT_EQ(browser().folder(), m_root);
    }
    // These two paths could have been created despite the warning, so the disk is checked as well.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("under/ny"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(m_root).filePath(QStringLiteral("../ud"))));
}

TEST_P(FolderBrowserUse, CancelledNewFolderChangesNothing)
{
    qeltest::ScriptedDialogs dialogs;
    answerNewFolder(dialogs, QStringLiteral("ny"), false);
    GetParam().newFolderClick(*m_dialog);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ny"))));
    EXPECT_EQ(browser().folder(), m_root);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Adds the name field to each test name, for example
// BothDialogs/FolderBrowserUse.NewFolderIsCreatedAndChosen/SelectDir.
INSTANTIATE_TEST_SUITE_P(BothDialogs, FolderBrowserUse, ::testing::Values(folderChooser, projectDialog),
                         [](const ::testing::TestParamInfo<BrowserUser> &info) { return info.param.name; });

}  // namespace
