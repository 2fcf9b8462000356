// Printing a large point file from the text editor to PDF ("Udskriv" with
// the page header, the editor's bold Courier New, the default margins), side
// by side with
//   - QScintilla's own print loop as the editor used it before: every page
//     laid out and drawn once to count the pages, then again to print them
//     (QsciPrinter::printRange twice; only up to 50 000 lines, as it takes
//     minutes beyond), and
//   - enscript piped into Ghostscript's ps2pdf, the same text in bold
//     Courier of the editor's size, wrapped, into a PDF
//     (bench/packages.txt).
// The point file comes from bench/independent_points.py (lines of 155
// characters, two printed rows each). Each print's page count is read back
// with pdfinfo and its last page must hold the last point's number. Times
// are wall-clock ms: the first run in this fresh process and the median of
// three. Run offscreen:
//   QT_QPA_PLATFORM=offscreen taskset -c 0,1 build/bin/textprint_timing [lines ...]
// (default 20 000 and 400 000 lines).

#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "editor/texteditform.h"
#include "platform/registry.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int pdfPages(const QString &pdf)
{
    const bench::ProcessRun info = bench::runProcess(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.output));
    return info.ok && match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The PDF has the pages and its last page the text.
bool printedWhole(const QString &pdf, int pages, const QString &lastText)
{
    if (pages <= 0 || pdfPages(pdf) != pages)
        return false;
    const QString page = QString::number(pages);
    const bench::ProcessRun text = bench::runProcess(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), page, QStringLiteral("-l"), page, pdf, QStringLiteral("-")});
    return text.ok && QString::fromUtf8(text.output).contains(lastText);
}

// QScintilla's printer with the body within the default margins.
class MarginPrinter : public QsciPrinter {
public:
    MarginPrinter() : QsciPrinter(HighResolution) {}
    void formatPage(QPainter &, bool, QRect &area, int) override
    {
        const auto mm = [&](int millimetres) { return int(millimetres * resolution() / 25.4); };
        area.adjust(mm(15), mm(25), -mm(15), -mm(25));
    }
};

// The editor's print loop before: a counting print of every page, then the
// print.
int printedTwiceByQScintilla(QsciScintilla &editor, const QString &pdf)
{
    const auto print = [&](const QString &file) {
        MarginPrinter printer;
        printer.setFullPage(true);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        editor.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, QsciScintillaBase::SC_PRINT_COLOURONWHITE);
        return printer.printRange(&editor);
    };
    print(pdf + QStringLiteral(".count.pdf"));
    print(pdf);
    return pdfPages(pdf);
}

struct Timings {
    double first = -1.0;
    double median = -1.0;
    bool ok = true;
};

Timings timed(const std::function<bool()> &run)
{
    Timings timings;
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        runs.push_back(bench::timedMs([&] { ok = run(); }));
        timings.ok = timings.ok && ok;
    }
    timings.first = runs.front();
    timings.median = bench::median(runs);
    return timings;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    std::printf("%9s %7s | %10s %10s | %10s %10s | %10s %10s | %7s %7s\n", "lines", "pages", "ours 1st", "median",
                "qsci x2 1st", "median", "enscript 1st", "median", "qsci x", "ensc x");
    for (const int lines : bench::pointCounts(argc, argv, {20000, 400000})) {
        const QString pkt = dir.filePath(QStringLiteral("punkter.pkt"));
        const bench::ProcessRun made = bench::runProcess(
            QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"),
                                                 QString::number(lines), pkt, dir.filePath(QStringLiteral("punkter.csv"))});
        if (!made.ok) {
            std::fprintf(stderr, "bench/independent_points.py failed\n");
            return 1;
        }
        TEditForm form;
        form.Open(pkt);
        form.printSettings = EditorPrintSettings();
        form.printSettings.header = true;
        form.DefPrintHeader();
        const int last = form.QelEditor->lines() - 1;
        QString lastLine = form.QelEditor->text(last).trimmed();
        if (lastLine.isEmpty())
            lastLine = form.QelEditor->text(last - 1).trimmed();
        const QString lastNumber = lastLine.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);

        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        int pages = 0;
        const Timings our = timed([&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(ours);
            const TextPrintResult printed = form.FilePrint(printer);
            pages = printed.pages;
            return printed.end == TextPrintEnd::Printed && printedWhole(ours, pages, QStringLiteral("Side: %1 of %1").arg(pages)) &&
                   printedWhole(ours, pages, lastNumber);
        });

        Timings before;
        if (lines <= 50000) {
            const QString qsci = dir.filePath(QStringLiteral("qsci.pdf"));
            before = timed([&] {
                const int printed = printedTwiceByQScintilla(*form.QelEditor, qsci);
                return printedWhole(qsci, printed, lastNumber);
            });
        }

        // enscript in the editor's size of bold Courier.
        const QString peer = dir.filePath(QStringLiteral("enscript.pdf"));
        const long points = form.QelEditor->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0UL);
        const QString script = QStringLiteral("enscript -q -B -f Courier-Bold%1 --word-wrap --margins=43:43:71:71 -p - "
                                              "'%2' | ps2pdf - '%3'")
                                   .arg(points)
                                   .arg(pkt, peer);
        const Timings enscript = timed([&] {
            const bench::ProcessRun run = bench::runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
            const int printed = pdfPages(peer);
            return run.ok && printedWhole(peer, printed, lastNumber);
        });

        const auto cell = [](const Timings &t) {
            return t.median < 0 ? QStringLiteral("%1 %2").arg(QStringLiteral("-"), 10).arg(QStringLiteral("-"), 10)
                                : QStringLiteral("%1 %2").arg(t.first, 10, 'f', 0).arg(t.median, 10, 'f', 0);
        };
        std::printf("%9d %7d | %s | %s | %s | %7s %7.2f%s\n", lines, pages, qPrintable(cell(our)),
                    qPrintable(cell(before)), qPrintable(cell(enscript)),
                    before.median < 0 ? "-" : qPrintable(QString::number(our.median / before.median, 'f', 2)),
                    our.median / enscript.median,
                    our.ok && before.ok && enscript.ok ? "" : "  (a print was not whole)");
        std::fflush(stdout);
    }
    return 0;
}
