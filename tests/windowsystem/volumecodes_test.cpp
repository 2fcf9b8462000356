// "Volumen-beregning" under the window manager: a code left empty is told
// by its field, and the user types it where the keyboard is once the
// message is closed, the other codes as he typed them.

#include "windowsystem/programwindowfixture.h"

#include "core/errorwindow.h"
#include "terrain/netdialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class VolumeCodesOnTheDesktop : public qeltest::ProgramWindowTest {};

TEST_F(VolumeCodesOnTheDesktop, ACodeLeftEmptyIsToldAndTheKeyboardWaitsInItsField)
{
    TTyxMainForm &main = shownForm();
    expectFramed(main);
    TVolumenF dialog(&main);
    dialog.show();
    ASSERT_TRUE(framed(dialog));
    ASSERT_TRUE(settled(dialog));
    resetErrorWindow();

    clickInto(*dialog.Edit1);
    desktop.type(QStringLiteral("k5"));  // the desktop types small letters
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Edit1->text() == QStringLiteral("k5"); }, waitMs));
    dialog.Edit3->setText(QStringLiteral("K7"));
    dialog.Edit4->setText(QStringLiteral("K8"));
    ASSERT_TRUE(desktop.click(*dialog.OKButton));

    ASSERT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs));
    QPointer<TerrFrm> error = TerrFrm::current();
    ASSERT_TRUE(framed(*error));
    ASSERT_TRUE(settled(*error));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Kode for net 2: Der skal indtastes en kode - Prøv igen!"});
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(desktop.click(*error->OKButton));
    ASSERT_TRUE(QTest::qWaitFor([&error] { return !error || !error->isVisible(); }, waitMs));

    EXPECT_TRUE(keyboardStaysIn(dialog)) << "the keyboard went elsewhere";
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit2);
    desktop.type(QStringLiteral("k6"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Edit2->text() == QStringLiteral("k6"); }, waitMs))
        << qPrintable(dialog.Edit2->text());
    EXPECT_EQ(dialog.Edit1->text(), "k5");
    EXPECT_EQ(dialog.Edit3->text(), "K7");
    EXPECT_EQ(dialog.Edit4->text(), "K8");
    ASSERT_TRUE(desktop.click(*dialog.OKButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, waitMs));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
