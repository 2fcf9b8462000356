#include "platform/textfile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// The characters of 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
// The five unused codes map to the C1 controls of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t fromWindows1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

// 0 when the character has no Windows-1252 code.
unsigned char toWindows1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<unsigned char>(ch);
    for (unsigned i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == ch)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

constexpr qsizetype kWriteChunk = 1 << 16;
// Files are read this many bytes at a time.
constexpr qsizetype kReadPiece = qsizetype(4) << 20;

}  // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = fromWindows1252(static_cast<unsigned char>(bytes[i]));
    return text;
}

namespace {

// Appends the Windows-1252 bytes of text to bytes; false when a character
// had no code and became '?'.
bool appendWindows1252(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    const char16_t *in = text.utf16();
    bool allMapped = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = in[i];
        if (ch < 0x80) {
            out[i] = static_cast<char>(ch);
            continue;
        }
        unsigned char byte = toWindows1252(ch);
        if (byte == 0) {
            byte = '?';
            allMapped = false;
        }
        out[i] = static_cast<char>(byte);
    }
    return allMapped;
}

}  // namespace

QByteArray encodeWindows1252(QStringView text, bool *lossless)
{
    QByteArray bytes;
    const bool allMapped = appendWindows1252(bytes, text);
    if (lossless)
        *lossless = allMapped;
    return bytes;
}

TextEncoding detectEncoding(QByteArrayView bytes, int *markLength)
{
    auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char b : mark)
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        return true;
    };
    TextEncoding encoding = TextEncoding::Windows1252;
    int length = 0;
    if (starts({0xEF, 0xBB, 0xBF})) {
        encoding = TextEncoding::Utf8;
        length = 3;
    } else if (starts({0xFF, 0xFE})) {
        encoding = TextEncoding::Utf16LE;
        length = 2;
    } else if (starts({0xFE, 0xFF})) {
        encoding = TextEncoding::Utf16BE;
        length = 2;
    }
    if (markLength)
        *markLength = length;
    return encoding;
}

TextFileReader::TextFileReader() = default;
TextFileReader::~TextFileReader() = default;

bool TextFileReader::open(const QString &path)
{
    m_file.close();
    m_buffer.clear();
    m_pos = m_end = 0;
    m_eof = true;
    m_failed = false;
    m_text.clear();
    m_textPos = 0;
    m_markLength = 0;
    m_error.clear();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    m_eof = false;
    m_buffer.resize(std::clamp(m_file.size() + 1, qint64(4096), qint64(kReadPiece)));
    fill();
    if (m_failed) {
        m_buffer.clear();
        m_pos = m_end = 0;
        return false;
    }
    int mark = 0;
    m_encoding = detectEncoding(QByteArrayView(m_buffer.constData(), m_end), &mark);
    m_markLength = mark;
    m_pos = mark;
    if (m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE) {
        QByteArray bytes = m_buffer.first(m_end) + m_file.readAll();
        if (m_file.error() != QFileDevice::NoError) {
            m_error = m_file.errorString();
            m_buffer.clear();
            m_pos = m_end = 0;
            return false;
        }
        const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
        QString text((body.size()) / 2, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        const bool little = m_encoding == TextEncoding::Utf16LE;
        for (qsizetype i = 0; i + 1 < body.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(body[little ? i : i + 1]);
            const auto hi = static_cast<unsigned char>(body[little ? i + 1 : i]);
            out[i / 2] = char16_t(lo | (hi << 8));
        }
        m_text = text;
        m_buffer.clear();
        m_pos = m_end = 0;
        m_eof = true;
    }
    return true;
}

// Keeps the unread rest, moved to the front, and reads the next piece after
// it; the buffer grows when one line fills it. False when nothing more
// could be read (the end of the file, or a failure).
bool TextFileReader::fill()
{
    if (m_eof || m_failed)
        return false;
    const qsizetype rest = m_end - m_pos;
    if (m_pos > 0 && rest > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(rest));
    m_pos = 0;
    m_end = rest;
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 got = m_file.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got < 0) {
        m_failed = true;
        m_error = m_file.errorString();
        return false;
    }
    if (got == 0) {
        m_eof = true;
        return false;
    }
    m_end += got;
    return true;
}

bool TextFileReader::atEnd() const
{
    if (!m_text.isEmpty())
        return m_textPos >= m_text.size();
    return m_pos >= m_end && (m_eof || m_failed);
}

qint64 TextFileReader::handedOutBytes() const
{
    if (m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE)
        return m_markLength + 2 * qint64(m_textPos);
    return m_file.pos() - (m_end - m_pos);
}

bool TextFileReader::readTextLine(QString &line)
{
    if (m_textPos >= m_text.size())
        return false;
    const char16_t *text = reinterpret_cast<const char16_t *>(m_text.constData());
    const qsizetype size = m_text.size();
    qsizetype end = m_textPos;
    while (end < size && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    line = m_text.mid(m_textPos, end - m_textPos);
    m_textPos = end;
    if (m_textPos < size) {  // step over the line end: CR LF, LF or CR
        const bool cr = text[m_textPos] == u'\r';
        ++m_textPos;
        if (cr && m_textPos < size && text[m_textPos] == u'\n')
            ++m_textPos;
    }
    return true;
}

bool TextFileReader::readLine(QByteArrayView &line)
{
    if (!m_text.isEmpty()) {
        QString text;
        if (!readTextLine(text))
            return false;
        m_lineBytes = text.toUtf8();
        line = m_lineBytes;
        return true;
    }
    for (;;) {
        const char *data = m_buffer.constData();
        const char *begin = data + m_pos;
        const qsizetype unread = m_end - m_pos;
        const char *lf = static_cast<const char *>(std::memchr(begin, '\n', size_t(unread)));
        const qsizetype span = lf != nullptr ? lf - begin : unread;
        const char *cr = static_cast<const char *>(std::memchr(begin, '\r', size_t(span)));
        // A lone CR at the end of the piece may be the first half of CR LF.
        const bool complete = lf != nullptr || (cr != nullptr && cr + 1 < data + m_end) || m_eof || m_failed;
        if (!complete) {
            fill();  // more bytes, or the end (or a failure) is now known
            continue;
        }
        if (cr == nullptr && lf == nullptr) {
            if (m_pos >= m_end)
                return false;  // the end, or a failed read
            line = QByteArrayView(begin, unread);  // the last line has no line end
            m_pos = m_end;
            return true;
        }
        const char *stop = cr != nullptr ? cr : lf;
        line = QByteArrayView(begin, stop - begin);
        m_pos = stop - data + 1;
        if (stop == cr && m_pos < m_end && data[m_pos] == '\n')
            ++m_pos;
        return true;
    }
}

namespace {

// The block brought to readLineBlock at size bytes: room of its own kept
// when it fits, else exactly that much (QByteArray::resize would round a
// growing block up to the next power of two, nearly twice the room asked
// for), and a block much larger than asked for is not kept.
void resizeBlock(QByteArray &block, qsizetype size)
{
    if (block.capacity() > 2 * size || block.capacity() < size)
        block = QByteArray(size, Qt::Uninitialized);
    else
        block.resize(size);
}

}  // namespace

bool TextFileReader::readLineBlock(QByteArray &block, QByteArrayView &lines, qsizetype pieceBytes)
{
    if (!m_text.isEmpty())
        return false;
    const qsizetype runBytes = std::max(pieceBytes, qsizetype(4096));
    for (;;) {
        const char *data = m_buffer.constData();
        const qsizetype unread = m_end - m_pos;
        if (unread <= 0 && (m_eof || m_failed))
            return false;
        // A buffer much larger than a run (the piece read at open) hands out
        // its lines a run at a time, copied into the caller's block, and its
        // rest then moves into a buffer of a run's size: no caller holds the
        // lines of more than a run at once, nor the large buffer for longer
        // than the reading of its lines.
        if (m_buffer.size() > 2 * runBytes) {
            if (unread > runBytes) {
                const char *window = data + m_pos;
                const char *stop = static_cast<const char *>(memrchr(window, '\n', size_t(runBytes)));
                // Without an LF in the window, a CR before its last byte is
                // a lone CR, and ends a line for certain.
                if (stop == nullptr)
                    stop = static_cast<const char *>(memrchr(window, '\r', size_t(runBytes - 1)));
                if (stop == nullptr) {
                    // The window lies in one line longer than a run: the run
                    // is that line, up to its end (when the buffer holds it).
                    const char *from = window + runBytes, *bufferEnd = data + m_end;
                    const char *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(bufferEnd - from)));
                    const char *cr = static_cast<const char *>(
                        std::memchr(from, '\r', size_t((lf != nullptr ? lf : bufferEnd) - from)));
                    if (cr != nullptr && cr + 1 < bufferEnd)
                        stop = cr[1] == '\n' ? cr + 1 : cr;
                    else if (cr == nullptr)
                        stop = lf;
                }
                if (stop != nullptr) {
                    const qsizetype length = stop - window + 1;
                    resizeBlock(block, std::max(runBytes, length));
                    std::memcpy(block.data(), window, size_t(length));
                    m_pos += length;
                    lines = QByteArrayView(block.constData(), length);
                    return true;
                }
                // A line that goes on past the buffer: read on below.
            } else {
                QByteArray smaller(runBytes, Qt::Uninitialized);
                if (unread > 0)
                    std::memcpy(smaller.data(), data + m_pos, size_t(unread));
                m_buffer.swap(smaller);
                m_pos = 0;
                m_end = std::max(unread, qsizetype(0));
                continue;
            }
        }
        const bool last = m_eof || m_failed;
        qsizetype end = -1;
        if (last) {
            end = m_end;
        } else if (const void *lf = unread > 0 ? memrchr(data + m_pos, '\n', size_t(unread)) : nullptr; lf != nullptr) {
            end = static_cast<const char *>(lf) - data + 1;
        } else if (unread > 1) {
            // No LF at all: a CR before the last byte ends a line for certain.
            if (const void *cr = memrchr(data + m_pos, '\r', size_t(unread - 1)); cr != nullptr)
                end = static_cast<const char *>(cr) - data + 1;
        }
        if (end < 0) {
            fill();  // more bytes, or the end (or a failure) is now known
            continue;
        }
        const qsizetype begin = m_pos;
        const qsizetype rest = m_end - end;
        const qsizetype size = std::max({pieceBytes, qsizetype(4096), rest * 2});
        resizeBlock(block, size);
        if (rest > 0)
            std::memcpy(block.data(), data + end, size_t(rest));
        block.swap(m_buffer);
        m_pos = 0;
        m_end = rest;
        lines = QByteArrayView(block.constData() + begin, end - begin);
        return true;
    }
}

QString TextFileReader::decode(QByteArrayView bytes) const
{
    if (m_encoding == TextEncoding::Windows1252)
        return decodeWindows1252(bytes);
    return QString::fromUtf8(bytes);
}

bool TextFileReader::readLine(QString &line)
{
    if (!m_text.isEmpty())
        return readTextLine(line);
    QByteArrayView bytes;
    if (!readLine(bytes))
        return false;
    line = decode(bytes);
    return true;
}

bool readTextLines(const QString &path, QStringList &lines, QString *error)
{
    TextFileReader reader;
    if (!reader.open(path)) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    QString line;
    while (reader.readLine(line))
        lines << line;
    return true;
}

TextFileWriter::TextFileWriter(const QString &path) : m_file(path) {}

bool TextFileWriter::open() { return m_file.open(); }

void TextFileWriter::write(QStringView text)
{
    if (!appendWindows1252(m_buffer, text))
        m_lossless = false;
    if (m_buffer.size() >= kWriteChunk)
        flushBuffer();
}

void TextFileWriter::writeLine(QStringView line)
{
    write(line);
    m_buffer += "\r\n";
}

void TextFileWriter::flushBuffer()
{
    m_file.write(m_buffer);
    m_buffer.clear();
}

bool TextFileWriter::commit()
{
    flushBuffer();
    return m_file.commit();
}

void TextFileWriter::cancel()
{
    m_buffer.clear();
    m_file.cancel();
}

QString TextFileWriter::errorString() const { return m_file.errorString(); }

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    TextFileWriter writer(path);
    bool ok = writer.open();
    if (ok) {
        for (const QString &line : lines)
            writer.writeLine(line);
        ok = writer.commit();
    }
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

bool writeTextLinesKeepingText(const QString &path, const QStringList &lines, QString *error)
{
    bool lossless = true;
    for (const QString &line : lines) {
        encodeWindows1252(line, &lossless);
        if (!lossless)
            break;
    }
    if (lossless)
        return writeTextLines(path, lines, error);
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    AtomicFileWriter writer(path);
    const bool ok = writer.open() && writer.write(bytes) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

}  // namespace platform
