/*
 * Reads XML from a device block by block and hands it out token by token through next(), checking
 * that it is well formed on the way. The bytes lie in one buffer, m_begin marking the token at
 * hand and m_end the end of what is read; fill() adds more and drops what is done with. The
 * readers find a token's end first and then take it apart, resolve() turning references and line
 * ends into plain characters. Names, texts and attribute values are views into the buffer or
 * m_scratch, so they hold until the following call of next(). The first error ends the reading.
 */
#include "gisio/xmltokenizer.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// What the character loops stop at, per kind of run: 0 goes on, anything
// else is looked at. Bytes from 0x80 on start a UTF-8 sequence.
enum class XmlRun { Text, Attribute, CData, Other };

struct XmlByteTables {
    std::array<std::uint8_t, 256> stop[4] = {};
    std::array<std::uint8_t, 256> nameStart = {};
    std::array<std::uint8_t, 256> nameChar = {};
};

constexpr XmlByteTables makeXmlByteTables()
{
    XmlByteTables t;
    for (int run = 0; run < 4; ++run) {
        for (int c = 0; c < 256; ++c) {
            const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
            t.stop[run][std::size_t(c)] = control || c >= 0x80 || c == '\r';
        }
    }
    auto &text = t.stop[int(XmlRun::Text)];
    // A ']' may begin "]]>", which a text must not contain; '<' needs no mark, since readText()
    // ends the text there.
    text['&'] = text[']'] = 1;
    auto &attribute = t.stop[int(XmlRun::Attribute)];
    attribute['&'] = attribute['<'] = attribute['\t'] = attribute['\n'] = 1;
    // A run of this kind is checked and thrown away, so its line ends need no rewriting. Marked as
    // a stop, a carriage return would make resolve() append to its output for a run that keeps
    // nothing.
    t.stop[int(XmlRun::Other)]['\r'] = 0;
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        t.nameStart[std::size_t(c)] = letter || c == '_' || c == ':' || c >= 0x80;
        t.nameChar[std::size_t(c)] = t.nameStart[std::size_t(c)] || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    return t;
}

constexpr XmlByteTables xmlBytes = makeXmlByteTables();

bool xmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char *skipXmlSpace(const char *p, const char *end)
{
    while (p < end && xmlSpace(*p))
        ++p;
    return p;
}

// A character XML allows.
bool xmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Encodes one code point in one to four bytes. The caller has passed it through xmlChar(), so no
// surrogate and nothing above 0x10FFFF arrives. U+20AC takes the third branch and becomes E2 82
// AC.
void appendUtf8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The line ends in [p, end): sixteen bytes at a time where SSE2 is there,
// else eight.
qint64 countLineEnds(const char *p, const char *end)
{
    qint64 n = 0;
#ifdef __SSE2__
    const __m128i lineEnd = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        // Up to 255 rounds counted in the bytes of one register, then summed.
        const qsizetype rounds = std::min<qsizetype>((end - p) / 16, 255);
        __m128i counts = _mm_setzero_si128();
        for (qsizetype i = 0; i < rounds; ++i, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // Equal bytes compare to 0xFF, that is -1, so subtracting adds one to the counter of
            // that byte position. A counter holds at most 255, hence the limit on rounds: one
            // outer pass covers up to 4080 bytes.
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lineEnd));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        n += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#else
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7FULL;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t x = word ^ (ones * '\n');  // a line end is a zero byte now
        // The high bit of each byte set when the byte is not zero, exactly.
        const std::uint64_t nonZero = ((x & lows) + lows) | x;
        // The sum above cannot carry into the next byte, as 0x7F + 0x7F is 0xFE. A zero byte gives
        // 0x7F with its high bit clear, 0x01 gives 0x80, so the inverted high bits mark exactly
        // the line ends.
        n += std::popcount(~nonZero & ~lows);
    }
#endif
    for (; p < end; ++p)
        n += *p == '\n';
    return n;
}

QString xmlShown(std::string_view bytes)
{
    constexpr std::size_t longest = 40;
    QString shown = QString::fromUtf8(bytes.data(), qsizetype(std::min(bytes.size(), longest)));
    if (bytes.size() > longest)
        shown += QStringLiteral("...");
    return shown;
}

}  // namespace

bool XmlTokenizer::Attribute::isNamespaceDeclaration() const
{
    return qualifiedName == "xmlns" || qualifiedName.starts_with("xmlns:");
}

// The block is at least one byte: a read of zero bytes would return 0, which fill() takes for the
// end of the file.
XmlTokenizer::XmlTokenizer(QIODevice *device, qsizetype blockBytes)
    : m_device(device), m_block(std::max<qsizetype>(blockBytes, 1))
{
}

XmlTokenizer::~XmlTokenizer() = default;

std::string_view XmlTokenizer::prefix() const
{
    const std::size_t colon = m_name.find(':');
    return colon == std::string_view::npos ? std::string_view() : m_name.substr(0, colon);
}

std::string_view XmlTokenizer::localName() const
{
    const std::size_t colon = m_name.find(':');
    return colon == std::string_view::npos ? m_name : m_name.substr(colon + 1);
}

// m_open holds the names of the open elements without separators, m_openEnds the length of m_open
// after each. With ab and cde open they are "abcde" and 2, 5, so the innermost name starts at 2; a
// single one starts at 0. An empty-element tag is not entered, so during its tokens this names its
// parent.
std::string_view XmlTokenizer::openElement() const
{
    if (m_openEnds.empty())
        return {};
    const std::size_t from = m_openEnds.size() > 1 ? m_openEnds[m_openEnds.size() - 2] : 0;
    return std::string_view(m_open).substr(from);
}

qint64 XmlTokenizer::lineNumber() const { return m_token == Invalid ? m_errorLine : lineAt(m_tokenAt); }

qint64 XmlTokenizer::lineAt(qsizetype bufferOffset) const
{
    const char *data = m_buffer.get();
    if (data == nullptr)
        return m_line;
    if (bufferOffset >= m_lineAt)
        m_line += countLineEnds(data + m_lineAt, data + bufferOffset);
    else
        m_line -= countLineEnds(data + bufferOffset, data + m_lineAt);
    m_lineAt = bufferOffset;
    return m_line;
}

// --- Input -------------------------------------------------------------------

void XmlTokenizer::ensureRoom(qsizetype bytes)
{
    if (m_capacity - m_end >= bytes)
        return;
    // At least doubling keeps the copying of a long token in proportion to its length, however
    // many blocks it takes. An empty buffer with a block of 1000 bytes, asked for 1000, gets 2000.
    const qsizetype capacity = std::max(2 * m_capacity, m_end + std::max(bytes, 2 * m_block));
    std::unique_ptr<char[]> grown(new char[std::size_t(capacity)]);
    if (m_end > 0)
        std::memcpy(grown.get(), m_buffer.get(), std::size_t(m_end));
    m_buffer = std::move(grown);
    m_capacity = capacity;
}

// The token at hand has grown beyond the most one may take: reading stops,
// and the element it belongs to is named.
void XmlTokenizer::refuseTooLargeToken()
{
    // Setting m_eof makes fill() fail from here on, and the reader at work then reports
    // m_inputError in place of its own message about an early end.
    m_tokenTooLarge = true;
    m_eof = true;
    const char *p = tokenStart();
    const char *end = m_buffer.get() + m_end;
    // A tag names its own element; a text, a CDATA section or a comment
    // the element it lies in.
    if (p + 1 < end && *p == '<' && p[1] != '!' && p[1] != '?') {
        p += p[1] == '/' ? 2 : 1;
        const char *name = p;
        while (p < end && p - name < 200 && *p != '>' && *p != '/' && !xmlSpace(*p))
            ++p;
        m_tooLargeElement.assign(name, std::size_t(p - name));
    } else {
        m_tooLargeElement = openElement();
    }
    m_inputError = QStringLiteral("elementet <%1> er større end %2 MB")
                       .arg(QString::fromUtf8(m_tooLargeElement.data(), qsizetype(m_tooLargeElement.size())))
                       .arg(m_maxToken / (1024 * 1024));
}

// Brings more bytes behind the token at hand and returns true when there are some. The buffer may
// be shifted or replaced, so pointers and views into it are void afterwards, while offsets from
// the token's start stay right; that is why the readers keep offsets across a call. False means
// the end of the input or a failure, told apart by m_inputError.
bool XmlTokenizer::fill()
{
    if (m_eof)
        return false;
    if (m_maxToken > 0 && m_end - m_begin > m_maxToken) {
        refuseTooLargeToken();
        return false;
    }
    // What lies before the token at hand is done with.
    if (m_begin > 0) {
        // The line ends in the dropped bytes must be counted while the bytes are still there. This
        // also leaves m_lineAt equal to m_begin, so the subtraction below makes it 0.
        lineAt(m_begin);
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, std::size_t(m_end - m_begin));
        m_end -= m_begin;
        m_lineAt -= m_begin;
        m_tokenAt -= m_begin;
        m_begin = 0;
    }
    for (;;) {
        if (!m_transcoding) {
            ensureRoom(m_block);
            const qint64 n = m_device->read(m_buffer.get() + m_end, m_block);
            if (n <= 0) {
                if (n < 0)
                    m_inputError = QStringLiteral("filen kan ikke læses");
                m_eof = true;
                return false;
            }
            m_end += qsizetype(n);
            return true;
        }
        m_raw.resize(m_block);
        const qint64 n = m_device->read(m_raw.data(), m_block);
        if (n <= 0) {
            if (n < 0)
                m_inputError = QStringLiteral("filen kan ikke læses");
            m_eof = true;
            return false;
        }
        const qsizetype before = m_end;
        if (!appendDecoded(m_raw.constData(), qsizetype(n))) {
            m_eof = true;
            return false;
        }
        // A block may end within a character and decode to nothing. The decoder keeps the piece
        // and the loop reads on, since true promises new bytes.
        if (m_end > before)
            return true;
    }
}

bool XmlTokenizer::appendDecoded(const char *raw, qsizetype n)
{
    // The decoder keeps state between calls, so a character split over two blocks comes out whole
    // with the second. The conversion to QString does the decoding, which is why hasError() is
    // asked after it.
    const QString decoded = m_decoder(QByteArrayView(raw, n));
    if (m_decoder.hasError()) {
        m_inputError = QStringLiteral("filen har tegn, der ikke findes i dens tegnsæt");
        return false;
    }
    const QByteArray utf8 = decoded.toUtf8();
    ensureRoom(utf8.size());
    std::memcpy(m_buffer.get() + m_end, utf8.constData(), std::size_t(utf8.size()));
    m_end += utf8.size();
    return true;
}

bool XmlTokenizer::have(qsizetype i)
{
    while (m_begin + i >= m_end)
        if (!fill())
            return false;
    return true;
}

bool XmlTokenizer::startsWith(qsizetype i, std::string_view bytes)
{
    // Asking for the last byte covers those before it. An input too short gives false just as a
    // mismatch does, so readMarkup() looks at m_inputError afterwards.
    if (!have(i + qsizetype(bytes.size()) - 1))
        return false;
    return std::memcmp(tokenStart() + i, bytes.data(), bytes.size()) == 0;
}

bool XmlTokenizer::useEncoding(const QByteArray &declared)
{
    const QByteArray name = declared.toLower();
    if (m_transcoding)  // a byte order mark has decided
        return true;
    if (name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii")
        return true;
    // The declaration was just read at one byte per character, which a UTF-16 or UTF-32 file does
    // not allow, so the name contradicts the bytes.
    if (name.startsWith("utf-16") || name.startsWith("utf-32") || name.startsWith("ucs")) {
        failAt(m_begin, QStringLiteral("filen angiver tegnsættet %1, men begynder ikke som en sådan fil")
                            .arg(QString::fromLatin1(declared)));
        return false;
    }
    m_decoder = QStringDecoder(name.constData());
    if (!m_decoder.isValid()) {
        failAt(m_begin, QStringLiteral("tegnsættet %1 kendes ikke").arg(QString::fromLatin1(declared)));
        return false;
    }
    transcodeRest();
    return true;
}

void XmlTokenizer::transcodeRest()
{
    // The bytes read but not yet taken are in the file's own encoding.
    const QByteArray rest(m_buffer.get() + m_begin, m_end - m_begin);
    // rest is a copy of its own, because the converted bytes are written from m_begin on, over the
    // originals. What lies before m_begin stays, so line counting from an earlier m_lineAt still
    // works.
    m_end = m_begin;
    m_transcoding = true;
    if (!appendDecoded(rest.constData(), rest.size()))
        m_eof = true;
}

// Runs once, before the first token: a byte order mark is taken off, then the XML declaration may
// name an encoding. A UTF-16 mark wins over that name, as useEncoding() returns at once when
// conversion is already on.
bool XmlTokenizer::prepareStart()
{
    m_started = true;
    if (startsWith(0, "\xEF\xBB\xBF")) {
        consume(3);
    } else if (startsWith(0, "\xFE\xFF") || startsWith(0, "\xFF\xFE")) {
        m_decoder = QStringDecoder(at(0) == '\xFE' ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        consume(2);
        transcodeRest();
    }
    m_lineAt = m_tokenAt = m_begin;
    // A blank must follow, else this is an instruction whose name merely begins with xml, such as
    // xml-stylesheet, and next() handles it.
    if (!startsWith(0, "<?xml") || !have(5) || !xmlSpace(at(5)))
        return true;
    const qsizetype end = findSequence(5, "?>");
    if (end < 0) {
        failAtEnd(QStringLiteral("filen slutter i XML-erklæringen"));
        return false;
    }
    QByteArray encoding;
    if (!readXmlDeclaration(std::string_view(tokenStart() + 5, std::size_t(end - 5)), encoding))
        return false;
    // Consumed before the encoding is switched, so that conversion starts with the first byte
    // after the declaration.
    consume(end + 2);
    return encoding.isEmpty() || useEncoding(encoding);
}

// Walks through name, equals sign and quoted value in turn; the local next holds the stage reached
// and so enforces the order. It is 1 after version, 2 after encoding and 3 after standalone;
// leaving out encoding takes it from 1 to 3. A part repeated or out of order falls to the last
// branch.
bool XmlTokenizer::readXmlDeclaration(std::string_view body, QByteArray &encoding)
{
    // version="1.0", then encoding="name" and standalone="yes|no" if given.
    const char *p = body.data();
    const char *end = p + body.size();
    bool changed = false;
    if (!resolve(p, end, int(XmlRun::Other), m_scratch, changed))
        return false;
    const auto wrong = [&](const char *at, const QString &what) {
        failAt(at - m_buffer.get(), what);
        return false;
    };
    int next = 0;  // 0 version, 1 encoding, 2 standalone: what may come
    for (;;) {
        const char *spaced = skipXmlSpace(p, end);
        if (spaced == end)
            return next > 0 || wrong(spaced, QStringLiteral("XML-erklæringen mangler sin version"));
        // The body starts with the blank prepareStart() saw, and after a value p stands right
        // behind the closing quote, so a missing blank between two parts is caught here.
        if (spaced == p)
            return wrong(p, QStringLiteral("XML-erklæringen er forkert skrevet"));
        const char *name = spaced;
        while (spaced < end && ((*spaced >= 'a' && *spaced <= 'z') || (*spaced >= 'A' && *spaced <= 'Z')))
            ++spaced;
        const std::string_view key(name, std::size_t(spaced - name));
        p = skipXmlSpace(spaced, end);
        if (key.empty() || p == end || *p != '=')
            return wrong(p, QStringLiteral("XML-erklæringen er forkert skrevet"));
        p = skipXmlSpace(p + 1, end);
        if (p == end || (*p != '"' && *p != '\''))
            return wrong(p, QStringLiteral("en værdi i XML-erklæringen skal stå i anførselstegn"));
        const char *close = static_cast<const char *>(std::memchr(p + 1, *p, std::size_t(end - p - 1)));
        if (close == nullptr)
            return wrong(p, QStringLiteral("en værdi i XML-erklæringen mangler sit slutanførselstegn"));
        const std::string_view value(p + 1, std::size_t(close - p - 1));
        if (next == 0 && key != "version")
            return wrong(name, QStringLiteral("XML-erklæringen skal begynde med sin version"));
        if (key == "version" && next == 0) {
            if (value != "1.0")
                return wrong(p, QStringLiteral("XML-version %1 læses ikke, kun 1.0").arg(xmlShown(value)));
            next = 1;
        } else if (key == "encoding" && next == 1) {
            // [A-Za-z] ([A-Za-z0-9._] | '-')*
            bool valid = !value.empty();
            for (std::size_t i = 0; i < value.size() && valid; ++i) {
                const char c = value[i];
                const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                valid = letter || (i > 0 && ((c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'));
            }
            if (!valid)
                return wrong(p, QStringLiteral("%1 er ikke et navn på et tegnsæt").arg(xmlShown(value)));
            encoding = QByteArray(value.data(), qsizetype(value.size()));
            next = 2;
        } else if (key == "standalone" && next >= 1 && next <= 2) {
            if (value != "yes" && value != "no")
                return wrong(p, QStringLiteral("standalone i XML-erklæringen kan kun være yes eller no"));
            next = 3;
        } else {
            return wrong(name, QStringLiteral("%1 hører ikke til i XML-erklæringen her").arg(xmlShown(key)));
        }
        p = close + 1;
    }
}

// --- Tokens ------------------------------------------------------------------

XmlTokenizer::Token XmlTokenizer::next()
{
    if (m_token == Invalid || m_token == EndDocument)
        return m_token;
    m_attributes.clear();
    m_cdata = false;
    // The second half of an empty-element tag: m_name still holds its name from the call before.
    // The element was not put in m_openEnds, so an empty list means that it was the root.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        if (m_openEnds.empty())
            m_rootClosed = true;
        return m_token = EndElement;
    }
    if (!m_started && !prepareStart())
        return m_token;
    // Comments, instructions and blanks outside the root give None and the loop goes on. m_tokenAt
    // is set anew in each round, so the line number is that of the token returned.
    for (;;) {
        m_tokenAt = m_begin;
        if (!have(0)) {
            if (!m_inputError.isEmpty())
                return failAtEnd(m_inputError);
            if (!m_rootOpened)
                return failAtEnd(QStringLiteral("filen har intet rodelement"));
            if (!m_rootClosed) {
                const std::size_t from = m_openEnds.size() > 1 ? m_openEnds[m_openEnds.size() - 2] : 0;
                return failAtEnd(QStringLiteral("filen slutter, før elementet <%1> er afsluttet")
                                     .arg(xmlShown(std::string_view(m_open).substr(from))));
            }
            return m_token = EndDocument;
        }
        const Token token = at(0) == '<' ? readMarkup() : readText();
        if (token != None)
            return m_token = token;
    }
}

// Gathers the text up to the next '<' or the end of the input before looking into it, so no
// reference, line end pair or "]]>" is split by a block boundary. Text interrupted by a comment,
// an instruction or a CDATA section comes as several Characters tokens, which a caller wanting the
// whole must join.
XmlTokenizer::Token XmlTokenizer::readText()
{
    qsizetype length = 0;
    for (;;) {
        const char *from = tokenStart() + length;
        const char *lt = static_cast<const char *>(std::memchr(from, '<', std::size_t(m_end - m_begin - length)));
        if (lt != nullptr) {
            length = lt - tokenStart();
            break;
        }
        length = m_end - m_begin;
        if (!fill()) {
            if (!m_inputError.isEmpty())
                return failAtEnd(m_inputError);
            break;  // the text runs to the end of the file
        }
    }
    const char *p = tokenStart();
    const char *end = p + length;
    if (!m_rootOpened || m_rootClosed) {
        for (const char *c = p; c < end; ++c)
            if (!xmlSpace(*c))
                return failAt(c - m_buffer.get(), m_rootClosed ? QStringLiteral("der står tekst efter rodelementet")
                                                               : QStringLiteral("der står tekst før rodelementet"));
        consume(length);
        return None;
    }
    m_scratch.clear();
    m_scratch.reserve(std::size_t(length));
    bool changed = false;
    if (!resolve(p, end, int(XmlRun::Text), m_scratch, changed))
        return Invalid;
    m_text = changed ? std::string_view(m_scratch) : std::string_view(p, std::size_t(length));
    consume(length);
    return Characters;
}

// Tells the kinds of markup apart by the second byte. Tags are consumed here once their reader has
// succeeded; the other kinds consume themselves.
XmlTokenizer::Token XmlTokenizer::readMarkup()
{
    if (!have(1))
        return failAtEnd(QStringLiteral("filen slutter midt i et mærke"));
    const char second = at(1);
    if (second == '?')
        return skipProcessingInstruction() ? None : Invalid;
    if (second == '!') {
        if (startsWith(2, "--"))
            return skipComment() ? None : Invalid;
        if (startsWith(2, "[CDATA["))
            return readCData();
        if (startsWith(2, "DOCTYPE"))
            return readDocType();
        if (!m_inputError.isEmpty())
            return failAtEnd(m_inputError);
        return failAt(m_begin, QStringLiteral("ukendt erklæring efter \"<!\""));
    }
    const qsizetype end = findTagEnd();
    if (end < 0)
        return Invalid;
    const Token token = second == '/' ? readEndTag(end) : readStartTag(end);
    if (token != Invalid)
        consume(end + 1);
    return token;
}

// Gives the offset, from the token's start, of the '>' that ends the tag. One inside a quoted
// value, as in b="x>y", is passed over because quote is set.
qsizetype XmlTokenizer::findTagEnd()
{
    qsizetype i = 1;
    char quote = 0;
    for (;;) {
        const char *p = tokenStart() + i;
        const char *end = m_buffer.get() + m_end;
        for (; p < end; ++p) {
            const char c = *p;
            // Tested before the quotes, as XML forbids '<' in an attribute value too. A forgotten
            // '>' or closing quote is thus reported at the next tag instead of running on through
            // the file.
            if (c == '<') {
                failAt(p - m_buffer.get(), QStringLiteral("\"<\" inde i et mærke (mangler \">\"?)"));
                return -1;
            }
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return p - tokenStart();
            }
        }
        i = m_end - m_begin;
        if (!fill()) {
            failAtEnd(m_inputError.isEmpty() ? QStringLiteral("filen slutter midt i et mærke") : m_inputError);
            return -1;
        }
    }
}

qsizetype XmlTokenizer::findSequence(qsizetype from, std::string_view sequence)
{
    const qsizetype n = qsizetype(sequence.size());
    qsizetype i = from;
    for (;;) {
        const qsizetype available = m_end - m_begin;
        if (i + n <= available) {
            const std::string_view rest(tokenStart() + i, std::size_t(available - i));
            const std::size_t found = rest.find(sequence);
            if (found != std::string_view::npos)
                return i + qsizetype(found);
            // The last n - 1 bytes are searched again, as the sequence may straddle the boundary:
            // with 10 bytes at hand and a sequence of 3, the search resumes at 8.
            i = available - n + 1;
        }
        if (!fill())
            return -1;
    }
}

// Returns the name's length, 0 when no name starts at p, or -1 when an error is already recorded.
// For 0 nothing is reported, so the caller can word the message.
qsizetype XmlTokenizer::scanName(const char *p, const char *end, std::string_view &name)
{
    const char *start = p;
    if (p == end || !xmlBytes.nameStart[static_cast<unsigned char>(*p)])
        return 0;
    int colons = 0;
    while (p < end && xmlBytes.nameChar[static_cast<unsigned char>(*p)]) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            int length = 0;
            if (!checkedUtf8(p, end, length))
                return -1;
            p += length;
            continue;
        }
        colons += c == ':';
        ++p;
    }
    name = std::string_view(start, std::size_t(p - start));
    if (colons > 1 || name.front() == ':' || name.back() == ':') {
        failAt(start - m_buffer.get(), QStringLiteral("navnet %1 har mere end ét kolon eller et kolon i en ende")
                                           .arg(xmlShown(name)));
        return -1;
    }
    return p - start;
}

// Takes the tag apart up to the offset found by findTagEnd(). Nothing is read from the device
// here, so pointers and views into the buffer stay valid throughout.
XmlTokenizer::Token XmlTokenizer::readStartTag(qsizetype end)
{
    const char *p = tokenStart() + 1;
    const char *tagEnd = tokenStart() + end;
    if (m_rootClosed)
        return failAt(m_begin, QStringLiteral("der står et element efter rodelementet"));
    std::string_view name;
    const qsizetype length = scanName(p, tagEnd, name);
    if (length <= 0)
        return length < 0 ? Invalid : failAt(p - m_buffer.get(), QStringLiteral("et mærke skal begynde med et navn"));
    p += length;
    // The values resolved are never longer than as written: with room for
    // the whole tag, the views into m_scratch stay put.
    m_scratch.clear();
    m_scratch.reserve(std::size_t(end));
    bool empty = false;
    for (;;) {
        const char *spaced = skipXmlSpace(p, tagEnd);
        if (spaced == tagEnd) {
            break;
        }
        if (*spaced == '/') {
            if (spaced + 1 != tagEnd)
                return failAt(spaced - m_buffer.get(), QStringLiteral("\"/\" skal stå lige før \">\""));
            empty = true;
            break;
        }
        if (spaced == p)
            return failAt(p - m_buffer.get(), QStringLiteral("der mangler mellemrum før en attribut"));
        p = spaced;
        std::string_view attribute;
        const qsizetype nameLength = scanName(p, tagEnd, attribute);
        if (nameLength <= 0)
            return nameLength < 0 ? Invalid
                                  : failAt(p - m_buffer.get(), QStringLiteral("ugyldigt tegn i mærket <%1>")
                                                                   .arg(xmlShown(name)));
        p = skipXmlSpace(p + nameLength, tagEnd);
        if (p != tagEnd && static_cast<unsigned char>(*p) < 0x20)
            return failAt(p - m_buffer.get(), QStringLiteral("ugyldigt tegn (kode %1)").arg(int(*p)));
        if (p == tagEnd || *p != '=')
            return failAt(p - m_buffer.get(),
                          QStringLiteral("der mangler \"=\" efter attributten %1").arg(xmlShown(attribute)));
        p = skipXmlSpace(p + 1, tagEnd);
        if (p == tagEnd || (*p != '"' && *p != '\''))
            return failAt(p - m_buffer.get(), QStringLiteral("værdien af attributten %1 skal stå i anførselstegn")
                                                  .arg(xmlShown(attribute)));
        // The tag's end was looked for outside quotes: the closing quote is there.
        const char *close = static_cast<const char *>(std::memchr(p + 1, *p, std::size_t(tagEnd - p - 1)));
        const std::size_t resolvedFrom = m_scratch.size();
        bool changed = false;
        if (!resolve(p + 1, close, int(XmlRun::Attribute), m_scratch, changed))
            return Invalid;
        const std::string_view value = changed ? std::string_view(m_scratch).substr(resolvedFrom)
                                               : std::string_view(p + 1, std::size_t(close - p - 1));
        m_attributes.push_back({attribute, value});
        p = close + 1;
    }
    // Repeated attributes.
    const std::size_t count = m_attributes.size();
    if (count > 1) {
        std::string_view repeated;
        // Up to 16 attributes are compared in pairs, at most 120 comparisons; beyond that, sorting
        // puts equal names side by side, so a tag with very many attributes stays cheap. Names are
        // compared as written, prefix included.
        if (count <= 16) {
            for (std::size_t i = 0; i < count && repeated.empty(); ++i)
                for (std::size_t j = i + 1; j < count; ++j)
                    if (m_attributes[i].qualifiedName == m_attributes[j].qualifiedName) {
                        repeated = m_attributes[i].qualifiedName;
                        break;
                    }
        } else {
            m_sortedNames.clear();
            for (const Attribute &a : m_attributes)
                m_sortedNames.push_back(a.qualifiedName);
            std::sort(m_sortedNames.begin(), m_sortedNames.end());
            const auto same = std::adjacent_find(m_sortedNames.begin(), m_sortedNames.end());
            if (same != m_sortedNames.end())
                repeated = *same;
        }
        if (!repeated.empty())
            return failAt(m_begin, QStringLiteral("attributten %1 står to gange i <%2>")
                                       .arg(xmlShown(repeated), xmlShown(name)));
    }
    m_name = name;
    m_rootOpened = true;
    // An empty element is over with its tag: m_pendingEnd makes the following next() deliver its
    // EndElement. Otherwise the name is copied to m_open, since the view is void once the buffer
    // moves.
    if (empty) {
        m_pendingEnd = true;
    } else {
        m_open.append(name);
        m_openEnds.push_back(m_open.size());
    }
    return StartElement;
}

XmlTokenizer::Token XmlTokenizer::readEndTag(qsizetype end)
{
    const char *p = tokenStart() + 2;
    const char *tagEnd = tokenStart() + end;
    std::string_view name;
    const qsizetype length = scanName(p, tagEnd, name);
    if (length <= 0)
        return length < 0 ? Invalid
                          : failAt(p - m_buffer.get(), QStringLiteral("et sluttag skal have elementets navn"));
    if (skipXmlSpace(p + length, tagEnd) != tagEnd)
        return failAt(p + length - m_buffer.get(), QStringLiteral("sluttagget </%1> har andet end sit navn")
                                                       .arg(xmlShown(name)));
    if (m_openEnds.empty())
        return failAt(m_begin, QStringLiteral("sluttagget </%1> har intet starttag").arg(xmlShown(name)));
    const std::size_t from = m_openEnds.size() > 1 ? m_openEnds[m_openEnds.size() - 2] : 0;
    const std::string_view open = std::string_view(m_open).substr(from);
    if (open != name)
        return failAt(m_begin, QStringLiteral("sluttagget </%1> passer ikke til <%2>")
                                   .arg(xmlShown(name), xmlShown(open)));
    // open is a view into m_open, so the shortening comes after its last use. When the list runs
    // empty the root has ended, and further elements or text are refused.
    m_open.resize(from);
    m_openEnds.pop_back();
    if (m_openEnds.empty())
        m_rootClosed = true;
    m_name = name;
    return EndElement;
}

XmlTokenizer::Token XmlTokenizer::readCData()
{
    if (!m_rootOpened || m_rootClosed)
        return failAt(m_begin, QStringLiteral("CDATA uden for rodelementet"));
    // 9 is the length of the opening mark, as offsets count from the '<'. An empty section has its
    // end at 9 and gives a Characters token with an empty text.
    const qsizetype end = findSequence(9, "]]>");
    if (end < 0)
        return failAtEnd(m_inputError.isEmpty() ? QStringLiteral("filen slutter i en CDATA-sektion") : m_inputError);
    const char *p = tokenStart() + 9;
    m_scratch.clear();
    m_scratch.reserve(std::size_t(end));
    bool changed = false;
    // In this run '&', '<' and ']' are ordinary characters; line ends, control characters and
    // UTF-8 are treated as in a text.
    if (!resolve(p, tokenStart() + end, int(XmlRun::CData), m_scratch, changed))
        return Invalid;
    m_text = changed ? std::string_view(m_scratch) : std::string_view(p, std::size_t(end - 9));
    m_cdata = true;
    consume(end + 3);
    return Characters;
}

bool XmlTokenizer::skipComment()
{
    // XML allows no "--" within a comment, so the first one found must be followed by '>'. The
    // search starts at 4, behind the opening mark, whose own hyphens must not serve as the closing
    // ones.
    const qsizetype end = findSequence(4, "--");
    if (end < 0) {
        failAtEnd(m_inputError.isEmpty() ? QStringLiteral("filen slutter i en kommentar") : m_inputError);
        return false;
    }
    if (!have(end + 2)) {
        failAtEnd(m_inputError.isEmpty() ? QStringLiteral("filen slutter i en kommentar") : m_inputError);
        return false;
    }
    if (at(end + 2) != '>') {
        failAt(m_begin + end, QStringLiteral("\"--\" inde i en kommentar"));
        return false;
    }
    bool changed = false;
    if (!resolve(tokenStart() + 4, tokenStart() + end, int(XmlRun::Other), m_scratch, changed))
        return false;
    consume(end + 3);
    return true;
}

bool XmlTokenizer::skipProcessingInstruction()
{
    const qsizetype end = findSequence(2, "?>");
    if (end < 0) {
        failAtEnd(m_inputError.isEmpty() ? QStringLiteral("filen slutter i en behandlingsinstruktion")
                                         : m_inputError);
        return false;
    }
    const char *p = tokenStart() + 2;
    const char *close = tokenStart() + end;
    std::string_view target;
    const qsizetype length = scanName(p, close, target);
    if (length <= 0) {
        if (length == 0)
            failAt(p - m_buffer.get(), QStringLiteral("en behandlingsinstruktion skal begynde med et navn"));
        return false;
    }
    // Or-ing 0x20 folds ASCII capitals to small letters, because the name xml is reserved in any
    // case. A declaration at the very start was consumed by prepareStart(), so one met here is out
    // of place.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l') {
        failAt(m_begin, QStringLiteral("XML-erklæringen står ikke først i filen"));
        return false;
    }
    if (p + length < close && !xmlSpace(p[length])) {
        failAt(p + length - m_buffer.get(), QStringLiteral("ugyldigt tegn efter navnet %1").arg(xmlShown(target)));
        return false;
    }
    bool changed = false;
    if (!resolve(p + length, close, int(XmlRun::Other), m_scratch, changed))
        return false;
    consume(end + 2);
    return true;
}

// Skips the document type without interpreting it, so an entity declared in it stays unknown to
// resolve(), where a reference to it is an error. The walk goes byte by byte through have(), which
// reads on as needed, to a '>' outside quotes and outside the bracketed subset.
XmlTokenizer::Token XmlTokenizer::readDocType()
{
    if (m_docType || m_rootOpened)
        return failAt(m_begin, QStringLiteral("DOCTYPE står andre steder end før rodelementet"));
    const auto ended = [this](const QString &what) {
        return failAtEnd(m_inputError.isEmpty() ? what : m_inputError);
    };
    const QString unfinished = QStringLiteral("filen slutter i DOCTYPE");
    qsizetype i = 9;
    char quote = 0;
    bool subset = false;
    for (;; ++i) {
        if (!have(i))
            return ended(unfinished);
        const char c = at(i);
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (!subset) {
            if (c == '[')
                subset = true;
            else if (c == '>')
                break;
        } else if (c == ']') {
            subset = false;
        } else if (c == '<' && startsWith(i + 1, "!--")) {
            // A comment may hold an unpaired apostrophe, which would be taken for an opening
            // quote, so it is skipped as a whole. i ends on its '>', and the loop's increment
            // moves past it.
            const qsizetype close = findSequence(i + 4, "-->");
            if (close < 0)
                return ended(unfinished);
            i = close + 2;
        } else if (c == '<' && startsWith(i + 1, "?")) {
            const qsizetype close = findSequence(i + 2, "?>");
            if (close < 0)
                return ended(unfinished);
            i = close + 1;
        }
    }
    bool changed = false;
    if (!resolve(tokenStart() + 9, tokenStart() + i, int(XmlRun::Other), m_scratch, changed))
        return Invalid;
    consume(i + 1);
    m_docType = true;
    return DocType;
}

// --- Pieces ------------------------------------------------------------------

bool XmlTokenizer::checkedUtf8(const char *p, const char *end, int &length)
{
    // Checks the sequence starting at p and gives its length. cont() tests the end first, so a
    // sequence cut off there fails without a read beyond it.
    const auto byte = [&](int i) { return static_cast<unsigned char>(p[i]); };
    const auto cont = [&](int i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return p + i < end && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned char c = byte(0);
    bool ok = false;
    // C0 and C1 would begin overlong forms of ASCII and have no branch; nor have stray
    // continuation bytes and those from F5 on.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        ok = cont(1);
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // The second byte carries the limits: after E0 a value below A0 would be overlong, after
        // ED one above 9F a surrogate. ED A0 80, which would be U+D800, is refused.
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = c == 0xED ? 0x9F : 0xBF;
        ok = cont(1, lo, hi) && cont(2);
        // U+FFFE and U+FFFF are no characters of XML.
        if (ok && c == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE) {
            failAt(p - m_buffer.get(), QStringLiteral("tegnet U+%1 er ikke tilladt i XML")
                                           .arg(byte(2) == 0xBE ? QStringLiteral("FFFE") : QStringLiteral("FFFF")));
            return false;
        }
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
        ok = cont(1, lo, hi) && cont(2) && cont(3);
    }
    if (!ok)
        failAt(p - m_buffer.get(), QStringLiteral("filen er ikke gyldig UTF-8"));
    return ok;
}

// Checks a run and, where it needs changing, appends the changed form to out. changed must be
// false on entry; if it still is on success, out is untouched and the caller uses the bytes as
// they stand. For a&amp;b the '&' first copies a, then appends the plain ampersand; copied moves
// to b, which the end appends, giving a&b.
bool XmlTokenizer::resolve(const char *p, const char *end, int runKind, std::string &out, bool &changed)
{
    const XmlRun run = XmlRun(runKind);
    const std::uint8_t *stop = xmlBytes.stop[runKind].data();
    const bool keep = run != XmlRun::Other;
    const char *copied = p;  // what is before this is in out, when changed
    const auto take = [&](const char *upTo) {
        if (keep) {
            if (!changed)
                changed = true;
            out.append(copied, std::size_t(upTo - copied));
        }
    };
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!stop[c]) {
            ++p;
            continue;
        }
        if (c >= 0x80) {
            int length = 0;
            if (!checkedUtf8(p, end, length))
                return false;
            p += length;
        } else if (c == '\r') {
            take(p);
            out += run == XmlRun::Attribute ? ' ' : '\n';
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
            copied = p;
        } else if (c == '\n' || c == '\t') {  // in an attribute value
            take(p);
            out += ' ';
            copied = ++p;
        } else if (c == ']') {  // in a text
            if (end - p >= 3 && p[1] == ']' && p[2] == '>') {
                failAt(p - m_buffer.get(), QStringLiteral("\"]]>\" må ikke stå i en tekst"));
                return false;
            }
            ++p;
        } else if (c == '<') {  // in an attribute value
            failAt(p - m_buffer.get(), QStringLiteral("\"<\" må ikke stå i en attributværdi"));
            return false;
        } else if (c == '&') {
            const char *semicolon = p + 1;
            // The bound of 32 bytes keeps a lone '&' from searching a long text to its end for a
            // semicolon.
            while (semicolon < end && semicolon - p <= 32 && *semicolon != ';')
                ++semicolon;
            if (semicolon == end || *semicolon != ';') {
                failAt(p - m_buffer.get(), QStringLiteral("\"&\" skal skrives &amp; (eller en henvisning slutte med \";\")"));
                return false;
            }
            const std::string_view name(p + 1, std::size_t(semicolon - p - 1));
            take(p);
            // The character of a reference goes straight to out, past the line end rules, so &#10;
            // in an attribute value stays a line feed and does not become a blank.
            if (!name.empty() && name[0] == '#') {
                const bool hex = name.size() > 1 && name[1] == 'x';
                const std::string_view digits = name.substr(hex ? 2 : 1);
                std::uint32_t value = 0;
                bool ok = !digits.empty();
                for (const char d : digits) {
                    int v = -1;
                    if (d >= '0' && d <= '9')
                        v = d - '0';
                    else if (hex && d >= 'a' && d <= 'f')
                        v = d - 'a' + 10;
                    else if (hex && d >= 'A' && d <= 'F')
                        v = d - 'A' + 10;
                    if (v < 0) {
                        ok = false;
                        break;
                    }
                    // The limit is tested after each digit, so value stays small enough that the
                    // next multiplication by 16 cannot overflow 32 bits. The hexadecimal digits 41
                    // give 4 * 16 + 1 = 65, the letter A.
                    value = value * (hex ? 16 : 10) + std::uint32_t(v);
                    if (value > 0x10FFFF) {
                        ok = false;
                        break;
                    }
                }
                if (!ok || !xmlChar(value)) {
                    failAt(p - m_buffer.get(), QStringLiteral("ugyldig tegnhenvisning &%1;").arg(xmlShown(name)));
                    return false;
                }
                appendUtf8(out, value);
            } else if (name == "lt") {
                out += '<';
            } else if (name == "gt") {
                out += '>';
            } else if (name == "amp") {
                out += '&';
            } else if (name == "apos") {
                out += '\'';
            } else if (name == "quot") {
                out += '"';
            } else {
                // XML itself defines just the five names above; others would need declarations,
                // which readDocType() does not interpret.
                failAt(p - m_buffer.get(), QStringLiteral("ukendt entitet &%1;").arg(xmlShown(name)));
                return false;
            }
            p = copied = semicolon + 1;
        } else {
            failAt(p - m_buffer.get(), QStringLiteral("ugyldigt tegn (kode %1)").arg(int(c)));
            return false;
        }
    }
    if (changed)
        out.append(copied, std::size_t(end - copied));
    return true;
}

// Records the error and its line. m_token is set here, so helpers returning a bool need only
// return false, and next() then stops for good. The offset counts from the start of the buffer,
// unlike those of have() and findSequence(), so a caller with an offset from the token adds
// m_begin.
XmlTokenizer::Token XmlTokenizer::failAt(qsizetype bufferOffset, const QString &what)
{
    m_errorLine = lineAt(bufferOffset);
    m_error = what;
    m_token = Invalid;
    return Invalid;
}

// For input that ran out: the line reported is that of the end of what was read, not of the
// token's start.
XmlTokenizer::Token XmlTokenizer::failAtEnd(const QString &what) { return failAt(m_end, what); }
