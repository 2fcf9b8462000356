#pragma once
// The text editor's text laid out as printed pages, one page at a time:
// each line of the text in the fonts and colours of its styles on white,
// wrapped at word boundaries (anywhere within a word longer than a row) to
// the width of the page's body, its tabs as the editor's, and, when asked,
// its line number right-aligned in a column before it on its first row. A
// page holds as many whole rows as fit in the body's height; a line whose
// rows do not all fit goes on at the top of the next page. An empty last
// line (after the text's last line end) is not printed.
//
// Each line is laid out once a pass, by itself, so a page costs the same
// wherever it lies in the text; a long line (a whole GML file may be one)
// in pieces of a few thousand characters, each piece beginning where the
// row that the piece before could not finish began, so that its rows break
// as the whole line's would. The text is read from the control's own
// buffer, which must not change while the pages are made. GUI thread only.

#include <QFont>
#include <QRectF>
#include <QTextCharFormat>
#include <QTextLayout>

#include <array>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class QsciScintilla;

class PrintedText {
public:
    // body: the rectangle of the page the text fills, in the device's
    // coordinates.
    PrintedText(QsciScintilla &editor, QPaintDevice &device, const QRectF &body, bool lineNumbers);
    ~PrintedText();
    PrintedText(const PrintedText &) = delete;
    PrintedText &operator=(const PrintedText &) = delete;

    // Lays out the next page and draws it with the painter (none: only
    // lays it out, to count). False, with nothing done, once the text has
    // ended.
    bool nextPage(QPainter *painter);
    // Back to the first page.
    void restart();
    bool atEnd() const;

    // How far the pages have come in the text, and its length (bytes).
    qint64 done() const { return m_position; }
    qint64 length() const { return m_length; }

private:
    // Lays out the current line's piece from m_pieceStart on, from the
    // editor's buffer.
    void layOutPiece();
    // On to the next piece of the line, or the next line.
    void nextPiece();
    QTextCharFormat styleFormat(int style);
    QFont styleFont(int style) const;
    void drawNumber(QPainter &painter, int line, qreal top, qreal ascent);

    QsciScintilla &m_editor;
    QPaintDevice &m_device;
    QRectF m_body;
    bool m_numbers;
    bool m_styled;  // the text has a lexer: its styles vary by character
    const char *m_bytes = nullptr;
    qint64 m_length = 0;
    int m_lines = 0;  // the lines printed
    QFont m_textFont;
    QFont m_numberFont;
    qreal m_numberWidth = 0;  // the column of line numbers, with its gap
    qreal m_tabDistance = 0;
    std::array<std::optional<QTextCharFormat>, 256> m_formats;

    // The line being printed (its bytes), the piece of it laid out, its
    // rows to print (all but a last one the next piece lays out again),
    // the next of them, and the position where the next page begins.
    int m_line = 0;
    long m_lineStart = 0, m_lineEnd = 0;
    long m_pieceStart = 0, m_pieceEnd = 0;
    std::unique_ptr<QTextLayout> m_layout;
    int m_rows = 0;
    int m_row = 0;
    qint64 m_position = 0;
};
