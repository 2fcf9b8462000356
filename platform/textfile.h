#pragma once
// The text files of the system: Windows-1252, CR LF line ends, no byte-order
// mark. Reading honours a byte-order mark (UTF-8, UTF-16) when a file has
// one; writing goes to a temporary file that replaces the old file only when
// everything was written, so a failed save never leaves half a file behind.

#include "platform/atomicfile.h"

#include <QByteArray>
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

// Reads a whole file and hands it out line by line. A line ends at CR LF, LF
// or a lone CR; the line end is not part of the line.
class TextFileReader {
public:
    bool open(const QString &path);
    QString errorString() const { return m_error; }
    TextEncoding encoding() const { return m_encoding; }
    bool atEnd() const;
    bool readLine(QString &line);

private:
    QByteArray m_bytes;   // single-byte or UTF-8 contents
    QString m_text;       // UTF-16 contents, decoded whole
    qsizetype m_pos = 0;
    TextEncoding m_encoding = TextEncoding::Windows1252;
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

}  // namespace platform
