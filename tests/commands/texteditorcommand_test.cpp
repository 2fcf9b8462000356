/*
 * Drives the TekstEditor1 menu action through scripted dialogs and checks what reaches the editor
 * and the disk. Accepting the prompt saves the point file and opens it; declining leads to a file
 * request, whose answer decides whether anything opens.
 */
#include "support/mainwindowfixture.h"

#include "core/confirmwindows.h"
#include "editor/texteditform.h"
#include "support/scripteddialogs.h"

#include <QPushButton>

namespace {

using TextEditorCommand = qeltest::MainWindowTest;

TEST_F(TextEditorCommand, JaSavesThePointFileAndOpensItInTheEditor)
{
    TTyxMainForm &main = createForm();
    TEditForm editor;
    // Set before the trigger, because the assertions below inspect this local form.
    EditForm = &editor;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &d) {
        qobject_cast<TacceptForm *>(&d)->JaButton->click();
        return d.result();
    });
    main.menus.item("TekstEditor1")->trigger();
    EXPECT_TRUE(QFile::exists(path("data.bak"))) << "saved first, with its backup";
    EXPECT_EQ(editor.PathName, pointFile());
    EXPECT_TRUE(editor.isVisible());
    // Compared with the file as read back from disk, so the test does not fix the saved format.
    QStringList saved;
    ASSERT_TRUE(platform::readTextLines(pointFile(), saved));
    EXPECT_EQ(editor.lines(), saved);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextEditorCommand, NejChoosesAnotherFileAndCancelOpensNothing)
{
    writeLines(path("anden.txt"), {"a", "b"});
    TTyxMainForm &main = createForm();
    TEditForm editor;
    EditForm = &editor;
    qeltest::ScriptedDialogs dialogs;
    auto nej = [](QDialog &d) {
        qobject_cast<TacceptForm *>(&d)->NejButton->click();
        return d.result();
    };
    dialogs.onModal(nej);
    // An empty answer plays the cancelled file request.
    dialogs.answerFiles({});
    main.menus.item("TekstEditor1")->trigger();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.PathName, "uden_navn.txt");

    dialogs.onModal(nej);
    dialogs.answerFiles({path("anden.txt")});
    main.menus.item("TekstEditor1")->trigger();
    // The cancelled request counts too, so the second run's is at index 1; stopping here on a
    // mismatch protects that access.
    ASSERT_EQ(dialogs.fileRequests().size(), 2u);
    EXPECT_EQ(dialogs.fileRequests()[1].caption, "Redigér data");
    EXPECT_EQ(editor.PathName, path("anden.txt"));
    EXPECT_EQ(editor.lines(), QStringList({"a", "b"}));
    EXPECT_FALSE(QFile::exists(path("data.bak")));
}

}  // namespace
