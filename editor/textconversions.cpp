/*
 * Converts whole texts between character sets in three ways: by swapping six letters through one
 * table, by passing the text through Windows-1252 and UTF-8 bytes, or by percent-encoding. The
 * functions keep no state and share one signature, which lets the editor hand each of them to the
 * same routine.
 */
#include "editor/textconversions.h"

#include "platform/textfile.h"

#include <QUrl>

#include <array>
#include <utility>

namespace {

// Each pair: the letter as code page 865 bytes read as Windows-1252 show
// it, and the letter itself.
constexpr std::array<std::pair<char16_t, char16_t>, 6> dosLetters = {{
    {u'\u008F', u'Å'},
    {u'\u009D', u'Ø'},
    {u'\u2018', u'æ'},
    {u'\u2019', u'Æ'},
    {u'\u2020', u'å'},
    {u'\u203A', u'ø'},
}};

// The direction is a template argument, so both conversions read the same table and stay each
// other's inverse when a pair changes.
template <bool toWindows>
QString replaceLetters(const QString &text)
{
    QString result = text;
    for (QChar &ch : result) {
        for (const auto &[dos, windows] : dosLetters) {
            const char16_t from = toWindows ? dos : windows;
            if (ch.unicode() == from) {
                ch = QChar(toWindows ? windows : dos);
                break;
            }
        }
    }
    return result;
}

}  // namespace

QString dosLettersToWindows(const QString &text) { return replaceLetters<true>(text); }

QString windowsLettersToDos(const QString &text) { return replaceLetters<false>(text); }

QString utf8ReadAsWindows(const QString &text) { return QString::fromUtf8(platform::encodeWindows1252(text)); }

QString utf8ShownAsWindows(const QString &text) { return platform::decodeWindows1252(text.toUtf8()); }

QString urlEncodeText(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString urlDecodeText(const QString &text) { return QUrl::fromPercentEncoding(text.toUtf8()); }
