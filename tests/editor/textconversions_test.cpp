/*
 * Pins down the editor's pure text functions and the choice of editor behaviour by file extension.
 * Each conversion is run together with its opposite, and the cases state for which texts the way
 * there and back is exact and for which it is not. The last case compares whole file-kind values
 * from a table. No state is shared between the cases.
 */
#include "editor/editorfilekinds.h"
#include "editor/textconversions.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConversions, DosLettersMapBothWaysExactly)
{
    // The two strings pair up by position: U+2018 stands for æ, U+2020 for å, U+203A for ø.
    const QString dos = QStringLiteral("\u008F\u009D\u2018\u2019\u2020\u203A");
    const QString windows = QStringLiteral("ÅØæÆåø");
    EXPECT_EQ(dosLettersToWindows(dos), windows);
    EXPECT_EQ(windowsLettersToDos(windows), dos);
    // Within a line the other characters stay.
    EXPECT_EQ(dosLettersToWindows(QStringLiteral(" 6 K\u2019r \u2020en")), QStringLiteral(" 6 KÆr åen"));
}

TEST(TextConversions, DosRoundTripKeepsATextWithoutDanishLettersAndChangesOneWithThem)
{
    const QString plain = QStringLiteral(" 6 1001 KANT 123.45 \u2018 \u203A ~ \u00E9 \u20AC");
    EXPECT_EQ(windowsLettersToDos(dosLettersToWindows(plain)), plain);
    // The real ø and å pass the first step as they are, but the second turns them into U+203A and
    // U+2020, so the text differs.
    const QString danish = QStringLiteral("Søndergård \u2018");
    EXPECT_NE(windowsLettersToDos(dosLettersToWindows(danish)), danish);
    EXPECT_EQ(dosLettersToWindows(windowsLettersToDos(danish)), QStringLiteral("Søndergård æ"));
}

TEST(TextConversions, Utf8ReadAsWindowsIsRedecodedAndBack)
{
    const QString text = QStringLiteral("<navn>Ærø æøå € – \u00A0</navn>");
    // Each UTF-8 byte becomes one character: æ is C3 A6 and shows as "Ã¦".
    const QString shown = platform::decodeWindows1252(text.toUtf8());
    EXPECT_EQ(utf8ShownAsWindows(text), shown);
    EXPECT_EQ(utf8ReadAsWindows(shown), text);
    // Every one of the 256 code-page characters survives the round trip the
    // other way round as well.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString codePage = platform::decodeWindows1252(all);
    EXPECT_EQ(utf8ReadAsWindows(utf8ShownAsWindows(codePage)), codePage);
}

TEST(TextConversions, UrlEncodingIsUtf8PercentEncoding)
{
    EXPECT_EQ(urlEncodeText(QStringLiteral("a b&æ")), QStringLiteral("a%20b%26%C3%A6"));
    EXPECT_EQ(urlDecodeText(QStringLiteral("a%20b%26%C3%A6")), QStringLiteral("a b&æ"));
}

TEST(EditorFileKinds, ExtensionDecidesDecodingHighlighterAndCommands)
{
    using H = EditorHighlighter;
    struct Case {
        const char *name;
        EditorFileKind kind;
    };
    // Case does not matter ("a.GML", "a.Json"). An unlisted extension such as .htm, or none, gives
    // the same kind as .txt.
    const Case cases[] = {
        {"a.xml", {true, H::Xml, false, false, false}},  {"a.GML", {true, H::Xml, false, false, false}},
        {"a.xsd", {true, H::Xml, false, false, false}},  {"KODE.KOD", {false, H::None, true, false, true}},
        {"a.pas", {false, H::Pascal, true, true, false}}, {"a.html", {false, H::Html, true, true, false}},
        {"a.sql", {false, H::Sql, true, true, false}},   {"a.Json", {false, H::Json, true, true, false}},
        {"a.pkt", {false, H::None, true, true, false}},  {"a.txt", {false, H::None, true, true, false}},
        {"noext", {false, H::None, true, true, false}},  {"a.htm", {false, H::None, true, true, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editorFileKind(QString::fromLatin1(c.name)), c.kind) << c.name;
}

}  // namespace
