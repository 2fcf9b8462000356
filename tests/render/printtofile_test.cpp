// A print to a PDF file replaces the chosen file only when the printer
// finished it whole, and leaves the old file as it was otherwise.

#include "render/printtofile.h"

#include "support/filebytes.h"
#include "support/pdftext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using qeltest::fileBytes;
using qeltest::pdfText;

// One page with one line of text on the printer as it is set now.
bool printPage(QPrinter &printer, const QString &text)
{
    // The painter ends before the function returns, so the PDF has its closing part on disk when
    // the caller goes on to commit. False means the printer could not start or could not finish.
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.drawText(QPointF(200, 200), text);
    return painter.end();
}

class PrintToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("kort.pdf"));
        qeltest::writeBytes(target, "the old print");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    }

    QTemporaryDir folder;
    QString target;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrintToFileTest, AFinishedPrintReplacesTheChosenFileAndNothingIsLeftBehind)
{
    QString printedTo;
    {
        // The block ends the life of file before the checks after it, so they see the printer and
        // the folder once both commit and the destructor have run.
        PrintToFile file(printer);
        QString reason;
        ASSERT_TRUE(file.ready(reason)) << reason.toStdString();
        EXPECT_EQ(file.target(), target);
        // Read between ready and commit, the only stretch in which the printer carries the
        // temporary name; it is kept to check later that this file is gone.
        printedTo = printer.outputFileName();
        EXPECT_NE(printedTo, target) << "the printer writes a file of its own";
        ASSERT_TRUE(printPage(printer, QStringLiteral("Skel ved Åen")));
        EXPECT_EQ(fileBytes(target), "the old print") << "the old file stays while the print is made";
        ASSERT_TRUE(file.commit(reason)) << reason.toStdString();
    }
    EXPECT_EQ(printer.outputFileName(), target) << "the printer has the chosen name back";
    EXPECT_TRUE(fileBytes(target).startsWith("%PDF"));
    EXPECT_TRUE(pdfText(target).contains(QStringLiteral("Skel ved Åen")));
    EXPECT_FALSE(QFile::exists(printedTo));
    // Hidden files are listed too, so a leftover whose name starts with a dot would also fail the
    // test.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kort.pdf")});
}

TEST_F(PrintToFileTest, APrintCutShortOrWithNowhereToGoLeavesTheOldFile)
{
    struct Case {
        const char *what;
        bool paint;
        bool cutShort;    // the printer's file loses its end, as on a full disk
        bool folderGone;  // the chosen file's folder is gone by the time it is done
    } cases[] = {
        {"cut short", true, true, false},
        {"nothing printed", false, false, false},
        {"folder gone", true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString chosen = target;
        // The folder "væk" is never made, so ready has to succeed for a path that cannot be
        // written, and the failure comes first at commit.
        if (c.folderGone) {
            chosen = folder.filePath(QStringLiteral("væk/kort.pdf"));
            printer.setOutputFileName(chosen);
        }
        {
            PrintToFile file(printer);
            QString reason;
            ASSERT_TRUE(file.ready(reason));
            if (c.paint) {
                ASSERT_TRUE(printPage(printer, QStringLiteral("Skel")));
            }
            if (c.cutShort) {
                QFile printed(printer.outputFileName());
                // Half the file still starts with %PDF but lacks the end of the document, so a
                // look at the start alone would not tell it from a whole print.
                ASSERT_TRUE(printed.resize(printed.size() / 2));
            }
            EXPECT_FALSE(file.commit(reason));
            EXPECT_FALSE(reason.isEmpty());
        }
        EXPECT_EQ(printer.outputFileName(), chosen);
        EXPECT_EQ(fileBytes(target), "the old print");
        // A failed commit must not create the missing folder to make room for the file.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("væk"))));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kort.pdf")});
        // The cases share one printer, so the name changed for the missing folder is put back.
        printer.setOutputFileName(target);
    }
}

TEST(PrintToFile, APrintToAPrinterPassesThrough)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    const QString name = printer.outputFileName();
    // Without an output file there is nothing to replace: target is empty, the name stays, and
    // ready and commit both succeed though nothing is painted.
    PrintToFile file(printer);
    QString reason;
    EXPECT_TRUE(file.ready(reason));
    EXPECT_TRUE(file.target().isEmpty());
    EXPECT_EQ(printer.outputFileName(), name);
    EXPECT_TRUE(file.commit(reason));
}

}  // namespace
