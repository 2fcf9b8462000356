// Printing the text editor's text to PDF through "Udskriv": the pages come
// under a progress window whose Esc stops the print without leaving a file,
// and a whole print holds every line on the number of pages its rows take.

#include "core/errorwindow.h"
#include "editor/texteditform.h"
#include "params/zupoadm.h"
#include "support/filebytes.h"
#include "support/guilayer.h"
#include "support/pdftext.h"
#include "support/scripteddialogs.h"
#include "support/scriptedprogress.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace qeltest {
namespace {

// The page count pdfinfo reads from the file (-1 when it cannot).
int pdfPages(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(20000))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class TextPrint : public GuiLayerTest {
protected:
    TextPrint()
    {
        resetErrorWindow();
        opgave = QStringLiteral("Skelsag 9");
    }
    ~TextPrint() override { resetErrorWindow(); }

    // The file open in the editor, in bold Liberation Mono of 10 points,
    // its line numbers in the same font, not bold.
    void open(const QStringList &lines, const char *name = "tekst.txt")
    {
        const QString file = m_dir.filePath(QString::fromLatin1(name));
        writeBytes(file, lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        form.Open(file);
        form.QelEditor->setFont(textFont());
        if (QsciLexer *lexer = form.QelEditor->lexer())
            lexer->setFont(textFont());
        QFont numbers = textFont();
        numbers.setBold(false);
        form.QelEditor->setMarginsFont(numbers);
    }
    static QFont textFont()
    {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(10);
        font.setBold(true);
        return font;
    }
    // "Udskriv" to the PDF file, with or without the page header.
    void printTo(const QString &file, bool header)
    {
        form.printSettings.header = header;
        form.DefPrintHeader();
        dialogs.onModal([file](QDialog &d) {
            QPrinter *chosen = dynamic_cast<QPrintDialog &>(d).printer();
            chosen->setOutputFormat(QPrinter::PdfFormat);
            chosen->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        form.action(QStringLiteral("Print1"))->trigger();
    }

    // The rows of text a page holds: the body between the top and bottom
    // margins over the height of a row of the editor's font on a printer
    // of the print's resolution, and the
    // characters of such a row between the left and right margins, less
    // the column of line numbers when they are printed.
    struct PageRoom {
        int rows = 0;
        int columns = 0;
    };
    PageRoom pageRoom(int numberDigits) const
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        const double pxPerMm = printer.resolution() / 25.4;
        const EditorPrintSettings &s = form.printSettings;
        const double bodyHeight = printer.height() - int(s.top * pxPerMm) - int(s.bottom * pxPerMm);
        const double bodyWidth = printer.width() - int(s.left * pxPerMm) - int(s.right * pxPerMm);
        const QFontMetricsF metrics(textFont(), &printer);
        QFont numberFont = textFont();
        numberFont.setBold(false);
        const QFontMetricsF numbers(numberFont, &printer);
        const double numberWidth = numberDigits > 0 ? (numberDigits + 2) * numbers.horizontalAdvance('9') : 0.0;
        return {int(std::floor(bodyHeight / metrics.height())),
                int(std::floor((bodyWidth - numberWidth) / metrics.horizontalAdvance('x')))};
    }

    QTemporaryDir m_dir;
    ScriptedDialogs dialogs;
    TEditForm form;
};

TEST_F(TextPrint, EscInTheProgressWindowStopsThePrintAndLeavesNoFile)
{
    QStringList lines;
    for (int i = 1; i <= 3000; ++i)
        lines << QStringLiteral("linje %1").arg(i);
    open(lines);
    const QString fresh = m_dir.filePath(QStringLiteral("ny.pdf"));
    const QString kept = m_dir.filePath(QStringLiteral("gammel.pdf"));
    const QByteArray old("%PDF-1.4 the print before\n%%EOF\n");
    writeBytes(kept, old);
    // With the header the pages are counted first, a look at each page
    // counted, then a look at each page printed.
    const PageRoom room = pageRoom(0);
    ASSERT_GT(room.rows, 10);
    const int pages = (int(lines.size()) + room.rows - 1) / room.rows;
    struct Case {
        const char *name;
        QString file;
        bool header;
        int stopAtReport;  // the look at which Esc is typed
        const char *label;  // what the progress showed then
    };
    const Case cases[] = {
        {"no file before, without header", fresh, false, 3, "Udskriver side"},
        {"no file before, stopped while counting", fresh, true, 2, "Sider tælles ..."},
        {"a file before, stopped while printing", kept, true, pages + 2, "Udskriver side"},
    };
    for (const Case &c : cases) {
        ScriptedProgress progress;
        progress.stopAtReport(c.stopAtReport);
        printTo(c.file, c.header);
        ASSERT_TRUE(progress.stopped()) << c.name;
        EXPECT_EQ(progress.stoppedAt().title, "Udskriv") << c.name;
        EXPECT_TRUE(progress.stoppedAt().label.startsWith(QString::fromUtf8(c.label)))
            << c.name << ": " << progress.stoppedAt().label.toStdString();
        if (c.header && c.stopAtReport > pages)
            EXPECT_EQ(progress.stoppedAt().total, pages) << c.name;
        if (c.file == fresh)
            EXPECT_FALSE(QFileInfo::exists(fresh)) << c.name;
        else
            EXPECT_EQ(fileBytes(kept), old) << c.name;
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << c.name << ": " << errWinShownMessages().join(' ').toStdString();
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextPrint, AWholePrintHoldsEveryLineOnThePagesItsRowsTake)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdfinfo").isEmpty()) << "poppler-utils (packages.txt)";
    // Lines to fill a number of pages exactly, and some more: each more
    // line begins a page.
    struct Case {
        const char *name;
        bool header;
        bool lineNumbers;
        bool wrapped;  // each line is one and a half rows long: two rows
        int fullPages;
        int moreLines;
        bool xml;  // XML in the colours of its styles, letters outside ASCII
    };
    const Case cases[] = {
        {"short lines filling three pages, with the header", true, false, false, 3, 0, false},
        {"short lines, one past two pages, line numbers, no header", false, true, false, 2, 1, false},
        {"wrapped lines past two pages, line numbers and the header", true, true, true, 2, 1, false},
        {"XML lines filling two pages", false, false, false, 2, 0, true},
    };
    for (const Case &c : cases) {
        form.printSettings.lineNumbers = c.lineNumbers;
        const PageRoom room = pageRoom(c.lineNumbers ? 5 : 0);
        ASSERT_GT(room.rows, 10) << c.name;
        const int count = c.fullPages * room.rows / (c.wrapped ? 2 : 1) + c.moreLines;
        QStringList lines;
        for (int i = 1; i <= count; ++i) {
            QString line = c.xml ? QStringLiteral("<p n=\"%1\">linje %1 blåbær €</p>").arg(i) : QStringLiteral("linje %1").arg(i);
            // Words of three letters after the number, to one and a half
            // rows; it breaks between two of them.
            while (c.wrapped && line.size() < room.columns * 3 / 2)
                line += QStringLiteral(" ord");
            lines << line;
        }
        open(lines, c.xml ? "data.xml" : "tekst.txt");
        ASSERT_EQ(form.QelEditor->lexer() != nullptr, c.xml) << c.name;
        const int rows = count * (c.wrapped ? 2 : 1);
        const int pages = (rows + room.rows - 1) / room.rows;
        const QString pdf = m_dir.filePath(QStringLiteral("hel.pdf"));
        ScriptedProgress progress;
        printTo(pdf, c.header);
        EXPECT_FALSE(progress.stopped());
        EXPECT_EQ(pdfPages(pdf), pages) << c.name << ": " << room.rows << " rows a page";
        const QString text = pdfText(pdf);
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("linje %1\\b").arg(i)))) << c.name << " " << i;
        EXPECT_EQ(text.count(QStringLiteral("Side: ")), c.header ? pages : 0) << c.name;
        EXPECT_EQ(text.count(QStringLiteral("blåbær €")), c.xml ? count : 0) << c.name;
        if (c.header)
            EXPECT_TRUE(text.contains(QStringLiteral("Side: %1 of %1").arg(pages))) << c.name;
        // Line numbers stand before their lines.
        if (c.lineNumbers)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s+linje %1\\b").arg(count)))) << c.name;
        // The progress counted the pages as they were written.
        ASSERT_FALSE(progress.reports().empty()) << c.name;
        EXPECT_EQ(progress.reports().back().title, "Udskriv");
        if (c.header) {
            EXPECT_EQ(progress.reports().back().total, pages) << c.name;
            EXPECT_EQ(progress.reports().back().done, pages) << c.name;
        }
    }
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(' ').toStdString();
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TextPrint, ALongLineAndEmptyLinesTakeTheRowsOfTheirWords)
{
    // Empty lines, then one line of 6 000 numbered words of three to five
    // letters (about 33 000 characters, as a GML file of one line), then
    // an empty line and a last short line.
    QString longLine;
    const int words = 6000;
    for (int i = 0; i < words; ++i)
        longLine += (i > 0 ? QStringLiteral(" ") : QString()) + QStringLiteral("o%1").arg(i % 1000, 3, 10, QLatin1Char('0')) +
                    QString(i % 3, QLatin1Char('x'));
    open({QString(), QString(), longLine, QString(), QStringLiteral("sidste")});
    const PageRoom room = pageRoom(0);
    // Words go on a row while they fit, a space between two.
    int rows = 0;
    int used = -1;
    for (const QString &word : longLine.split(QLatin1Char(' '))) {
        if (used < 0 || used + 1 + word.size() > room.columns) {
            ++rows;
            used = int(word.size());
        } else {
            used += 1 + int(word.size());
        }
    }
    rows += 4;
    const QString pdf = m_dir.filePath(QStringLiteral("lang.pdf"));
    printTo(pdf, false);
    EXPECT_EQ(pdfPages(pdf), (rows + room.rows - 1) / room.rows) << rows << " rows, " << room.rows << " a page";
    const QString text = pdfText(pdf);
    EXPECT_EQ(int(text.count(QRegularExpression(QStringLiteral("\\bo\\d\\d\\dx*\\b")))), words);
    for (const int i : {0, 999, 2345, 5999})
        EXPECT_TRUE(text.contains(QStringLiteral("o%1%2").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(QString(i % 3, 'x'))));
    EXPECT_TRUE(text.contains(QStringLiteral("sidste")));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

}  // namespace
}  // namespace qeltest
