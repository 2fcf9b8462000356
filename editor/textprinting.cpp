/*
 * Stores the editor's print settings and prints its text through a printer object of its own.
 * PrintedText lays out and draws the body pages, while PageFrame draws the header and footer
 * around them. With a header on, printEditorText runs through the text twice, first to count the
 * pages and then to draw them; without one it draws at once. The progress window is asked after
 * each page whether to go on, and every early end once painting has begun goes through one helper
 * that aborts the job.
 */
#include "editor/textprinting.h"

#include "platform/fontmap.h"
#include "platform/registry.h"

#include "editor/printedtext.h"
#include "platform/progress.h"

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

const QString printKey = QStringLiteral("\\Software\\qel\\editor\\print");

// Ties a registry value name to the settings member it fills. Reading and writing both loop over
// the table below, so a new margin needs one row there and cannot be read under one name and
// written under another.
struct MarginValue {
    const char *name;
    int EditorPrintSettings::*field;
};
const MarginValue marginValues[] = {
    {"PrMarginsTop", &EditorPrintSettings::top},           {"PrMarginsBottom", &EditorPrintSettings::bottom},
    {"PrMarginsLeft", &EditorPrintSettings::left},         {"PrMarginsRight", &EditorPrintSettings::right},
    {"PrMarginsHeader", &EditorPrintSettings::headerMargin}, {"PrMarginsFooter", &EditorPrintSettings::footerMargin},
};

// The body of a page: within the top, bottom, left and right margins.
QRect pageBody(const QRect &page, int resolution, const EditorPrintSettings &settings)
{
    // Millimetres to printer dots at 25.4 mm to the inch, cut to whole dots: 25 mm at 1200 dots
    // per inch is 30000 / 25.4 = 1181.1, so 1181.
    const auto mm = [&](int millimetres) { return int(millimetres * resolution / 25.4); };
    return page.adjusted(mm(settings.left), mm(settings.top), -mm(settings.right), -mm(settings.bottom));
}

// The header and footer around a page's body.
class PageFrame {
public:
    PageFrame(const EditorPrintSettings &settings, const PrintHeaderTexts &header, const QString &title,
              const QRect &page, int resolution)
        : m_settings(settings), m_header(header), m_title(title), m_page(page), m_resolution(resolution)
    {
        m_normal = platform::windowsFont(QStringLiteral("Arial"));
        m_normal.setPointSize(10);
        m_small = m_normal;
        m_small.setPointSize(6);
    }

    void draw(QPainter &painter, int page, int pageCount) const
    {
        const QString pageText = QString::number(page), countText = QString::number(pageCount);
        // The texts stand 2 mm in from the body's sides.
        const int left = m_page.left() + mm(m_settings.left) + mm(2);
        const int right = m_page.right() - mm(m_settings.right) - mm(2);
        // The pen and fonts set here must not leak into the body, which is drawn next with the
        // same painter.
        painter.save();
        painter.setPen(Qt::black);
        // Draws one text across the full width between the side limits and returns the line
        // height, so the caller can step down. Two calls with the same top and opposite alignments
        // share a row.
        const auto line = [&](const QFont &font, int top, Qt::Alignment alignment, const QString &text) {
            painter.setFont(font);
            // Measured for the painter's device: screen metrics would give heights far too small
            // at printer resolution.
            const int height = QFontMetrics(font, painter.device()).height();
            painter.drawText(QRect(left, top, right - left, height), int(alignment | Qt::AlignVCenter), text);
            return height;
        };
        // Header: two lines from the header margin down.
        int top = m_page.top() + mm(m_settings.headerMargin);
        // Only this call moves top; the title and the date below both use the second row.
        top += line(m_normal, top, Qt::AlignRight, QStringLiteral("Side: %1 of %2").arg(pageText, countText));
        line(m_normal, top, Qt::AlignLeft, m_title);
        line(m_small, top, Qt::AlignRight, m_header.dateTime);
        // Footer: one line that ends at the footer margin.
        const int footerHeight = QFontMetrics(m_normal, painter.device()).height();
        const int footerTop = m_page.bottom() - mm(m_settings.footerMargin) - footerHeight;
        line(m_normal, footerTop, Qt::AlignRight, pageText + QLatin1Char('/') + countText);
        line(m_small, footerTop, Qt::AlignLeft, m_header.task);
        painter.restore();
    }

private:
    int mm(int millimetres) const { return int(millimetres * m_resolution / 25.4); }

    // The frame keeps references, not copies, so the settings, header and title must outlive it.
    const EditorPrintSettings &m_settings;
    const PrintHeaderTexts &m_header;
    const QString &m_title;
    QRect m_page;
    int m_resolution;
    QFont m_normal, m_small;
};

// The progress shows the page being written about this often, not at
// every page, so that the window is not repainted for each.
constexpr qint64 pageLabelEveryMs = 200;

}  // namespace

EditorPrintSettings readPrintSettings()
{
    EditorPrintSettings settings;
    const platform::Registry key(printKey);
    // Writes to value only when the stored text parses as a whole number, which is how the
    // defaults in settings survive.
    const auto whole = [&](const char *name, int &value) {
        bool ok = false;
        const int stored = key.readString(QString::fromLatin1(name)).trimmed().toInt(&ok);
        if (ok)
            value = stored;
        return ok;
    };
    int on = 0;
    // Only a stored 1 switches this on: "0", "2", plain text and a missing value all give false.
    settings.header = whole("prHeader", on) && on == 1;
    on = 0;
    settings.lineNumbers = whole("PrLineNumbers", on) && on == 1;
    for (const MarginValue &margin : marginValues)
        whole(margin.name, settings.*margin.field);
    return settings;
}

void writePrintSettings(const EditorPrintSettings &settings)
{
    platform::Registry key(printKey);
    key.writeString(QStringLiteral("prHeader"), settings.header ? QStringLiteral("1") : QStringLiteral("0"));
    key.writeString(QStringLiteral("PrLineNumbers"), settings.lineNumbers ? QStringLiteral("1") : QStringLiteral("0"));
    for (const MarginValue &margin : marginValues)
        key.writeString(QString::fromLatin1(margin.name), QString::number(settings.*margin.field));
}

PrintHeaderTexts definePrintHeader(const QDateTime &now, const QString &task)
{
    // The closing true sets defined, without which printEditorText leaves out the header and
    // footer even when the setting is on.
    return {QStringLiteral("Print Dato: ") + now.date().toString(QStringLiteral("yyyy.MM.dd")) +
                QStringLiteral(" Tid: ") + now.time().toString(QStringLiteral("HH:mm")),
            QStringLiteral("Qel Editor - Opgave: ") + task, true};
}

// The caller's printer is only read for its set-up. The page count in the result is above 0 only
// for a completed print; a stopped or failed one reports 0, however many pages were drawn.
TextPrintResult printEditorText(QsciScintilla &editor, QPrinter &printer, const EditorPrintSettings &settings,
                                const PrintHeaderTexts &header, const QString &title, QWidget *progressParent)
{
    // The user's paper, drawn on from its edges: the margins are the
    // settings' (the layout's own would narrow the page after it).
    QPrinter paged(QPrinter::HighResolution);
    paged.setPageLayout(printer.pageLayout());
    paged.setFullPage(true);
    paged.setOutputFormat(printer.outputFormat());
    paged.setOutputFileName(printer.outputFileName());
    // A printer name matters only to native output; a PDF is directed by its file name.
    if (printer.outputFormat() == QPrinter::NativeFormat)
        paged.setPrinterName(printer.printerName());
    paged.setDocName(title);

    const int resolution = paged.resolution();
    // In full page mode the width and height are those of the whole paper, so the margins count
    // from its edges.
    const QRect page(0, 0, paged.width(), paged.height());
    PrintedText text(editor, paged, pageBody(page, resolution, settings), settings.lineNumbers);
    // Tested before the painter begins, so an empty text starts no print job.
    if (text.atEnd())
        return {TextPrintEnd::Printed, 0};
    QPainter painter;
    if (!painter.begin(&paged))
        return {TextPrintEnd::Failed, 0};
    const auto giveUp = [&](TextPrintEnd end) {
        // The abort has to come first: ending the painter on a live job would complete it.
        paged.abort();
        painter.end();
        return TextPrintResult{end, 0};
    };
    const auto stop = [&] { return giveUp(TextPrintEnd::Stopped); };

    // The page count first, where the header shows it: the pages laid out
    // without drawing.
    const bool framed = settings.header && header.defined;
    // The total is the text's length for now, since the counting pass reports its progress as
    // text.done().
    platform::WorkProgress progress(QStringLiteral("Udskriv"),
                                    framed ? QStringLiteral("Sider tælles ...") : QStringLiteral("Udskriver ..."),
                                    text.length(), progressParent);
    int pageCount = 0;
    if (framed) {
        while (text.nextPage(nullptr)) {
            ++pageCount;
            if (!progress.advance(text.done()))
                return stop();
        }
        // Without going back to the start, the drawing loop would begin where counting ended and
        // print nothing.
        text.restart();
    }

    const PageFrame frame(settings, header, title, page, resolution);
    QElapsedTimer labelClock;
    labelClock.start();
    int pages = 0;
    const auto pageLabel = [&](int number) {
        return framed ? QStringLiteral("Udskriver side %1 af %2").arg(number).arg(pageCount)
                      : QStringLiteral("Udskriver side %1").arg(number);
    };
    progress.setLabel(pageLabel(1));
    // With a header the unit changes from text to pages: for 12 counted pages the total is 12 and
    // the steps run from 1 to 12.
    progress.setTotal(framed ? pageCount : text.length());
    while (!text.atEnd()) {
        // Beginning the painter already opened the first page, so three pages take two newPage
        // calls.
        if (pages > 0 && !paged.newPage())
            return giveUp(TextPrintEnd::Failed);
        ++pages;
        if (framed)
            frame.draw(painter, pages, pageCount);
        text.nextPage(&painter);
        if (labelClock.elapsed() >= pageLabelEveryMs) {
            labelClock.restart();
            progress.setLabel(pageLabel(pages + 1));
        }
        if (!progress.advance(framed ? pages : text.done()))
            return stop();
    }
    // A stop can still arrive after the last page is drawn; it is checked before painter.end(),
    // while the job can still be aborted.
    if (!progress.finish())
        return stop();
    painter.end();
    return {TextPrintEnd::Printed, pages};
}
