#pragma once
// The expression evaluator: wherever the user may type a real
// number, an arithmetic expression may be typed instead ('12.5+3.25',
// '2*sqrt(2)', '100/3').
//
// The text is normalised first: every blank (U+0020; TABs stay) is removed
// and A to Z become a to z, so '1 000' reads as 1000 and 'SQRT(16)' as
// 'sqrt(16)'. It is then read by a small recursive-descent parser with the
// usual arithmetic:
//
//   expr    := term { ("+" | "-") term }          left-associative
//   term    := signed { ("*" | "/") signed }      left-associative
//   signed  := [ "+" | "-" ] power                at most one sign
//   power   := primary [ "^" signed ]             right-associative
//   primary := number | "(" expr ")" | name "(" expr ")"
//   number  := digits [ "." [digits] ] | "." digits, then optionally
//              "e" [ "+" | "-" ] digits           ("." only; no decimal comma)
//
// So '10-2-3' is 5, '8/4/2' is 1, '2^3^2' is 512, '-2^2' is -4, '2*-3' is -6,
// '2^-1' is 0.5 and '1e-3' is 0.001, while '--3' (two signs) is an error.
// Functions, by exact name, with angles in radians: sin, cos, tan (as
// sin/cos), arctan, log (base 10), ln, exp, sqrt.
//
// Every failure gives undefReal (-999.999, core/records.h) and nothing else:
// a syntax error, an unknown function, an empty text, a division by zero, a
// value outside a function's domain (sqrt or ln or log of a negative number,
// ln or log of 0, a negative base to a non-integer power, 0 to a negative
// power) and any other result or intermediate value that is infinite or not a
// number. Test the result with isUndef (core/texthelpers.h). No state survives
// between calls; evalExpr never throws.

#include <QString>

#include <stdexcept>

// The error raised inside the evaluator and caught by evalExpr.
class EparserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of the expression, or undefReal when it cannot be evaluated.
double evalExpr(const QString &text) noexcept;
