// The windows that ask yes or no take a plain J and N, as their questions
// tell the user ("J/N ?"): the real windows of the main window, answered
// with keys typed where the keyboard is.

#include "support/commandmachinefixture.h"

#include "core/confirmwindows.h"
#include "core/yesnokeys.h"
#include "engine/undo.h"
#include "platform/dialogs.h"
#include "support/appendpoint.h"
#include "support/keyedwindows.h"
#include "windows/acceptpointwindow.h"
#include "windows/snaplinewindow.h"
#include "windows/snappointwindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

namespace qeltest {
namespace {

class YesNoKeys : public CommandMachineTest {};

TEST_F(YesNoKeys, JAndNAnswerTheUndoQuestion)
{
    TTyxMainForm &main = shownForm();
    copyUndoData(QStringLiteral("Flyt punkt"));
    appendPoint(QStringLiteral("4"), QStringLiteral("K1.0"), 150.0, 150.0);
    const int before = numPkt;
    {
        KeyedWindows keys({Qt::Key_N});
        main.menus.item("Undo1")->trigger();
        EXPECT_TRUE(keys.allTyped());
        ASSERT_EQ(keys.seen.size(), 1);
        EXPECT_TRUE(keys.seen[0].contains(QStringLiteral("Fortryd: Flyt punkt"))) << keys.seen[0].toStdString();
    }
    EXPECT_EQ(numPkt, before) << "N keeps everything";
    EXPECT_EQ(undoLevel, 1);
    {
        KeyedWindows keys({Qt::Key_J});
        main.menus.item("Undo1")->trigger();
        EXPECT_TRUE(keys.allTyped());
    }
    EXPECT_EQ(numPkt, before - 1) << "J undoes";
    EXPECT_EQ(undoLevel, 0);
}

// The program's yes/no message boxes, both accept windows and both snap
// windows, the question of each in a window of its own.
TEST_F(YesNoKeys, EveryYesNoWindowTakesJAndN)
{
    shownForm();
    const struct {
        const char *name;
        std::function<bool()> ask;
    } windows[] = {
        {"Opret ny flade", [] { return TacceptForm::accept_2(QStringLiteral("4"), QStringLiteral("12.5"), QStringLiteral(" Opret ny flade J/N ?")); }},
        {"accept window", [] { return TacceptForm::accept_win(QStringLiteral("Slet punkt ?")); }},
        {"Accepter Punkt", [] { return TacceptPForm::acceptP_win(pktFirst, QStringLiteral("Accepter"), QString(), 100, 100, true); }},
        {"Snap Linie", [] { return TaccSLFrm::acceptSnapLin(QStringLiteral("4"), QStringLiteral("5"), 100, 100); }},
        {"Snap Punkt", [] { return TaccSPfrm::acceptSnapPkt(QStringLiteral("4"), QStringLiteral("K1.0"), 12.5, 100, 100); }},
        {"message box", [] {
             return platform::messageBox(QMessageBox::Question, QString(), QStringLiteral("Gem ændringer ?"),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
         }},
    };
    for (const auto &w : windows) {
        for (const Qt::Key key : {Qt::Key_J, Qt::Key_N}) {
            SCOPED_TRACE(std::string(w.name) + (key == Qt::Key_J ? " J" : " N"));
            KeyedWindows keys({key});
            EXPECT_EQ(w.ask(), key == Qt::Key_J);
            EXPECT_TRUE(keys.allTyped());
        }
    }
}

// A letter typed into a field that takes text stays there.
TEST_F(YesNoKeys, ALetterInATextFieldIsTyped)
{
    QDialog window;
    auto *field = new QLineEdit(&window);
    auto *yes = new QPushButton(QStringLiteral("&Ja"), &window);
    bool answered = false;
    QObject::connect(yes, &QPushButton::clicked, [&answered] { answered = true; });
    answerYesNoByKeys(window, yes, nullptr);
    window.show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_J);
    EXPECT_EQ(field->text(), QStringLiteral("j"));
    EXPECT_FALSE(answered);
    QTest::keyClick(yes, Qt::Key_J);
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace qeltest
