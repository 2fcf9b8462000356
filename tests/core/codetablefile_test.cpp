/*
 * Reads and writes the code table through real files and checks the global state this leaves: rows
 * 1 to numKode, the default row 0, kodeTabChanged, kodeRowsNotRead and the messages shown. The
 * usual path is read_code_table, which sorts the rows by code, then write_code_table, then a
 * second read, with rows, lines or bytes compared between the steps. Two layouts can be read,
 * fixed rows and columns moved by ! markers, but tables are written as fixed rows. A refused or
 * failed save must leave the old file and the changed flag as they were.
 */
#include "core/codetablefile.h"

#include "codetablefixture.h"
#include "core/codetablecolumns.h"
#include "core/codetablerow.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/texthelpers.h"
#include "params/zupopar.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"
#include "support/testdata.h"

#include <QFile>
#include <QLineEdit>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using qeltest::CodeTableTest;
using qeltest::dataPath;

class CodeTableFile : public CodeTableTest {
protected:
    // Compares the line each row would be written as and then single fields, so that a difference
    // in a drawn colour, for example, is seen too. The place in the file, tabIdx, is left out on
    // purpose: a save writes the rows in table order, so K1 of the fixture goes from first place
    // to third.
    static void expectSameRow(const table_type &a, const table_type &b)
    {
        SCOPED_TRACE(a.kode.toStdString());
        EXPECT_EQ(putKodeLine(a), putKodeLine(b));
        EXPECT_EQ(a.kode, b.kode);
        EXPECT_EQ(a.beskriv, b.beskriv);
        EXPECT_EQ(a.cell, b.cell);
        EXPECT_EQ(a.symb, b.symb);
        EXPECT_EQ(a.feature, b.feature);
        EXPECT_EQ(a.vis, b.vis);
        EXPECT_EQ(a.antal, b.antal);
        EXPECT_EQ(a.minScale, b.minScale);
        EXPECT_EQ(a.maxScale, b.maxScale);
        EXPECT_EQ(a.text_height, b.text_height);
        EXPECT_EQ(a.text_width, b.text_width);
        EXPECT_EQ(a.symbSize, b.symbSize);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.symbColor, b.symbColor);
        EXPECT_EQ(a.textColor, b.textColor);
        EXPECT_EQ(a.shapeLineColor, b.shapeLineColor);
        EXPECT_EQ(a.shapeFillColor, b.shapeFillColor);
        EXPECT_EQ(a.lineColor1, b.lineColor1);
        EXPECT_EQ(a.textOutLineColor, b.textOutLineColor);
        EXPECT_EQ(a.lineColor2, b.lineColor2);
        EXPECT_EQ(a.lineColor2_org, b.lineColor2_org);
        EXPECT_EQ(a.lineWidth2, b.lineWidth2);
        EXPECT_EQ(a.lineStyle2, b.lineStyle2);
        EXPECT_EQ(a.lineUse2, b.lineUse2);
    }
    // Looks the code up with findKode, so the table must be sorted. On a miss the test is marked
    // as failed and row 0 is returned. The result refers into kodeTab: after another read it shows
    // whatever row then has that index.
    static const table_type &row(const char *code)
    {
        int idx = 0;
        bool found = false;
        findKode(QString::fromUtf8(code), idx, found);
        EXPECT_TRUE(found) << code;
        return kodeTab[size_t(idx)];
    }
    static QString rowLine(int i)
    {
        table_type row;
        setDefaultKodeRow(row);
        // The number is padded with zeros to four digits, so C0001 to C0503 sort as text in the
        // order of their numbers.
        row.kode = QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
        return putKodeLine(row);
    }
};

TEST_F(CodeTableFile, AFixedRowTableReadsWritesAndReadsBackTheSame)
{
    const QString fixture = dataPath(QStringLiteral("codetable_fixed.kod"));
    read_code_table(fixture);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(kodeTabFile, fixture);
    ASSERT_EQ(numKode, 4);
    // The table is sorted by code, while tabIdx below still tells the order in the file.
    EXPECT_EQ(codesInTable(), (QStringList{"1000", "200", "K1", "Z9"}));
    // Place among the rows of the file, comments not counted.
    EXPECT_EQ(row("K1").tabIdx, 1);
    EXPECT_EQ(row("200").tabIdx, 2);
    EXPECT_EQ(row("1000").tabIdx, 3);
    EXPECT_EQ(row("Z9").tabIdx, 4);
    EXPECT_EQ(row("200").beskriv, QStringLiteral("Bygningsfløj"));
    EXPECT_EQ(row("1000").beskriv, QStringLiteral("Vejmidte med kantst"));
    EXPECT_EQ(row("1000").cell, QStringLiteral("Brønd"));
    EXPECT_NEAR(row("1000").maxScale, 1000000000.0, 1e-3);
    const auto firstRead = kodeTab;

    // Set by hand so that the clearing of the flag by a successful save can be seen.
    kodeTabChanged = true;
    const QString out = path(QStringLiteral("ud.kod"));
    ASSERT_TRUE(write_code_table(out, true));
    EXPECT_FALSE(kodeTabChanged);
    const QStringList source = fileLines(fixture);
    const QStringList written = fileLines(out);
    // Two header lines and four rows; the comments of the source file are not written back.
    ASSERT_EQ(written.size(), 6);
    EXPECT_EQ(written[0], kodeTabHeaderLine());
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("999   Qel kodetabel V6 (")));
    EXPECT_TRUE(written[0].endsWith(QStringLiteral(") #2D")));
    EXPECT_EQ(written[1], QStringLiteral("999"));
    // The rows in table order, each exactly as the file held it.
    EXPECT_EQ(written.mid(2), (QStringList{source[7], source[3], source[2], source[8]}));
    // The ø is the single byte F8, as in Latin-1, and not the two bytes of UTF-8.
    EXPECT_TRUE(fileBytes(out).contains("Bygningsfl\xf8j"));
    EXPECT_TRUE(fileBytes(out).endsWith("\r\n"));

    read_code_table(out);
    ASSERT_EQ(numKode, 4);
    // Starts at 0 because a read also sets the default row.
    for (int i = 0; i <= numKode; ++i)
        expectSameRow(kodeTab[size_t(i)], firstRead[size_t(i)]);

    // A table that was written and read back must give the same file, byte for byte, or repeated
    // saves would slowly change it.
    const QString again = path(QStringLiteral("igen.kod"));
    ASSERT_TRUE(write_code_table(again, true));
    EXPECT_EQ(fileBytes(again), fileBytes(out));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(CodeTableFile, ColourNumbersStayAsStoredWhileTheDrawnColoursComeFromTheColourTable)
{
    // Slots 1 to 7 get the colour numbers 30 to 36, each with a value of its own. Number 31, for
    // example, sits in slot 2 and draws as qRgb(2, 4, 102).
    numColor = 7;
    for (int k = 1; k <= numColor; ++k) {
        colorNr[size_t(k)] = 29 + k;  // 30 to 36
        colorVal[size_t(k)] = qRgb(k, 2 * k, 100 + k);
    }
    read_code_table(dataPath(QStringLiteral("codetable_fixed.kod")));
    const table_type &r = row("1000");
    // The seven fields hold seven different numbers, so a mix-up of two columns would show.
    EXPECT_EQ(r.color_org, 30);
    EXPECT_EQ(r.symbColor_org, 31);
    EXPECT_EQ(r.textColor_org, 32);
    EXPECT_EQ(r.shapeLineColor_org, 33);
    EXPECT_EQ(r.shapeFillColor_org, 34);
    EXPECT_EQ(r.lineColor1_org, 35);
    EXPECT_EQ(r.textOutLineColor_org, 36);
    EXPECT_EQ(r.color, userColor(30));
    // Without this, the line above would also pass if userColor merely handed the number back.
    EXPECT_NE(r.color, 30);
    EXPECT_EQ(r.symbColor, userColor(31));
    EXPECT_EQ(r.textOutLineColor, userColor(36));
    EXPECT_EQ(row("Z9").color, 22);  // palette numbers are their own value

    const QString out = path(QStringLiteral("farver.kod"));
    ASSERT_TRUE(write_code_table(out, true));
    // Index 2 is the first row after the two header lines, and index 7 is the same row in the
    // fixture. The saved line must carry the stored numbers, not the drawn colours.
    EXPECT_EQ(fileLines(out)[2], fileLines(dataPath(QStringLiteral("codetable_fixed.kod")))[7]);
}

TEST_F(CodeTableFile, AFileOfOnlyTheHeaderGivesAnEmptyTableAndTheDefaultRow)
{
    writeLines(QStringLiteral("tom.kod"), {QStringLiteral("999   Qel kodetabel V6 (2024.01.02) #2D"), "999"});
    // Spoils row 0, so that the default values found below must come from the read.
    kodeTab[0].kode = QStringLiteral("X");
    read_code_table(path(QStringLiteral("tom.kod")));
    EXPECT_EQ(numKode, 0);
    EXPECT_EQ(kodeTab[0].kode, QStringLiteral("100"));
    EXPECT_EQ(kodeTab[0].beskriv, QStringLiteral("Ikke i kodetabel"));
    EXPECT_EQ(kodeTab[0].symb, QStringLiteral("----------"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(CodeTableFile, AMissingFileEmptiesTheTableWithAMessage)
{
    struct Case {
        QString name;
        QString message;
    };
    const QString missing = path(QStringLiteral("findes_ikke.kod"));
    // A missing file, an empty name and a folder are treated alike. The empty name leaves two
    // blanks in the message, where the name would have been.
    const Case cases[] = {
        {missing, QStringLiteral("Kodetabel: ") + missing + QStringLiteral(" eksisterer ikke!")},
        {QString(), QStringLiteral("Kodetabel:  eksisterer ikke!")},
        {m_dir.path() + QStringLiteral("/"), QStringLiteral("Kodetabel: ") + m_dir.path() + QStringLiteral("/ eksisterer ikke!")},
    };
    for (const Case &c : cases) {
        // The table gets two rows first, so the count of 0 shows that a failed read empties it and
        // does not keep the old table.
        setRows({"A", "B"});
        // Messages add up across reads; without the reset the second case would also see that of
        // the first.
        resetErrorWindow();
        read_code_table(c.name);
        EXPECT_EQ(numKode, 0);
        EXPECT_EQ(kodeTab[0].kode, QStringLiteral("100"));
        EXPECT_EQ(errWinShownMessages(), QStringList{c.message});
    }
}

TEST_F(CodeTableFile, TheFileIsFoundWhateverTheCaseOfItsName)
{
    ASSERT_TRUE(QFile::copy(dataPath(QStringLiteral("codetable_fixed.kod")), path(QStringLiteral("TABEL.KOD"))));
    read_code_table(path(QStringLiteral("tabel.kod")));
    EXPECT_EQ(numKode, 4);
    // The name kept is the one on disk, not the one asked for, so later saves go to the existing
    // file and not to a second one beside it.
    EXPECT_EQ(kodeTabFile, path(QStringLiteral("TABEL.KOD")));
}

TEST_F(CodeTableFile, RowsBeyondWhatTheTableHoldsAreNamedWhenReading)
{
    // One row too many is said as one.
    const struct {
        int beyond;
        const char *told;
    } cases[] = {
        {4, "4 koder er ikke indlæst: C0500, C0501, C0502, C0503"},
        {1, "1 kode er ikke indlæst: C0500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.beyond);
        QStringList lines{QStringLiteral("999   Qel kodetabel V6 (2024.01.02) #2D"), QStringLiteral("999")};
        // With 499 rows as the limit and 4 beyond it, the last line written is C0503. The rows are
        // already in order, so those left out are C0500 to C0503.
        for (int i = 1; i <= maxKodeRows + c.beyond; ++i)
            lines << rowLine(i);
        writeLines(QStringLiteral("stor.kod"), lines);
        resetErrorWindow();
        read_code_table(path(QStringLiteral("stor.kod")));
        EXPECT_EQ(numKode, maxKodeRows);
        EXPECT_EQ(kodeTab[size_t(maxKodeRows)].kode, QStringLiteral("C0499"));
        // The whole text is compared, because the singular and plural forms differ in more than
        // the number.
        EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Kodetabel ") + path(QStringLiteral("stor.kod")) +
                                                     QStringLiteral(": har mere end 499 koder.\n") +
                                                     QString::fromUtf8(c.told)});
        // A loss of rows must hold the user's attention, so the window has to wait for an answer.
        ASSERT_NE(TerrFrm::current(), nullptr);
        EXPECT_TRUE(TerrFrm::current()->waitsForUser());
    }
}

TEST_F(CodeTableFile, ASaveOverTheFileAsksBeforeLosingTheRowsItCouldNotHold)
{
    QStringList lines{QStringLiteral("999   Qel kodetabel V6 (2024.01.02) #2D"), QStringLiteral("999")};
    for (int i = 1; i <= maxKodeRows + 4; ++i)
        lines << rowLine(i);
    writeLines(QStringLiteral("stor.kod"), lines);
    const QString file = path(QStringLiteral("stor.kod"));
    // The bytes on disk are the measure for the refused save and for the copy below; both must
    // leave this file alone.
    const QByteArray before = fileBytes(file);
    read_code_table(file);
    ASSERT_EQ(numKode, maxKodeRows);
    // This count is what later makes a save over the same file ask first.
    EXPECT_EQ(kodeRowsNotRead, 4);

    qeltest::ScriptedDialogs dialogs;
    QStringList asked;
    // Builds a dialog handler that notes the three lines of the question, joined by |, and then
    // answers yes or no. The inner lambda takes yes by value because it outlives this call, but
    // asked by reference so that the test sees what was noted. The cast to a reference throws if
    // some other dialog opens.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](QDialog &dialog) {
            auto &window = dynamic_cast<TacceptForm &>(dialog);
            asked << window.Edit1->text() + u'|' + window.Edit2->text() + u'|' + window.Edit3->text();
            return yes ? QDialog::Accepted : QDialog::Rejected;
        };
    };
    const QString question = QStringLiteral(
        "Kodetabel stor.kod: 4 koder ud over 499|er ikke indlæst og går tabt ved gem.|Skal kodetabellen gemmes "
        "alligevel ?");

    // "Nej": nothing is written, the table stays changed.
    kodeTabChanged = true;
    dialogs.onModal(answer(false));
    EXPECT_FALSE(write_code_table(file, true));
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_TRUE(kodeTabChanged);

    // Another file loses nothing of this one: no question.
    asked.clear();
    // The save to a copy must not reset kodeRowsNotRead: the original still holds the four extra
    // rows, and the next save over it asks about them.
    EXPECT_TRUE(write_code_table(path(QStringLiteral("kopi.kod")), true));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(fileBytes(file), before);

    // The same file under another case of its name: "Ja" writes the table
    // as it is, and the next save has nothing more to lose.
    dialogs.onModal(answer(true));
    EXPECT_TRUE(write_code_table(path(QStringLiteral("STOR.KOD")), true));
    EXPECT_EQ(asked, QStringList{question});
    // 499 rows and two header lines. The file was named STOR.KOD in the call, yet it is stor.kod
    // that has been overwritten.
    EXPECT_EQ(fileLines(file).size(), maxKodeRows + 2);
    EXPECT_EQ(kodeRowsNotRead, 0);
    EXPECT_TRUE(write_code_table(file, true));
    // Still one question, the one asked before: the save just above had nothing left to lose.
    EXPECT_EQ(asked.size(), 1);

    // One row beyond is said as one.
    lines.removeLast();
    lines.removeLast();
    lines.removeLast();
    // The list held 503 rows; with three lines taken off, 500 remain, one more than the table
    // takes.
    writeLines(QStringLiteral("stor.kod"), lines);
    read_code_table(file);
    ASSERT_EQ(kodeRowsNotRead, 1);
    asked.clear();
    dialogs.onModal(answer(false));
    EXPECT_FALSE(write_code_table(file, true));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Kodetabel stor.kod: 1 kode ud over 499|er ikke indlæst og går tabt "
                                                "ved gem.|Skal kodetabellen gemmes alligevel ?")});
    // Fails if a question the test prepared an answer for was never asked.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(CodeTableFile, RowsOfEqualCodesKeepTheirPlacesThroughSavesAndReads)
{
    // Three rows of the code K with their own colours among other codes.
    setRows({"K", "B", "K", "A", "K"});
    // The colour and the description record each row's place before the sort, so equal codes can
    // be told apart afterwards.
    for (int i = 1; i <= numKode; ++i) {
        kodeTab[size_t(i)].color_org = i;
        kodeTab[size_t(i)].beskriv = QStringLiteral("Række %1").arg(i);
    }
    sortCodeTable(1, numKode);
    const QString file = path(QStringLiteral("ens.kod"));
    ASSERT_TRUE(write_code_table(file, true));
    const QStringList firstSave = fileLines(file).mid(1);  // the rows, after the dated header
    // Several rounds, because a read or save that reordered equal codes could still happen to give
    // the right order once.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        read_code_table(file);
        QStringList descriptions;
        for (int i = 1; i <= numKode; ++i)
            descriptions << kodeTab[size_t(i)].beskriv;
        // A and B come first, from places 4 and 2, and then the three K rows in their old order 1,
        // 3, 5.
        EXPECT_EQ(descriptions.join(u',').toStdString(), "Række 4,Række 2,Række 1,Række 3,Række 5");
        EXPECT_EQ(row("K").color_org, 1) << "the first row of the code gives its symbology";
        ASSERT_TRUE(write_code_table(file, true));
        EXPECT_EQ(fileLines(file).mid(1), firstSave);
    }
}

TEST_F(CodeTableFile, ATableWithMoreRowsThanAFileHoldsIsNotWritten)
{
    // The rows are put in by hand because a read stops at maxKodeRows. The array has room for one
    // row more than a file may hold, and this test uses that row.
    numKode = 0;
    for (int i = 1; i <= maxKodeRows + 1; ++i) {
        setDefaultKodeRow(kodeTab[size_t(i)]);
        kodeTab[size_t(i)].kode = QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
        numKode = i;
    }
    const QString out = path(QStringLiteral("gammel.kod"));
    // The old content shows that the refusal comes before the file is touched.
    writeFileBytes(out, "gammelt indhold\r\n");
    kodeTabChanged = true;
    EXPECT_FALSE(write_code_table(out, true));
    EXPECT_EQ(fileBytes(out), QByteArray("gammelt indhold\r\n"));
    EXPECT_TRUE(kodeTabChanged);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Kodetabel: ") + out
                          + QStringLiteral(" gemmes ikke!#Tabellen har 500 koder; der kan højst gemmes 499.")});

    // Lowering the count drops the last row, and the same table can then be saved: the limit of
    // 499 is itself allowed.
    numKode = maxKodeRows;
    EXPECT_TRUE(write_code_table(out, true));
    EXPECT_EQ(fileLines(out).size(), maxKodeRows + 2);
    EXPECT_FALSE(kodeTabChanged);
}

TEST_F(CodeTableFile, ATableWithCodesTheFileWouldCutOrChangeIsNotWritten)
{
    // Seven of these ten are refused: one of seven characters, one with a blank inside, one with a
    // comma, one starting with 999, one starting with a minus, one with a quotation mark and the
    // empty one. ABCDEF, k1 and the X with blanks around it pass.
    setRows({"ABCDEF", "ABCDEFG", "A B", "A,B", "9991", "-5", "A\"B", "", "k1", " X "});
    const QString out = path(QStringLiteral("koder.kod"));
    EXPECT_FALSE(write_code_table(out, true));
    EXPECT_FALSE(QFile::exists(out));
    // The codes are named in table order, and the empty one appears as a pair of quotation marks
    // so that it can be seen in the list.
    EXPECT_EQ(kodeTabSaveProblems(),
              QStringList{QStringLiteral("Koder der ikke kan gemmes: ABCDEFG, A B, A,B, 9991, -5, A\"B, \"\" "
                                         "(en kode har 1 til 6 tegn uden mellemrum, komma og anførselstegn "
                                         "og begynder ikke med 999, - eller !TYP).")});
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages()[0].startsWith(QStringLiteral("Kodetabel: ") + out
                                                    + QStringLiteral(" gemmes ikke!#Koder der ikke kan gemmes: ABCDEFG,")));

    // Six characters, lower case and blanks around a code are no loss.
    setRows({"ABCDEF", "k1", " X "});
    ASSERT_TRUE(write_code_table(out, true));
    read_code_table(out);
    // The file gives the codes back trimmed and in upper case, so k1 returns as K1.
    EXPECT_EQ(codesInTable(), (QStringList{"ABCDEF", "K1", "X"}));
}

TEST_F(CodeTableFile, ScalesOfAnySizeReadBackAsWritten)
{
    // The maximum scale as a file holds it, and as the table writes it: the
    // exact digits of the value read, or no maximum for a number too large.
    const struct {
        QString inFile;
        QString written;
    } cases[] = {
        {QStringLiteral("100088888888888888"), QStringLiteral("100088888888888896")},
        {QStringLiteral("10008888888888888888888888888888888888888"),
         QStringLiteral("10008888888888889298255820738702033813504")},
        {QString(400, u'9'), QStringLiteral("1000000000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inFile.toStdString());
        // The description is padded to its 19 characters because it is read by position; otherwise
        // the scales after it would end up in its text.
        writeLines(QStringLiteral("skala.kod"),
                   {QStringLiteral("999"), QStringLiteral("K1 - - 0 0 1 1 1 3 C 2.50 2.00 Hus                 --- 500 ")
                                               + c.inFile});
        read_code_table(path(QStringLiteral("skala.kod")));
        ASSERT_EQ(numKode, 1);
        const table_type firstRead = kodeTab[1];

        const QString out = path(QStringLiteral("ud.kod"));
        ASSERT_TRUE(write_code_table(out, true));
        const QStringList written = fileLines(out);
        ASSERT_EQ(written.size(), 3);
        // The blanks on both sides make sure that the number stands there whole, neither cut short
        // nor run together with the next field.
        EXPECT_TRUE(written[2].contains(QStringLiteral(" 500 ") + c.written + u' ')) << written[2].toStdString();

        read_code_table(out);
        ASSERT_EQ(numKode, 1);
        expectSameRow(kodeTab[1], firstRead);
    }
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(CodeTableFile, WithoutRowsOnlyTheHeaderIsWritten)
{
    // This code is too long to be saved, but with false as the second argument the rows are
    // neither written nor checked, so the save succeeds.
    setRows({"ABCDEFGH"});
    const QString out = path(QStringLiteral("ny.kod"));
    EXPECT_TRUE(write_code_table(out, false));
    EXPECT_EQ(fileLines(out), (QStringList{kodeTabHeaderLine(), QStringLiteral("999")}));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(CodeTableFile, AFailedSaveKeepsTheOldFileAndTheChangedFlagAndSaysWhy)
{
    // The old table's bytes, the file and the reason the system gives.
    struct Case {
        const char *what;
        const char *file;
        int limit;  // bytes a file may grow to; 0: no limit
        int reason;
    };
    // The first case cannot even create its file. The second may create one but runs out of room,
    // as a header and five rows need more than 100 bytes.
    const Case cases[] = {
        {"folder that does not exist", "mappe/findes/ikke.kod", 0, ENOENT},
        {"full disk", "fuld.kod", 100, EFBIG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorWindow();
        const QString out = path(QString::fromUtf8(c.file));
        const QByteArray old("den gamle tabel\r\n");
        // The first case has no folder to put an old file in, so it has nothing to keep.
        if (c.limit > 0)
            qeltest::writeBytes(out, old);
        setRows({"K1", "K2", "K3", "K4", "K5"});
        kodeTabChanged = true;
        bool written = true;
        {
            // The limit lives only inside this block, so it is gone before the checks below.
            std::optional<qeltest::FileSizeLimit> limit;
            if (c.limit > 0) {
                limit.emplace(rlim_t(c.limit));
                ASSERT_TRUE(limit->ok());
            }
            written = write_code_table(out, true);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(kodeTabChanged);
        if (c.limit > 0) {
            EXPECT_EQ(qeltest::fileBytes(out), old);
        }
        // The file name and the system's own reason are joined by #. The reason is taken from
        // strerror here too, so the test does not depend on the language of the system.
        EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Fejl ved filen: ") + out + QLatin1Char('#')
                                                     + QString::fromLocal8Bit(std::strerror(c.reason))});
    }
}

TEST_F(CodeTableFile, AColumnLayoutFileIsReadFromItsColumns)
{
    read_code_table(dataPath(QStringLiteral("codetable_columns.kod")));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    ASSERT_EQ(numKode, 3);  // the row of code 0 is skipped
    EXPECT_EQ(codesInTable(), (QStringList{"4100", "4200", "K300"}));

    const table_type &skel = row("4100");
    EXPECT_EQ(skel.color_org, 3);
    EXPECT_EQ(skel.lineStyle, 1);
    EXPECT_EQ(skel.lineWidth, 2);
    EXPECT_EQ(skel.fontNr, 0);
    EXPECT_EQ(skel.symb, QStringLiteral("Sym1"));
    EXPECT_EQ(skel.cell, QStringLiteral("----------"));
    EXPECT_EQ(skel.beskriv, QStringLiteral("Skel mod vej       "));  // cut by position, not trimmed
    EXPECT_NEAR(skel.text_height, 2.5, 1e-9);
    EXPECT_NEAR(skel.text_width, 2.5, 1e-9);
    EXPECT_NEAR(skel.symbSize, 2.5, 1e-9);
    EXPECT_EQ(skel.minScale, 0.0);
    EXPECT_NEAR(skel.maxScale, 50000.0, 1e-6);
    EXPECT_EQ(skel.dsfl_k, QStringLiteral("12"));
    EXPECT_EQ(skel.dsfl_u, QStringLiteral("34"));
    EXPECT_EQ(skel.symbType, 0);
    EXPECT_EQ(skel.shapeLineWidth, 2);
    // Rows of the column layout get no place number; in a fixed-row file the count starts at 1.
    EXPECT_EQ(skel.tabIdx, 0);
    EXPECT_TRUE(skel.vis);

    const table_type &broend = row("4200");
    EXPECT_EQ(broend.color_org, 30);
    EXPECT_EQ(broend.symbFontNr, 99);
    EXPECT_EQ(broend.textFontNr, 99);
    EXPECT_EQ(broend.symbType, 2);
    EXPECT_EQ(broend.beskriv, QStringLiteral("Brønd med låg      "));
    EXPECT_NEAR(broend.minScale, 100.0, 1e-6);
    EXPECT_NEAR(broend.maxScale, 20000.0, 1e-6);
    EXPECT_EQ(broend.dsfl_k, QStringLiteral("D"));
    EXPECT_EQ(broend.dsfl_u, QStringLiteral("ABC"));

    // Missing fields: style and width 1, font 0, size 1, the widest scales.
    const table_type &trae = row("K300");
    EXPECT_EQ(trae.lineStyle, 1);
    EXPECT_EQ(trae.lineWidth, 1);
    EXPECT_EQ(trae.fontNr, 0);
    EXPECT_EQ(trae.text_height, 1.0);
    EXPECT_EQ(trae.minScale, 0.0);
    // The same value a scale gets when the number in the file is too large, so both cases mean no
    // maximum.
    EXPECT_EQ(trae.maxScale, 1000000000.0);
    EXPECT_EQ(trae.dsfl_k, QStringLiteral("-"));
    EXPECT_EQ(trae.dsfl_u, QStringLiteral("-"));
    EXPECT_EQ(trae.beskriv, QStringLiteral("Træ"));
}

TEST_F(CodeTableFile, MarkersMoveTheColumnsOfTheRowsAfterThem)
{
    // Padding to 59 characters puts the text at position 60, where descriptions start until a
    // marker says otherwise. After !BEM=50 they start at 50, hence the padding to 49. The two
    // marker lines give no rows.
    QString before = QStringLiteral("A1").leftJustified(59) + QStringLiteral("Tekst ved 60");
    QString after = QStringLiteral("A2").leftJustified(49) + QStringLiteral("Tekst ved 50");
    writeLines(QStringLiteral("kolonner.kod"), {before, QStringLiteral("!BEM=50"), after, QStringLiteral("!TYP")});
    read_code_table(path(QStringLiteral("kolonner.kod")));
    ASSERT_EQ(numKode, 2);
    EXPECT_EQ(row("A1").beskriv, QStringLiteral("Tekst ved 60"));
    EXPECT_EQ(row("A2").beskriv, QStringLiteral("Tekst ved 50"));
}

TEST_F(CodeTableFile, TheDsflColumnOfOneTableDoesNotCarryOverToTheNext)
{
    // This read leaves a DSFL column in force, which the next read has to forget.
    read_code_table(dataPath(QStringLiteral("codetable_columns.kod")));
    ASSERT_EQ(row("4100").dsfl_k, QStringLiteral("12"));
    // The new file has DSFL text at position 105 but no !DSF line that points to it. If a column
    // were carried over from an earlier table, that text could be taken for codes.
    writeLines(QStringLiteral("udenDsf.kod"),
               {QStringLiteral("!TYP"), QStringLiteral("4100").leftJustified(104) + QStringLiteral("%K12%34")});
    read_code_table(path(QStringLiteral("udenDsf.kod")));
    ASSERT_EQ(numKode, 1);
    EXPECT_EQ(kodeTab[1].dsfl_k, QStringLiteral("-"));
    EXPECT_EQ(kodeTab[1].dsfl_u, QStringLiteral("-"));
}

TEST_F(CodeTableFile, DsflFieldRules)
{
    struct Case {
        const char *field, *k, *u;
    };
    // The letter or number after % gives the first code and the rest the second. Text before the %
    // is skipped (X%K1%2 gives 1 and 2), and a part that is missing or empty becomes a dash on its
    // own, without affecting the other.
    const Case cases[] = {
        {"%DABC", "D", "ABC"}, {"%K12%34", "12", "34"}, {"ABC", "-", "-"},   {"", "-", "-"},
        {"%K12", "12", "-"},   {"%K%34", "-", "34"},     {"X%K1%2", "1", "2"},
    };
    for (const Case &c : cases) {
        QString k, u;
        dsflFromField(QString::fromUtf8(c.field), k, u);
        EXPECT_EQ(k, QString::fromUtf8(c.k)) << c.field;
        EXPECT_EQ(u, QString::fromUtf8(c.u)) << c.field;
    }
}


// Rows of every kind of text field: each comes back from the file as it
// was, or the table is refused with one message naming rows and fields and
// the old file stays.
class CodeTableSave : public CodeTableFile {
protected:
    // Appends a copy of row 0 with the given code and returns it for further changes. The row goes
    // last whatever its code, so the table must be sorted before findKode or row is used on it.
    static table_type &addRow(const char *code)
    {
        ++numKode;
        table_type &row = kodeTab[size_t(numKode)];
        row = kodeTab[0];
        row.kode = QString::fromUtf8(code);
        row.vis = true;
        return row;
    }
    // The fields of the rows as a file carries them, blanks around texts
    // not counted.
    static QStringList carried()
    {
        QStringList rows;
        for (int i = 1; i <= numKode; ++i) {
            // Works on a copy, because completeKodeRow changes the row and the table under test
            // must stay as it is.
            table_type row = kodeTab[size_t(i)];
            completeKodeRow(row);
            rows << putKodeLine(row) + u'|' + row.cell + u'|' + row.symb + u'|' + trimBlanks(row.beskriv) + u'|'
                        + row.feature + u'|' + row.dsfl_k + u'|' + row.dsfl_u;
        }
        return rows;
    }
};

TEST_F(CodeTableSave, RowsWithEmptyShortAndDanishFieldsReadBackTheSame)
{
    setRows({});
    // Rows E1 to E6 each lack one field, so a column that gets lost or shifts the others can be
    // traced to its row.
    addRow("E1").dsfl_k.clear();
    addRow("E2").dsfl_u.clear();
    addRow("E3").cell.clear();
    addRow("E4").symb.clear();
    addRow("E5").feature.clear();
    addRow("E6").beskriv.clear();
    addRow("K1").beskriv = QStringLiteral("A");
    addRow("K2").beskriv = QStringLiteral("Vejmidte med kantst");
    table_type &danish = addRow("ÆØÅ");
    danish.beskriv = QStringLiteral("Bygningsfløj gården");
    danish.cell = QStringLiteral("Brønd");
    danish.symb = QStringLiteral("Hæk");
    danish.feature = QStringLiteral("VÆG");
    table_type &full = addRow("K3");
    // These fields are filled to their limits: 6 characters for cell and symbol, 2 and 8 for the
    // DSFL codes and 20 for the theme.
    full.cell = QStringLiteral("ABCDEF");
    full.symb = QStringLiteral("abcdef");
    full.dsfl_k = QStringLiteral("KK");
    full.dsfl_u = QStringLiteral("FE123456");
    full.feature = QStringLiteral("TEMA_MED_TYVE_TEGN_X");
    // A read sorts the rows, so they must be in that order already for the two lists to match line
    // by line.
    sortCodeTable(1, numKode);
    const QStringList before = carried();

    const QString out = path(QStringLiteral("felter.kod"));
    ASSERT_TRUE(write_code_table(out, true));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    read_code_table(out);
    ASSERT_EQ(numKode, 10);
    EXPECT_EQ(carried(), before);
    EXPECT_EQ(row("E3").cell, QString());
    EXPECT_EQ(row("E5").feature, QString());
    EXPECT_EQ(row("E5").priority, 0);
    EXPECT_EQ(row("ÆØÅ").beskriv, QStringLiteral("Bygningsfløj gården"));
    // F8 and E5 are ø and å, one byte each, so this text fills its 19 places exactly and the blank
    // after it is the separator.
    EXPECT_TRUE(fileBytes(out).contains("Bygningsfl\xf8j g\xe5rden "));

    // Read rows are complete: the next save writes the same file. (E3's
    // symbol, the placeholder, took the empty cell on reading.)
    const QString again = path(QStringLiteral("igen.kod"));
    ASSERT_TRUE(write_code_table(again, true));
    const QString third = path(QStringLiteral("tredje.kod"));
    read_code_table(again);
    ASSERT_TRUE(write_code_table(third, true));
    // The first file is not part of this comparison, because reading it changed row E3.
    EXPECT_EQ(fileBytes(third), fileBytes(again));
    EXPECT_EQ(row("E3").symb, QString());
}

TEST_F(CodeTableSave, RowsTheFileCannotCarryAreNamedAndTheOldFileStays)
{
    setRows({"K1", "K2", "K3", "K4", "K5"});
    // K2 has two bad fields and K3 to K5 one each: a symbol of 8 characters, a description of 25
    // and a DSFL code with a blank. K1 is sound and must not be named.
    kodeTab[2].cell = QStringLiteral("A B");
    kodeTab[2].feature = QStringLiteral("BYG NING");
    kodeTab[3].symb = QStringLiteral("Symbol12");
    kodeTab[4].beskriv = QStringLiteral("Tyve tegn og mere end det");
    kodeTab[5].dsfl_u = QStringLiteral("FE 1");
    const QString out = path(QStringLiteral("gammel.kod"));
    writeFileBytes(out, "999 gammel tabel\r\n");
    kodeTabChanged = true;

    EXPECT_FALSE(write_code_table(out, true));
    EXPECT_EQ(fileBytes(out), QByteArray("999 gammel tabel\r\n"));
    EXPECT_TRUE(kodeTabChanged);
    // One message covers the whole table. Each bad row has its own part after a #, with its fields
    // separated by commas, so the user can mend them in one go.
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Kodetabel: ") + out
                          + QStringLiteral(" gemmes ikke!#Felter der ikke kan gemmes (celle og symbol har højst 6 tegn,"
                                           " DSFL-koderne 2 og 8, beskrivelsen 19 og temaet 20; kun beskrivelsen må have"
                                           " mellemrum, komma og anførselstegn):#K2: celle, tema#K3: symbol"
                                           "#K4: beskrivelse#K5: DSFL-underkode")});

    kodeTab[2].cell = QStringLiteral("AB");
    kodeTab[2].feature = QStringLiteral("BYGNING");
    kodeTab[3].symb = QStringLiteral("Symb12");
    // Exactly 19 characters, the longest description allowed, and its blanks are no obstacle.
    kodeTab[4].beskriv = QStringLiteral("Tyve tegn og mere e");
    kodeTab[5].dsfl_u = QStringLiteral("FE1");
    ASSERT_TRUE(write_code_table(out, true));
    EXPECT_FALSE(kodeTabChanged);
    read_code_table(out);
    EXPECT_EQ(row("K3").symb, QStringLiteral("Symb12"));
}

TEST_F(CodeTableSave, AColumnLayoutTableIsCheckedBeforeItIsWrittenInRows)
{
    // Rows that fit: DSFL codes of both kinds and none, descriptions padded
    // by position, Danish letters, a row of only a code (no symbol, no
    // description).
    writeLines(QStringLiteral("kort.kod"),
               {QStringLiteral("!TYP"), QStringLiteral("5300"),
                QStringLiteral("!DSF=105"), QStringLiteral("5400").leftJustified(59) + QStringLiteral("Mur").leftJustified(45)
                    + QStringLiteral("%K7")});
    const QString out = path(QStringLiteral("raekker.kod"));
    // The short table comes second, so the checks of rows 5300 and 5400 after the loop see it as
    // read back from the written file.
    for (const QString &table : {dataPath(QStringLiteral("codetable_columns.kod")), path(QStringLiteral("kort.kod"))}) {
        SCOPED_TRACE(table.toStdString());
        read_code_table(table);
        ASSERT_GE(numKode, 2);
        const QStringList before = carried();
        ASSERT_TRUE(write_code_table(out, true));
        read_code_table(out);
        EXPECT_EQ(carried(), before);
    }
    EXPECT_EQ(row("5300").symb, QString());
    EXPECT_EQ(row("5300").beskriv, QString());
    EXPECT_EQ(row("5400").dsfl_k, QStringLiteral("7"));
    EXPECT_EQ(row("5400").dsfl_u, QStringLiteral("-"));
    EXPECT_EQ(row("5400").cell, QStringLiteral("----------"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());

    // A symbol longer than its column and a DSFL sub-code longer than 8.
    writeLines(QStringLiteral("lang.kod"),
               {QStringLiteral("!TYP"), QStringLiteral("!DSF=105"),
                QStringLiteral("5100").leftJustified(36) + QStringLiteral("Symbol12").leftJustified(23)
                    + QStringLiteral("Hegn").leftJustified(45) + QStringLiteral("%K12%123456789"),
                QStringLiteral("5200")});
    read_code_table(path(QStringLiteral("lang.kod")));
    ASSERT_EQ(numKode, 2);
    // The file still holds the short table from the loop, and the refused save must leave it
    // there.
    const QByteArray old = fileBytes(out);
    EXPECT_FALSE(write_code_table(out, true));
    EXPECT_EQ(fileBytes(out), old);
    ASSERT_EQ(errWinShownMessages().size(), 1);
    // Both faults of the row are named together: Symbol12 has 8 characters where 6 fit, and
    // 123456789 has 9 where 8 fit. Row 5200 fits and is not mentioned.
    EXPECT_TRUE(errWinShownMessages()[0].endsWith(QStringLiteral("#5100: DSFL-underkode, symbol")))
        << errWinShownMessages()[0].toStdString();
}

TEST_F(CodeTableSave, AShortDescriptionOfAHandMadeFileIsReadByPositionAndWrittenFull)
{
    // Unpadded, the description takes the 19 characters after field 12: the
    // marker and the scales with it, as a hand-made file gives them.
    writeLines(QStringLiteral("haand.kod"),
               {QStringLiteral("999"), QStringLiteral("K1 - - 0 0 1 1 1 3 C 2.50 2.00 Hus --- 500 20000 Sym1 4")});
    read_code_table(path(QStringLiteral("haand.kod")));
    ASSERT_EQ(numKode, 1);
    // Counted out, Hus, the marker, 500, 20000 and the first letter of Sym1 make up the 19
    // characters.
    EXPECT_EQ(kodeTab[1].beskriv, QStringLiteral("Hus --- 500 20000 S"));
    const QStringList before = carried();

    const QString out = path(QStringLiteral("ud.kod"));
    ASSERT_TRUE(write_code_table(out, true));
    // The description now fills its column and is followed by a marker of its own, so the next
    // read cuts it at the same place and nothing shifts again.
    EXPECT_TRUE(fileLines(out)[2].contains(QStringLiteral(" Hus --- 500 20000 S --- ")));
    read_code_table(out);
    EXPECT_EQ(carried(), before);
}


TEST_F(CodeTableSave, EveryTableReadIsWrittenSoOrRefused)
{
    // The fixtures, and a fixed-row file mangled byte by byte (control
    // characters, bytes above 127, broken lines, numbers too long): its
    // DSFL codes are longer than their column.
    const struct {
        const char *name;
        bool writable;
    } tables[] = {{"codetable_fixed.kod", true}, {"codetable_columns.kod", true}, {"codetable_mangled.kod", false}};
    for (const auto &table : tables) {
        SCOPED_TRACE(table.name);
        read_code_table(dataPath(QString::fromLatin1(table.name)));
        ASSERT_GT(numKode, 0);
        QStringList before = carried();
        // Both lists are sorted, so the test compares what the rows carry and not the order they
        // stand in.
        before.sort();
        const QString out = path(QStringLiteral("ud.kod"));
        writeFileBytes(out, "999 gammel\r\n");
        // The list of problems and the save itself must agree: a table without problems is
        // written, one with problems is refused.
        EXPECT_EQ(kodeTabSaveProblems().isEmpty(), table.writable);
        ASSERT_EQ(write_code_table(out, true), table.writable);
        if (!table.writable) {
            // A refused table ends here, with the old file untouched; there is nothing new to read
            // back.
            EXPECT_EQ(fileBytes(out), QByteArray("999 gammel\r\n"));
            continue;
        }
        read_code_table(out);
        QStringList after = carried();
        after.sort();
        EXPECT_EQ(after, before);
    }
}

}  // namespace
