#include "core/numberfieldwatch.h"

#include "core/errorwindow.h"
#include "core/taborder.h"
#include "core/yesnokeys.h"
#include "platform/applicationfilters.h"
#include "platform/keyboardhandover.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

const char *const fieldInCellProperty = "qelFieldInCell";

// The line edits handed to watchNumberField.
QHash<const QLineEdit *, NumberField> &watchedEdits()
{
    static QHash<const QLineEdit *, NumberField> edits;
    return edits;
}

// Whether the layout holds the widget, at any depth.
bool layoutHolds(const QLayout *layout, const QWidget *widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || layoutHolds(item->layout(), widget))
            return true;
    }
    return false;
}

QString labelText(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label ? numberFieldName(label->text()) : QString();
}

// The label of the spin box's row in a form layout, or left of it in a grid.
QString layoutLabel(const QAbstractSpinBox &spin)
{
    const QWidget *window = spin.window();
    for (const QFormLayout *form : window->findChildren<QFormLayout *>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            // The spin box alone, in a layout of the row or inside a widget
            // of its own there (a colour number with its swatch).
            if (!field || !(field->widget() == &spin || layoutHolds(field->layout(), &spin) ||
                            (field->widget() && field->widget()->isAncestorOf(&spin))))
                continue;
            if (const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole))
                return labelText(label->widget());
        }
    }
    for (const QGridLayout *grid : window->findChildren<QGridLayout *>()) {
        const int index = grid->indexOf(&spin);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        const auto labelAt = [grid](int r, int c) {
            const QLayoutItem *item = grid->itemAtPosition(r, c);
            return item ? labelText(item->widget()) : QString();
        };
        if (column > 0)
            if (const QString left = labelAt(row, column - 1); !left.isEmpty())
                return left;
        // A table of fields under headings ("Afstand", "Antal"): the heading
        // of its column, with the label of its row ("X-retn.") when it has
        // one.
        for (int above = row - 1; above >= 0; --above)
            if (const QString heading = labelAt(above, column); !heading.isEmpty()) {
                const QString rowLabel = column > 0 ? labelAt(row, 0) : QString();
                return rowLabel.isEmpty() ? heading : heading + QLatin1Char(' ') + rowLabel;
            }
    }
    return {};
}

// The label nearest before the spin box in a row of its own ("Afstand / Z"
// and the field side by side), or right above it in a column, else the
// title of the group box it stands in.
QString labelBeforeInRow(const QAbstractSpinBox &spin)
{
    for (const QBoxLayout *row : spin.window()->findChildren<QBoxLayout *>()) {
        const int index = row->indexOf(&spin);
        if (index < 0)
            continue;
        const bool across = row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft;
        for (int before = index - 1; before >= (across ? 0 : index - 1); --before)
            if (const QString label = labelText(row->itemAt(before)->widget()); !label.isEmpty())
                return label;
    }
    for (const QWidget *holder = spin.parentWidget(); holder && !holder->isWindow(); holder = holder->parentWidget())
        if (const auto *group = qobject_cast<const QGroupBox *>(holder); group && !group->title().isEmpty())
            return numberFieldName(group->title());
    return {};
}

// A number spin box (not a date or time edit), or the one the widget is
// the line edit of.
QAbstractSpinBox *spinBoxOf(QObject *object)
{
    if (object && qobject_cast<QLineEdit *>(object))
        object = object->parent();
    if (qobject_cast<QSpinBox *>(object) || qobject_cast<QDoubleSpinBox *>(object))
        return static_cast<QAbstractSpinBox *>(object);
    return nullptr;
}

// One watched field as the check sees it.
struct WatchedField {
    QWidget *widget = nullptr;  // what gets the focus back
    QString name;
    NumberRange range;
    QString text;
    bool taken = true;
    QString message = {};  // of a line edit's refused text
    bool switchedOff = false;  // it matters not now: not checked
};

std::optional<WatchedField> watchedField(QObject *object)
{
    if (QAbstractSpinBox *spin = spinBoxOf(object)) {
        if (spin->isReadOnly() || !spin->isEnabled())
            return std::nullopt;
        WatchedField field{spin, spinBoxFieldName(*spin), spinBoxRange(*spin), {}, true};
        if (!spin->specialValueText().isEmpty() && spin->text() == spin->specialValueText())
            return field;
        const QLineEdit *edit = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        if (!edit)
            return std::nullopt;
        field.text = numberFieldText(*edit);
        field.taken = numberInRange(field.text, field.range).has_value();
        field.switchedOff = numberFieldSwitchedOff(*spin);
        return field;
    }
    // An editable combo box hands its keys and focus on to its edit.
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (auto *combo = qobject_cast<QComboBox *>(object))
        edit = combo->lineEdit();
    if (!edit)
        return std::nullopt;
    const auto found = watchedEdits().constFind(edit);
    if (found == watchedEdits().constEnd() || edit->isReadOnly() || !edit->isEnabled())
        return std::nullopt;
    const bool taken = numberFieldTaken(*found);
    return WatchedField{edit, found->name, currentRange(*found), edit->text(), taken,
                        taken ? QString() : numberFieldMessage(*found, edit->text()), numberFieldSwitchedOff(*edit)};
}

// A field that is checked now and holds a text it cannot take.
bool refusedNow(const std::optional<WatchedField> &field) { return field && !field->taken && !field->switchedOff; }

// The field and text told last, and how many refusals have been told: a
// field left by a click on a button is told once, by the button, not again
// as it is left.
struct Told {
    QPointer<QWidget> widget;
    QString text;
    quint64 count = 0;
    bool puttingBack = false;
};
Told &told()
{
    static Told last;
    return last;
}

// The property by which a field keeps the text it was told refused for.
constexpr const char *toldTextProperty = "qelToldText";

void tellRefusedField(const WatchedField &field)
{
    err_win_over(*field.widget, field.message.isEmpty() ? numberFieldMessage(field.name, field.range, field.text)
                                                         : field.message);
    field.widget->setProperty(toldTextProperty, field.text);
    Told &last = told();
    last.widget = field.widget;
    last.text = field.text;
    ++last.count;
    // The field the focus is taken from meanwhile is not left by the user.
    last.puttingBack = true;
    field.widget->setFocus();
    last.puttingBack = false;
}

// The first field of the window, shown and open for typing, that holds a
// refused text.
std::optional<WatchedField> refusedFieldOf(const QWidget *window)
{
    for (QAbstractSpinBox *spin : window->findChildren<QAbstractSpinBox *>())
        if (spin->isVisible() && spinBoxOf(spin))
            if (std::optional<WatchedField> field = watchedField(spin); refusedNow(field))
                return field;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (edit->isVisible() && watchedEdits().contains(edit))
            if (std::optional<WatchedField> field = watchedField(edit); refusedNow(field))
                return field;
    return std::nullopt;
}

// The edit of a spin box or combo box: its owner takes the keys and the
// focus first and hands them on, so the field is checked once, there.
bool handedOn(QObject *watched)
{
    return qobject_cast<QLineEdit *>(watched) &&
           (spinBoxOf(watched) || qobject_cast<QComboBox *>(watched->parent()));
}

// The windows whose fields move the keyboard on by Enter: the program's
// own dialogs and tool windows. Not the main windows, whose tool-bar boxes
// act on Enter themselves and keep the keyboard, nor Qt's own dialogs (the
// file, colour, font and print dialogs, message boxes), which keep Qt's
// Enter: a file name entered opens the file. A number field moves on in
// every window all the same.
bool entersMoveOnIn(const QWidget &window)
{
    for (const char *own : {"QMainWindow", "QFileDialog", "QColorDialog", "QFontDialog", "QMessageBox",
                            "QProgressDialog", "QInputDialog", "QErrorMessage", "QAbstractPrintDialog",
                            "QPageSetupDialog", "QPrintPreviewDialog", "QWizard"})
        if (window.inherits(own))
            return false;
    return true;
}

// The editor of a cell of a list or table: Enter ends its edit there. A
// widget that stands in a cell for good (markFieldInCell) is no editor.
bool cellEditor(const QWidget &widget)
{
    bool standing = widget.property(fieldInCellProperty).toBool();
    for (const QWidget *holder = widget.parentWidget(); holder && !holder->isWindow(); holder = holder->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(holder))
            return !standing;
        standing = standing || holder->property(fieldInCellProperty).toBool();
    }
    return false;
}

// A field the user types in or chooses in, as Enter sees it: a number field
// (a line edit handed to watchNumberField, a number spin box) in any
// window, and in the windows of entersMoveOnIn every line edit, spin box
// and combo box, editable or not (the edit of a spin box or combo box is
// not one: its owner takes the keyboard); shown in the window, open for
// typing, reached by Tab, not the editor of a cell.
bool typingField(QWidget &widget, const QWidget &window)
{
    if (widget.window() != &window || !widget.isVisible() || !widget.isEnabled() ||
        !(widget.focusPolicy() & Qt::TabFocus) || cellEditor(widget))
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(&widget))
        return !edit->isReadOnly() && !handedOn(edit) && (watchedEdits().contains(edit) || entersMoveOnIn(window));
    if (QAbstractSpinBox *spin = spinBoxOf(&widget))
        return spin == &widget && !spin->isReadOnly();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(&widget))
        return !spin->isReadOnly() && entersMoveOnIn(window);
    if (qobject_cast<QComboBox *>(&widget))
        return entersMoveOnIn(window);
    return false;
}

// The edit the field's text is typed in.
QLineEdit *editOf(QWidget &field)
{
    if (auto *combo = qobject_cast<QComboBox *>(&field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(&field);
}

// A completion shown inline in the field (the rest of the text after the
// cursor selected, as the box's own completer proposes it from its list)
// is taken as Enter takes it, and the key goes on as in any field: Qt's
// edit would keep the key for taking it, and the keyboard would stay. The
// whole text selected as the field was reached is no completion: it stays
// as it stands.
void takeInlineCompletion(QWidget &field)
{
    QLineEdit *edit = editOf(field);
    const QCompleter *completer = edit ? edit->completer() : nullptr;
    if (!completer || completer->completionMode() != QCompleter::InlineCompletion || !edit->hasSelectedText() ||
        edit->selectionEnd() != edit->text().size())
        return;
    const QString completion = completer->currentCompletion();
    if (!completion.isEmpty() && completion != edit->text() &&
        completion.compare(edit->text(), Qt::CaseInsensitive) == 0)
        edit->setText(completion);
    edit->setCursorPosition(int(edit->text().size()));
}

// Moves the keyboard from the field to the next field of the window's tab
// order, from the last one to the button by which the window goes on, and
// from a window that is no dialog and has none back to the window it works
// beside; false when there is none of these.
bool moveOnFrom(QWidget &field, QWidget &window)
{
    for (QWidget *next = field.nextInFocusChain(); next && next != &window && next != &field;
         next = next->nextInFocusChain())
        if (!field.isAncestorOf(next) && typingField(*next, window)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    if (QAbstractButton *button = goOnButtonOf(window)) {
        button->setFocus(Qt::TabFocusReason);
        return true;
    }
    // That button shut for now ("&Gem" before anything is computed): the
    // next button after the field that works now and does not leave the
    // window ("&Beregn").
    for (QWidget *next = field.nextInFocusChain(); next && next != &window && next != &field;
         next = next->nextInFocusChain())
        if (auto *button = qobject_cast<QPushButton *>(next); button && button->window() == &window &&
                                                               button->isVisible() && button->isEnabled() &&
                                                               !cancelsWindow(*button)) {
            button->setFocus(Qt::TabFocusReason);
            return true;
        }
    // A window beside another that uses its value (a tool window of the
    // main window) without a button: the keyboard goes back there.
    if (!qobject_cast<QDialog *>(&window) && window.parentWidget()) {
        platform::returnKeyboardTo(*window.parentWidget()->window());
        return true;
    }
    return false;
}

// A control Enter passes over as it passes over a field: a check box, a
// radio button, a slider, the tabs of a window of pages. Enter there
// moves the keyboard on, and no button of the window is pressed before
// the fields after it were reached.
bool passedByEnter(QWidget &widget, const QWidget &window)
{
    if (widget.window() != &window || !widget.isVisible() || !widget.isEnabled() || !entersMoveOnIn(window))
        return false;
    return qobject_cast<QCheckBox *>(&widget) || qobject_cast<QRadioButton *>(&widget) ||
           qobject_cast<QAbstractSlider *>(&widget) || qobject_cast<QTabBar *>(&widget);
}

// The first field of the window's tab order; nullptr when it has none.
QWidget *firstTypingField(QWidget &window)
{
    for (QWidget *next = window.nextInFocusChain(); next && next != &window; next = next->nextInFocusChain())
        if (typingField(*next, window))
            return next;
    return nullptr;
}

// Where the keyboard goes in the window as it opens: the control that has
// it, else the first of its tab order that takes it.
QWidget *openingControl(QWidget &window)
{
    if (QWidget *focus = window.focusWidget())
        return focus;
    for (QWidget *next = window.nextInFocusChain(); next && next != &window; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(&window) && next->isEnabled())
            return next;
    return nullptr;
}

// A window opens with the keyboard in its first field, not on a check box,
// a radio button, a slider or the tabs of its pages, which the window's
// order would put first: what the user types goes into the field, and
// Enter does not press a button before he reached the fields. A window
// that opens on a button of its own keeps it, and so does one that is
// answered by J and N (core/yesnokeys.h), where those letters answer.
// Its controls are ordered for Tab by where they stand first
// (core/taborder.h).
void openInFirstField(QWidget &window)
{
    if (!window.isWindow() || !entersMoveOnIn(window) || qobject_cast<QMenu *>(&window))
        return;
    orderTabByScreen(window);
    if (answersYesNo(window))
        return;
    QWidget *opening = openingControl(window);
    if (opening && !qobject_cast<QCheckBox *>(opening) && !qobject_cast<QRadioButton *>(opening) &&
        !qobject_cast<QAbstractSlider *>(opening) && !qobject_cast<QTabBar *>(opening) &&
        !qobject_cast<QTabWidget *>(opening))
        return;
    if (QWidget *first = firstTypingField(window))
        first->setFocus(Qt::TabFocusReason);
}

// The keyboard coming into a field (its window opening or given the
// keyboard back, Tab, Enter moving on, a message about the field closing)
// selects the field's text, so that what is typed replaces what it shows;
// a click puts the caret where it went, and a list closed over the field
// leaves its text as it chose it.
void selectOnEntry(QObject *watched, const QFocusEvent &focus)
{
    if (focus.reason() == Qt::MouseFocusReason || focus.reason() == Qt::PopupFocusReason ||
        focus.reason() == Qt::MenuBarFocusReason)
        return;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->isWindow() || handedOn(widget) || !typingField(*widget, *widget->window()))
        return;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->selectAll();
    else if (QLineEdit *edit = editOf(*widget))
        edit->selectAll();
}

class NumberFieldWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (QAbstractSpinBox *spin = spinBoxOf(watched); spin && spin == watched)
                freeTyping(*spin);
            return false;
        case QEvent::FocusIn:
            if (QAbstractSpinBox *spin = spinBoxOf(watched); spin && spin == watched)
                freeTyping(*spin);
            selectOnEntry(watched, *static_cast<QFocusEvent *>(event));
            return false;
        case QEvent::Show:
            if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
                openInFirstField(*window);
            return shownOrHiddenRefused(watched);
        case QEvent::Hide: return shownOrHiddenRefused(watched);
        case QEvent::KeyPress: return enterPressed(watched, static_cast<QKeyEvent *>(event));
        case QEvent::FocusOut: return leftRefused(watched, static_cast<QFocusEvent *>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut: return buttonHeld(watched);
        default: return false;
        }
    }

private:
    // The spin box's own check drops the keys it cannot use; the one
    // check judges the text instead as the field is left. Its numbers are
    // written as in every other field, with a decimal point.
    static void freeTyping(QAbstractSpinBox &spin)
    {
        QLineEdit *edit = spin.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        if (edit && edit->validator())
            edit->setValidator(nullptr);
        if (spin.locale().decimalPoint() != QStringLiteral(".")) {
            QLocale numbers = QLocale::c();
            numbers.setNumberOptions(QLocale::OmitGroupSeparator);
            spin.setLocale(numbers);
        }
        // The spin box's own reading of a text as it is typed takes more
        // than the one check: its locale's group separator ("1,5" read as
        // 15, ",5" as 5) and an exponent. Its value would change to that
        // reading, and a window that answers the new value (a new step, a
        // new range) would write it over the text typed. The value follows
        // the text only where the one check takes it.
        if (!edit || spin.property(followsTypingProperty).toBool())
            return;
        spin.setProperty(followsTypingProperty, true);
        spin.setKeyboardTracking(false);
        QObject::connect(edit, &QLineEdit::textChanged, &spin, [spin = &spin, edit] { followTypedText(*spin, *edit); });
    }

    static constexpr const char *followsTypingProperty = "qelFollowsTyping";

    // The value of the text the one check takes, the text kept as typed:
    // the spin box would write its value in its own form ("2" for "2.0").
    static void followTypedText(QAbstractSpinBox &spin, QLineEdit &edit)
    {
        const QString typed = edit.text();
        std::optional<double> number;
        if (!spin.specialValueText().isEmpty() && typed == spin.specialValueText())
            number = spinBoxRange(spin).minimum;
        else
            number = numberInRange(numberFieldText(edit), spinBoxRange(spin));
        if (!number)
            return;
        const int cursor = edit.cursorPosition();
        if (auto *whole = qobject_cast<QSpinBox *>(&spin))
            whole->setValue(int(std::lround(*number)));
        else if (auto *numbers = qobject_cast<QDoubleSpinBox *>(&spin))
            numbers->setValue(*number);
        if (edit.text() != typed) {
            const QSignalBlocker quiet(&edit);
            edit.setText(typed);
            edit.setCursorPosition(cursor);
        }
    }

    // A spin box hidden or shown again (its page out of sight and back,
    // its window closed and opened) corrects its text to the value from
    // before: it keeps the text as typed instead, for the window's check
    // to refuse.
    static bool shownOrHiddenRefused(QObject *watched)
    {
        if (spinBoxOf(watched) != watched)
            return false;
        const std::optional<WatchedField> field = watchedField(watched);
        return field && !field->taken;
    }

    // Enter in a field: in a number field a refused text is told and the
    // key goes no further; a text taken, and whatever a text or choice
    // field holds, goes to the field (its own work on Enter) and then, as
    // the key reaches the field's window, the keyboard moves on to
    // the next field, from the last one to the window's button, unless the
    // field's work on Enter told something or took the keyboard elsewhere.
    static bool enterPressed(QObject *watched, const QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // The spin box hands its keys on to its edit: the field is checked
        // once, where the key comes first.
        if (handedOn(watched))
            return false;
        if (const std::optional<WatchedField> field = watchedField(watched)) {
            if (refusedNow(field)) {
                tellRefusedField(*field);
                return true;
            }
            // Where the key came: the field's own widget, the spin box or
            // combo box that holds its edit.
            fieldEntered(*qobject_cast<QWidget *>(watched));
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        // Any other field, a text or a choice, moves on alike, and so does
        // a check box, a radio button, a slider or the tabs of pages.
        if (widget && !widget->isWindow()) {
            if ((typingField(*widget, *widget->window()) || passedByEnter(*widget, *widget->window())) &&
                !enterIsItsOwn(*widget))
                fieldEntered(*widget);
            return false;
        }
        QWidget *window = widget;
        Entered &last = entered();
        if (!window || !window->isWindow() || !last.field || last.field->window() != window)
            return false;
        const QPointer<QWidget> field = std::exchange(last.field, nullptr);
        if (!window->isVisible())
            return false;
        // The field's own work on Enter told something: the keyboard stays
        // where the message left it, and no button of the window is
        // pressed by the key.
        if (last.told != errWinToldCount())
            return true;
        const QWidget *focus = QApplication::focusWidget();
        if (focus != field && !field->isAncestorOf(focus))
            return false;
        return moveOnFrom(*field, *window);
    }

    // Enter reaches the field, before the field's own work on it.
    static void fieldEntered(QWidget &field)
    {
        takeInlineCompletion(field);
        entered() = {&field, errWinToldCount()};
    }

    // The field Enter was pressed in, and how many messages had been told
    // then, as the key goes on to the field's window.
    struct Entered {
        QPointer<QWidget> field;
        quint64 told = 0;
    };
    static Entered &entered()
    {
        static Entered last;
        return last;
    }

    static bool leftRefused(QObject *watched, const QFocusEvent *focus)
    {
        if (handedOn(watched))
            return false;
        const std::optional<WatchedField> field = watchedField(watched);
        if (!field || field->taken)
            return false;
        // A spin box that loses the focus corrects its text to a value it
        // takes, also when another window comes to the front: it keeps
        // the text as typed instead.
        const bool spinBox = spinBoxOf(watched) == watched;
        // Another window to the front (the error window too) leaves no
        // field, nor does the focus put back on a refused one; a field
        // whose switch is off is not told.
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason ||
            told().puttingBack || field->switchedOff)
            return spinBox;
        // Told once the focus has moved, so that it can be put back; not
        // again when the button clicked to leave it has told it since.
        const QPointer<QWidget> left(field->widget);
        QMetaObject::invokeMethod(
            left, [left, count = told().count] {
                if (!left || !left->isVisible())
                    return;
                const std::optional<WatchedField> still = watchedField(left);
                if (!refusedNow(still))
                    return;
                const Told &last = told();
                if (last.count != count && last.widget == left && last.text == still->text)
                    return;
                // Told of this text before, the user leaves it knowingly (to
                // fill in the others first): the keyboard stays where he
                // went, and the window's button tells it again.
                if (left->property(toldTextProperty).toString() == still->text && left->property(toldTextProperty).isValid())
                    return;
                tellRefusedField(*still);
            },
            Qt::QueuedConnection);
        return spinBox;
    }

    static bool buttonHeld(QObject *watched)
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        return button && heldByRefusedField(*button);
    }
};

}  // namespace

namespace {

const char *const cancelsWindowProperty = "qelCancelsWindow";
const char *const goesOnProperty = "qelGoesOn";
const char *const enterItsOwnProperty = "qelEnterItsOwn";

}  // namespace

void checkOnlyWhileOn(QAbstractButton &onSwitch, const std::vector<QWidget *> &fields)
{
    QList<QPointer<QWidget>> guarded;
    for (QWidget *field : fields) {
        if (!field)
            continue;
        field->setProperty(numberFieldSwitchProperty, QVariant::fromValue<QObject *>(&onSwitch));
        guarded << field;
    }
    // Switched on: the fields are checked from then on, the first refused
    // one told at once; an empty one is still to be typed, and told as it
    // is left or by the window's button.
    QObject::connect(&onSwitch, &QAbstractButton::toggled, &onSwitch, [&onSwitch, guarded](bool on) {
        if (!on || !onSwitch.window()->isVisible())
            return;
        for (const QPointer<QWidget> &field : guarded) {
            if (!field || !field->isVisible())
                continue;
            if (std::optional<WatchedField> refused = watchedField(field);
                refusedNow(refused) && !refused->text.trimmed().isEmpty()) {
                tellRefusedField(*refused);
                return;
            }
        }
    });
    // A switch gone leaves its fields checked as any other.
    QObject::connect(&onSwitch, &QObject::destroyed, [guarded] {
        for (const QPointer<QWidget> &field : guarded)
            if (field)
                field->setProperty(numberFieldSwitchProperty, QVariant());
    });
}

void markCancelsWindow(QAbstractButton &button) { button.setProperty(cancelsWindowProperty, true); }

bool heldByRefusedField(const QAbstractButton &button)
{
    if (cancelsWindow(button))
        return false;
    const std::optional<WatchedField> refused = refusedFieldOf(button.window());
    // The switch of the refused field turns it off: it matters no more.
    if (!refused || refused->widget->property(numberFieldSwitchProperty).value<QObject *>() == &button)
        return false;
    tellRefusedField(*refused);
    return true;
}

void markGoesOn(QAbstractButton &button) { button.setProperty(goesOnProperty, true); }

void markFieldInCell(QWidget &cell) { cell.setProperty(fieldInCellProperty, true); }

void markEnterItsOwn(QWidget &field) { field.setProperty(enterItsOwnProperty, true); }

bool enterIsItsOwn(const QWidget &field) { return field.property(enterItsOwnProperty).toBool(); }

QAbstractButton *goOnButtonOf(const QWidget &window)
{
    const auto usable = [&window](const QAbstractButton *button) {
        return button->window() == &window && button->isVisible() && button->isEnabled();
    };
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->property(goesOnProperty).toBool() && usable(button))
            return button;
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->isDefault() && usable(button))
            return button;
    return nullptr;
}

bool cancelsWindow(const QAbstractButton &button)
{
    if (button.property(cancelsWindowProperty).toBool())
        return true;
    const auto *box = qobject_cast<const QDialogButtonBox *>(button.parentWidget());
    if (!box)
        return false;
    switch (box->buttonRole(const_cast<QAbstractButton *>(&button))) {
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::NoRole:
    case QDialogButtonBox::HelpRole: return true;
    default: return false;
    }
}

void installNumberFieldWatch()
{
    static QPointer<NumberFieldWatch> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new NumberFieldWatch(QCoreApplication::instance());
    platform::installApplicationFilter(platform::ApplicationFilter::NumberFields, *watch);
}

void watchNumberField(const NumberField &field)
{
    // A spin box's edit: the spin box is watched itself.
    if (!field.edit || spinBoxOf(field.edit))
        return;
    const bool known = watchedEdits().contains(field.edit);
    watchedEdits().insert(field.edit, field);
    if (!known)
        QObject::connect(field.edit, &QObject::destroyed, [edit = field.edit] { watchedEdits().remove(edit); });
}

std::vector<NumberField> watchedFieldsOf(const QWidget &window)
{
    std::vector<NumberField> fields;
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (const auto found = watchedEdits().constFind(edit); found != watchedEdits().constEnd())
            fields.push_back(*found);
    return fields;
}

void watchNumberFields(const std::vector<NumberField> &fields)
{
    for (const NumberField &field : fields)
        watchNumberField(field);
}

QString spinBoxFieldName(const QAbstractSpinBox &spin)
{
    const QWidget *window = spin.window();
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == &spin)
            return numberFieldName(label->text());
    if (const QString name = layoutLabel(spin); !name.isEmpty())
        return name;
    if (!spin.accessibleName().isEmpty())
        return spin.accessibleName();
    if (const QString tip = spin.toolTip().section(QLatin1Char('('), 0, 0).trimmed(); !tip.isEmpty())
        return tip;
    if (const QString name = labelBeforeInRow(spin); !name.isEmpty())
        return name;
    return spin.objectName();
}

NumberRange spinBoxRange(const QAbstractSpinBox &spin)
{
    if (const auto *whole = qobject_cast<const QSpinBox *>(&spin))
        return NumberRange::wholeFrom(whole->minimum(), whole->maximum());
    if (const auto *numbers = qobject_cast<const QDoubleSpinBox *>(&spin)) {
        NumberRange range = NumberRange::from(numbers->minimum(), numbers->maximum());
        range.whole = numbers->decimals() == 0;
        return range;
    }
    return NumberRange::any();
}

NumberField spinBoxField(QAbstractSpinBox &spin)
{
    const QPointer<QAbstractSpinBox> guarded(&spin);
    return {spin.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly),
            spinBoxFieldName(spin),
            spinBoxRange(spin),
            false,
            false,
            [guarded] { return guarded ? spinBoxRange(*guarded) : NumberRange::any(); }};
}

namespace {

// Whether the window has hidden the widget, or a widget holding it, itself:
// a page out of sight (of a tab or stacked widget) is not hidden so.
bool hiddenByWindow(const QWidget &widget, const QWidget &window)
{
    for (const QWidget *w = &widget; w && w != &window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return true;
    return false;
}

}  // namespace

std::vector<NumberField> spinBoxFieldsOf(const QWidget &window)
{
    std::vector<NumberField> fields;
    for (QAbstractSpinBox *spin : window.findChildren<QAbstractSpinBox *>())
        if (spinBoxOf(spin) && !hiddenByWindow(*spin, window))
            fields.push_back(spinBoxField(*spin));
    return fields;
}

namespace {

// One field that sets a value live, as readLive registered it.
struct LiveField {
    QPointer<QWidget> field;
    const void *value = nullptr;
    std::function<bool()> upToDate;
};

std::vector<LiveField> &liveFields()
{
    static std::vector<LiveField> fields;
    return fields;
}

// Asks the shown live fields of the value, in the order they were
// registered, up to the first refused one.
bool liveFieldsTakenFor(const void *value)
{
    std::vector<LiveField> &fields = liveFields();
    fields.erase(std::remove_if(fields.begin(), fields.end(), [](const LiveField &live) { return !live.field; }),
                 fields.end());
    // A copy: telling a refusal runs the event loop of the error window.
    const std::vector<LiveField> asked = fields;
    for (const LiveField &live : asked) {
        if (live.value != value)
            continue;
        if (!live.field || !live.field->isVisible())
            continue;
        if (!live.upToDate())
            return false;
    }
    return true;
}

}  // namespace

void readLive(QAbstractSpinBox &spin, const void *value)
{
    const QPointer<QAbstractSpinBox> guarded(&spin);
    readLive(spin, value, [guarded] { return !guarded || checkNumberFields({spinBoxField(*guarded)}); });
}

void readLive(QWidget &field, const void *value, std::function<bool()> upToDate)
{
    liveFields().push_back({&field, value, std::move(upToDate)});
}

std::vector<NumberField> typableFields(std::vector<NumberField> fields)
{
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [](const NumberField &field) {
                                    return !field.edit || !field.edit->isEnabled() || field.edit->isReadOnly();
                                }),
                 fields.end());
    return fields;
}

bool liveValueTaken(const void *value) { return !value || liveFieldsTakenFor(value); }
