/*
 * Checks how the string, integer and real field readers take a line apart. A table of lines is
 * played through runStep, and the position left by one call is where the next one starts, so an
 * expected step depends on those before it. Further tests hold reals, from text and from bytes, to
 * the bits of a separate digit-by-digit calculation, and cover numbers beyond 2^53 or too large
 * for a double. Throughout, err is 0 for a field read, 1 for a bad number and -1 for nothing left.
 */
#include "core/fieldreaders.h"
#include "core/records.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// One call of a reader and what it must deliver.
struct Step {
    QVariant value;  // QString, int or double; invalid when not checked
    // Index just past the field, not past its separator: in "  12 ,AB  cd" the first read stops at
    // 4, on the blank, and the next one skips " ," before it takes AB and stops at 8.
    int pos;
    int err;
};

enum class FieldReader { Str, StrKeepCase, StrSemi, Int, Real };

struct ReaderCase {
    const char *name;
    FieldReader reader;
    QString line;
    int startPos;
    std::vector<Step> steps;
};

// Wraps the result in a QVariant so that one table can hold all three value types. pos goes in as
// the start of the search and comes out moved.
void runStep(FieldReader reader, const QString &line, int &pos, int &err, QVariant &value)
{
    switch (reader) {
    case FieldReader::Str:
    case FieldReader::StrKeepCase: {
        QString s;
        // For getStr, err is an input too: keepCase asks for the letters as they stand, and the
        // call then overwrites it with its result. It has to be set again before each call.
        err = reader == FieldReader::StrKeepCase ? keepCase : 0;
        getStr(line, s, pos, err);
        value = s;
        break;
    }
    // Here a blank belongs to the field, so "Navn; URL" delivers " URL" with its blank, and ";;"
    // yields no empty field in between.
    case FieldReader::StrSemi: {
        QString s;
        err = 0;
        getStrSemi(line, s, pos, err);
        value = s;
        break;
    }
    case FieldReader::Int: {
        int n = 0;
        getInt(line, n, pos, err);
        value = n;
        break;
    }
    // Reals come back with 1e-13 added to their magnitude, so "-0.5" is expected as -(0.5 +
    // 1e-13), and a lone "." as 1e-13 with err 0.
    case FieldReader::Real: {
        double x = 0;
        getReal(line, x, pos, err);
        value = x;
        break;
    }
    }
}

const QString kQuotedStreet = QStringLiteral("\"Nord Vej\" 7");

// Quotes are dropped from the value but count in the position, so the quoted street ends at 10.
// With only blanks left, the string reader moves to the end (3 for three blanks) while the number
// readers leave pos at 0. A bad number is passed over whole, so the read after 99999999999 finds
// the 1.
const std::vector<ReaderCase> kReaderCases = {
    {"str fields and end", FieldReader::Str, "  12 ,AB  cd", 0,
     {{"12", 4, 0}, {"AB", 8, 0}, {"CD", 12, 0}, {"", 12, -1}}},
    {"str keep case", FieldReader::StrKeepCase, QStringLiteral("Æble"), 0, {{QStringLiteral("Æble"), 4, 0}}},
    {"str upper-cases a-z only", FieldReader::Str, QStringLiteral("æble"), 0, {{QStringLiteral("æBLE"), 4, 0}}},
    {"str quoted field keeps blank", FieldReader::Str, kQuotedStreet, 0, {{"NORD VEJ", 10, 0}, {"7", 12, 0}}},
    {"str quotes inside a field", FieldReader::Str, "ab\"c d\"e", 0, {{"ABC DE", 8, 0}}},
    {"str open quote delivers the rest", FieldReader::Str, "x \"a b", 2, {{"A B", 6, 0}}},
    {"str empty line", FieldReader::Str, "", 3, {{"", 3, -1}}},
    {"str blanks only", FieldReader::Str, "   ", 0, {{"", 3, -1}}},
    {"str tab separates", FieldReader::Str, "a\tb", 0, {{"A", 1, 0}, {"B", 3, 0}}},
    {"semi fields", FieldReader::StrSemi, "Navn; URL;;x", 0, {{"NAVN", 4, 0}, {" URL", 9, 0}, {"X", 12, 0}, {"", 12, -1}}},
    {"semi empty line", FieldReader::StrSemi, "", 2, {{"", 2, -1}}},
    {"int negative", FieldReader::Int, "-5", 0, {{-5, 2, 0}}},
    {"int plus", FieldReader::Int, "+7", 0, {{7, 2, 0}}},
    {"int sign then blank", FieldReader::Int, "- 5", 0, {{undefInt, 1, 1}, {5, 3, 0}}},
    {"int decimal is bad", FieldReader::Int, "12.5", 0, {{undefInt, 4, 1}}},
    {"int letters then number", FieldReader::Int, "abc 4", 0, {{undefInt, 3, 1}, {4, 5, 0}}},
    {"int lone sign at end", FieldReader::Int, "3 -", 1, {{undefInt, 3, 1}}},
    {"int exponent is bad", FieldReader::Int, "1e3", 0, {{undefInt, 3, 1}}},
    {"int empty line", FieldReader::Int, "", 4, {{undefInt, 4, -1}}},
    {"int blanks only keep pos", FieldReader::Int, "   ", 0, {{undefInt, 0, -1}}},
    {"int too long for 32 bits", FieldReader::Int, "99999999999 1", 0, {{undefInt, 11, 1}, {1, 13, 0}}},
    {"int largest", FieldReader::Int, "2147483647", 0, {{2147483647, 10, 0}}},
    {"real fraction", FieldReader::Real, "1.25", 0, {{1.25 + 1e-13, 4, 0}}},
    {"real negative", FieldReader::Real, "-0.5", 0, {{-(0.5 + 1e-13), 4, 0}}},
    {"real lone minus", FieldReader::Real, "-", 0, {{undefReal, 1, 1}}},
    {"real lone minus before blank", FieldReader::Real, "- 2", 0, {{undefReal, 1, 1}, {2 + 1e-13, 3, 0}}},
    {"real double minus", FieldReader::Real, "--3", 0, {{undefReal, 3, 1}}},
    {"real comma separates", FieldReader::Real, "1,5", 0, {{1 + 1e-13, 1, 0}, {5 + 1e-13, 3, 0}}},
    {"real two points", FieldReader::Real, "1.2.3", 0, {{undefReal, 5, 1}}},
    {"real point alone", FieldReader::Real, ".", 0, {{1e-13, 1, 0}}},
    {"real point first", FieldReader::Real, "-.5", 0, {{-(0.5 + 1e-13), 3, 0}}},
    {"real trailing point", FieldReader::Real, "5.", 0, {{5 + 1e-13, 2, 0}}},
    {"real exponent is bad", FieldReader::Real, "1e-3 7", 0, {{undefReal, 4, 1}, {7 + 1e-13, 6, 0}}},
    {"real empty line", FieldReader::Real, "", 1, {{undefReal, 1, -1}}},
    {"real blanks only keep pos", FieldReader::Real, "  ", 0, {{undefReal, 0, -1}}},
    {"real dashes are undefined", FieldReader::Real, "-------", 0, {{undefReal, 7, 1}}},
};

TEST(FieldReaders, Cases)
{
    for (const ReaderCase &c : kReaderCases) {
        SCOPED_TRACE(c.name);
        int pos = c.startPos;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step &step = c.steps[i];
            // Starts at 0 for each step, so the error of the step before cannot pass for this
            // one's.
            int err = 0;
            QVariant value;
            runStep(c.reader, c.line, pos, err, value);
            EXPECT_EQ(err, step.err);
            EXPECT_EQ(pos, step.pos);
            // The type of the expected value picks the comparison. The tolerance of 1e-15 is a
            // hundredth of the bias, so a real read without the bias fails.
            if (step.value.typeId() == QMetaType::Double)
                EXPECT_NEAR(value.toDouble(), step.value.toDouble(), 1e-15);
            else if (step.value.typeId() == QMetaType::Int)
                EXPECT_EQ(value.toInt(), step.value.toInt());
            else
                EXPECT_EQ(value.toString().toStdString(), step.value.toString().toStdString());
        }
    }
}

TEST(FieldReaders, RealCarriesTheSmallBiasExactly)
{
    // The bias makes a value read from "2.5" round up, not to even.
    double x = 0;
    int pos = 0, err = 0;
    getReal("2.5", x, pos, err);
    EXPECT_GT(x, 2.5);
    // Doubles near 2.5 lie about 4.4e-16 apart, so the difference cannot be exactly 1e-13 and
    // needs a tolerance.
    EXPECT_NEAR(x - 2.5, 1e-13, 1e-15);
}

// A number read in the steps the files have always been read with: the
// whole part as sum * 10 + digit, each fraction digit adding (d * digit) *
// 0.1 with d multiplied by 0.1 after each, then the bias.
double fieldReadersDigitByDigit(const std::string &number)
{
    size_t i = 0;
    const bool negative = number[0] == '-';
    if (number[0] == '-' || number[0] == '+')
        ++i;
    double sum = 0.0;
    for (; i < number.size() && number[i] != '.'; ++i)
        sum = sum * 10 + (number[i] - '0');
    double fraction = 0.0;
    double d = 1.0;
    // The first ++i steps over the point. Without a point, i already equals the size and the loop
    // does not run.
    for (++i; i < number.size(); ++i) {
        // For "1.25" the steps are (1 * 2) * 0.1 = 0.2, then (0.1 * 5) * 0.1 = 0.05. The grouping
        // of the products decides the rounding, and the result is compared bit for bit, so it must
        // not be rearranged.
        fraction = fraction + (d * (number[i] - '0')) * 0.1;
        d = d * 0.1;
    }
    const double value = sum + fraction + 1e-13;
    return negative ? -value : value;
}

TEST(FieldReaders, RealsReadToTheLastBitAsDigitByDigit)
{
    std::mt19937 random(49);
    for (int n = 0; n < 100000; ++n) {
        std::string number = (random() % 3 == 0) ? "-" : (random() % 5 == 0 ? "+" : "");
        // At most 15 digits keep the whole part below 10^15, where each step of sum * 10 + digit
        // is exact.
        const int wholeDigits = int(random() % 16);  // below 2^53
        for (int k = 0; k < wholeDigits; ++k)
            number += char('0' + random() % 10);
        const int fractionDigits = int(random() % 32);
        if (fractionDigits > 0 || random() % 2 == 0)
            number += '.';
        for (int k = 0; k < fractionDigits; ++k)
            number += char('0' + random() % 10);
        // Without a digit there is no number to compare; the case table covers the lone sign and
        // the lone point.
        if (number.empty() || number == "-" || number == "+" || number == "." || number == "-." || number == "+.")
            continue;
        const double expected = fieldReadersDigitByDigit(number);
        // The blanks in front and " x" behind show where the read stops: "  1.5 x" has 7
        // characters, and pos must be 5.
        const std::string line = "  " + number + " x";
        double fromText = 0.0, fromBytes = 0.0;
        int textPos = 0, bytePos = 0, textErr = 0, byteErr = 0;
        getReal(QString::fromStdString(line), fromText, textPos, textErr);
        getReal(ByteLine(line), fromBytes, bytePos, byteErr);
        ASSERT_EQ(textErr, 0) << number;
        ASSERT_EQ(byteErr, 0) << number;
        ASSERT_EQ(textPos, int(line.size()) - 2) << number;
        ASSERT_EQ(bytePos, textPos) << number;
        ASSERT_EQ(std::memcmp(&fromText, &expected, sizeof expected), 0) << number;
        ASSERT_EQ(std::memcmp(&fromBytes, &expected, sizeof expected), 0) << number;
    }
}

TEST(FieldReaders, TheExactDigitsOfALargeRealReadBackAsThatReal)
{
    // Digit by digit, the steps beyond 2^53 round and drift away from the
    // value: "10008888888888886880404181509443684401152" read as
    // 10008888888888884462552542280185334988800.
    const double values[] = {
        9007199254740992.0,        // 2^53
        9007199254740994.0,        // 2^53 + 2
        123456789012345678.0,
        1e22,
        1.0008888888888887e40,
        -3.0e100,
        std::numeric_limits<double>::max(),
    };
    for (double value : values) {
        char digits[400];
        // Precision 0 in fixed notation writes the whole value out, 309 digits for the largest
        // double, which fits the buffer. to_chars adds no ending zero, so the length comes from
        // the returned pointer.
        const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0).ptr;
        const QString text = QString::fromLatin1(digits, end - digits);
        SCOPED_TRACE(text.toStdString());
        double x = 0;
        int pos = 0, err = 0;
        getReal(text, x, pos, err);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(pos, text.size());
        // Exact equality is possible because doubles from 2^53 on are at least 2 apart, and a bias
        // of 1e-13 is lost in the sum.
        EXPECT_EQ(x, value);
    }
}

TEST(FieldReaders, ARealTooLargeForADoubleIsBad)
{
    // A 1 with 400 zeros is 10^400, above the largest double of about 1.8e308. The read must still
    // pass all 401 digits, so that the next call finds the 7.
    const QString line = QStringLiteral("1") + QString(400, u'0') + QStringLiteral(" 7");
    double x = 0;
    int pos = 0, err = 0;
    getReal(line, x, pos, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(x, undefReal);
    EXPECT_EQ(pos, 401);
    getReal(line, x, pos, err);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(x, 7.0, 1e-12);
}

// The first call leaves 0 in err, so the second, given the same variable, no longer has keepCase
// and delivers "CD".
TEST(FieldReaders, KeepCaseMustBeAskedForEachCall)
{
    const QString line = "ab cd";
    QString s;
    int pos = 0, err = keepCase;
    getStr(line, s, pos, err);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(err, 0);
    getStr(line, s, pos, err);
    EXPECT_EQ(s, "CD");
}

}  // namespace
