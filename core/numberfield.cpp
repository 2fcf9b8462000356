/*
 * Reads the number typed into a window's field, judges it against what the field accepts and words
 * the refusal. numberWithin is the one test of a value; numberInRange and expressionInRange turn a
 * text into a value that passed it. When a window goes on, firstRefusal judges each field alone
 * and then the declared orders between two fields, and tellFieldToMend brings what it found to the
 * user. The orders sit in one list shared by all windows, so a check sees only those declared
 * through orderNumberFields before it.
 */
#include "core/numberfield.h"

#include "core/errorwindow.h"
#include "core/expression.h"
#include "core/fieldreaders.h"
#include "core/records.h"
#include "core/texthelpers.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Fifteen significant digits keep large bounds out of exponent notation: 1000000 is shown as such,
// where the default six digits would give "1e+06".
QString shownBound(double value) { return QString::number(value, 'g', 15); }

}  // namespace

bool numberWithin(double value, const NumberRange &range)
{
    if (isUndef(value) || !std::isfinite(value))
        return false;
    // The slack grows with the value, as a double's own precision does: 1e-9 up to 1, but 0.001 at
    // 1000000.
    if (range.whole && std::abs(value - std::round(value)) > 1e-9 * std::max(1.0, std::abs(value)))
        return false;
    // The field reader makes a value 1e-13 larger than its text: a bound
    // typed exactly is the bound.
    const double tolerance = 1e-9 * std::max(1.0, std::abs(value));
    // For an excluded minimum the tolerance works the other way and widens what is refused: above
    // 0, a value of 1e-9 still counts as 0 and is refused, while 2e-9 is taken.
    if (range.aboveMinimum ? value <= range.minimum + tolerance : value < range.minimum - tolerance)
        return false;
    return value <= range.maximum + tolerance;
}

std::optional<double> numberInRange(const QString &text, const NumberRange &range)
{
    const QString trimmed = text.trimmed();
    // The field reader skips blanks and commas before a number: ",5" would
    // read as 5. A number field holds the number alone, so only a digit,
    // a point or a sign may begin it, as a comma anywhere else is refused.
    if (trimmed.isEmpty() || !(trimmed.front().isDigit() || trimmed.front() == QLatin1Char('.') ||
                               trimmed.front() == QLatin1Char('-') || trimmed.front() == QLatin1Char('+')))
        return std::nullopt;
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(trimmed, value, pos, err);
    // The reader must have stopped at the very end of the text, so a number with anything left
    // after it is refused.
    if (err != 0 || pos != trimmed.size() || !numberWithin(value, range))
        return std::nullopt;
    // The number as written: the field reader's is a trace above it.
    bool exact = false;
    // The range was judged on the field reader's value; only the number handed back is converted
    // anew. If this conversion fails, the field reader's value stands.
    const double written = QLocale::c().toDouble(trimmed, &exact);
    return exact ? written : value;
}

std::optional<double> expressionInRange(const QString &text, const NumberRange &range)
{
    // A plain number is tried first so that it comes back exactly as written. A number outside the
    // range goes on to the evaluator too, and the range test below applies to that result as well.
    if (const std::optional<double> value = numberInRange(text, range))
        return value;
    const double value = evalExpr(text.trimmed());
    if (!numberWithin(value, range))
        return std::nullopt;
    return value;
}

QString numberFieldMessage(const QString &field, const NumberRange &range)
{
    // An infinite bound is left out of the message; with both infinite, accepts stays empty and
    // the text asks just for "et tal" or "et helt tal".
    const bool low = std::isfinite(range.minimum);
    const bool high = std::isfinite(range.maximum);
    QString accepts;
    if (low && high && !range.aboveMinimum)
        accepts = QStringLiteral(" fra ") + shownBound(range.minimum) + QStringLiteral(" til ") +
                  shownBound(range.maximum);
    else if (low && high)
        accepts = QStringLiteral(" større end ") + shownBound(range.minimum) + QStringLiteral(" og højst ") +
                  shownBound(range.maximum);
    else if (low)
        accepts = (range.aboveMinimum ? QStringLiteral(" større end ") : QStringLiteral(" på mindst ")) +
                  shownBound(range.minimum);
    else if (high)
        accepts = QStringLiteral(" på højst ") + shownBound(range.maximum);
    const QString number = range.whole ? QStringLiteral("et helt tal") : QStringLiteral("et tal");
    return field + QStringLiteral(": Der skal indtastes ") + number + accepts + QStringLiteral(" - Prøv igen!");
}

bool numberWithDecimalComma(const QString &text, const NumberRange &range)
{
    if (!text.contains(QLatin1Char(',')))
        return false;
    QString withPoints = text.trimmed();
    withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
    // ",5" and "-,5" as a user means them: 0.5 and -0.5.
    if (withPoints.startsWith(QLatin1Char('.')))
        withPoints.prepend(QLatin1Char('0'));
    else if (withPoints.startsWith(QLatin1String("-.")) || withPoints.startsWith(QLatin1String("+.")))
        withPoints.insert(1, QLatin1Char('0'));
    // The range counts here too: "-12,5" in a field from 0 gives false, so the user is told the
    // range rather than advised to type a point that would not help.
    return numberInRange(withPoints, range).has_value();
}

QString numberFieldMessage(const QString &field, const NumberRange &range, const QString &text)
{
    if (!numberWithDecimalComma(text, range))
        return numberFieldMessage(field, range);
    QString withPoints = text.trimmed();
    withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
    return field + QStringLiteral(": Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: ") +
           withPoints + QStringLiteral(" - Prøv igen!");
}

QString numberFieldName(const QString &label)
{
    QString name = label.trimmed();
    name.remove(QLatin1Char('&'));
    // A label over two lines ("Geografiske\nkoordinater") is one name.
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The colon goes before the last trimming, which removes a blank that stood in front of it:
    // "&Radius :" becomes "Radius :", then "Radius ", then "Radius".
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

bool isNoValueText(const QString &text)
{
    // An undefined value is shown as a run of dashes.
    const QString trimmed = text.trimmed();
    // An empty text passes as well, with 0 dashes in 0 characters; so does a lone "-".
    return trimmed.count(QLatin1Char('-')) == trimmed.size();
}

NumberRange currentRange(const NumberField &field) { return field.rangeNow ? field.rangeNow() : field.range; }

QString numberFieldMessage(const NumberField &field, const QString &text)
{
    const NumberRange range = currentRange(field);
    QString message = numberFieldMessage(field.name, range, text);
    // The reason explains the range, so it is added only where the message states the range.
    if (field.reasonNow && !numberWithDecimalComma(text, range))
        if (const QString reason = field.reasonNow(); !reason.isEmpty())
            message += QStringLiteral(" (") + reason + QStringLiteral(")");
    return message;
}

namespace {

// The number spin box (not a date or time edit) the edit is the line edit
// of, or none.
const QAbstractSpinBox *spinBoxOwning(const QLineEdit &edit)
{
    // Qt makes a spin box the parent of its line edit, so the parent tells whether the edit stands
    // alone.
    const QObject *owner = edit.parent();
    if (qobject_cast<const QSpinBox *>(owner) || qobject_cast<const QDoubleSpinBox *>(owner))
        return static_cast<const QAbstractSpinBox *>(owner);
    return nullptr;
}

// What gets the focus back and the error window over it: the spin box of
// a spin box's edit, else the edit.
QWidget &focusOf(QLineEdit &edit)
{
    if (const QAbstractSpinBox *spin = spinBoxOwning(edit))
        return *const_cast<QAbstractSpinBox *>(spin);
    return edit;
}

// The edit is followed without a test: a field handed to the checks must have one.
QWidget &focusOf(const NumberField &field) { return focusOf(*field.edit); }

// Whether the spin box holds what the window put there rather than a
// typed text: shut for typing, or showing its special value.
bool spinBoxUntyped(const QAbstractSpinBox &spin)
{
    return spin.isReadOnly() || !spin.isEnabled() ||
           (!spin.specialValueText().isEmpty() && spin.text() == spin.specialValueText());
}

}  // namespace

QString numberFieldText(const QLineEdit &edit)
{
    QString text = edit.text();
    const QAbstractSpinBox *spin = spinBoxOwning(edit);
    if (!spin)
        return text;
    const auto *numbers = qobject_cast<const QDoubleSpinBox *>(spin);
    const auto *whole = qobject_cast<const QSpinBox *>(spin);
    // spinBoxOwning returns only these two kinds, so when numbers is null, whole is not.
    const QString prefix = numbers ? numbers->prefix() : whole->prefix();
    const QString suffix = numbers ? numbers->suffix() : whole->suffix();
    // Prefix and suffix are each cut only if present, as the user may have deleted one while
    // typing. With prefix "R " and suffix " m", "R 5 m" gives "5"; an empty prefix or suffix cuts
    // nothing.
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

bool numberFieldSwitchedOff(const QWidget &field)
{
    const QVariant onSwitch = field.property(numberFieldSwitchProperty);
    if (!onSwitch.isValid())
        return false;
    // A property that holds something other than a button counts as no switch, and the field is
    // checked as usual.
    const auto *button = qobject_cast<const QAbstractButton *>(onSwitch.value<QObject *>());
    return button && !button->isChecked();
}

bool numberFieldTaken(const NumberField &field)
{
    // The cases that need no number come first, since the range test at the end would refuse their
    // texts: switched off, not typed by the user, optional and without a value.
    if (numberFieldSwitchedOff(focusOf(field)))
        return true;
    if (const QAbstractSpinBox *spin = spinBoxOwning(*field.edit); spin && spinBoxUntyped(*spin))
        return true;
    const QString text = numberFieldText(*field.edit);
    if (field.optional && isNoValueText(text))
        return true;
    const NumberRange range = currentRange(field);
    return (field.expression ? expressionInRange(text, range) : numberInRange(text, range)).has_value();
}

namespace {

// The orders of fields declared, as long as both fields live.
struct LiveOrder {
    // These become null when an edit is deleted, while the edit pointers inside order do not. Use
    // order only as long as both are set.
    QPointer<QLineEdit> lower, upper;
    NumberFieldOrder order;
};

std::vector<LiveOrder> &liveOrders()
{
    static std::vector<LiveOrder> orders;
    // Each call drops the orders of deleted fields, which may shift the others. Do not call this
    // while looping over the list or holding a reference into it.
    orders.erase(std::remove_if(orders.begin(), orders.end(),
                                [](const LiveOrder &live) { return !live.lower || !live.upper; }),
                 orders.end());
    return orders;
}

// The property that holds when the user last typed in a followed edit, by
// the count of typing seen.
constexpr const char *typedAtProperty = "qelTypedAt";

void followTyping(QLineEdit &edit)
{
    // The property doubles as the mark that the edit is followed already, so a second call neither
    // resets the count nor connects twice.
    if (edit.property(typedAtProperty).isValid())
        return;
    edit.setProperty(typedAtProperty, quint64(0));
    // textEdited comes only from the user's typing, not from setText, so values the window fills
    // in do not count.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [edit = &edit] {
        // One counter serves all followed edits, which makes their numbers comparable: the larger
        // one was typed in later.
        static quint64 typing = 0;
        edit->setProperty(typedAtProperty, ++typing);
    });
}

// 0 for an edit never typed in, and for one not followed.
quint64 typedAt(const QLineEdit &edit) { return edit.property(typedAtProperty).toULongLong(); }

// What is wrong with the fields, and where the keyboard goes to mend it.
struct Refusal {
    QLineEdit *edit = nullptr;
    QString message;
};

bool listed(const std::vector<NumberField> &fields, const QLineEdit *edit)
{
    return std::any_of(fields.begin(), fields.end(), [edit](const NumberField &field) { return field.edit == edit; });
}

QString orderFieldText(const NumberField &field) { return numberFieldText(*field.edit).trimmed(); }

// The message of an order that does not hold, for the field to mend.
QString orderMessage(const NumberFieldOrder &order, bool mendLower)
{
    // For a lower field to mend where equal is taken: "Min. Z: Der skal indtastes et tal på højst
    // Max. Z (20) - Prøv igen!".
    const NumberField &mend = mendLower ? order.lower : order.upper;
    const NumberField &other = mendLower ? order.upper : order.lower;
    const bool equalTaken = order.rule.equalTaken;
    const QString relation = mendLower ? (equalTaken ? QStringLiteral("på højst ") : QStringLiteral("mindre end "))
                                       : (equalTaken ? QStringLiteral("på mindst ") : QStringLiteral("større end "));
    return mend.name + QStringLiteral(": Der skal indtastes et tal ") + relation + other.name + QStringLiteral(" (") +
           orderFieldText(other) + QStringLiteral(") - Prøv igen!");
}

std::optional<Refusal> firstRefusal(const std::vector<NumberField> &fields)
{
    // All fields are judged alone before any order, so a text that is no number is told as such
    // and not as a broken order.
    for (const NumberField &field : fields)
        if (!numberFieldTaken(field))
            return Refusal{field.edit, numberFieldMessage(field, numberFieldText(*field.edit))};
    for (const LiveOrder &live : liveOrders()) {
        const NumberFieldOrder &order = live.order;
        // The list covers every window; an order counts only when both its fields are among those
        // being checked.
        if (!listed(fields, live.lower) || !listed(fields, live.upper))
            continue;
        if (numberFieldSwitchedOff(focusOf(order.lower)) || numberFieldSwitchedOff(focusOf(order.upper)))
            continue;
        // An optional field left without a value bounds nothing, nor does
        // one holding the rule's value for no bound.
        const std::optional<double> low = numberFieldValue(order.lower);
        const std::optional<double> high = numberFieldValue(order.upper);
        const NumberOrderRule &rule = order.rule;
        // Without a noBound in the rule, the comparisons with it are false for any number. Two
        // fields both holding 50 pass where equalTaken is set and are refused otherwise.
        if (!low || !high || low == rule.noBound || high == rule.noBound ||
            (rule.equalTaken ? *low <= *high : *low < *high))
            continue;
        QLineEdit &mend = typedLast(*live.lower, *live.upper);
        return Refusal{&mend, orderMessage(order, &mend == live.lower)};
    }
    return std::nullopt;
}

}  // namespace

void orderNumberFields(const NumberField &lower, const NumberField &upper, NumberOrderRule rule)
{
    if (!lower.edit || !upper.edit)
        return;
    std::vector<LiveOrder> &orders = liveOrders();
    // Declaring the same pair again replaces its old order, so a changed rule or range does not
    // stand beside the earlier one.
    orders.erase(std::remove_if(orders.begin(), orders.end(),
                                [&](const LiveOrder &live) { return live.lower == lower.edit && live.upper == upper.edit; }),
                 orders.end());
    orders.push_back({lower.edit, upper.edit, {lower, upper, rule}});
    // Following starts at the declaration, so that what the user types before the first check
    // already counts.
    followTyping(*lower.edit);
    followTyping(*upper.edit);
}

std::vector<NumberFieldOrder> numberFieldOrdersOf(const QWidget &window)
{
    std::vector<NumberFieldOrder> found;
    // Dead orders are gone from the list here, so lower can be followed without a test. Only
    // lower's window is compared.
    for (const LiveOrder &live : liveOrders())
        if (live.lower->window() == &window)
            found.push_back(live.order);
    return found;
}

QLineEdit &typedLast(QLineEdit &earlierEdit, QLineEdit &laterEdit)
{
    followTyping(earlierEdit);
    followTyping(laterEdit);
    // Edits followed only from this call on both stand at 0, and the tie goes to laterEdit.
    return typedAt(earlierEdit) > typedAt(laterEdit) ? earlierEdit : laterEdit;
}

void tellFieldToMend(QLineEdit &mend, const QString &message)
{
    // For a spin box's edit this is the spin box, which then gets both the message over it and the
    // focus.
    QWidget &field = focusOf(mend);
    err_win_over(field, message);
    field.setFocus();
}

bool checkNumberFields(const std::vector<NumberField> &fields)
{
    const std::optional<Refusal> refused = firstRefusal(fields);
    if (!refused)
        return true;
    tellFieldToMend(*refused->edit, refused->message);
    return false;
}

bool checkNumberFields(std::initializer_list<NumberField> fields)
{
    return checkNumberFields(std::vector<NumberField>(fields));
}

bool checkNumberFieldsOn(QTabWidget &pages, const std::vector<NumberField> &fields)
{
    const std::optional<Refusal> refused = firstRefusal(fields);
    if (!refused)
        return true;
    // The page must be in front before the message, or the user could not see the field he is to
    // mend. A refused field outside the pages leaves the current page as it is.
    for (int i = 0; i < pages.count(); ++i)
        if (pages.widget(i)->isAncestorOf(refused->edit))
            pages.setCurrentIndex(i);
    tellFieldToMend(*refused->edit, refused->message);
    return false;
}

bool checkNumberFieldsOn(QTabWidget &pages, std::initializer_list<NumberField> fields)
{
    return checkNumberFieldsOn(pages, std::vector<NumberField>(fields));
}

std::optional<double> numberFieldValue(const NumberField &field)
{
    // Neither the switch nor a spin box's special value is looked at here, so a field that
    // numberFieldTaken accepts may still give no value. Callers must test the result.
    const QString text = numberFieldText(*field.edit);
    const NumberRange range = currentRange(field);
    return field.expression ? expressionInRange(text, range) : numberInRange(text, range);
}

std::optional<double> readNumberField(const NumberField &field)
{
    // A list of one field cannot hold two different edits, so orders with other fields are not
    // checked here; they wait until the fields are checked together.
    if (!checkNumberFields({field}))
        return std::nullopt;
    return numberFieldValue(field);
}
