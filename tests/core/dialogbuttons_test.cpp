/*
 * Checks the row of OK, "no" and cancel buttons that addOkCancelButtons puts on a window. The
 * first test compares the captions, names and default button that each style gives, the second
 * clicks a button and sees how the window ends, and the third clicks while a watched number field
 * holds a refused text. The function returns pointers to the buttons and the row, null for those
 * the style leaves out, and the caller places the row in a layout of its own.
 */
#include "core/dialogbuttons.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "support/baselayer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

class DialogButtons : public qeltest::BaseLayerTest {};

// What a button is, read off the widget: caption, object name, default.
struct Seen {
    QString caption;
    QString name;
    bool isDefault = false;
    // The defaulted comparison also lets two optional values be compared, so a missing button and
    // a wrong one are caught by the same EXPECT_EQ.
    bool operator==(const Seen &) const = default;
};

// A null button gives an empty optional, which equals the none entries in the table of cases.
std::optional<Seen> seen(const QPushButton *button)
{
    if (!button)
        return std::nullopt;
    return Seen{button->text(), button->objectName(), button->isDefault()};
}

// The captions of the row's buttons from left to right.
QStringList rowCaptions(const QHBoxLayout *row)
{
    QStringList captions;
    // A null row gives an empty list, matching the cases without one. Items that are no widget,
    // such as a stretch, have a null widget() and are passed over.
    for (int i = 0; row && i < row->count(); ++i) {
        if (const auto *button = qobject_cast<const QPushButton *>(row->itemAt(i)->widget()))
            captions << button->text();
    }
    return captions;
}

// Each style a window of the suite asks for gives the buttons it names and
// no other: OK with its caption, the question's "no", cancel; in a row
// unless the window places them itself.
TEST_F(DialogButtons, EachStyleGivesTheButtonsItNames)
{
    const std::optional<Seen> none;
    const struct Case {
        const char *what;
        OkCancelStyle style;
        std::optional<Seen> ok, no, cancel;
        QStringList row;  // empty: no row
    } cases[] = {
        {"the usual", {}, Seen{"&OK", "OKButton", true}, none, Seen{"&Afbryd", "CancelButton", false},
         {"&OK", "&Afbryd"}},
        {"a window's own work and close",
         {.okCaption = "&Start", .okName = "Button1", .cancelName = "Button2", .cancelCaption = "&Luk", .okDefault = false},
         Seen{"&Start", "Button1", false}, none, Seen{"&Luk", "Button2", false}, {"&Start", "&Luk"}},
        {"only a close button", {.okCaption = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk"}, none, none,
         Seen{"&Luk", "", false}, {"&Luk"}},
        {"only OK", {.cancelCaption = nullptr}, Seen{"&OK", "OKButton", true}, none, none, {"&OK"}},
        {"a question",
         {.okCaption = "&Ja", .okName = "JaButton", .cancelName = "AfbrydButton", .noCaption = "&Nej",
          .noName = "NejButton"},
         Seen{"&Ja", "JaButton", true}, Seen{"&Nej", "NejButton", false}, Seen{"&Afbryd", "AfbrydButton", false},
         {"&Ja", "&Nej", "&Afbryd"}},
        {"placed by pixels", {.okName = "Button1", .cancelName = "Button2", .inRow = false},
         Seen{"&OK", "Button1", true}, none, Seen{"&Afbryd", "Button2", false}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        const OkCancelButtons buttons = addOkCancelButtons(dialog, OkAccepts::Yes, c.style);
        EXPECT_EQ(seen(buttons.ok), c.ok);
        EXPECT_EQ(seen(buttons.no), c.no);
        EXPECT_EQ(seen(buttons.cancel), c.cancel);
        for (QPushButton *button : {buttons.ok, buttons.no, buttons.cancel}) {
            if (button) {
                // Being children of the dialog, the buttons are deleted with it, so nothing here
                // deletes them.
                EXPECT_EQ(button->parent(), &dialog);
            }
        }
        EXPECT_EQ(buttons.row != nullptr, !c.row.isEmpty());
        EXPECT_EQ(rowCaptions(buttons.row), c.row);
        // The row was never put into a layout, so no parent owns it. Deleting a layout leaves its
        // widgets alone, and deleting null in the case without a row does nothing.
        delete buttons.row;
    }
}

// How the window ends after each button: accepted, rejected, closed or
// still open, for a dialog and for a window that is no dialog.
TEST_F(DialogButtons, EachButtonEndsTheWindowAsItsStyleSays)
{
    enum class Press { Ok, No, Cancel };
    // Hidden is a window that went away without being accepted or rejected by its button; Open is
    // one that is still visible after the click.
    enum class End { Accepted, Rejected, Hidden, Open };
    const struct Case {
        const char *what;
        bool dialog;
        OkAccepts okAccepts;
        CancelDoes cancelDoes;
        Press press;
        End end;
    } cases[] = {
        {"OK accepts", true, OkAccepts::Yes, CancelDoes::Reject, Press::Ok, End::Accepted},
        {"OK left to the window", true, OkAccepts::No, CancelDoes::Reject, Press::Ok, End::Open},
        {"cancel rejects", true, OkAccepts::Yes, CancelDoes::Reject, Press::Cancel, End::Rejected},
        {"cancel closes", true, OkAccepts::Yes, CancelDoes::Close, Press::Cancel, End::Hidden},
        {"cancel left to the window", true, OkAccepts::Yes, CancelDoes::Nothing, Press::Cancel, End::Open},
        {"no left to the window", true, OkAccepts::Yes, CancelDoes::Reject, Press::No, End::Open},
        {"a tool window's OK", false, OkAccepts::Yes, CancelDoes::Reject, Press::Ok, End::Open},
        {"a tool window's cancel closes it", false, OkAccepts::Yes, CancelDoes::Reject, Press::Cancel, End::Hidden},
        {"a tool window's cancel left to it", false, OkAccepts::Yes, CancelDoes::Nothing, Press::Cancel, End::Open},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window;
        if (c.dialog)
            window = std::make_unique<QDialog>();
        else
            window = std::make_unique<QWidget>();
        const OkCancelButtons buttons =
            addOkCancelButtons(*window, c.okAccepts, {.cancelDoes = c.cancelDoes, .noCaption = "&Nej"});
        // The layout gives the buttons their places before the click and takes over ownership of
        // the row.
        auto *column = new QVBoxLayout(window.get());
        column->addLayout(buttons.row);
        window->show();
        QPushButton *pressed = c.press == Press::Ok ? buttons.ok : c.press == Press::No ? buttons.no : buttons.cancel;
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto *dialog = qobject_cast<QDialog *>(window.get());
        End end = End::Open;
        // Closing a visible QDialog also leaves the result Rejected, so the result cannot tell a
        // close from a reject, and the case's cancelDoes names the end instead. A dialog gone
        // under CancelDoes::Close counts as Hidden, and so does a plain QWidget under
        // CancelDoes::Reject, because the cast gives null for it.
        if (!window->isVisible())
            end = dialog && dialog->result() == QDialog::Accepted ? End::Accepted
                  : dialog && c.cancelDoes == CancelDoes::Reject ? End::Rejected
                                                                 : End::Hidden;
        EXPECT_EQ(int(end), int(c.end));
    }
}

// While a field holds a text it refuses, OK does nothing and the field's
// refusal is told; cancel and a question's "no" still leave the window,
// without a word: the row marks them (core/numberfieldwatch.h).
TEST_F(DialogButtons, CancelAndNoWorkWhileAFieldHoldsARefusedText)
{
    installNumberFieldWatch();
    const struct Case {
        const char *what;
        bool pressOk;
        bool pressNo;
        bool works;
    } cases[] = {
        {"OK", true, false, false},
        {"no", false, true, true},
        {"cancel", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDialog window;
        auto *edit = new QLineEdit(&window);
        // The name given here opens the refusal, and the range supplies its limits: "Afstand: ...
        // større end 0 og højst 100000000".
        watchNumberField({edit, QStringLiteral("Afstand"), lengthRange});
        // With OkAccepts::No the OK button would not close the window even if its click came
        // through, so the counter below is what shows that the click was held back.
        const OkCancelButtons buttons = addOkCancelButtons(window, OkAccepts::No, {.noCaption = "&Nej"});
        // Counts the clicked signals of all three buttons. A press that the field's refusal stops
        // emits none, so OK must leave this at 0 while "no" and cancel bring it to 1.
        int pressed = 0;
        for (QPushButton *button : {buttons.ok, buttons.no, buttons.cancel})
            QObject::connect(button, &QPushButton::clicked, &window, [&pressed] { ++pressed; });
        // A question's "no" leaves the window, as its windows connect it.
        QObject::connect(buttons.no, &QPushButton::clicked, &window, &QDialog::reject);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(edit);
        column->addLayout(buttons.row);
        window.show();
        // The field must have the focus while it holds "abc", so that the click meets a user still
        // in the middle of an entry.
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        edit->setText(QStringLiteral("abc"));
        // Clears the list of messages just before the click, so that the check below sees only
        // what the click itself caused.
        resetErrorWindow();
        QTest::mouseClick(c.pressOk ? buttons.ok : c.pressNo ? buttons.no : buttons.cancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(pressed, c.works ? 1 : 0);
        EXPECT_EQ(window.isVisible(), !c.works);
        EXPECT_EQ(errWinShownMessages(),
                  c.works ? QStringList{}
                          : QStringList{"Afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"});
        resetErrorWindow();
    }
}

}  // namespace
