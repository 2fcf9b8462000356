// The text editor's tools that work on many lines at once: sorting,
// formatting, switching lines into and out of comments, the selection mode
// and filling a column block. Each builds the new lines apart and puts them
// into the text in one step, so one Undo takes the whole change back.

#include "editor/texteditform.h"

#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "editor/textsearch.h"
#include "editor/textsorting.h"
#include "engine/parallelpieces.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Whether the control's text ends with a line end.
bool textEndsWithBreak(QsciScintilla *editor)
{
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long last = length > 0 ? editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1) : 0;
    return last == '\n' || last == '\r';
}

// Bytes for a text of any size, not cleared. A large one is laid out in
// huge pages where the system offers them: fresh memory is cleared by the
// system page by page, which for a hundred megabytes in small pages costs
// more than the sort itself.
class LargeTextBytes {
public:
    explicit LargeTextBytes(size_t size)
    {
        constexpr size_t hugePage = size_t(2) << 20;
        if (size < hugePage) {
            m_data = static_cast<char *>(std::malloc(std::max<size_t>(size, 1)));
        } else {
            const size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
            m_data = static_cast<char *>(std::aligned_alloc(hugePage, rounded));
#ifdef MADV_HUGEPAGE
            if (m_data)
                madvise(m_data, rounded, MADV_HUGEPAGE);  // a hint; refused means small pages
#endif
        }
        if (!m_data)
            throw std::bad_alloc();
    }
    ~LargeTextBytes() { std::free(m_data); }
    LargeTextBytes(const LargeTextBytes &) = delete;
    LargeTextBytes &operator=(const LargeTextBytes &) = delete;
    char *data() const { return m_data; }

private:
    char *m_data = nullptr;
};

// The control's whole text replaced by the bytes (UTF-8). All but the last
// byte of the old text go first, the new text in front of that byte, and
// the byte last: deleting the whole text at once makes the control give up
// its buffers and take fresh ones for the new text, while this way the new
// text goes into the room the old one leaves (when the buffers were made
// with room to spare, see Open).
void replaceWholeText(QsciScintilla *editor, const char *bytes, size_t size)
{
    using Base = QsciScintillaBase;
    const long length = editor->SendScintilla(Base::SCI_GETLENGTH);
    const long kept = length > 0 ? 1 : 0;
    editor->SendScintilla(Base::SCI_SETTARGETRANGE, 0UL, length - kept);
    editor->SendScintilla(Base::SCI_REPLACETARGET, static_cast<unsigned long>(size), bytes);
    if (kept > 0)
        editor->SendScintilla(Base::SCI_DELETERANGE, static_cast<unsigned long>(size), kept);
}

}  // namespace

void TEditForm::setAllLines(const QStringList &lines)
{
    int line = 0, column = 0;
    QelEditor->getCursorPosition(&line, &column);
    QString joined = lines.join(QStringLiteral("\r\n"));
    if (textEndsWithBreak(QelEditor) && !lines.isEmpty())
        joined += QStringLiteral("\r\n");
    setAllText(joined);
    QelEditor->setCursorPosition(std::min(line, std::max(0, QelEditor->lines() - 1)), 0);
}

std::vector<std::string_view> TEditForm::utf8Lines() const
{
    using Base = QsciScintillaBase;
    const auto size = size_t(QelEditor->SendScintilla(Base::SCI_GETLENGTH));
    const auto *text = static_cast<const char *>(QelEditor->SendScintillaPtrResult(Base::SCI_GETCHARACTERPOINTER));
    std::vector<std::string_view> result;
    if (size == 0 || !text)
        return result;
    result.reserve(size_t(QelEditor->lines()));
    // CR LF, LF or a lone CR ends a line; a line end at the very end opens
    // no further line. Each line is found by the next LF and then a CR
    // before it (memchr runs through many bytes at a time).
    const char *const end = text + size;
    const char *start = text;
    while (start < end) {
        const auto *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(end - start)));
        const char *lineEnd = lf ? lf : end;
        const auto *cr = static_cast<const char *>(std::memchr(start, '\r', size_t(lineEnd - start)));
        if (cr && cr + 1 < lineEnd) {  // a lone CR
            result.emplace_back(start, size_t(cr - start));
            start = cr + 1;
            continue;
        }
        if (cr) {  // CR LF, or a CR at the very end
            result.emplace_back(start, size_t(cr - start));
            start = lf ? lf + 1 : end;
            continue;
        }
        result.emplace_back(start, size_t(lineEnd - start));
        start = lf ? lf + 1 : end;
    }
    return result;
}

void TEditForm::setLinesInOrder(std::string_view header, const std::vector<std::string_view> &lines,
                                const std::vector<qsizetype> &order)
{
    using Base = QsciScintillaBase;
    int line = 0, column = 0;
    QelEditor->getCursorPosition(&line, &column);
    // The new text is put together as bytes while the lines still point
    // into the old one, and goes into the control without a round trip
    // through QString.
    // Each line's place is known beforehand, so the lines are copied in
    // pieces on several threads.
    const auto part = [&](qsizetype i) { return i == 0 ? header : lines[size_t(i - 1)]; };
    std::vector<size_t> places(order.size() + 1, 0);
    for (size_t k = 0; k < order.size(); ++k)
        places[k + 1] = places[k] + part(order[k]).size() + 2;
    const bool endBreak = textEndsWithBreak(QelEditor) && !order.empty();
    const size_t total = order.empty() ? 0 : places.back() - (endBreak ? 0 : 2);
    LargeTextBytes text(total);
    char *out = text.data();
    forEachRecordPiece(order.size(), [&](size_t from, size_t count) {
        for (size_t k = from; k < from + count; ++k) {
            const std::string_view line = part(order[k]);
            std::memcpy(out + places[k], line.data(), line.size());
            if (places[k + 1] <= total)
                std::memcpy(out + places[k] + line.size(), "\r\n", 2);
        }
    });
    // The control hands the text of every change to its listeners as a
    // QString (for assistive tools among them): twice the whole text here.
    // Unless an assistive tool is listening, the change goes in unannounced
    // and the control's change signals follow once.
    const bool announce = QAccessible::isActive();
    const long events = QelEditor->SendScintilla(Base::SCI_GETMODEVENTMASK);
    if (!announce)
        QelEditor->SendScintilla(Base::SCI_SETMODEVENTMASK, 0UL);
    QelEditor->beginUndoAction();
    replaceWholeText(QelEditor, text.data(), total);
    QelEditor->endUndoAction();
    if (!announce) {
        QelEditor->SendScintilla(Base::SCI_SETMODEVENTMASK, events);
        emit QelEditor->textChanged();
        emit QelEditor->linesChanged();
    }
    QelEditor->setModified(true);
    QelEditor->setCursorPosition(std::min(line, std::max(0, QelEditor->lines() - 1)), 0);
}

void TEditForm::buildToolMenus(QMenu *special, QMenu *column)
{
    QMenu *sort = special->addMenu(QStringLiteral("&Sortér"));
    sort->menuAction()->setObjectName(QStringLiteral("Sorter1"));
    connect(addAction(sort, QStringLiteral("&Punktnr (numerisk)"), QStringLiteral("Punktnr1")), &QAction::triggered,
            this, &TEditForm::Punktnr1Click);
    connect(addAction(sort, QStringLiteral("Punktnr (&alfa)"), QStringLiteral("Punktnralfa1")), &QAction::triggered,
            this, &TEditForm::Punktnralfa1Click);
    connect(addAction(sort, QStringLiteral("&Kode"), QStringLiteral("Kode1")), &QAction::triggered, this,
            &TEditForm::Kode1Click);
    const auto format = [this](QAction *item, LineLayout layout) {
        connect(item, &QAction::triggered, this, [this, layout] { Formatering1Click(layout); });
    };
    format(addAction(special, QStringLiteral("&Formatering"), QStringLiteral("Formatering1")), LineLayout::Padded);
    if (m_build == Build::Tyxmain)
        format(addAction(special, QStringLiteral("Ombyt X-Y (Pkt)"), QStringLiteral("OmbytXY1")),
               LineLayout::PaddedExchanged);
    QMenu *compress =
        special->addMenu(m_build == Build::Tyxmain ? QStringLiteral("Kom&primér (Pkt)") : QStringLiteral("Kom&primér"));
    compress->menuAction()->setObjectName(QStringLiteral("Komprimer1"));
    QAction *all = addAction(compress, QStringLiteral("Alle"), QStringLiteral("KomprimerAlle1"));
    all->setStatusTip(QStringLiteral("Alle kolonner udskrives"));
    format(all, LineLayout::CsvFull);
    format(addAction(compress, QStringLiteral("2D"), QStringLiteral("Komprimer2D1")), LineLayout::Csv2D);
    format(addAction(compress, QStringLiteral("3D"), QStringLiteral("Komprimer3D1")), LineLayout::Csv3D);
    format(addAction(compress, QStringLiteral("Oprindelse"), QStringLiteral("KomprimerOpr1")), LineLayout::CsvOrigin);
    format(addAction(compress, QStringLiteral("Ekstra"), QStringLiteral("KomprimerEkstra1")), LineLayout::CsvExtras);
    connect(addAction(special,
                      m_build == Build::Tyxmain ? QStringLiteral("&Kommentar til/fra")
                                                : QStringLiteral("&Kommentarer til/fra"),
                      QStringLiteral("Kommentartilfra1")),
            &QAction::triggered, this, &TEditForm::Kommenterertilfra1Click);

    auto *modes = new QActionGroup(this);
    const std::tuple<const char *, const char *, const char *, SelectionMode> entries[] = {
        {"&Normal", "Normal1", "Ctrl+Alt+N", SelectionMode::Normal},
        {"&Linje", "Linje1", "Ctrl+Alt+L", SelectionMode::Line},
        {"&Kolonne", "Kolonne2", "Ctrl+Alt+K", SelectionMode::Column},
    };
    for (const auto &[caption, name, key, entryMode] : entries) {
        const SelectionMode mode = entryMode;
        QAction *item = addAction(column, QString::fromUtf8(caption), QString::fromLatin1(name), QString::fromLatin1(key));
        item->setCheckable(true);
        item->setChecked(mode == SelectionMode::Normal);
        modes->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode] { setSelectionMode(mode); });
    }
    column->addSeparator();
    QAction *fill = addAction(column, QStringLiteral("&Udfyld"), QStringLiteral("Udfyld1"), QStringLiteral("Ctrl+U"));
    fill->setEnabled(false);
    connect(fill, &QAction::triggered, this, &TEditForm::Udfyld1Click);
    // The shortcuts work while the menus are closed.
    QelEditor->addActions(column->actions());
}

void TEditForm::Punktnr1Click()
{
    setStatus(0, QStringLiteral("Sorterer ..."));
    const std::vector<std::string_view> before = utf8Lines();
    setLinesInOrder(pointNumberSortHeader, before, pointNumberOrder(before, PointNumberOrder::Numeric));
    setStatus(0, QStringLiteral("Data sorteret ..."));
}

void TEditForm::Punktnralfa1Click()
{
    setStatus(0, QStringLiteral("Sorterer ..."));
    const std::vector<std::string_view> before = utf8Lines();
    setLinesInOrder(pointNumberSortHeader, before, pointNumberOrder(before, PointNumberOrder::Alphabetic));
    setStatus(0, QStringLiteral("Data sorteret ..."));
}

void TEditForm::Kode1Click()
{
    const std::vector<std::string_view> before = utf8Lines();
    if (before.size() <= 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setStatus(0, QStringLiteral("Sorterer ..."));
    setLinesInOrder(codeSortHeader, before, codeOrder(before));
    setStatus(0, QStringLiteral("Data Sorteret ..."));
    QApplication::restoreOverrideCursor();
}

void TEditForm::Formatering1Click(LineLayout layout)
{
    setStatus(0, QStringLiteral("Vent ..."));
    if (formatsAsXml(PathName)) {
        QString error;
        const std::optional<QString> pretty = prettyPrintXml(QelEditor->text(), error);
        if (!pretty) {
            err_win(error);
            setStatus(0, QString());
            return;
        }
        setAllText(*pretty);
    } else {
        setAllLines(formatSurveyLines(lines(), layout));
    }
    setStatus(0, QStringLiteral("OK ..."));
}

void TEditForm::Kommenterertilfra1Click()
{
    if (fileKind.highlighter == EditorHighlighter::Xml) {
        int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
        QelEditor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        if (lineFrom < 0)
            QelEditor->getCursorPosition(&lineFrom, &indexFrom), lineTo = lineFrom, indexTo = indexFrom;
        QelEditor->beginUndoAction();
        QelEditor->insertAt(QStringLiteral(" -->"), lineTo, indexTo);
        QelEditor->insertAt(QStringLiteral("<!-- "), lineFrom, indexFrom);
        QelEditor->endUndoAction();
        QelEditor->setModified(true);
        return;
    }
    if (m_selectionMode != SelectionMode::Line) {
        err_win(QStringLiteral("Markeringsmetode skal være \"Linje\" (<Ctrl>-<Alt>-L)"));
        return;
    }
    int first = 0, firstIndex = 0, last = 0, lastIndex = 0;
    QelEditor->getSelection(&first, &firstIndex, &last, &lastIndex);
    if (first < 0) {
        QelEditor->getCursorPosition(&first, &firstIndex);
        last = first;
    }
    QStringList all = lines();
    last = std::min<int>(last, int(all.size()) - 1);
    for (int i = first; i <= last; ++i)
        all[i] = toggleCommentLine(all[i]);
    setAllLines(all);
}

void TEditForm::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    action(QStringLiteral("Normal1"))->setChecked(mode == SelectionMode::Normal);
    action(QStringLiteral("Linje1"))->setChecked(mode == SelectionMode::Line);
    action(QStringLiteral("Kolonne2"))->setChecked(mode == SelectionMode::Column);
    QelEditor->selectAll(false);
    const int scintillaMode = mode == SelectionMode::Line     ? QsciScintillaBase::SC_SEL_LINES
                              : mode == SelectionMode::Column ? QsciScintillaBase::SC_SEL_RECTANGLE
                                                              : QsciScintillaBase::SC_SEL_STREAM;
    QelEditor->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, scintillaMode);
    action(QStringLiteral("Udfyld1"))->setEnabled(mode == SelectionMode::Column);
    action(QStringLiteral("Kommentartilfra1"))
        ->setEnabled(mode == SelectionMode::Line || fileKind.highlighter == EditorHighlighter::Xml);
}

void TEditForm::Udfyld1Click()
{
    using Base = QsciScintillaBase;
    const long anchor = QelEditor->SendScintilla(Base::SCI_GETRECTANGULARSELECTIONANCHOR);
    const long caret = QelEditor->SendScintilla(Base::SCI_GETRECTANGULARSELECTIONCARET);
    if (anchor < 0 || caret < 0)
        return;
    const auto lineOf = [this](long position) {
        return int(QelEditor->SendScintilla(Base::SCI_LINEFROMPOSITION, position));
    };
    const auto columnOf = [this](long position, int virtualMessage) {
        return int(QelEditor->SendScintilla(Base::SCI_GETCOLUMN, position) +
                   QelEditor->SendScintilla(virtualMessage));
    };
    const int anchorColumn = columnOf(anchor, Base::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
    const int caretColumn = columnOf(caret, Base::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE);
    const int first = std::min(lineOf(anchor), lineOf(caret)), last = std::max(lineOf(anchor), lineOf(caret));
    const int startColumn = std::min(anchorColumn, caretColumn), endColumn = std::max(anchorColumn, caretColumn);
    QString answer;
    bool ok = false;
    input_win(answer, QStringLiteral(" "), QStringLiteral(" Tegn til udfyldning "), ok);
    if (!ok)
        return;
    const QChar fill = answer.isEmpty() ? QLatin1Char(' ') : answer[0];
    setStatus(0, QStringLiteral("Vent ..."));
    QStringList all = lines();
    for (int i = first; i <= last && i < all.size(); ++i)
        all[i] = fillColumns(all[i], startColumn, endColumn, fill);
    setAllLines(all);
    QelEditor->setCursorPosition(first, 0);
    setStatus(0, QStringLiteral("OK ..."));
}
