// The keyboard coming into a window and its fields: a window opens with it
// in its first field, not on the check box, radio button or tabs that
// stand before it; its text is selected whenever the keyboard comes into
// a field but by a click (the window opened, Tab, Enter moving on, the
// field given the keyboard back after a message), so that what is typed
// replaces it; Enter on a check box, a radio button or the tabs of pages
// moves on as in a field and presses no button.

#include "core/dialogbuttons.h"
#include "core/numberfieldwatch.h"
#include "support/baselayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A check box, a radio button and tabs before the fields, as "Triangulering"
// and "Indstillinger" stand: "Kode" (an editable box showing a code and
// its text), "Rotation" and "&OK", which counts its presses.
class OpensOnAChoice : public QDialog {
public:
    OpensOnAChoice()
    {
        check = new QCheckBox(QStringLiteral("Vis"), this);
        radio = new QRadioButton(QStringLiteral("Punkt"), this);
        tabs = new QTabWidget(this);
        tabs->addTab(new QWidget, QStringLiteral("Generelt"));
        tabs->addTab(new QWidget, QStringLiteral("Andet"));
        code = new QComboBox(this);
        code->setEditable(true);
        code->addItem(QStringLiteral("2000 | Bygning"));
        rotation = new QLineEdit(QStringLiteral("-45"), this);
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(check), static_cast<QWidget *>(radio), static_cast<QWidget *>(tabs),
                           static_cast<QWidget *>(code), static_cast<QWidget *>(rotation)})
            layout->addWidget(w);
        const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No);
        ok = buttons.ok;
        layout->addLayout(buttons.row);
        connect(ok, &QPushButton::clicked, this, [this] { ++okPressed; });
    }
    QCheckBox *check;
    QRadioButton *radio;
    QTabWidget *tabs;
    QComboBox *code;
    QLineEdit *rotation;
    QPushButton *ok;
    int okPressed = 0;
};

class FieldEntry : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { installNumberFieldWatch(); }

    std::unique_ptr<OpensOnAChoice> opened()
    {
        auto window = std::make_unique<OpensOnAChoice>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
};

TEST_F(FieldEntry, AWindowOpensInItsFirstFieldItsTextSelected)
{
    const auto window = opened();
    EXPECT_EQ(QApplication::focusWidget(), window->code);
    EXPECT_EQ(window->code->lineEdit()->selectedText(), QStringLiteral("2000 | Bygning"));
    // What is typed replaces it.
    QTest::keyClicks(window->code, QStringLiteral("7000"));
    EXPECT_EQ(window->code->currentText(), QStringLiteral("7000"));
}

// Each way the keyboard comes into "Rotation" selects "-45": "9" typed
// then gives "9"; a click puts the caret where it went, and the text is
// typed into.
TEST_F(FieldEntry, TheTextIsSelectedAsTheKeyboardComesIntoAField)
{
    const struct {
        const char *how;
        Qt::FocusReason reason;
        QString afterNine;
    } rows[] = {
        {"Tab", Qt::TabFocusReason, QStringLiteral("9")},
        {"Enter moving on, a message closing", Qt::OtherFocusReason, QStringLiteral("9")},
        {"the window given the keyboard back", Qt::ActiveWindowFocusReason, QStringLiteral("9")},
        {"a click", Qt::MouseFocusReason, QStringLiteral("-459")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.how);
        const auto window = opened();
        window->rotation->setCursorPosition(3);
        window->rotation->deselect();
        window->rotation->setFocus(row.reason);
        QTest::keyClick(window->rotation, Qt::Key_9);
        EXPECT_EQ(window->rotation->text(), row.afterNine);
    }
}

// Enter on the check box, the radio button or the tabs moves the keyboard
// on to the next field; "&OK" is not pressed.
TEST_F(FieldEntry, EnterOnAChoiceMovesOnAsInAField)
{
    const auto window = opened();
    const struct {
        const char *on;
        QWidget *widget;
    } rows[] = {
        {"check box", window->check},
        {"radio button", window->radio},
        {"tabs", window->tabs->tabBar()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.on);
        row.widget->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), row.widget);
        QTest::keyClick(row.widget, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->okPressed, 0);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), window->code);
    }
}

}  // namespace
