/*
 * Turns the control's text into pages by walking it line by line and piece by piece. The
 * constructor measures the text and its fonts and goes to the first line; nextPage then places
 * rows, calling layOutPiece when no layout is at hand and nextPiece when the rows of one are used
 * up. An empty m_layout is the signal between them that a new piece is due. The line, piece and
 * row reached stay in the members between calls, so a page starts where the last one stopped.
 */
#include "editor/printedtext.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>

namespace {

using Sci = QsciScintillaBase;

// A colour as Scintilla keeps it (blue, green, red from the high byte down).
QColor fromBgr(long bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Lexing runs ahead of the page by this much, not line by line.
constexpr long styleAhead = 1 << 16;
// A line is laid out in pieces of at most this many bytes.
constexpr long pieceBytes = 4096;

}  // namespace

PrintedText::PrintedText(QsciScintilla &editor, QPaintDevice &device, const QRectF &body, bool lineNumbers)
    : m_editor(editor), m_device(device), m_body(body), m_numbers(lineNumbers), m_styled(editor.lexer() != nullptr)
{
    m_length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    m_lines = int(editor.SendScintilla(Sci::SCI_GETLINECOUNT));
    // Two lines of one letter, each ended by a line feed, are 4 bytes and three lines to the
    // control; the third starts at 4, so 2 are printed. An empty text comes to 0 lines and is at
    // its end at once.
    if (m_lines > 0 && editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, m_lines - 1) >= m_length)
        --m_lines;
    m_textFont = styleFont(0);
    m_numberFont = styleFont(Sci::STYLE_LINENUMBER);
    const QFontMetricsF text(m_textFont, &device);
    const long tabWidth = std::max<long>(1, editor.SendScintilla(Sci::SCI_GETTABWIDTH));
    m_tabDistance = tabWidth * text.horizontalAdvance(QLatin1Char(' '));
    restart();
    if (m_numbers) {
        const int digits = std::max<int>(5, int(QString::number(m_lines).size()));
        // The two digits' width beyond the number is the gap that drawNumber leaves: 1200 lines
        // count as 5 digits, so the column is 7 nines wide. Without numbers the width stays 0 and
        // the text starts at the body's edge.
        m_numberWidth = QFontMetricsF(m_numberFont, &device).horizontalAdvance(QString(digits + 2, QLatin1Char('9')));
    }
}

PrintedText::~PrintedText() = default;

QFont PrintedText::styleFont(int style) const
{
    char family[256] = {};
    m_editor.SendScintilla(Sci::SCI_STYLEGETFONT, static_cast<unsigned long>(style), static_cast<void *>(family));
    QFont font(QString::fromLatin1(family));
    const long hundredths = m_editor.SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, static_cast<unsigned long>(style));
    font.setPointSizeF(std::max(1.0, hundredths / 100.0));
    // The control keeps the weight of its fonts negated.
    const long weight = std::labs(m_editor.SendScintilla(Sci::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style)));
    font.setWeight(QFont::Weight(std::clamp<long>(weight, 1, 1000)));
    font.setItalic(m_editor.SendScintilla(Sci::SCI_STYLEGETITALIC, static_cast<unsigned long>(style)) != 0);
    // Bound to the device, so that the point size is measured at its resolution and not the
    // screen's.
    return QFont(font, &m_device);
}

QTextCharFormat PrintedText::styleFormat(int style)
{
    // Each style is asked of the control once and kept, also across restart(), so a style changed
    // later is not seen.
    std::optional<QTextCharFormat> &format = m_formats[std::size_t(style & 0xFF)];
    if (!format) {
        format.emplace();
        format->setFont(styleFont(style));
        const long fore = m_editor.SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
        format->setForeground(fromBgr(fore));
    }
    return *format;
}

void PrintedText::layOutPiece()
{
    if (m_styled) {
        const long styled = m_editor.SendScintilla(Sci::SCI_GETENDSTYLED);
        const long needed = std::min(m_lineEnd, m_pieceStart + pieceBytes);
        // With nothing styled yet and a first line of 40 bytes this colours up to byte 65576, or
        // the text's end, so the lines after it find their styles ready.
        if (styled < needed)
            m_editor.SendScintilla(Sci::SCI_COLOURISE, styled, std::min<long>(long(m_length), needed + styleAhead));
    }
    // The buffer's gap moves out of the text once; after that this only
    // hands back where the text lies.
    m_bytes = reinterpret_cast<const char *>(m_editor.SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const bool utf8 = m_editor.SendScintilla(Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8;
    // An empty line gives an empty piece, which still lays out as one row and keeps its height on
    // the page.
    m_pieceEnd = std::min(m_lineEnd, m_pieceStart + pieceBytes);
    // A piece ends before a character, not within one.
    while (utf8 && m_pieceEnd < m_lineEnd && m_pieceEnd > m_pieceStart + 1 &&
           (static_cast<unsigned char>(m_bytes[m_pieceEnd]) & 0xC0) == 0x80)
        --m_pieceEnd;
    const char *bytes = m_bytes + m_pieceStart;
    const int size = int(m_pieceEnd - m_pieceStart);
    const QString text = utf8 ? QString::fromUtf8(bytes, size) : QString::fromLatin1(bytes, size);

    m_layout = std::make_unique<QTextLayout>(text, m_textFont, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(m_tabDistance);
    m_layout->setTextOption(option);
    if (m_styled) {
        // The style runs, from bytes to the text's UTF-16 units.
        QList<QTextLayout::FormatRange> runs;
        // Format ranges count UTF-16 units while the control styles bytes. A continuation byte
        // adds nothing, and a lead byte from 0xF0 up adds 2 for its surrogate pair: a, é, b is 4
        // bytes but 3 units.
        int unit = 0;
        int style = -1;
        for (int i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (utf8 && (byte & 0xC0) == 0x80)
                continue;
            const int here =
                int(m_editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(m_pieceStart + i))) & 0xFF;
            if (here != style) {
                if (!runs.isEmpty())
                    runs.last().length = unit - runs.last().start;
                runs.append({unit, 0, styleFormat(here)});
                style = here;
            }
            unit += utf8 && byte >= 0xF0 ? 2 : 1;
        }
        if (!runs.isEmpty())
            runs.last().length = unit - runs.last().start;
        m_layout->setFormats(runs);
    }
    const qreal width = std::max<qreal>(1.0, m_body.width() - m_numberWidth);
    m_layout->beginLayout();
    for (QTextLine row = m_layout->createLine(); row.isValid(); row = m_layout->createLine())
        row.setLineWidth(width);
    m_layout->endLayout();
    // The last row of a piece that the line goes on after may end where
    // the piece was cut, not where the line breaks: the next piece begins
    // with it.
    m_rows = m_layout->lineCount();
    // A single row is printed as it is: holding it back would leave nextPiece at the same start
    // for ever.
    if (m_pieceEnd < m_lineEnd && m_rows > 1)
        --m_rows;
    m_row = 0;
}

void PrintedText::nextPiece()
{
    if (m_pieceEnd < m_lineEnd) {
        // The text up to the held-back row, or all of it when none is, gets encoded again to turn
        // units back into bytes, since m_pieceStart counts bytes.
        const int rest =
            m_rows < m_layout->lineCount() ? m_layout->lineAt(m_rows).textStart() : int(m_layout->text().size());
        const QString done = m_layout->text().left(rest);
        const bool utf8 = m_editor.SendScintilla(Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8;
        m_pieceStart += utf8 ? done.toUtf8().size() : done.size();
        m_layout.reset();
        return;
    }
    m_layout.reset();
    ++m_line;
    const auto line = static_cast<unsigned long>(m_line);
    // Moved only when a whole line is finished, so done() stands still while a long line runs over
    // several pages.
    m_position = m_line < m_lines ? m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line) : m_length;
    m_lineStart = m_pieceStart = long(m_position);
    m_lineEnd = m_line < m_lines ? m_editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line) : m_lineStart;
}

void PrintedText::drawNumber(QPainter &painter, int line, qreal top, qreal ascent)
{
    const QString number = QString::number(line + 1);
    const QFontMetricsF metrics(m_numberFont, &m_device);
    const qreal right = m_body.left() + m_numberWidth - 2 * metrics.horizontalAdvance(QLatin1Char('9'));
    painter.setFont(m_numberFont);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(right - metrics.horizontalAdvance(number), top + ascent), number);
}

bool PrintedText::atEnd() const { return m_line >= m_lines; }

void PrintedText::restart()
{
    m_layout.reset();
    m_line = -1;
    m_pieceEnd = m_lineEnd = 0;
    nextPiece();
}

bool PrintedText::nextPage(QPainter *painter)
{
    if (atEnd())
        return false;
    const QColor plain = fromBgr(m_editor.SendScintilla(Sci::SCI_STYLEGETFORE, 0UL));
    qreal top = m_body.top();
    while (!atEnd()) {
        if (!m_layout)
            layOutPiece();
        for (; m_row < m_rows; ++m_row) {
            const QTextLine row = m_layout->lineAt(m_row);
            // Rows stand a font's height apart (QTextLine::height rounds
            // it up to whole pixels).
            const qreal height = row.ascent() + row.descent();
            // The page is full; an empty page takes a row all the same.
            if (top + height > m_body.bottom() && top > m_body.top())
                return true;
            // Without a painter the rows advance all the same, so counted and drawn pages break
            // alike; restart() must come between the two passes.
            if (painter) {
                if (m_numbers && m_row == 0 && m_pieceStart == m_lineStart)
                    drawNumber(*painter, m_line, top, row.ascent());
                // Set again for each row, because drawNumber leaves the pen black; styled runs
                // bring their own colour.
                painter->setPen(plain);
                row.draw(painter, QPointF(m_body.left() + m_numberWidth, top - row.y()));
            }
            top += height;
        }
        nextPiece();
    }
    // The text ended on this page, which still counts; the next call gives false.
    return true;
}
