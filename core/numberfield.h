#pragma once
// The one check of a number typed into a field of a window. The text must be
// one number as the program writes them (decimal point ".", no exponent)
// within what the field accepts; anything else is refused in the error
// window with a message that names the field and says what it accepts,
// "Radius: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv
// igen!", and the field gets the focus back. A window never goes on with a
// value it cannot use. GUI thread only.

#include <QString>

#include <limits>
#include <optional>

class QLineEdit;

// What a number field accepts: a number from the minimum (or above it) up
// to the maximum.
struct NumberRange {
    double minimum = -std::numeric_limits<double>::infinity();
    bool aboveMinimum = false;  // the minimum itself is refused
    double maximum = std::numeric_limits<double>::infinity();

    // Any number.
    static NumberRange any() { return {}; }
    // Larger than minimum, at most maximum.
    static NumberRange above(double minimum,
                             double maximum = std::numeric_limits<double>::infinity())
    {
        return {minimum, true, maximum};
    }
    // From minimum to maximum, both included.
    static NumberRange from(double minimum, double maximum = std::numeric_limits<double>::infinity())
    {
        return {minimum, false, maximum};
    }
};

// Whether the value is a defined number within the range.
bool numberWithin(double value, const NumberRange &range);

// The number the text holds when it is one number within the range.
std::optional<double> numberInRange(const QString &text, const NumberRange &range);

// "<field>: Der skal indtastes et tal <what the range accepts> - Prøv igen!"
QString numberFieldMessage(const QString &field, const NumberRange &range);

// The number of the edit; otherwise the message in the error window, the
// focus to the edit and no value.
std::optional<double> readNumberField(QLineEdit &edit, const QString &field, const NumberRange &range);
