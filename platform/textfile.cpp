#include "platform/textfile.h"

#include <QFile>

#include <array>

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

}  // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = fromWindows1252(static_cast<unsigned char>(bytes[i]));
    return text;
}

QByteArray encodeWindows1252(QStringView text, bool *lossless)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool allMapped = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        unsigned char byte = toWindows1252(ch);
        if (byte == 0 && ch != 0) {
            byte = '?';
            allMapped = false;
        }
        bytes[i] = static_cast<char>(byte);
    }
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

bool TextFileReader::open(const QString &path)
{
    m_bytes.clear();
    m_text.clear();
    m_pos = 0;
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    m_bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        m_bytes.clear();
        return false;
    }
    int mark = 0;
    m_encoding = detectEncoding(m_bytes, &mark);
    if (m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE) {
        const QByteArrayView body = QByteArrayView(m_bytes).sliced(mark);
        QString text((body.size()) / 2, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        const bool little = m_encoding == TextEncoding::Utf16LE;
        for (qsizetype i = 0; i + 1 < body.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(body[little ? i : i + 1]);
            const auto hi = static_cast<unsigned char>(body[little ? i + 1 : i]);
            out[i / 2] = char16_t(lo | (hi << 8));
        }
        m_text = text;
        m_bytes.clear();
    } else {
        m_pos = mark;
    }
    return true;
}

bool TextFileReader::atEnd() const
{
    return m_text.isEmpty() ? m_pos >= m_bytes.size() : m_pos >= m_text.size();
}

bool TextFileReader::readLine(QString &line)
{
    if (atEnd())
        return false;
    // Scans read-only data: indexing the arrays themselves would check for
    // sharing at every character.
    auto take = [this](const auto *source, qsizetype size, auto decode) {
        qsizetype end = m_pos;
        while (end < size && source[end] != '\n' && source[end] != '\r')
            ++end;
        auto result = decode(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < size) {  // step over the line end: CR LF, LF or CR
            const bool cr = source[m_pos] == '\r';
            ++m_pos;
            if (cr && m_pos < size && source[m_pos] == '\n')
                ++m_pos;
        }
        return result;
    };
    if (!m_text.isEmpty()) {
        line = take(m_text.constData(), m_text.size(), [this](qsizetype from, qsizetype n) { return m_text.mid(from, n); });
    } else if (m_encoding == TextEncoding::Utf8) {
        line = take(m_bytes.constData(), m_bytes.size(), [this](qsizetype from, qsizetype n) {
            return QString::fromUtf8(QByteArrayView(m_bytes).sliced(from, n));
        });
    } else {
        line = take(m_bytes.constData(), m_bytes.size(), [this](qsizetype from, qsizetype n) {
            return decodeWindows1252(QByteArrayView(m_bytes).sliced(from, n));
        });
    }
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
    bool lossless = true;
    m_buffer += encodeWindows1252(text, &lossless);
    m_lossless = m_lossless && lossless;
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

}  // namespace platform
