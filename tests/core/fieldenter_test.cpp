// Enter in the fields of a window: a text field, a combo box (editable or
// not), a spin box and a number field each move the keyboard on to the
// next field, from the last one to the window's "&OK", and press no
// button on the way. A field whose own work on Enter tells something keeps
// the keyboard, and the key presses nothing; a completion shown in a combo
// box is taken and the keyboard moves on; an entry line marked as such
// keeps its Enter.

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "support/baselayer.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window of every kind of field, in the order they stand, and "&OK"
// (which counts its presses) and "&Afbryd" below them.
class FieldsWindow : public QDialog {
public:
    FieldsWindow()
    {
        name = new QLineEdit(this);
        kind = new QComboBox(this);
        kind->addItems({QStringLiteral("Punkt"), QStringLiteral("Linie")});
        code = new QComboBox(this);
        code->setEditable(true);
        code->addItems({QStringLiteral("K1.0"), QStringLiteral("K2.0")});
        code->completer()->setCompletionMode(QCompleter::InlineCompletion);
        count = new QSpinBox(this);
        count->setRange(1, 10);
        distance = new QLineEdit(QStringLiteral("2.5"), this);
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Navn"), name);
        form->addRow(QStringLiteral("Type"), kind);
        form->addRow(QStringLiteral("Kode"), code);
        form->addRow(QStringLiteral("Antal"), count);
        form->addRow(QStringLiteral("Afstand"), distance);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(form);
        const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No);
        ok = buttons.ok;
        layout->addLayout(buttons.row);
        connect(ok, &QPushButton::clicked, this, [this] { ++okPresses; });
        // Nothing but what the document holds bounds a distance.
        watchNumberField({distance, QStringLiteral("Afstand"), coordinateRange});
    }

    // The fields in the order Enter goes through them.
    std::vector<QWidget *> fields() const { return {name, kind, code, count, distance}; }

    QLineEdit *name;
    QComboBox *kind;
    QComboBox *code;
    QSpinBox *count;
    QLineEdit *distance;
    QPushButton *ok;
    int okPresses = 0;
};

class FieldEnter : public qeltest::BaseLayerTest {
protected:
    void SetUp() override { installNumberFieldWatch(); }
    void TearDown() override { resetErrorWindow(); }

    static void shown(QDialog &window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    static void enterIn(QWidget &field)
    {
        field.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static std::string nameOf(const QWidget *widget)
    {
        return widget ? widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString()
                      : std::string("none");
    }
};

TEST_F(FieldEnter, EveryKindOfFieldMovesOnToTheNextAndTheLastToOk)
{
    FieldsWindow window;
    shown(window);
    const std::vector<QWidget *> fields = window.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(nameOf(fields[i]));
        enterIn(*fields[i]);
        QWidget *next = i + 1 < fields.size() ? fields[i + 1] : window.ok;
        EXPECT_EQ(QApplication::focusWidget(), next) << nameOf(QApplication::focusWidget());
        EXPECT_EQ(window.okPresses, 0);
        EXPECT_TRUE(window.isVisible());
    }
    // On "&OK" Enter presses it.
    QTest::keyClick(window.ok, Qt::Key_Return);
    EXPECT_EQ(window.okPresses, 1);
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(QLatin1Char('\n')).toStdString();
}

// Its own work on Enter tells something ("Navn" refuses "?"): the keyboard
// stays with the field and the key presses no button.
TEST_F(FieldEnter, AFieldWhoseWorkOnEnterTellsSomethingKeepsTheKeyboard)
{
    FieldsWindow window;
    QObject::connect(window.name, &QLineEdit::returnPressed, &window, [&window] {
        if (window.name->text() == QStringLiteral("?"))
            err_win(QStringLiteral("Navn: ? er intet navn - Prøv igen!"));
    });
    shown(window);
    window.name->setText(QStringLiteral("?"));
    enterIn(*window.name);
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Navn: ? er intet navn - Prøv igen!")});
    // The message has the keyboard; closed, it gives it back there.
    EXPECT_EQ(window.focusWidget(), window.name) << nameOf(window.focusWidget());
    EXPECT_EQ(window.okPresses, 0);
}

// "k" typed in "Kode": the box completes it inline to "k1.0", the rest
// selected; Enter takes the completion as the list writes it and moves on.
TEST_F(FieldEnter, ACompletionShownIsTakenAndTheKeyboardMovesOn)
{
    FieldsWindow window;
    shown(window);
    window.code->setFocus(Qt::TabFocusReason);
    window.code->clearEditText();
    QTest::keyClicks(window.code, QStringLiteral("k"));
    ASSERT_EQ(window.code->lineEdit()->text(), QStringLiteral("k1.0"));
    ASSERT_EQ(window.code->lineEdit()->selectedText(), QStringLiteral("1.0"));
    QTest::keyClick(window.code, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.code->currentText(), QStringLiteral("K1.0"));
    EXPECT_EQ(QApplication::focusWidget(), window.count) << nameOf(QApplication::focusWidget());
    EXPECT_EQ(window.okPresses, 0);
}

// An entry line whose Enter adds what it holds to a list keeps the
// keyboard for the next entry; no button is pressed.
TEST_F(FieldEnter, AnEntryLineKeepsItsEnter)
{
    FieldsWindow window;
    markEnterItsOwn(*window.name);
    QStringList entered;
    QObject::connect(window.name, &QLineEdit::returnPressed, &window, [&window, &entered] {
        entered << window.name->text();
        window.name->clear();
    });
    window.ok->setDefault(false);  // the entry's Enter is its own, as such a window makes it
    window.ok->setAutoDefault(false);
    shown(window);
    window.name->setText(QStringLiteral("1001"));
    enterIn(*window.name);
    EXPECT_EQ(entered, QStringList{QStringLiteral("1001")});
    EXPECT_EQ(QApplication::focusWidget(), window.name) << nameOf(QApplication::focusWidget());
    EXPECT_EQ(window.okPresses, 0);
}

}  // namespace
