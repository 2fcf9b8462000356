#pragma once
// The one check of a number typed into a field of a window. The text must be
// one number as the program writes them (decimal point ".", no exponent)
// within what the field accepts; anything else is refused in the error
// window with a message that names the field and says what it accepts,
// "Radius: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv
// igen!", and the field gets the focus back. A window never goes on with a
// value it cannot use. GUI thread only.

#include <QString>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

class QLineEdit;
class QTabWidget;
class QWidget;

// What a number field accepts: a number from the minimum (or above it) up
// to the maximum.
struct NumberRange {
    double minimum = -std::numeric_limits<double>::infinity();
    bool aboveMinimum = false;  // the minimum itself is refused
    double maximum = std::numeric_limits<double>::infinity();
    bool whole = false;  // only whole numbers

    // Any number.
    static constexpr NumberRange any() { return {}; }
    // Larger than minimum, at most maximum.
    static constexpr NumberRange above(double minimum, double maximum = std::numeric_limits<double>::infinity())
    {
        return {minimum, true, maximum};
    }
    // From minimum to maximum, both included.
    static constexpr NumberRange from(double minimum, double maximum = std::numeric_limits<double>::infinity())
    {
        return {minimum, false, maximum};
    }
    // Whole numbers from minimum to maximum, both included.
    static constexpr NumberRange wholeFrom(double minimum, double maximum)
    {
        return {minimum, false, maximum, true};
    }
};

// What a coordinate or height typed into a field may be, in metres.
inline constexpr NumberRange coordinateRange = NumberRange::from(-100000000.0, 100000000.0);

// Whether a coordinate or height read from outside (a point file, the
// clipboard, a service's answer) is one the program takes: a number within
// coordinateRange, as a field would take it typed. NaN and the infinities
// are not. Every such value fits the point file's fields: written with the
// decimals of its field (fixed notation, at most 9 whole digits, so
// "-100000000.000") it reads back as the same value.
constexpr bool isAcceptedCoordinate(double value)
{
    return value >= coordinateRange.minimum && value <= coordinateRange.maximum;
}
constexpr bool isAcceptedHeight(double value) { return isAcceptedCoordinate(value); }
// What an angle typed into a field may be: a turn either way, in degrees
// or gon.
inline constexpr NumberRange angleRange = NumberRange::from(-400.0, 400.0);
// What a length or distance typed into a field may be when it must be
// above 0, in metres.
inline constexpr NumberRange lengthRange = NumberRange::above(0.0, 100000000.0);
// What a size, offset or distance typed into a field may be when its sign
// gives the side it goes to (0 included), in metres: as far either way as
// the document can hold.
inline constexpr NumberRange signedLengthRange = NumberRange::from(-lengthRange.maximum, lengthRange.maximum);

// Whether the value is a defined number within the range.
bool numberWithin(double value, const NumberRange &range);

// The number the text holds, exactly as written, when it is one number
// within the range.
std::optional<double> numberInRange(const QString &text, const NumberRange &range);

// The value of the text as a number, or else as an arithmetic expression
// (core/expression.h), when it is within the range.
std::optional<double> expressionInRange(const QString &text, const NumberRange &range);

// "<field>: Der skal indtastes et tal <what the range accepts> - Prøv igen!"
// ("et helt tal" for whole numbers).
QString numberFieldMessage(const QString &field, const NumberRange &range);

// The decimal sign of every number field is the point: a text that would be
// a number the range accepts with its commas as points ("-12,5", ",5") is
// refused all the same, and told so.
bool numberWithDecimalComma(const QString &text, const NumberRange &range);

// The message for the text refused in the field: for a number written with
// a decimal comma, "<field>: Der skal indtastes et tal med decimalpunktum,
// ikke komma - brug punktum: -12.5 - Prøv igen!"; for anything else what
// the range accepts, as numberFieldMessage.
QString numberFieldMessage(const QString &field, const NumberRange &range, const QString &text);

// The name a field goes by in the message, from its label or prompt: the
// blanks around it, the "&" of a shortcut and a closing ":" dropped, the
// lines of a label over two lines joined by a blank.
QString numberFieldName(const QString &label);

// One number field of a window: its edit, its name in the message and what
// it accepts. An optional field may also be left empty or hold dashes (no
// value, as an undefined height is shown). A field whose own range changes
// while the window is open (a spin box's limits) reads it as it is
// checked, through rangeNow, instead of the range fixed when it was set up;
// a range never hangs on another field the user types in: two fields that
// bound each other are an order of fields (orderNumberFields below).
// The edit may be a spin box's (spinBoxField, core/numberfieldwatch.h):
// its text is then read without the spin box's prefix and suffix, the spin
// box gets the focus back, and one shut for typing (disabled or read-only)
// or showing its special value holds what the window put there and is
// taken.
struct NumberField {
    QLineEdit *edit = nullptr;
    QString name;
    NumberRange range;
    bool optional = false;
    bool expression = false;  // an arithmetic expression is taken too
    std::function<NumberRange()> rangeNow = {};
    // Why the range is what it is now, added in parentheses to the message
    // of a number outside it ("en buffer må højst være 10 gange så bred som
    // objekterne med koden L er store"); none, or empty, for no reason.
    std::function<QString()> reasonNow = {};
};

// What the field accepts now: rangeNow's answer, else its range.
NumberRange currentRange(const NumberField &field);

// The message of the text the field refuses, by its name and what it
// accepts now, with the reason for its range (not for a decimal comma,
// which is told to be a point).
QString numberFieldMessage(const NumberField &field, const QString &text);

// The text of the edit the check judges: a spin box's without its prefix
// and suffix.
QString numberFieldText(const QLineEdit &edit);

// Whether the text is no value for an optional field: empty or dashes.
bool isNoValueText(const QString &text);

// Whether the field (a line edit or a spin box) matters only while a
// switch is on (checkOnlyWhileOn, core/numberfieldwatch.h) and that switch
// is off now: what it holds is then not checked.
bool numberFieldSwitchedOff(const QWidget &field);
// The property by which a field names the switch it matters under.
inline constexpr const char *numberFieldSwitchProperty = "qelNumberFieldSwitch";

// Whether the field holds a number its range accepts (an optional one
// also nothing), or matters not now (its switch off), without a word.
bool numberFieldTaken(const NumberField &field);

// How two number fields of an order bound each other: lower's number below
// upper's, or at most it where equalTaken; a field holding noBound (a scale
// of 0: no limit) bounds nothing.
struct NumberOrderRule {
    bool equalTaken = false;
    std::optional<double> noBound = std::nullopt;
};

// Two number fields of a window that bound each other, lower's number
// below upper's ("Min. Z" and "Max. Z"; as the rule says). Each of
// the two is checked alone as it is left: the user goes from one to the
// other to mend them, and neither keeps the keyboard for what the other
// holds. The two are checked together once, as the window goes on
// (checkNumberFields at OK or the window's work button): the message names
// both, "Max. Z: Der skal indtastes et tal større end Min. Z (50) - Prøv
// igen!", and the keyboard goes to the one to mend, the one the user typed
// in last (upper when he typed in neither).
void orderNumberFields(const NumberField &lower, const NumberField &upper, NumberOrderRule rule = {});

// The orders of fields declared in the window, lower and upper each.
struct NumberFieldOrder {
    NumberField lower;
    NumberField upper;
    NumberOrderRule rule;
};
std::vector<NumberFieldOrder> numberFieldOrdersOf(const QWidget &window);

// Of two fields that disagree, the one the user typed in last (the line
// edits handed here are followed as they are typed in from then on);
// laterEdit when he typed in neither since.
QLineEdit &typedLast(QLineEdit &earlierEdit, QLineEdit &laterEdit);

// A check between fields that failed as the window goes on: the message
// (which names the fields) in the error window over the window, and the
// keyboard to the field to mend.
void tellFieldToMend(QLineEdit &mend, const QString &message);

// Whether every field holds a number its range accepts (an optional one
// also nothing, one whose switch is off anything), and every order of two
// of them holds; otherwise the message of the first that does not in the
// error window, the focus to the field to mend, and false. A window calls
// this before it closes with OK (or does its work) and stays open on false.
bool checkNumberFields(std::initializer_list<NumberField> fields);
bool checkNumberFields(const std::vector<NumberField> &fields);

// As checkNumberFields, for fields on the pages of a tab widget: the page
// of the first refused field is shown before the message.
bool checkNumberFieldsOn(QTabWidget &pages, std::initializer_list<NumberField> fields);
bool checkNumberFieldsOn(QTabWidget &pages, const std::vector<NumberField> &fields);

// A window describes each number field once, as a NumberField it keeps:
// the same description is watched (watchNumberField), checked at OK
// (checkNumberFields) and read back here, so that what is told and what is
// taken cannot drift apart.

// The value the field holds, read through its description: its text as the
// check judges it (an expression where the field takes one), within what it
// accepts now; none for a text it refuses or an optional field left
// without a value.
std::optional<double> numberFieldValue(const NumberField &field);

// The value of the field; otherwise the message of checkNumberFields in the
// error window, the focus to the field and no value (also for an optional
// field left without one).
std::optional<double> readNumberField(const NumberField &field);
