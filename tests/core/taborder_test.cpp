// Tab follows the screen: a window shown with the keys' watch on is
// ordered left to right along a row and then down the rows, however it
// made its controls (down its columns, a list after its buttons), a group
// box or a page of tabs as one place with its own controls ordered within
// it; a window that keeps its own order keeps it.

#include "core/numberfieldwatch.h"
#include "core/taborder.h"
#include "support/baselayer.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

QLineEdit *namedEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The object names of the window's controls as Tab goes, from the first.
QStringList tabWalk(QWidget &window, int steps)
{
    QStringList names;
    QWidget *at = window.focusWidget();
    for (int i = 0; i < steps && at; ++i) {
        names << at->objectName();
        at = at->nextInFocusChain();
        while (at && (at->window() != &window || !(at->focusPolicy() & Qt::TabFocus) || at->objectName().isEmpty()))
            at = at->nextInFocusChain();
    }
    return names;
}

class TabOrder : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { installNumberFieldWatch(); }

    static void show(QWidget &window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// A grid of 2 x 3 fields made down its columns ("Matrix": Y Afstand, X
// Afstand, ...) is walked along its rows.
TEST_F(TabOrder, AGridMadeDownItsColumnsIsWalkedAlongItsRows)
{
    QDialog window;
    auto *grid = new QGridLayout(&window);
    const char *names[3][2] = {{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2"}};
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row)
            grid->addWidget(namedEdit(&window, names[row][column]), row, column);
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("ok"));
    grid->addWidget(ok, 3, 1);
    show(window);
    EXPECT_EQ(tabWalk(window, 7), QStringList({"a1", "a2", "b1", "b2", "c1", "c2", "ok"}));
}

// Buttons made before the list beside the field, a group box of two fields
// side by side, and pages of tabs: each place in its row, the group's and
// the page's own fields within it.
TEST_F(TabOrder, HoldersAreOnePlaceTheirControlsOrderedWithin)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *show1 = new QPushButton(QStringLiteral("Vis"), &window);
    show1->setObjectName(QStringLiteral("vis"));
    auto *number = namedEdit(&window, "nummer");
    auto *list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("liste"));
    auto *group = new QGroupBox(QStringLiteral("Punkt"), &window);
    auto *inGroup = new QGridLayout(group);
    inGroup->addWidget(namedEdit(group, "y"), 0, 1);
    inGroup->addWidget(namedEdit(group, "x"), 0, 0);
    auto *tabs = new QTabWidget(&window);
    tabs->tabBar()->setObjectName(QStringLiteral("faner"));
    auto *page = new QWidget;
    auto *onPage = new QGridLayout(page);
    onPage->addWidget(namedEdit(page, "side2"), 1, 0);
    onPage->addWidget(namedEdit(page, "side1"), 0, 0);
    tabs->addTab(page, QStringLiteral("Generelt"));
    layout->addWidget(number);
    layout->addWidget(list);
    layout->addWidget(group);
    layout->addWidget(tabs);
    layout->addWidget(show1);
    show(window);
    number->setFocus();
    EXPECT_EQ(tabWalk(window, 8), QStringList({"nummer", "liste", "x", "y", "faner", "side1", "side2", "vis"}));
}

TEST_F(TabOrder, AWindowThatKeepsItsOrderKeepsIt)
{
    QDialog window;
    auto *grid = new QGridLayout(&window);
    grid->addWidget(namedEdit(&window, "under"), 1, 0);
    grid->addWidget(namedEdit(&window, "over"), 0, 0);
    keepTabOrder(window);
    show(window);
    window.findChild<QLineEdit *>(QStringLiteral("under"))->setFocus();
    EXPECT_EQ(tabWalk(window, 2), QStringList({"under", "over"}));
}

}  // namespace
