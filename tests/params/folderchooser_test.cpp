#include "params/folderchooser.h"

#include "params/newdirform.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FolderChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QDir::cleanPath(m_dir.path());
        QDir(m_root).mkdir(QStringLiteral("eksisterer"));
        m_chooser.setDirectory(m_root);
    }

    // Answers the "Ny mappe" dialog with the name (or cancels it).
    static void answerNewFolder(qeltest::ScriptedDialogs &dialogs, const QString &name, bool ok = true)
    {
        dialogs.onModal([name, ok](QDialog &dialog) {
            auto &form = dynamic_cast<TnewDirForm &>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Qel Landmåling"));
            form.Edit1->setText(name);
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    QTemporaryDir m_dir;
    QString m_root;
    TSelectDir m_chooser;
};

TEST_F(FolderChooser, NewFolderIsCreatedAndChosen)
{
    EXPECT_EQ(m_chooser.windowTitle(), QStringLiteral("Vælg mappe"));
    EXPECT_EQ(m_chooser.Directory(), m_root);
    qeltest::ScriptedDialogs dialogs;
    answerNewFolder(dialogs, QStringLiteral("Ny opgave æø"));
    m_chooser.NyMappeClick();
    EXPECT_TRUE(QFileInfo(m_root + QStringLiteral("/Ny opgave æø")).isDir());
    EXPECT_EQ(m_chooser.Directory(), m_root + QStringLiteral("/Ny opgave æø"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FolderChooser, FolderThatCannotBeCreatedGivesAWarningAndTheListStays)
{
    QDir(m_root).mkdir(QStringLiteral("under"));
    for (const QString &name : {QStringLiteral("eksisterer"), QStringLiteral("under/ny"), QString(),
                                QStringLiteral(".."), QStringLiteral("a/../../ud")}) {
        SCOPED_TRACE(name.toStdString());
        qeltest::ScriptedDialogs dialogs;
        answerNewFolder(dialogs, name);
        dialogs.answerMessage(QMessageBox::Ok);
        m_chooser.NyMappeClick();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Advarsel"));
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Kan ikke oprette mappe"));
        EXPECT_EQ(m_chooser.Directory(), m_root);
    }
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/under/ny")));
}

TEST_F(FolderChooser, CancelledNewFolderChangesNothing)
{
    qeltest::ScriptedDialogs dialogs;
    answerNewFolder(dialogs, QStringLiteral("ny"), false);
    m_chooser.NyMappeClick();
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/ny")));
    EXPECT_EQ(m_chooser.Directory(), m_root);
}

TEST_F(FolderChooser, OnlyExistingFoldersCanBeSet)
{
    m_chooser.setDirectory(m_root + QStringLiteral("/mangler"));
    EXPECT_EQ(m_chooser.Directory(), m_root);
    m_chooser.setDirectory(m_root + QStringLiteral("/eksisterer/"));
    EXPECT_EQ(m_chooser.Directory(), m_root + QStringLiteral("/eksisterer"));
}

TEST_F(FolderChooser, DriveBoxMovesTheListToTheVolumeRoot)
{
    const int rootIndex = m_chooser.DriveComboBox1->findData(QStringLiteral("/"));
    ASSERT_GE(rootIndex, 0);
    m_chooser.DriveComboBox1->setCurrentIndex(rootIndex);
    m_chooser.DriveChange();
    EXPECT_EQ(m_chooser.Directory(), QStringLiteral("/"));
}

TEST_F(FolderChooser, CallerReadsTheFolderAfterOk)
{
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([this](QDialog &dialog) {
        dynamic_cast<TSelectDir &>(dialog).setDirectory(m_root + QStringLiteral("/eksisterer"));
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(platform::runModal(m_chooser), QDialog::Accepted);
    EXPECT_EQ(m_chooser.Directory(), m_root + QStringLiteral("/eksisterer"));
}

}  // namespace
