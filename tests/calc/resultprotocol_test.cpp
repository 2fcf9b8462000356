#include "calc/resultprotocol.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/textfile.h"
#include "support/filesizelimit.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

const QString indent(7, ' ');
const QString separator = indent + QString(60, '-');

QString blanks(int n) { return QString(n, ' '); }

class ResultProtocol : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        zupoPar[2].value = "DKTM1";
        dataFileName = m_dir.filePath("data.pkt");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The lines written after the protocol's header.
    QStringList bodyAfterOpen() const { return resultList.mid(openLineCount); }

    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    // The lines of result_open, the page header included.
    static constexpr int openLineCount = 14;
    QTemporaryDir m_dir;
};

TEST_F(ResultProtocol, WritersDoNothingWhileTheProtocolWasNeverOpened)
{
    result_write("Tekst");
    result_write("Tekst", true);
    result_point("Nyt pkt.: ", "1001", 1.0, 2.0, 3.0);
    result_function("Cirkelskæring");
    result_separator();
    EXPECT_TRUE(resultList.isEmpty());
    EXPECT_FALSE(resultOpen);
    EXPECT_FALSE(resultActive);
    EXPECT_EQ(resultPageNo, 0);
}

TEST_F(ResultProtocol, OpeningWritesThePageHeaderAndTheProtocolHeader)
{
    const QDateTime before = QDateTime::currentDateTime();
    result_open();
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_TRUE(resultOpen);
    EXPECT_TRUE(resultActive);
    EXPECT_EQ(resultPageNo, 1);
    ASSERT_EQ(resultList.size(), openLineCount);
    EXPECT_EQ(resultLineCount, openLineCount + 1);  // the count starts at 1

    auto dateLine = [](const QDateTime &t) { return indent + blanks(40) + "Dato : " + t.toString("yyyy.MM.dd"); };
    auto timeLine = [](const QDateTime &t) { return indent + blanks(40) + "Tid  : " + t.toString("HH:mm"); };
    EXPECT_TRUE(resultList[3] == dateLine(before) || resultList[3] == dateLine(after)) << resultList[3].toStdString();
    EXPECT_TRUE(resultList[4] == timeLine(before) || resultList[4] == timeLine(after)) << resultList[4].toStdString();
    const QStringList expected = {
        separator,
        indent + "Qel Grafisk Editor, version: 2025.06.01" + blanks(12) + "Side:   1",
        separator,
        resultList[3],
        resultList[4],
        indent + blanks(40) + "Init.:",
        indent + blanks(40) + "Jnr. :",
        indent,
        separator,
        indent + "Katalog          : " + dataFileName,
        indent + "Gradsystem       : 400 GON",
        indent + "Koordinatsystem  : DKTM1",
        separator,
        indent,
    };
    EXPECT_EQ(resultList, expected);
    EXPECT_EQ(resultList[1].indexOf("Side:"), 7 + 51);  // column 52 behind the indent
}

TEST_F(ResultProtocol, TheHeadingComesFromTheProjectsMainInformation)
{
    admLines[1] = "Landinspektørfirmaet Nord";
    admLines[2] = "En linje der er meget længere end de fyrre tegn i venstre blok";
    admLines[5] = "Femte linje";
    admLines[admJournalLine] = " 2025-117 ";
    admLines[admInitialsLine] = "JKL";
    zupoPar[1].value = "360 GRAD";
    result_open();
    ASSERT_EQ(resultList.size(), openLineCount);
    EXPECT_TRUE(resultList[3].startsWith(indent + "Landinspektørfirmaet Nord" + blanks(15) + "Dato : "));
    EXPECT_TRUE(resultList[4].startsWith(indent + "En linje der er meget længere end de fyr" + "Tid  : "));
    EXPECT_EQ(resultList[5], indent + blanks(40) + "Init.: JKL");
    EXPECT_EQ(resultList[6], indent + blanks(40) + "Jnr. : 2025-117");
    EXPECT_EQ(resultList[7], indent + "Femte linje");
    EXPECT_EQ(resultList[10], indent + "Gradsystem       : 360 GRAD");
}

TEST_F(ResultProtocol, PointLinesFollowTheAxisOrderAndTheDecimals)
{
    struct Case {
        const char *what;
        const char *axis;
        const char *coordDecimals;
        const char *heightDecimals;
        QString title;
        QString pointNr;
        double first, second, height;
        QStringList lines;
    };
    const Case cases[] = {
        {"the example: EN, no height", "EN", "", "", "Nyt pkt.: ", "1001", 6123.45, 512.3, undefReal,
         {indent + "Nyt pkt.:", indent + "# 1001" + blanks(8) + " " + "    6123.450" + "     512.300"}},
        {"NE negates the second", "NE", "", "", "Nyt pkt.: ", "1001", 6123.45, 512.3, undefReal,
         {indent + "Nyt pkt.:", indent + "# 1001" + blanks(8) + " " + "    6123.450" + "    -512.300"}},
        {"NW prints it as passed", "NW", "", "", "", "7", -6123.45, -512.3, undefReal,
         {indent + "# 7" + blanks(11) + " " + "   -6123.450" + "    -512.300"}},
        {"a long number is cut to 12", "EN", "", "", "", "ABCDEFGHIJKLMNO", 1.0, 2.0, 3.25,
         {indent + "# ABCDEFGHIJKL " + "       1.000" + "       2.000" + "       3.250"}},
        {"a height of 0 is printed", "EN", "", "", "", "12", 1.0, 2.0, 0.0,
         {indent + "# 12" + blanks(10) + " " + "       1.000" + "       2.000" + "       0.000"}},
        {"decimals from entries 7 and 123", "EN", "2", "1", "", "5", 1.0 / 3.0, 2.5, 4.44,
         {indent + "# 5" + blanks(11) + " " + "        0.33" + "        2.50" + "         4.4"}},
        {"a wide number is written whole", "EN", "", "", "", "5", 123456789012.5, 1.0, undefReal,
         {indent + "# 5" + blanks(11) + " " + "123456789012.500" + "       1.000"}},
        {"a title loses its trailing blanks", "EN", "", "", "Skæring   ", "5", 1.0, 1.0, undefReal,
         {indent + "Skæring", indent + "# 5" + blanks(11) + " " + "       1.000" + "       1.000"}},
        {"NE: zero stays unsigned, undefined stays undefined", "NE", "", "", "", "5", 0.0, 0.0, undefReal,
         {indent + "# 5" + blanks(11) + " " + "       0.000" + "       0.000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        axisOrder = c.axis;
        zupoPar[7].value = c.coordDecimals;
        zupoPar[123].value = c.heightDecimals;
        result_open();
        result_point(c.title, c.pointNr, c.first, c.second, c.height);
        EXPECT_EQ(bodyAfterOpen(), c.lines);
        resetResultProtocol();
    }
}

TEST_F(ResultProtocol, TheExamplePointLineIs46CharactersLong)
{
    axisOrder = "EN";
    result_open();
    result_point("Nyt pkt.: ", "1001", 6123.45, 512.3, undefReal);
    ASSERT_EQ(bodyAfterOpen().size(), 2);
    EXPECT_EQ(bodyAfterOpen()[1].size(), 46);
}

TEST_F(ResultProtocol, AnUndefinedSecondCoordinateIsNotNegated)
{
    axisOrder = "NE";
    result_open();
    result_point("", "5", 1.0, undefReal, undefReal);
    EXPECT_EQ(bodyAfterOpen(), QStringList{indent + "# 5" + blanks(11) + " " + "       1.000" + QString(12, '-')});
}

TEST_F(ResultProtocol, FunctionHeadersAndSeparators)
{
    result_open();
    result_function("Cirkelskæring");
    result_separator();
    result_write("  Tekst med blanke   ");
    EXPECT_EQ(bodyAfterOpen(),
              QStringList({indent, indent, indent + "Funktion: Cirkelskæring", indent, separator,
                           indent + "  Tekst med blanke"}));
}

TEST_F(ResultProtocol, TheAreaHeadingIsAskedOnlyWhileWriting)
{
    struct Case {
        const char *what;
        bool open, active, answered;
        QStringList body;
    };
    const Case cases[] = {
        {"writing, OK", true, true, true, {indent, indent + "Skel mod nabo"}},
        {"writing, cancelled", true, true, false, {}},
        {"paused: no question", true, false, false, {}},
        {"closed: no question", false, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetResultProtocol();
        if (c.open)
            result_open();
        resultActive = c.active;
        qeltest::ScriptedDialogs dialogs;
        if (c.open && c.active)
            dialogs.onModal([&c](QDialog &dialog) {
                auto *window = qobject_cast<TinputFrm *>(&dialog);
                EXPECT_NE(window, nullptr);
                if (!window)
                    return int(QDialog::Rejected);
                EXPECT_EQ(window->Label1->text(), "Overskrift til Resultat fil");
                EXPECT_EQ(window->RzMRUComboBox1->currentText(), " ");
                if (!c.answered)
                    return int(QDialog::Rejected);
                window->RzMRUComboBox1->setEditText("Skel mod nabo");
                return int(QDialog::Accepted);
            });
        result_ask_heading();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(c.open ? bodyAfterOpen() : resultList, c.body);
    }
}

// Page length 20: the first page holds 20 lines, each later one 21, three
// of them its header. 60 lines after the 14 of the opening fill pages 2 to
// 4 when the header is on every page.
TEST_F(ResultProtocol, PageHeadersFollowThePrintHeaderSetting)
{
    struct Case {
        const char *printHeader;
        bool everyPage;
    };
    const Case cases[] = {{"JA", true}, {"J", true}, {"", true}, {"S1", false}, {"NEJ", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printHeader);
        zupoPar[10].value = "20";
        zupoPar[35].value = c.printHeader;
        result_open();
        for (int i = 1; i <= 60; ++i)
            result_write(QString("L%1").arg(i));

        QList<qsizetype> pageLines;
        for (qsizetype i = 0; i < resultList.size(); ++i)
            if (resultList[i].contains("Side:"))
                pageLines.append(i);
        if (c.everyPage) {
            EXPECT_EQ(pageLines, QList<qsizetype>({1, 21, 42, 63}));
            EXPECT_EQ(resultList.size(), 20 + 21 + 21 + 21);
            EXPECT_EQ(resultPageNo, 4);
            EXPECT_EQ(resultLineCount, 21);
            EXPECT_EQ(resultList[19], indent + "L6");
            EXPECT_EQ(resultList.mid(20, 4),
                      QStringList({separator,
                                   indent + "Qel Grafisk Editor, version: 2025.06.01" + blanks(12) + "Side:   2",
                                   separator, indent + "L7"}));
        } else {
            EXPECT_EQ(pageLines, QList<qsizetype>({1}));
            EXPECT_EQ(resultList.size(), openLineCount + 60);
            EXPECT_EQ(resultPageNo, 1);
        }
        resetResultProtocol();
    }
}

TEST_F(ResultProtocol, ANewPageCanBeAskedFor)
{
    for (const char *printHeader : {"JA", "S1"}) {
        SCOPED_TRACE(printHeader);
        zupoPar[35].value = printHeader;
        result_open();
        result_write("Ny side", true);
        const bool everyPage = QString(printHeader) == "JA";
        EXPECT_EQ(resultPageNo, everyPage ? 2 : 1);
        EXPECT_EQ(bodyAfterOpen().size(), everyPage ? 4 : 1);
        EXPECT_EQ(bodyAfterOpen().last(), indent + "Ny side");
        resetResultProtocol();
    }
}

// A page shorter than its own header: every line then begins a page, and
// writing still ends.
TEST_F(ResultProtocol, APageShorterThanItsHeaderStillEnds)
{
    zupoPar[10].value = "1";
    result_open();
    result_write("A");
    result_write("B");
    ASSERT_GE(resultList.size(), 8);
    const QStringList tail = resultList.mid(resultList.size() - 8);
    EXPECT_EQ(tail[0], separator);
    EXPECT_TRUE(tail[1].endsWith(QString("Side: %1").arg(resultPageNo - 1, 3)));
    EXPECT_EQ(tail[3], indent + "A");
    EXPECT_TRUE(tail[5].endsWith(QString("Side: %1").arg(resultPageNo, 3)));
    EXPECT_EQ(tail[7], indent + "B");
}

TEST_F(ResultProtocol, PausingKeepsTheLinesAndTheCounters)
{
    result_open();
    result_write("Før");
    resultActive = false;
    result_write("Under pausen");
    result_point("Nyt pkt.: ", "1", 1.0, 2.0, 3.0);
    result_function("Afstand");
    EXPECT_EQ(bodyAfterOpen(), QStringList{indent + "Før"});
    EXPECT_EQ(resultLineCount, openLineCount + 2);
    resultActive = true;
    result_write("Efter");
    EXPECT_EQ(bodyAfterOpen(), QStringList({indent + "Før", indent + "Efter"}));
}

TEST_F(ResultProtocol, SavingWritesTheTaskFileAndClosesTheProtocol)
{
    opgave = "Opgave 7";
    result_open();
    result_function("Areal");
    result_point("Nyt pkt.: ", "1001", 6123.45, 512.3, 12.0);
    result_write("Æbleø på åen");
    const QStringList written = resultList;
    const QString file = path("Opgave 7.RES");

    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});
    result_close();

    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    const platform::FileDialogRequest &request = dialogs.fileRequests().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.caption, "Resultat fil");
    EXPECT_TRUE(request.directory.endsWith("Opgave 7.RES")) << request.directory.toStdString();
    EXPECT_TRUE(request.filter.startsWith("Resultatfiler (")) << request.filter.toStdString();
    EXPECT_TRUE(request.confirmOverwrite);

    QStringList readBack;
    ASSERT_TRUE(platform::readTextLines(file, readBack));
    EXPECT_EQ(readBack, written);
    EXPECT_TRUE(contents(file).endsWith("12.000\r\n       \xC6\x62le\xF8 p\xE5 \xE5\x65n\r\n"));
    EXPECT_FALSE(resultOpen);
    EXPECT_FALSE(resultActive);
    EXPECT_TRUE(resultList.isEmpty());
}

TEST_F(ResultProtocol, ThePresetNameTakesTheResultExtensionOfTheSettings)
{
    struct Case {
        const char *task;
        const char *ext;
        const char *preset;
    };
    const Case cases[] = {{"Skel", "", "Skel.RES"}, {"Skel", "res2", "Skel.res2"}, {"", "RES", "data.RES"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        opgave = c.task;
        zupoPar[153].value = c.ext;
        result_open();
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({});
        result_close();
        ASSERT_EQ(dialogs.fileRequests().size(), 1u);
        EXPECT_TRUE(dialogs.fileRequests().front().directory.endsWith(QString("/") + c.preset)
                    || dialogs.fileRequests().front().directory == c.preset)
            << dialogs.fileRequests().front().directory.toStdString();
    }
}

TEST_F(ResultProtocol, CancellingDiscardsAndTheNextOpeningStartsAtPageOne)
{
    zupoPar[10].value = "20";
    result_open();
    for (int i = 0; i < 20; ++i)
        result_write("x");
    ASSERT_EQ(resultPageNo, 2);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({});
        result_close();
    }
    EXPECT_FALSE(resultOpen);
    EXPECT_TRUE(resultList.isEmpty());
    result_open();
    EXPECT_EQ(resultPageNo, 1);
    EXPECT_EQ(resultList.size(), openLineCount);
    EXPECT_TRUE(resultList[1].endsWith("Side:   1"));
}

TEST_F(ResultProtocol, ClosingAClosedProtocolAsksNothing)
{
    qeltest::ScriptedDialogs dialogs;  // an unexpected dialog fails the test
    result_close();
    EXPECT_TRUE(dialogs.fileRequests().empty());
}

TEST_F(ResultProtocol, AFailedSaveKeepsTheOldFileAndTheProtocol)
{
    const QString file = path("Opgave.RES");
    ASSERT_TRUE(platform::writeTextLines(file, {"gammel"}));
    const QByteArray old = contents(file);
    result_open();
    for (int i = 0; i < 50; ++i)
        result_write("En linje der fylder");
    const QStringList lines = resultList;
    const int count = resultLineCount;
    {
        qeltest::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        result_close();
    }
    EXPECT_EQ(contents(file), old);
    EXPECT_TRUE(resultOpen);
    EXPECT_TRUE(resultActive);
    EXPECT_EQ(resultList, lines);
    EXPECT_EQ(resultLineCount, count);
    ASSERT_NE(TerrFrm::current(), nullptr);
    const QString message = TerrFrm::current()->lines().join(' ');
    EXPECT_TRUE(message.contains("Filen " + file + " kan ikke gemmes")) << message.toStdString();

    // Saving again works once the file can be written.
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});
    result_close();
    QStringList readBack;
    ASSERT_TRUE(platform::readTextLines(file, readBack));
    EXPECT_EQ(readBack, lines);
    EXPECT_FALSE(resultOpen);
}

}  // namespace
