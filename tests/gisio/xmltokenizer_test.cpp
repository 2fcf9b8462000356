// The XML tokenizer under the GML reader: each input is read with blocks
// of 1, 2, 3, 7 and 64 Ki bytes (so that every tag, entity, CDATA section
// and UTF-8 sequence is split across reads somewhere) and must give the
// token sequence written out by hand here, or its fault at the line given.
#include "gisio/xmltokenizer.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Except in the long-text and line-count tests, no input here is longer than 64 Ki, so the last
// size takes it in one read while size 1 cuts between any two bytes.
constexpr qsizetype tokenizerBlocks[] = {1, 2, 3, 7, 64 * 1024};

// The tokens as lines: "<name" with " attr=value" per attribute, ">name"
// for an end, "T:text", "C:cdata", "DOCTYPE", "END", and "ERROR <line>: <message>".
std::vector<std::string> tokenLines(const std::string &input, qsizetype block)
{
    // The length is passed because the UTF-16 input contains zero bytes, which would end a plain C
    // string. The buffer only points at these bytes, so they are declared before it and outlive
    // both it and the tokenizer.
    QByteArray bytes(input.data(), qsizetype(input.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlTokenizer xml(&buffer, block);
    std::vector<std::string> lines;
    // A tokenizer that never reaches its end or a fault fails the test after 10000 tokens instead
    // of hanging it.
    for (int guard = 0; guard < 10000; ++guard) {
        switch (xml.next()) {
        case XmlTokenizer::StartElement: {
            std::string line = "<" + std::string(xml.qualifiedName());
            for (const XmlTokenizer::Attribute &a : xml.attributes())
                line += " " + std::string(a.qualifiedName) + "=" + std::string(a.value);
            lines.push_back(line);
            break;
        }
        case XmlTokenizer::EndElement:
            lines.push_back(">" + std::string(xml.qualifiedName()));
            break;
        case XmlTokenizer::Characters:
            // Text and CDATA get different leads, so a case can tell that the two are handed out
            // as separate tokens and not joined.
            lines.push_back((xml.isCData() ? "C:" : "T:") + std::string(xml.text()));
            break;
        case XmlTokenizer::DocType:
            lines.push_back("DOCTYPE");
            break;
        case XmlTokenizer::EndDocument:
            lines.push_back("END");
            return lines;
        case XmlTokenizer::Invalid:
            // The line number and message are read before the second next(), which checks that
            // Invalid is repeated and not replaced by further tokens.
            lines.push_back("ERROR " + std::to_string(xml.lineNumber()) + ": " + xml.errorString().toStdString());
            // It stays at the fault.
            EXPECT_EQ(xml.next(), XmlTokenizer::Invalid);
            return lines;
        case XmlTokenizer::None:
            ADD_FAILURE() << "None handed out";
            return lines;
        }
    }
    ADD_FAILURE() << "no end";
    return lines;
}

// The input is a std::string and not a C string, so that it can hold zero bytes. The name appears
// only in the failure message.
struct TokenCase {
    const char *name;
    std::string input;
    std::vector<std::string> tokens;
};

TEST(XmlTokenizer, WellFormedInputGivesTheTokensWrittenOut)
{
    // Some expectations need care. In "&amp;]]]]>" the last two brackets and ">" close the CDATA
    // section, so its text keeps "]]" and the unresolved "&amp;". In attribute w the literal CR LF
    // and the tab each become one blank, while the reference &#10; in z stays a line feed.
    // &#x1F600; becomes the four bytes F0 9F 98 80. A comment or processing instruction gives no
    // token but splits the text around it, as in "T:q", "T:r". The UTF-16 case states its 18
    // bytes: two for the mark and two for each of eight characters.
    const TokenCase cases[] = {
        {"entities and references",
         "<a>x &lt;&gt;&amp;&apos;&quot; &#65;&#x42;&#xe6;&#x1F600;!</a>",
         {"<a", "T:x <>&'\" AB\xC3\xA6\xF0\x9F\x98\x80!", ">a", "END"}},
        {"CDATA, comment and processing instruction",
         "<a>p<![CDATA[<b>&amp;]]]]>q<!-- c -->r<?pi d?></a>",
         {"<a", "T:p", "C:<b>&amp;]]", "T:q", "T:r", ">a", "END"}},
        {"attributes in both quote kinds, normalised",
         "<a x=\"1 'y'\" y='2 \"z\"' z = \"a&lt;b&#10;c\"\n w=\"l1\r\nl2\tt\"/>",
         {"<a x=1 'y' y=2 \"z\" z=a<b\nc w=l1 l2 t", ">a", "END"}},
        {"namespaces are names with prefixes",
         "<wfs:C xmlns:wfs=\"urn:w\" xmlns=\"urn:d\"><gml:pos gml:id=\"p\">1 2</gml:pos></wfs:C>",
         {"<wfs:C xmlns:wfs=urn:w xmlns=urn:d", "<gml:pos gml:id=p", "T:1 2", ">gml:pos", ">wfs:C", "END"}},
        {"line ends become \\n",
         "<a>\r\nx\ry\n</a>",
         {"<a", "T:\nx\ny\n", ">a", "END"}},
        {"prolog, DOCTYPE skipped whole, white space around the root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- x -->\n<!DOCTYPE x [<!ENTITY e SYSTEM \"a>b\">"
         "<!-- ] > -->]>\n<x> <y/> </x>\n<?done?>\n",
         {"DOCTYPE", "<x", "T: ", "<y", ">y", "T: ", ">x", "END"}},
        {"byte order mark of UTF-8", "\xEF\xBB\xBF<a>\xC3\xB8</a>", {"<a", "T:\xC3\xB8", ">a", "END"}},
        {"ISO-8859-1 turned into UTF-8",
         "<?xml version='1.0' encoding='ISO-8859-1'?><a v='\xE6'>\xF8</a>",
         {"<a v=\xC3\xA6", "T:\xC3\xB8", ">a", "END"}},
        {"UTF-16 by its byte order mark",
         std::string("\xFF\xFE<\0a\0>\0\xF8\0<\0/\0a\0>\0", 18),
         {"<a", "T:\xC3\xB8", ">a", "END"}},
        {"white space in tags", "<a\n  b = 'c' ></a >", {"<a b=c", ">a", "END"}},
    };
    for (const TokenCase &c : cases)
        for (const qsizetype block : tokenizerBlocks)
            EXPECT_EQ(tokenLines(c.input, block), c.tokens) << c.name << ", blocks of " << block;
}

// The text is about 250,000 bytes, more than three blocks of 64 Ki and more than sixty of 4096,
// and must still arrive as a single Characters token.
TEST(XmlTokenizer, ALongTextAcrossManyBlocksComesWhole)
{
    std::string text;
    // The text begins "0&amp;1 2 3 4 5 6 7&amp;8 ", so entities are spread over its whole length
    // and some lie near or across block ends.
    for (int i = 0; i < 40000; ++i)
        text += std::to_string(i) + (i % 7 == 0 ? "&amp;" : " ");
    std::string resolved = text;
    // The search goes on one past the "&" just written, so a replaced entity is not looked at
    // again.
    for (std::size_t at = resolved.find("&amp;"); at != std::string::npos; at = resolved.find("&amp;", at + 1))
        resolved.replace(at, 5, "&");
    for (const qsizetype block : {qsizetype(4096), qsizetype(64 * 1024)})
        EXPECT_EQ(tokenLines("<a>" + text + "</a>", block), (std::vector<std::string>{"<a", "T:" + resolved, ">a", "END"}));
}

// A name without a colon has an empty prefix and is all local name. Both "xmlns:wfs" and the bare
// "xmlns" count as namespace declarations, and they stay in the attribute list at their place in
// the tag, ahead of gml:id.
TEST(XmlTokenizer, NamesSplitIntoPrefixAndLocalName)
{
    QByteArray bytes("<wfs:C xmlns:wfs='w' xmlns='d' gml:id='x'><pos/></wfs:C>");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlTokenizer xml(&buffer, 3);
    ASSERT_EQ(xml.next(), XmlTokenizer::StartElement);
    EXPECT_EQ(xml.prefix(), "wfs");
    EXPECT_EQ(xml.localName(), "C");
    ASSERT_EQ(xml.attributes().size(), 3u);
    EXPECT_TRUE(xml.attributes()[0].isNamespaceDeclaration());
    EXPECT_TRUE(xml.attributes()[1].isNamespaceDeclaration());
    EXPECT_FALSE(xml.attributes()[2].isNamespaceDeclaration());
    ASSERT_EQ(xml.next(), XmlTokenizer::StartElement);
    EXPECT_EQ(xml.prefix(), "");
    EXPECT_EQ(xml.localName(), "pos");
    // The empty tag <pos/> gives a start and an end token, so a caller needs no special case for
    // it.
    ASSERT_EQ(xml.next(), XmlTokenizer::EndElement);
    EXPECT_EQ(xml.localName(), "pos");
    ASSERT_EQ(xml.next(), XmlTokenizer::EndElement);
    EXPECT_EQ(xml.localName(), "C");
}

TEST(XmlTokenizer, TokensKnowTheirLine)
{
    QByteArray bytes("<a>\n <b/>\r\n\n <c>x\ny</c></a>");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlTokenizer xml(&buffer, 2);
    std::vector<qint64> lines;
    // next() moves on first, and token() then names the token just read. The error check ends the
    // loop on a fault, where next() would give Invalid forever.
    while (xml.next() != XmlTokenizer::EndDocument && !xml.hasError())
        if (xml.token() == XmlTokenizer::StartElement)
            lines.push_back(xml.lineNumber());
    EXPECT_EQ(lines, (std::vector<qint64>{1, 2, 4}));
}

TEST(XmlTokenizer, LinesAreCountedOverManyBlocks)
{
    // Lines of different lengths, so that line ends fall everywhere in the
    // blocks and in the runs counted together.
    std::string input = "<a>";
    // The content runs from 0 to 36 characters, so a line takes 8 to 44 bytes with its tags and
    // line end.
    for (int line = 1; line <= 3000; ++line)
        input += "<b>" + std::string(std::size_t(line % 37), 'x') + "</b>\n";
    input += "</c>";
    for (const qsizetype block : {qsizetype(5), qsizetype(4096), qsizetype(64 * 1024)}) {
        QByteArray bytes(input.data(), qsizetype(input.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        XmlTokenizer xml(&buffer, block);
        int starts = 0;
        while (xml.next() != XmlTokenizer::Invalid && xml.token() != XmlTokenizer::EndDocument)
            if (xml.token() == XmlTokenizer::StartElement && ++starts % 500 == 1) {
                EXPECT_EQ(xml.lineNumber(), starts == 1 ? 1 : starts - 1) << "blocks of " << block;
            }
        EXPECT_EQ(xml.lineNumber(), 3001) << "blocks of " << block;
        EXPECT_EQ(xml.errorString(), QStringLiteral("sluttagget </c> passer ikke til <a>"));
    }
}

// The tokens ahead of the fault must match exactly, while the message only has to contain the
// given piece.
struct FaultCase {
    std::string input;
    std::vector<std::string> before;  // the tokens ahead of the fault
    int line;
    const char *says;  // a piece of the message
};

TEST(XmlTokenizer, MalformedInputStopsWithItsLineAndWhatIsWrong)
{
    const FaultCase cases[] = {
        {"<a>\n<b>\n</a>", {"<a", "T:\n", "<b", "T:\n"}, 3, "</a> passer ikke til <b>"},
        {"<a>\n\n&foo;</a>", {"<a"}, 3, "ukendt entitet &foo;"},
        {"<a>&amp</a>", {"<a"}, 1, "&amp;"},
        {"<a>&#0;</a>", {"<a"}, 1, "tegnhenvisning"},
        {"<a>&#xD800;</a>", {"<a"}, 1, "tegnhenvisning"},
        {"<a>&#x110000;</a>", {"<a"}, 1, "tegnhenvisning"},
        {"<a x=1/>", {}, 1, "anførselstegn"},
        {"<a x='1' x='2'/>", {}, 1, "attributten x står to gange"},
        {"<a x='1'y='2'/>", {}, 1, "mellemrum"},
        {"<a x='<'/>", {}, 1, "\"<\""},
        {"<a>x]]>y</a>", {"<a"}, 1, "]]>"},
        {"<a>\n\xFF</a>", {"<a"}, 2, "UTF-8"},
        {"<a>\xC0\x80</a>", {"<a"}, 1, "UTF-8"},
        {"<a>\xED\xA0\x80</a>", {"<a"}, 1, "UTF-8"},
        {"<a>\xEF\xBF\xBF</a>", {"<a"}, 1, "U+FFFF"},
        {"<a>\x01</a>", {"<a"}, 1, "ugyldigt tegn"},
        {"<a>\n", {"<a", "T:\n"}, 2, "slutter, før elementet <a>"},
        {"", {}, 1, "intet rodelement"},
        {"  \n ", {}, 2, "intet rodelement"},
        {"x<a/>", {}, 1, "tekst før rodelementet"},
        {"<a/>\n<b/>", {"<a", ">a"}, 2, "element efter rodelementet"},
        {"<a/>x", {"<a", ">a"}, 1, "tekst efter rodelementet"},
        {"<a><!-- x -- y --></a>", {"<a"}, 1, "\"--\""},
        {"<a:b:c/>", {}, 1, "kolon"},
        {"<:a/>", {}, 1, "kolon"},
        {"< a/>", {}, 1, "begynde med et navn"},
        {"<a\n<b>", {}, 2, "\"<\" inde i et mærke"},
        {"<a>\n<b\n", {"<a", "T:\n"}, 3, "slutter midt i et mærke"},
        {"<a/><?xml version='1.0'?>", {"<a", ">a"}, 1, "står ikke først"},
        {"<?xml version='1.0' encoding='bogus-x'?><a/>", {}, 1, "bogus-x kendes ikke"},
        {"<a><![CDATA[x</a>", {"<a"}, 1, "CDATA"},
        {"<![CDATA[x]]><a/>", {}, 1, "CDATA uden for rodelementet"},
        {"<a></a x>", {"<a"}, 1, "andet end sit navn"},
        {"</a>", {}, 1, "intet starttag"},
        {"<a><!x></a>", {"<a"}, 1, "<!"},
        {"<a/><!DOCTYPE a>", {"<a", ">a"}, 1, "DOCTYPE"},
        {"<!DOCTYPE a [", {}, 1, "slutter i DOCTYPE"},
        {"<a x\x15y='1'/>", {}, 1, "ugyldigt tegn (kode 21)"},
        {"<?xml encoding='UTF-8'?><a/>", {}, 1, "begynde med sin version"},
        {"<?xml version='1.1'?><a/>", {}, 1, "kun 1.0"},
        {"<?xml version='1.0' encoding='ISO-885/>9-1'?><a/>", {}, 1, "ikke et navn på et tegnsæt"},
        {"<?xml version='1.0' standalone='maybe'?><a/>", {}, 1, "yes eller no"},
        {"<?xml version='1.0' foo='x'?><a/>", {}, 1, "foo hører ikke til"},
        {"<?xml version='1.0\xFF'?><a/>", {}, 1, "UTF-8"},
    };
    for (const FaultCase &c : cases) {
        for (const qsizetype block : tokenizerBlocks) {
            const std::vector<std::string> lines = tokenLines(c.input, block);
            // The size is asserted, not just expected, because the code below takes the last line
            // and the range ahead of it. A wrong count ends the whole test, so later cases are
            // then not run.
            ASSERT_EQ(lines.size(), c.before.size() + 1) << c.input << ", blocks of " << block;
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), c.before) << c.input;
            const std::string &fault = lines.back();
            const std::string lead = "ERROR " + std::to_string(c.line) + ": ";
            EXPECT_EQ(fault.substr(0, lead.size()), lead) << c.input << ", blocks of " << block << ": " << fault;
            EXPECT_NE(fault.find(c.says), std::string::npos) << c.input << ": " << fault;
        }
    }
}

}  // namespace
