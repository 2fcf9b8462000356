#include "core/expression.h"

#include "core/records.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// Deeper nesting than this (about 500 levels of parentheses; each level
// counts twice, and each sign or power once) is refused rather
// than risking the stack on a pathological text.
constexpr int kMaxDepth = 1000;

// The text as evalExpr first reads it: blanks (U+0020 only) removed, A to Z
// folded to a to z. Every other character is kept; one outside ASCII cannot
// belong to an expression and fails at once.
std::string normalise(const QString &text)
{
    std::string s;
    s.reserve(text.size());
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u' ')
            continue;
        if (c >= 0x80)
            throw EparserError("invalid character");
        char a = static_cast<char>(c);
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        s.push_back(a);
    }
    return s;
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// Every value, read or computed, must be a finite number: an infinity or a
// NaN (overflow, division by zero, a domain error) is a failure.
double finite(double x)
{
    if (!std::isfinite(x))
        throw EparserError("result is not a finite number");
    return x;
}

// A function applied by exact name; angles in radians.
double evalCall(const std::string &name, double x)
{
    if (name == "sin")
        return finite(std::sin(x));
    if (name == "cos")
        return finite(std::cos(x));
    if (name == "tan") {
        const double c = std::cos(x);
        if (c == 0.0)
            throw EparserError("division by zero");
        return finite(std::sin(x) / c);
    }
    if (name == "arctan")
        return finite(std::atan(x));
    if (name == "log" || name == "ln") {
        if (!(x > 0.0))
            throw EparserError("logarithm of a number not above 0");
        return finite(name == "log" ? std::log10(x) : std::log(x));
    }
    if (name == "exp")
        return finite(std::exp(x));
    if (name == "sqrt") {
        if (x < 0.0)
            throw EparserError("square root of a negative number");
        return finite(std::sqrt(x));
    }
    throw EparserError("unknown function " + name);
}

class Parser {
public:
    explicit Parser(const std::string &s) : s_(s) {}

    double parseAll()
    {
        if (s_.empty())
            throw EparserError("syntax error");
        const double v = expr();
        if (pos_ != s_.size())
            throw EparserError(peek() == ')' ? "unmatched ')'" : "syntax error");
        return v;
    }

private:
    const std::string &s_;
    size_t pos_ = 0;
    int depth_ = 0;

    // Counts one level of nesting for as long as it lives.
    struct Nest {
        explicit Nest(int &d) : d_(d)
        {
            if (++d_ > kMaxDepth)
                throw EparserError("expression nested too deeply");
        }
        ~Nest() { --d_; }
        int &d_;
    };

    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

    // expr := term { ("+" | "-") term }
    double expr()
    {
        double v = term();
        for (;;) {
            const char op = peek();
            if (op != '+' && op != '-')
                return v;
            ++pos_;
            const double r = term();
            v = finite(op == '+' ? v + r : v - r);
        }
    }

    // term := signed { ("*" | "/") signed }
    double term()
    {
        double v = signedPower();
        for (;;) {
            const char op = peek();
            if (op != '*' && op != '/')
                return v;
            ++pos_;
            const double r = signedPower();
            if (op == '*') {
                v = finite(v * r);
            } else {
                if (r == 0.0)
                    throw EparserError("division by zero");
                v = finite(v / r);
            }
        }
    }

    // signed := [ "+" | "-" ] power; one sign at most, so '--3' fails at the
    // second "-", which no primary can begin with.
    double signedPower()
    {
        Nest nest(depth_);
        const char c = peek();
        if (c == '-' || c == '+') {
            ++pos_;
            const double v = power();
            return c == '-' ? -v : v;
        }
        return power();
    }

    // power := primary [ "^" signed ]; the exponent is itself a signed power,
    // which makes "^" right-associative and allows '2^-1'.
    double power()
    {
        const double base = primary();
        if (peek() != '^')
            return base;
        ++pos_;
        const double exponent = signedPower();
        // pow gives NaN for a negative base to a non-integer power and an
        // infinity for 0 to a negative power: both fail in finite().
        return finite(std::pow(base, exponent));
    }

    // primary := number | "(" expr ")" | name "(" expr ")"
    double primary()
    {
        const char c = peek();
        if (c == '(') {
            ++pos_;
            const double v = parenthesised();
            return v;
        }
        if (isDecimalDigit(c) || c == '.')
            return number();
        if (isLetter(c)) {
            const size_t start = pos_;
            while (isLetter(peek()))
                ++pos_;
            const std::string name = s_.substr(start, pos_ - start);
            if (peek() != '(')
                throw EparserError("syntax error");
            ++pos_;
            const double arg = parenthesised();
            return evalCall(name, arg);
        }
        // An empty operand ('1+', '*2', '()') or a character that cannot
        // begin one ('--3', '1,5').
        throw EparserError("syntax error");
    }

    // After "(": expr ")".
    double parenthesised()
    {
        Nest nest(depth_);
        const double v = expr();
        if (peek() != ')')
            throw EparserError(pos_ >= s_.size() ? "missing ')'" : "syntax error");
        ++pos_;
        return v;
    }

    // The conversion of evalAtom: digits with "." as the decimal separator
    // and an optional exponent "e" [sign] digits; at least one digit before
    // the exponent. Read with from_chars, which no locale changes.
    double number()
    {
        const size_t start = pos_;
        size_t digits = 0;
        while (isDecimalDigit(peek())) {
            ++pos_;
            ++digits;
        }
        if (peek() == '.') {
            ++pos_;
            while (isDecimalDigit(peek())) {
                ++pos_;
                ++digits;
            }
        }
        if (digits == 0)
            throw EparserError("syntax error");
        if (peek() == 'e') {
            ++pos_;
            if (peek() == '+' || peek() == '-')
                ++pos_;
            if (!isDecimalDigit(peek()))
                throw EparserError("syntax error");
            while (isDecimalDigit(peek()))
                ++pos_;
        }
        // Read as given, with a leading 0 added to a text that begins with
        // "." so that the conversion never depends on how it treats that.
        std::string text = s_.substr(start, pos_ - start);
        if (text.front() == '.')
            text.insert(text.begin(), '0');
        double v = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size())
            throw EparserError("number out of range");
        return finite(v);
    }
};

}  // namespace

double evalExpr(const QString &text) noexcept
{
    try {
        const std::string s = normalise(text);
        Parser parser(s);
        return parser.parseAll();
    } catch (...) {
        // EparserError, and anything else raised on the way (bad_alloc on a
        // huge text): the evaluator never reports, it answers undefReal.
        return undefReal;
    }
}
