#pragma once
// What a piece of work that threw tells the user: the reason in the
// program's own Danish words, then the text the library put in its
// exception, whole, in brackets ("der er ikke hukommelse nok
// (std::bad_alloc)"). A library's English text never stands alone before
// the user: it says what failed to whoever looks into it, not to him.

#include <QString>

#include <exception>

namespace platform {

// The reason of thrown: Danish words for its kind, the exception's own
// text after them in brackets where it has one.
QString failureReason(std::exception_ptr thrown);

// "Opgaven "<name>" mislykkedes: <reason>", the reason as failureReason
// gives it: the message of a background task that threw.
QString taskFailureMessage(const QString &name, std::exception_ptr thrown);

}  // namespace platform
