#pragma once
// The text files of the system: Windows-1252, CR LF line ends, no byte-order
// mark. Reading honours a byte-order mark (UTF-8, UTF-16) when a file has
// one; writing goes to a temporary file that replaces the old file only when
// everything was written, so a failed save never leaves half a file behind.

#include "platform/atomicfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform {

enum class TextEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

QString decodeWindows1252(QByteArrayView bytes);
// Characters that Windows-1252 cannot hold become '?'; lossless tells whether
// there were any.
QByteArray encodeWindows1252(QStringView text, bool *lossless = nullptr);
// The encoding named by a byte-order mark at the start, and the mark's length
// (Windows-1252 and 0 when there is none).
TextEncoding detectEncoding(QByteArrayView bytes, int *markLength = nullptr);

// Hands out the lines of a file one by one, reading it a few MiB at a time
// (a UTF-16 file is decoded whole). A line ends at CR LF, LF or a lone CR;
// the line end is not part of the line. open reads the first piece, so a
// file that cannot be read at all fails there; a later read that fails
// ends the lines early and sets failed().
class TextFileReader {
public:
    TextFileReader();
    ~TextFileReader();
    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;

    bool open(const QString &path);
    QString errorString() const { return m_error; }
    TextEncoding encoding() const { return m_encoding; }
    bool atEnd() const;
    bool failed() const { return m_failed; }
    bool readLine(QString &line);
    // The next line as bytes, valid until the next call: the file's own
    // bytes for Windows-1252 and UTF-8, UTF-8 for a UTF-16 file. decode
    // makes the text of such bytes (or of any part of them).
    bool readLine(QByteArrayView &line);
    QString decode(QByteArrayView bytes) const;
    // The next run of whole lines as bytes, line ends included, for a
    // reader that cuts them into lines itself (on another thread): lines
    // views them inside block, which keeps them for as long as the caller
    // holds it. The reader goes on in the memory block brought (resized to
    // pieceBytes, at least 4096), so that the caller can hand back a block
    // it is done with. Cut at LF, or at a lone CR where the file has no LF,
    // so that every line lies whole in one run and the runs, cut at CR LF,
    // LF or lone CR, give the lines readLine gives. A run holds at most
    // pieceBytes (at least 4096) of lines, the first piece read at open
    // included; only a line longer than that makes a longer run. False at
    // the end (or after a failed read); not for a UTF-16 file, which
    // readLine decodes.
    bool readLineBlock(QByteArray &block, QByteArrayView &lines, qsizetype pieceBytes);
    // The bytes of the file behind the lines (and runs) handed out so far,
    // the byte-order mark included: the file's size once all are.
    qint64 handedOutBytes() const;

private:
    bool fill();
    bool readTextLine(QString &line);

    QFile m_file;
    QByteArray m_buffer;  // single-byte or UTF-8 contents, one piece at a time
    qsizetype m_pos = 0;  // next unread byte of m_buffer
    qsizetype m_end = 0;  // end of the bytes read into m_buffer
    bool m_eof = true;
    bool m_failed = false;
    QString m_text;       // UTF-16 contents, decoded whole
    qsizetype m_textPos = 0;
    QByteArray m_lineBytes;  // the UTF-8 of the last UTF-16 line handed out as bytes
    TextEncoding m_encoding = TextEncoding::Windows1252;
    int m_markLength = 0;  // bytes of the byte-order mark
    QString m_error;
};

bool readTextLines(const QString &path, QStringList &lines, QString *error = nullptr);

class TextFileWriter {
public:
    explicit TextFileWriter(const QString &path);
    bool open();
    void write(QStringView text);
    void writeLine(QStringView line);  // appends CR LF
    // Replaces the old file; false (old file untouched) when anything failed.
    bool commit();
    void cancel();
    QString errorString() const;
    bool lossless() const { return m_lossless; }

private:
    void flushBuffer();

    AtomicFileWriter m_file;
    QByteArray m_buffer;
    bool m_lossless = true;
};

bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// The same, but a text that Windows-1252 cannot hold (a character read
// from a UTF-8 file) makes the file UTF-8 with its byte-order mark, so that
// it reads back as it was written.
bool writeTextLinesKeepingText(const QString &path, const QStringList &lines, QString *error = nullptr);

}  // namespace platform
