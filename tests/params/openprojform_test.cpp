/*
 * Drives the project dialog Topenproj against small project folders on disk. Moving to a folder
 * that holds parameter files sets the global QelPrjDir and reads those files at once, before OK;
 * OK records the folder as recent, and cancelling must bring back the earlier folder and its
 * values. The tests act as the user, by picking, typing and clicking, and then compare the status
 * text, the buttons, the globals and the stored recent folders. Nested windows are answered by
 * ScriptedDialogs handlers, queued before the action that opens them.
 */
#include "params/openprojform.h"

#include "core/confirmwindows.h"
#include "params/newdirform.h"
#include "params/recentfiles.h"
#include "params/recentfolders.h"
#include "startupfolders.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <unistd.h>

namespace {

using qeltest::ScriptedDialogs;
using qeltest::writeBytes;

// The user picks a folder in the folder list.
void pickFolder(Topenproj &dialog, const QString &folder)
{
    // The cast relies on the list being backed by a QFileSystemModel. Setting the current index
    // moves the dialog as a pick by the user does.
    auto *model = static_cast<QFileSystemModel *>(dialog.Folders->DirectoryListBox1->model());
    const QModelIndex index = model->index(folder);
    // Ends this helper only; the calling test goes on.
    ASSERT_TRUE(index.isValid()) << folder.toStdString();
    dialog.Folders->DirectoryListBox1->setCurrentIndex(index);
}

// The user types into the recent-folder box and leaves it.
void typeRecentFolder(Topenproj &dialog, const QString &text)
{
    QLineEdit *edit = dialog.RecentFolderBox->lineEdit();
    // Selects the old text so that the typed text replaces it and is not added to it. Return then
    // finishes the editing.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void answerYes(ScriptedDialogs &dialogs)
{
    dialogs.onModal([](QDialog &dialog) {
        auto &window = dynamic_cast<TacceptForm &>(dialog);
        // Clicks the real button and returns the result it set, so the button's own wiring is
        // tested too.
        window.JaButton->click();
        return window.result();
    });
}

class OpenProj : public qeltest::StartupFolderTest {
protected:
    void SetUp() override
    {
        // The base class must be set up first, as the folders below are made through its helpers.
        StartupFolderTest::SetUp();
        m_projA = project("projA", "A");
        m_projB = project("projB", "B");
        m_empty = folder("tom");
        // Initialisér copies from the program folder. Its values are marked P, so a test can tell
        // copied parameters from those of A and B.
        const QString program = project("program", "P");
        writeBytes(program + "/zupo2.par", "");
        writeBytes(program + "/zupo3.par", "");
    }
    // The project that was open before the dialog: A, read whole.
    void openProjectA()
    {
        // Set before the three reads, because the parameter files are looked for in this folder.
        QelPrjDir = m_projA;
        writeBytes(m_projA + "/tyx.par", qeltest::crlfLines({" 18 KODEA"}));
        int err = 0;
        read_zupo_par_file(err);
        read_zupo_adm_file(err);
        read_tyx_par_file(err);
        // One value is checked from each file read, so a later test cannot pass on an incomplete
        // project A.
        ASSERT_EQ(systemName, "A");
        ASSERT_EQ(opgave, "Opgave A");
        ASSERT_EQ(aktKode, "KODEA");
    }

    QString m_projA;
    QString m_projB;
    QString m_empty;
};

TEST_F(OpenProj, Creation)
{
    // Both lists are stored before the dialog is made, since its constructor fills the boxes from
    // them.
    writeRecentFiles("software\\qel\\tyx", {"/data/a.pkt", "/data/b.pkt"});
    writeRecentFolders({m_projB, m_projA});
    Topenproj dialog;
    EXPECT_EQ(dialog.windowTitle(), "Qel - Projektmappe");
    // isHidden is used because the dialog is not shown here: isVisible would be false for every
    // widget.
    EXPECT_TRUE(dialog.InitBtn->isHidden());
    EXPECT_EQ(dialog.InitBtn->toolTip(), "Kopiér Qel parameter-filer til mappe");
    EXPECT_EQ(dialog.Folders->DirectoryListBox1->toolTip(), "Vælg med dobbelt-klik");
    EXPECT_EQ(dialog.PointFileBox->toolTip(), "Seneste punktkataloger");
    // The text editor window is installed by the programs at start-up.
    EXPECT_FALSE(dialog.RedigerFilBtn->isEnabled());
    ASSERT_EQ(dialog.PointFileBox->count(), 2);
    EXPECT_EQ(dialog.PointFileBox->itemText(0), "/data/a.pkt");
    EXPECT_EQ(dialog.PointFileBox->currentText(), "");
    ASSERT_EQ(dialog.RecentFolderBox->count(), 2);
    EXPECT_EQ(dialog.RecentFolderBox->itemText(0), m_projB);
    EXPECT_EQ(dialog.Directory(), QDir::homePath());
    // The box shows the current folder although that folder is not among its two entries.
    EXPECT_EQ(dialog.RecentFolderBox->currentText(), QDir::homePath());

    dialog.hidePointFileRow();
    EXPECT_TRUE(dialog.PointFileBox->isHidden());
    EXPECT_TRUE(dialog.VaelgKatalogBtn->isHidden());
    EXPECT_TRUE(dialog.PunktLabel->isHidden());
    EXPECT_FALSE(dialog.RedigerFilBtn->isHidden());
}

struct FolderCheckCase {
    const char *name;
    QString folder;
    QString status;
    bool okEnabled;
    bool initEnabled;
    QString prjDirAfter;  // "" unchanged
    // May be empty, and is then skipped. Otherwise it runs before the dialog is made.
    std::function<void(const QString &)> prepare;
};

TEST_F(OpenProj, FolderCheck)
{
    // The superuser can write in spite of folder permissions, so the last part cannot be tested as
    // root.
    const bool root = ::geteuid() == 0;
    // A folder becomes QelPrjDir when it has a zupo.par, even a read-only one for which OK stays
    // disabled. The empty folder leaves QelPrjDir alone. In the program folder Initialisér is
    // disabled, as it would copy the files onto themselves.
    const std::vector<FolderCheckCase> cases = {
        {"project folder", m_projB, "Qel Projektmappe", true, true, m_projB, {}},
        {"empty folder", m_empty, "Qel Parameterfiler findes ikke i mappe!", false, true, "", {}},
        {"read-only zupo.par", folder("ro"), "Qel Parameterfiler kan ikke være readonly!", false, true,
         path("ro"),
         [](const QString &dir) {
             // The file is written first and made read-only afterwards; the other order would
             // block the write.
             qeltest::writeBytes(dir + "/zupo.par", " 2 RO\r\n");
             QFile::setPermissions(dir + "/zupo.par", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         }},
        {"the program folder", programFolder(), "Qel Projektmappe", true, false, programFolder(), {}},
    };
    for (const FolderCheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare(c.folder);
        // A marker that no case uses as its folder, so an unchanged QelPrjDir can be told from one
        // set again.
        QelPrjDir = "/vorige";
        Topenproj dialog;
        dialog.InitBtn->setVisible(true);
        pickFolder(dialog, c.folder);
        EXPECT_EQ(dialog.Directory(), c.folder);
        EXPECT_EQ(dialog.StatusLabel->text(), c.status);
        EXPECT_EQ(dialog.OKBtn->isEnabled(), c.okEnabled);
        EXPECT_EQ(dialog.InitBtn->isEnabled(), c.initEnabled);
        EXPECT_EQ(dialog.RecentFolderBox->currentText(), c.folder);
        EXPECT_EQ(QelPrjDir, c.prjDirAfter.isEmpty() ? QString("/vorige") : c.prjDirAfter);
    }
    // A folder in which no file can be made cannot be the project (root may
    // write anywhere).
    if (root)
        return;
    const QString locked = project("laast", "L");
    // Without write permission no file can be made in the folder, though its files can still be
    // read.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Topenproj dialog;
    pickFolder(dialog, locked);
    EXPECT_EQ(dialog.StatusLabel->text(), "Qel Projektmappe kan ikke være readonly!");
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    // Gives write permission back so that the temporary folder can be removed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(OpenProj, BrowseRefuseInitialiseConfirm)
{
    Topenproj dialog;
    dialog.setWindowTitle("Qel - Åbn Projektmappe");
    dialog.setDirectory(m_projA);
    dialog.InitBtn->setVisible(true);
    ScriptedDialogs dialogs;
    // The handler runs inside dialog.run() and does the user's work from there; its return value
    // becomes the result of run().
    dialogs.onModal([&](QDialog &) {
        // The clicks and the isVisible check below need a dialog that is on screen.
        dialog.show();
        // Browsing to the empty folder refuses it.
        pickFolder(dialog, m_empty);
        EXPECT_EQ(dialog.StatusLabel->text(), "Qel Parameterfiler findes ikke i mappe!");
        EXPECT_FALSE(dialog.OKBtn->isEnabled());
        // OK is disabled, so this click must do nothing and the dialog must stay open.
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // "Initialisér" makes it a project: qelinit.par is missing (its
        // message), the copy is confirmed.
        dialogs.answerMessage(QMessageBox::Ok);
        // The answers are used in the order in which the windows appear: first the message, then
        // the question.
        answerYes(dialogs);
        QTest::mouseClick(dialog.InitBtn, Qt::LeftButton);
        EXPECT_EQ(dialog.StatusLabel->text(), "Qel Projektmappe");
        EXPECT_TRUE(dialog.OKBtn->isEnabled());
        EXPECT_TRUE(QFile::exists(m_empty + "/zupo.par"));
        EXPECT_TRUE(QFile::exists(m_empty + "/zupo.adm"));
        dialog.PointFileBox->setEditText("ny.pkt");
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_EQ(dialog.run(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialog.Directory(), m_empty);
    EXPECT_EQ(dialog.PointFileBox->currentText(), "ny.pkt");
    EXPECT_EQ(QelPrjDir, m_empty);
    // P shows that the parameters copied from the program folder have also been read.
    EXPECT_EQ(systemName, "P");
    // Project A was shown first but not confirmed, so it is not stored; OK adds the chosen folder
    // alone.
    EXPECT_EQ(readRecentFolders(), QStringList{m_empty});
}

TEST_F(OpenProj, CancelKeepsTheProjectFolderAndItsParameters)
{
    openProjectA();
    writeRecentFolders({m_projA});
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Afbryd");
        Topenproj dialog;
        // The dialog starts in the open project, which is the state that cancelling has to
        // restore.
        dialog.setDirectory(QelPrjDir);
        dialog.InitBtn->setVisible(true);
        ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &) {
            dialog.show();
            pickFolder(dialog, m_projB);
            // The global folder and its parameters have changed already, with the dialog still
            // open. This is what makes the restoring necessary.
            EXPECT_EQ(QelPrjDir, m_projB);
            EXPECT_EQ(systemName, "B");
            // Initialising another folder reads the program folder's files.
            pickFolder(dialog, m_empty);
            dialogs.answerMessage(QMessageBox::Ok);
            answerYes(dialogs);
            dialog.InitBtnClick();
            EXPECT_EQ(QelPrjDir, m_empty);
            EXPECT_EQ(opgave, "Opgave P");
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
            return dialog.result();
        });
        EXPECT_EQ(dialog.run(), QDialog::Rejected);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(QelPrjDir, m_projA);
        EXPECT_EQ(systemName, "A");
        // The raw parameter entry is checked beside systemName, so both the table and the value
        // taken from it must be back.
        EXPECT_EQ(zupoPar[2].value, "A");
        EXPECT_EQ(opgave, "Opgave A");
        // KODEA comes from tyx.par, so that file's value has to be back as well as those of the
        // two zupo files.
        EXPECT_EQ(aktKode, "KODEA");
        EXPECT_EQ(readRecentFolders(), QStringList{m_projA});
        // Leaves the folder without its project files again, so that the Esc round also has to
        // initialise it.
        QFile::remove(m_empty + "/zupo.par");
        QFile::remove(m_empty + "/zupo.adm");
    }
}

TEST_F(OpenProj, RecentFolders)
{
    writeRecentFolders({m_projA, m_empty});
    Topenproj dialog;
    dialog.setDirectory(m_projA);
    dialog.show();

    // A missing folder changes the status text but not Directory().
    typeRecentFolder(dialog, path("findes-ikke"));
    EXPECT_EQ(dialog.StatusLabel->text(), "Qel Projektmappe findes ikke!");
    EXPECT_EQ(dialog.Directory(), m_projA);
    typeRecentFolder(dialog, m_projB);
    EXPECT_EQ(dialog.Directory(), m_projB);
    EXPECT_EQ(dialog.StatusLabel->text(), "Qel Projektmappe");
    dialog.RecentFolderBox->setCurrentIndex(1);
    // Setting the index does not emit activated, so the user's choice is completed by hand. Entry
    // 1 is still m_empty, because visiting project B did not change the list.
    emit dialog.RecentFolderBox->activated(1);
    EXPECT_EQ(dialog.Directory(), m_empty);
    EXPECT_EQ(dialog.StatusLabel->text(), "Qel Parameterfiler findes ikke i mappe!");

    dialog.removeRecentFolder(1);
    // The removal is stored at once, without waiting for OK.
    EXPECT_EQ(readRecentFolders(), QStringList{m_projA});
    EXPECT_EQ(dialog.RecentFolderBox->count(), 1);

    // OK puts the folder on top, once.
    pickFolder(dialog, m_projA);
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Project A was already in the list and must not appear twice. Project B was visited but not
    // confirmed, so it is absent.
    EXPECT_EQ(readRecentFolders(), QStringList{m_projA});

    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QString("/mappe%1").arg(i);
    // /mappe7 is already the eighth of the 30 names: it moves to the front, its old entry goes,
    // and the list is cut to maxRecentFolders.
    const QStringList kept = withRecentFolder(many, "/mappe7");
    EXPECT_EQ(kept.size(), maxRecentFolders);
    EXPECT_EQ(kept.first(), "/mappe7");
    EXPECT_EQ(kept.count("/mappe7"), 1);
    writeRecentFolders(many);
    // Storing all 30 gives back the first 25, /mappe0 to /mappe24, in the same order.
    EXPECT_EQ(readRecentFolders(), many.mid(0, 25));
}

TEST_F(OpenProj, NewFolder)
{
    Topenproj dialog;
    dialog.setDirectory(m_projA);
    ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<TnewDirForm &>(dialog);
        form.Edit1->setText("Opgave 7");
        // Uses the form's own OK button, while the second handler below just returns Accepted.
        form.OKBtn->click();
        return form.result();
    });
    dialog.NyMappeClick();
    EXPECT_TRUE(QFileInfo(m_projA + "/Opgave 7").isDir());
    EXPECT_EQ(dialog.Directory(), m_projA + "/Opgave 7");
    EXPECT_EQ(dialog.StatusLabel->text(), "Qel Parameterfiler findes ikke i mappe!");

    // The same name again cannot be made: the warning names the full path.
    dialog.setDirectory(m_projA);
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<TnewDirForm &>(dialog);
        form.Edit1->setText("Opgave 7");
        return int(QDialog::Accepted);
    });
    dialogs.answerMessage(QMessageBox::Ok);
    dialog.NyMappeClick();
    // A count of 1 covers both attempts, so the first one gave no message.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.messages()[0].text, "Kan ikke oprette mappe" + m_projA + "/Opgave 7");
    EXPECT_EQ(dialog.Directory(), m_projA);
}

TEST_F(OpenProj, ChoosingThePointFile)
{
    Topenproj dialog;
    dialog.setDirectory(m_projA);
    ScriptedDialogs dialogs;
    dialogs.answerFiles({m_projA + "/skel.pkt"});
    dialog.VaelgKatalogClick();
    EXPECT_EQ(dialog.PointFileBox->currentText(), m_projA + "/skel.pkt");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, "Åbn punktkatalog");
    // An empty answer is a cancelled file dialog. It replaces the earlier choice with "-" and does
    // not keep it.
    dialogs.answerFiles({});
    dialog.VaelgKatalogClick();
    EXPECT_EQ(dialog.PointFileBox->currentText(), "-");
}

}  // namespace
