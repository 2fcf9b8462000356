#include "core/numberfield.h"

#include "core/errorwindow.h"
#include "support/baselayer.h"

#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace {

using NumberFieldCheck = qeltest::BaseLayerTest;

struct RangeCase {
    const char *text;
    NumberRange range;
    std::optional<double> expected;  // none: refused
};

// Each text read as the case says: its value, or refused.
template <std::size_t N>
void expectRead(const RangeCase (&cases)[N], std::optional<double> (*read)(const QString &, const NumberRange &))
{
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = read(QString::fromLatin1(c.text), c.range);
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_NEAR(*value, *c.expected, 1e-9);
        }
    }
}

TEST_F(NumberFieldCheck, OneNumberWithinTheRangeIsTakenAndNothingElse)
{
    const NumberRange positive = NumberRange::above(0.0, 1000.0);
    const NumberRange turns = NumberRange::wholeFrom(1, 20);
    const RangeCase cases[] = {
        {"12.5", positive, 12.5},
        {" 7 ", positive, 7.0},
        {"1000", positive, 1000.0},  // the maximum itself
        {"0", positive, std::nullopt},  // above the minimum only
        {"1000.5", positive, std::nullopt},
        {"-5", positive, std::nullopt},
        {"-5", NumberRange::any(), -5.0},
        {"abc", NumberRange::any(), std::nullopt},
        {"nan", NumberRange::any(), std::nullopt},
        {"inf", NumberRange::any(), std::nullopt},
        {"-inf", NumberRange::any(), std::nullopt},
        {"1e308", NumberRange::any(), std::nullopt},  // no exponents
        {"", NumberRange::any(), std::nullopt},
        {"-", NumberRange::any(), std::nullopt},
        {"12,5", NumberRange::any(), std::nullopt},  // no decimal comma
        {",5", NumberRange::any(), std::nullopt},    // nor a comma before the number
        {" ,5", NumberRange::any(), std::nullopt},
        {",,5", NumberRange::any(), std::nullopt},
        {"5,", NumberRange::any(), std::nullopt},
        {", 5", NumberRange::any(), std::nullopt},
        {",3", turns, std::nullopt},
        {"3,", turns, std::nullopt},
        {"1 2", NumberRange::any(), std::nullopt},  // one number only
        {"3", turns, 3.0},
        {"3.5", turns, std::nullopt},  // not whole
        {"21", turns, std::nullopt},
    };
    expectRead(cases, numberInRange);
    // The number is the one written, not a trace above it.
    for (const char *written : {"90", "12.5", "-0.1", "4"})
        EXPECT_EQ(numberInRange(QString::fromLatin1(written), NumberRange::any()), std::stod(written)) << written;
}

TEST_F(NumberFieldCheck, TheMessageNamesTheFieldAndWhatItAccepts)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        NumberRange range;
        const char *message;
    } cases[] = {
        {NumberRange::any(), "Felt: Der skal indtastes et tal - Prøv igen!"},
        {NumberRange::from(0.0), "Felt: Der skal indtastes et tal på mindst 0 - Prøv igen!"},
        {NumberRange::above(0.0), "Felt: Der skal indtastes et tal større end 0 - Prøv igen!"},
        {NumberRange::from(-2.5, 7.0), "Felt: Der skal indtastes et tal fra -2.5 til 7 - Prøv igen!"},
        {NumberRange::above(0.0, 100.0), "Felt: Der skal indtastes et tal større end 0 og højst 100 - Prøv igen!"},
        {NumberRange{-inf, false, 9.0}, "Felt: Der skal indtastes et tal på højst 9 - Prøv igen!"},
        {NumberRange::wholeFrom(1, 399), "Felt: Der skal indtastes et helt tal fra 1 til 399 - Prøv igen!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberFieldMessage(QStringLiteral("Felt"), c.range), QString::fromUtf8(c.message));
}

// A number written with a decimal comma is refused like every other text
// that is no number, but told to be written with the point when the point
// would make it one the field takes; a comma in anything else gets what
// the range accepts, as before.
TEST_F(NumberFieldCheck, ADecimalCommaIsToldToBeAPoint)
{
    const struct {
        const char *text;
        NumberRange range;
        const char *message;
    } cases[] = {
        {"-12,5", NumberRange::from(-360, 360),
         "Drejning: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: -12.5 - Prøv igen!"},
        {",5", NumberRange::from(0, 10000),
         "Drejning: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!"},
        {" 0,25 ", NumberRange::above(0, 1),
         "Drejning: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 0.25 - Prøv igen!"},
        {"99999,5", NumberRange::from(0, 10000), "Drejning: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!"},
        {"3,5", NumberRange::wholeFrom(0, 10), "Drejning: Der skal indtastes et helt tal fra 0 til 10 - Prøv igen!"},
        {"1,2,3", NumberRange::any(), "Drejning: Der skal indtastes et tal - Prøv igen!"},
        {"abc", NumberRange::from(0, 10), "Drejning: Der skal indtastes et tal fra 0 til 10 - Prøv igen!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_FALSE(numberInRange(text, c.range).has_value());
        EXPECT_EQ(numberFieldMessage(QStringLiteral("Drejning"), c.range, text), QString::fromUtf8(c.message));
        // The same through a field of a window.
        QLineEdit edit;
        edit.setText(text);
        resetErrorWindow();
        EXPECT_FALSE(readNumberField({&edit, QStringLiteral("Drejning"), c.range}).has_value());
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
    }
}

// A field is read back through the description it is watched and checked
// by: an expression where it takes one, the range it has now, an optional
// field left empty as no value, and a refusal told by its name and range.
TEST_F(NumberFieldCheck, AFieldIsReadThroughItsOwnDescription)
{
    QLineEdit edit;
    double least = 10.0;
    const NumberField field{&edit, QStringLiteral("Interval"), NumberRange::any(), true, true,
                            [&least] { return NumberRange::above(least, 100.0); }};
    const struct {
        const char *text;
        double least;
        std::optional<double> value;
        const char *told;  // nullptr: nothing told
    } cases[] = {
        {"12.5", 10.0, 12.5, nullptr},
        {"2*6+0.5", 10.0, 12.5, nullptr},  // 2 * 6 + 0.5, an expression it takes
        {"12.5", 20.0, std::nullopt, "Interval: Der skal indtastes et tal større end 20 og højst 100 - Prøv igen!"},
        {"10", 10.0, std::nullopt, "Interval: Der skal indtastes et tal større end 10 og højst 100 - Prøv igen!"},
        {"", 10.0, std::nullopt, nullptr},    // optional: no value, and no word of it
        {"---", 10.0, std::nullopt, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        edit.setText(QString::fromLatin1(c.text));
        least = c.least;
        EXPECT_EQ(numberFieldValue(field), c.value);
        resetErrorWindow();
        EXPECT_EQ(readNumberField(field), c.value);
        EXPECT_EQ(errWinShownMessages(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

TEST_F(NumberFieldCheck, AFieldIsNamedByItsLabel)
{
    EXPECT_EQ(numberFieldName(QStringLiteral(" Radius: ")), "Radius");
    EXPECT_EQ(numberFieldName(QStringLiteral("&Afstand:")), "Afstand");
    EXPECT_EQ(numberFieldName(QStringLiteral("   Y")), "Y");
    EXPECT_EQ(numberFieldName(QStringLiteral("Geografiske\nkoordinater")), "Geografiske koordinater");
}

TEST_F(NumberFieldCheck, TheFirstRefusedFieldIsToldAndGetsTheFocus)
{
    QLineEdit distance, height, count;
    const NumberRange positive = NumberRange::above(0.0, 100.0);
    const auto check = [&] {
        return checkNumberFields({{&distance, QStringLiteral("Afstand"), positive},
                                  {&height, QStringLiteral("Kote"), NumberRange::any(), true},
                                  {&count, QStringLiteral("Antal"), NumberRange::wholeFrom(1, 10)}});
    };
    const struct {
        const char *distance, *height, *count;
        const char *told;  // nullptr: all taken
    } cases[] = {
        {"5", "12.5", "3", nullptr},
        {"5", "", "3", nullptr},             // no height
        {"5", "-----------", "3", nullptr},  // no height, as it is shown
        {"abc", "x", "3", "Afstand: Der skal indtastes et tal større end 0 og højst 100 - Prøv igen!"},
        {"5", "nan", "3", "Kote: Der skal indtastes et tal - Prøv igen!"},
        {"5", "1", "2.5", "Antal: Der skal indtastes et helt tal fra 1 til 10 - Prøv igen!"},
        {"5", "1", "", "Antal: Der skal indtastes et helt tal fra 1 til 10 - Prøv igen!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.distance) + "/" + c.height + "/" + c.count);
        resetErrorWindow();
        distance.setText(QString::fromLatin1(c.distance));
        height.setText(QString::fromLatin1(c.height));
        count.setText(QString::fromLatin1(c.count));
        EXPECT_EQ(check(), c.told == nullptr);
        EXPECT_EQ(errWinShownMessages(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

TEST_F(NumberFieldCheck, AFieldThatTakesAnExpressionTakesItsValueWithinTheRange)
{
    const NumberRange positive = NumberRange::above(0.0, 1000.0);
    const RangeCase cases[] = {
        {"12.5", positive, 12.5},
        {"297-20", positive, 277.0},
        {"2*(3+4)", positive, 14.0},
        {"100/8", positive, 12.5},
        {"10-10", positive, std::nullopt},  // 0 is not above 0
        {"600*2", positive, std::nullopt},
        {"abc", positive, std::nullopt},
        {"nan", positive, std::nullopt},
        {"inf", positive, std::nullopt},
        {"1e308", positive, std::nullopt},
        {"1/0", positive, std::nullopt},
        {"", positive, std::nullopt},
        {",5", positive, std::nullopt},
        {"5,", positive, std::nullopt},
        {"0,5", positive, std::nullopt},
    };
    expectRead(cases, expressionInRange);
}

// Fields on the pages of a tab widget: the page of the first refused field
// is shown, then its message told.
TEST_F(NumberFieldCheck, TheRefusedFieldsPageIsShown)
{
    QTabWidget pages;
    QWidget first, second;
    auto *size = new QLineEdit(&first);
    auto *angle = new QLineEdit(&second);
    pages.addTab(&first, QStringLiteral("Tekster"));
    pages.addTab(&second, QStringLiteral("Standard"));
    const auto check = [&] {
        return checkNumberFieldsOn(pages, {{size, QStringLiteral("Størrelse"), NumberRange::wholeFrom(0, 100)},
                                           {angle, QStringLiteral("Vinkel"), NumberRange::from(-360, 360), false,
                                            true}});
    };
    const struct {
        const char *size, *angle;
        int page;  // shown afterwards
        const char *told;  // nullptr: all taken
    } cases[] = {
        {"10", "90/2", 0, nullptr},
        {"10", "abc", 1, "Vinkel: Der skal indtastes et tal fra -360 til 360 - Prøv igen!"},
        {"x", "abc", 0, "Størrelse: Der skal indtastes et helt tal fra 0 til 100 - Prøv igen!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.size) + "/" + c.angle);
        // Refused, the other page is shown first; taken, the page stays.
        pages.setCurrentIndex(c.told ? 1 - c.page : c.page);
        resetErrorWindow();
        size->setText(QString::fromLatin1(c.size));
        angle->setText(QString::fromLatin1(c.angle));
        EXPECT_EQ(check(), c.told == nullptr);
        EXPECT_EQ(pages.currentIndex(), c.page);
        EXPECT_EQ(errWinShownMessages(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

}  // namespace
