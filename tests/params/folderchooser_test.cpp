// TSelectDir around its folder browser; the browser itself (picking, drives,
// "Ny mappe") is tested through both its dialogs in folderbrowser_test.cpp.

#include "params/folderchooser.h"

#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FolderChooser : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QDir::cleanPath(m_dir.path());
        QDir(m_root).mkdir(QStringLiteral("eksisterer"));
        // The chooser is a member and is built before SetUp runs, so it has to be moved from its
        // start folder to the temporary one here.
        m_chooser.setDirectory(m_root);
    }

    QTemporaryDir m_dir;
    QString m_root;
    // Declared after m_dir, so it is destroyed before the folder it shows is deleted.
    TSelectDir m_chooser;
};

TEST_F(FolderChooser, StartsInTheHomeFolder)
{
    // A new chooser is needed, because SetUp has already moved m_chooser away from its start
    // folder.
    TSelectDir chooser;
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Vælg mappe"));
    EXPECT_EQ(chooser.Directory(), QDir::homePath());
}

TEST_F(FolderChooser, OnlyExistingFoldersCanBeSet)
{
    EXPECT_EQ(m_chooser.Directory(), m_root);
    // A missing folder is ignored without a message, and the previous one stays. The slash at the
    // end of the next name is removed.
    m_chooser.setDirectory(m_root + QStringLiteral("/mangler"));
    EXPECT_EQ(m_chooser.Directory(), m_root);
    m_chooser.setDirectory(m_root + QStringLiteral("/eksisterer/"));
    EXPECT_EQ(m_chooser.Directory(), m_root + QStringLiteral("/eksisterer"));
}

TEST_F(FolderChooser, CallerReadsTheFolderAfterOk)
{
    qeltest::ScriptedDialogs dialogs;
    // Plays the user who moves to a folder and presses OK. Directory() must still give that folder
    // after runModal has returned.
    dialogs.onModal([this](QDialog &dialog) {
        dynamic_cast<TSelectDir &>(dialog).setDirectory(m_root + QStringLiteral("/eksisterer"));
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(platform::runModal(m_chooser), QDialog::Accepted);
    EXPECT_EQ(m_chooser.Directory(), m_root + QStringLiteral("/eksisterer"));
}

}  // namespace
