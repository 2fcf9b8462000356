#include "editor/textprinting.h"

#include "platform/fontmap.h"
#include "platform/registry.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryFile>

namespace {

const QString printKey = QStringLiteral("\\Software\\qel\\editor\\print");

struct MarginValue {
    const char *name;
    int EditorPrintSettings::*field;
};
const MarginValue marginValues[] = {
    {"PrMarginsTop", &EditorPrintSettings::top},           {"PrMarginsBottom", &EditorPrintSettings::bottom},
    {"PrMarginsLeft", &EditorPrintSettings::left},         {"PrMarginsRight", &EditorPrintSettings::right},
    {"PrMarginsHeader", &EditorPrintSettings::headerMargin}, {"PrMarginsFooter", &EditorPrintSettings::footerMargin},
};

// A printer that draws the header and footer around each page's body and
// counts the pages; with drawing off it only counts.
class PagedPrinter : public QsciPrinter {
public:
    PagedPrinter(const EditorPrintSettings &settings, const PrintHeaderTexts &header, const QString &title,
                 int pageCount)
        : QsciPrinter(HighResolution), m_settings(settings), m_header(header), m_title(title),
          m_pageCount(pageCount)
    {
    }

    void formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr) override
    {
        pages = std::max(pages, pagenr);
        const QRect page = area;
        const auto mm = [&](int millimetres) { return int(millimetres * resolution() / 25.4); };
        area.adjust(mm(m_settings.left), mm(m_settings.top), -mm(m_settings.right), -mm(m_settings.bottom));
        if (!drawing || !m_header.defined || m_pageCount == 0)
            return;
        const QString pageText = QString::number(pagenr), countText = QString::number(m_pageCount);
        // The texts stand 2 mm in from the body's sides.
        const int left = page.left() + mm(m_settings.left) + mm(2);
        const int right = page.right() - mm(m_settings.right) - mm(2);
        QFont normal = platform::windowsFont(QStringLiteral("Arial"));
        normal.setPointSize(10);
        QFont small = normal;
        small.setPointSize(6);
        painter.save();
        painter.setPen(Qt::black);
        const auto line = [&](const QFont &font, int top, Qt::Alignment alignment, const QString &text) {
            painter.setFont(font);
            const int height = QFontMetrics(font, painter.device()).height();
            painter.drawText(QRect(left, top, right - left, height), int(alignment | Qt::AlignVCenter), text);
            return height;
        };
        // Header: two lines from the header margin down.
        int top = page.top() + mm(m_settings.headerMargin);
        top += line(normal, top, Qt::AlignRight, QStringLiteral("Side: %1 of %2").arg(pageText, countText));
        line(normal, top, Qt::AlignLeft, m_title);
        line(small, top, Qt::AlignRight, m_header.dateTime);
        // Footer: one line that ends at the footer margin.
        const int footerHeight = QFontMetrics(normal, painter.device()).height();
        const int footerTop = page.bottom() - mm(m_settings.footerMargin) - footerHeight;
        line(normal, footerTop, Qt::AlignRight, pageText + QLatin1Char('/') + countText);
        line(small, footerTop, Qt::AlignLeft, m_header.task);
        painter.restore();
    }

    int pages = 0;

private:
    EditorPrintSettings m_settings;
    PrintHeaderTexts m_header;
    QString m_title;
    int m_pageCount;
};

// Prints with the editor's line-number margin as the settings ask, and
// gives the margin back as it was.
int printRange(QsciScintilla &editor, PagedPrinter &printer, bool lineNumbers)
{
    const int width = editor.marginWidth(0);
    const bool numbers = editor.marginLineNumbers(0);
    editor.setMarginLineNumbers(0, lineNumbers);
    editor.setMarginWidth(0, lineNumbers ? QStringLiteral("00000") : QString());
    editor.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, QsciScintillaBase::SC_PRINT_COLOURONWHITE);
    const bool ok = printer.printRange(&editor);
    editor.setMarginLineNumbers(0, numbers);
    editor.setMarginWidth(0, width);
    return ok ? printer.pages : 0;
}

}  // namespace

EditorPrintSettings readPrintSettings()
{
    EditorPrintSettings settings;
    const platform::Registry key(printKey);
    const auto whole = [&](const char *name, int &value) {
        bool ok = false;
        const int stored = key.readString(QString::fromLatin1(name)).trimmed().toInt(&ok);
        if (ok)
            value = stored;
        return ok;
    };
    int on = 0;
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
    return {QStringLiteral("Print Dato: ") + now.date().toString(QStringLiteral("yyyy.MM.dd")) +
                QStringLiteral(" Tid: ") + now.time().toString(QStringLiteral("HH:mm")),
            QStringLiteral("Qel Editor - Opgave: ") + task, true};
}

int printEditorText(QsciScintilla &editor, QPrinter &printer, const EditorPrintSettings &settings,
                    const PrintHeaderTexts &header, const QString &title)
{
    // The page count first, on a PDF of the same page layout.
    QTemporaryFile counting;
    if (!counting.open())
        return 0;
    PagedPrinter counter(settings, header, title, 0);
    counter.setFullPage(true);
    counter.setPageLayout(printer.pageLayout());
    counter.setOutputFormat(QPrinter::PdfFormat);
    counter.setOutputFileName(counting.fileName());
    const int pages = printRange(editor, counter, settings.lineNumbers);
    if (pages == 0)
        return 0;
    PagedPrinter paged(settings, header, title, pages);
    paged.setFullPage(true);
    paged.setPageLayout(printer.pageLayout());
    paged.setOutputFormat(printer.outputFormat());
    paged.setOutputFileName(printer.outputFileName());
    if (printer.outputFormat() == QPrinter::NativeFormat)
        paged.setPrinterName(printer.printerName());
    paged.setDocName(title);
    return printRange(editor, paged, settings.lineNumbers);
}
