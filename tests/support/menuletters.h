#pragma once
// The &-letters of captions (menu titles and items, buttons), as the tests
// of the keyboard walk them.

#include <QLatin1Char>
#include <QString>

namespace qeltest {

// The &-letter of a caption in upper case ("&&" is a plain "&"); empty
// when it has none.
inline QString letterOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// The caption as shown, without its &s.
inline QString plainCaption(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

}  // namespace qeltest
