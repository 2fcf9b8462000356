/*
 * Checks the point-file writer from the document in memory down to the bytes on disk and back. A
 * document is built in the global object lists and saved with one of the save methods, and the
 * test compares the lines, the messages, the document's name and changed flag, and the files left
 * in the folder. Where no file is needed, the lines are taken straight from pointFileLines(). The
 * later round-trip tests empty the lists, read the saved file with get_data() and compare the
 * result with a snapshot or with the fields that went in. Since the document is global, tests that
 * loop over cases call startOver() before building each one.
 */
#include "engine/pointfilewrite.h"

#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/pointvalues.h"
#include "core/recordlines.h"
#include "engine/pointfilelines.h"
#include "pointfilewritefixture.h"
#include "support/filesizelimit.h"
#include "withoutroot.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using qeltest::str;
using qeltest::WriterDocumentTest;

const QString dash10 = QStringLiteral("----------");

// Adds a standard document, a save helper that keeps the messages, and a filter for header lines
// to the shared writer fixture. Tests that count lines or bytes rely on the exact content of
// buildSmallDocument(), so a change there also changes the expected lines and the count of 22
// further down.
class PointFileWrite : public WriterDocumentTest {
protected:
    // Header, views, two texts and three points sharing info blocks, a
    // deleted point, two orto points on the base line 1-2.
    void buildSmallDocument()
    {
        opgave = QStringLiteral("Vejprojekt");
        // The blanks around the number are deliberate: the second header line is expected to hold
        // "Jnr.: J-17", so the writer has to trim the value.
        admLines[admJournalLine] = QStringLiteral("  J-17 ");
        admLines[admInitialsLine] = QStringLiteral("AB");
        views[1] = view_type{-550.0, 6100.0, -450.0, 6200.0, 0.0};
        // Both texts and points 1 and 2 share this two-line block. The file is expected to hold it
        // twice, once before the first text and once before point 1.
        infotype *a = infoBlock({QStringLiteral(" 8 Opmaalt med GPS"), QStringLiteral(" 2 ST1 0.000")});
        // The two trailing blanks are expected to be gone in the file. The round-trip test
        // replaces this text for that reason, since the blanks could not come back.
        text(QStringLiteral("VEJ"), -550.0, 6100.0, QStringLiteral("Vejnavn  "), a);
        // The extra value 12.5 changes the record type: this text is written as a "12" line with
        // 12.500 as a third number, while the text above, without it, becomes a "10" line.
        text(QStringLiteral("VEJ"), -560.5, 6110.25, QStringLiteral("Hus 12"), a, 12.5);
        point(QStringLiteral("1"), QStringLiteral("4100.1"), -550.0, 6100.0, a, 10.0);
        point(QStringLiteral("2"), QStringLiteral("4100.9"), -650.0, 6100.0, a);
        infotype *b = infoBlock({QStringLiteral(" 4 Maaling B")});
        punkttype *p3 = point(QStringLiteral("3"), QStringLiteral("2000.0"), -600.0, 6150.0, b);
        setValues(*p3, PointValues{.rval1 = 1.5});
        // Comes out as the first of the three whole-number columns, after the dashes of the empty
        // value columns.
        p3->iRot = 450;
        // Carries the same block as point 3 but is deleted, so it must leave no line behind, and
        // the block must still be written for point 3.
        point(QStringLiteral("4"), QStringLiteral("2000.0"), -700.0, 6170.0, b)->slettet = 1;
        // An orto point takes three lines in the file: "51" and "52" with the numbers of its base
        // points, then "5" with its own number, its code and the two distances, here 30.000 and
        // -5.000.
        ortoPoint(QStringLiteral("5"), QStringLiteral("2000.0"), QStringLiteral("1"), QStringLiteral("2"), 30.0, -5.0,
                  b);
        ortoPoint(QStringLiteral("6"), QStringLiteral("2000.0"), QStringLiteral("1"), QStringLiteral("2"), -1050.0,
                  2.0, b);
        // Set last so that the tests see a changed document; whether a save clears the flag
        // depends on the save method.
        dataChanged = true;
    }

    // Saves with the method; the file dialog (when the method has one) is
    // answered with answer. The save's messages are kept in messages.
    SaveResult save(int method, bool makeBackup = true)
    {
        // Starts as false and is compared with the result after the call, so each save made
        // through this helper also checks that ok is true exactly when the result is Saved.
        bool ok = false;
        const SaveOutcome saved = Save_win(method, ok, makeBackup, askFileWin);
        EXPECT_EQ(ok, saved.result == SaveResult::Saved);
        messages = saved.messages;
        return saved.result;
    }
    // Holds the messages of the latest save() only; each call replaces them.
    QStringList messages;

    // The lines after the header and view lines of a point file.
    static QStringList objectLines(const QStringList &lines)
    {
        // Header and view lines are " 8 " lines containing "==>". Removal stops at the first line
        // without that mark, so an info line such as " 8 Blok A" stays. For a whole save with
        // views, six lines go: two headers and V1 to V4.
        QStringList objects = lines;
        while (!objects.isEmpty() && objects.first().startsWith(QStringLiteral(" 8 ")) &&
               objects.first().contains(QStringLiteral("==>")))
            objects.removeFirst();
        return objects;
    }
};

// --- The whole file in each axis order ----------------------------------

struct WriteAxisOrderCase {
    // One axis order with the lines that depend on it. The orto lines are missing here because
    // their distances along and from the base line are the same in each order.
    const char *order;
    const char *view1;
    const char *text1;
    const char *text2;
    const char *p1;
    const char *p2;
    const char *p3;
};

// The document holds -550 and 6100 for the first text. NW writes 6100 then -550, NE writes 6100
// then 550, and EN writes 550 then 6100: the stored first coordinate is a west value, so an order
// with E turns its sign. The view corners are converted one by one and not sorted again, which is
// why EN gives 550 before 450. Empty values appear as dashes, while the whole numbers appear as 0.
const WriteAxisOrderCase axisOrderCases[] = {
    {"NW", " 8 V1==>     6100.000     -550.000     6200.000     -450.000",
     "10 VEJ            6100.000     -550.000   0   100  1 Vejnavn",
     "12 VEJ            6110.250     -560.500       12.500   0   100  1 Hus 12",
     " 6 1            4100.1         6100.000      -550.000        10.000 ---------- ---------- ---------- "
     "----------          0          0          0 ----------",
     " 6 2            4100.9         6100.000      -650.000  ------------ ---------- ---------- ---------- "
     "----------          0          0          0 ----------",
     " 6 3            2000.0         6150.000      -600.000  ------------ ----------      1.500 ---------- "
     "----------        450          0          0 ----------"},
    {"NE", " 8 V1==>     6100.000      550.000     6200.000      450.000",
     "10 VEJ            6100.000      550.000   0   100  1 Vejnavn",
     "12 VEJ            6110.250      560.500       12.500   0   100  1 Hus 12",
     " 6 1            4100.1         6100.000       550.000        10.000 ---------- ---------- ---------- "
     "----------          0          0          0 ----------",
     " 6 2            4100.9         6100.000       650.000  ------------ ---------- ---------- ---------- "
     "----------          0          0          0 ----------",
     " 6 3            2000.0         6150.000       600.000  ------------ ----------      1.500 ---------- "
     "----------        450          0          0 ----------"},
    {"EN", " 8 V1==>      550.000     6100.000      450.000     6200.000",
     "10 VEJ             550.000     6100.000   0   100  1 Vejnavn",
     "12 VEJ             560.500     6110.250       12.500   0   100  1 Hus 12",
     " 6 1            4100.1          550.000      6100.000        10.000 ---------- ---------- ---------- "
     "----------          0          0          0 ----------",
     " 6 2            4100.9          650.000      6100.000  ------------ ---------- ---------- ---------- "
     "----------          0          0          0 ----------",
     " 6 3            2000.0          600.000      6150.000  ------------ ----------      1.500 ---------- "
     "----------        450          0          0 ----------"},
};

TEST_F(PointFileWrite, SmallDocumentGivesTheExpectedLinesInEachAxisOrder)
{
    for (const WriteAxisOrderCase &c : axisOrderCases) {
        SCOPED_TRACE(c.order);
        // The three orders run inside one test, so the objects of the previous pass have to go
        // before the document is built again. The axis order is set after this call, so a reset
        // cannot undo it.
        startOver();
        axisOrder = QString::fromLatin1(c.order);
        buildSmallDocument();
        dataFileName = path(QStringLiteral("data.pkt"));
        ASSERT_EQ(save(saveMethodWhole), SaveResult::Saved);

        // Only view 1 is given a window. The other three still get their lines, filled with zeros.
        const QString zeroView = QStringLiteral("       0.000        0.000        0.000        0.000");
        // The first info block comes back before point 1 although the texts already had it,
        // because texts and points are separate runs. The block of point 3 is not repeated for
        // orto points 5 and 6, which follow directly with the same block. Deleted point 4 leaves
        // nothing.
        const QStringList expected{
            QStringLiteral(" 8 2==> Opgave: Vejprojekt, Jnr.: J-17, Init.: AB"),
            QString::fromLatin1(c.view1),
            QStringLiteral(" 8 V2==> ") + zeroView,
            QStringLiteral(" 8 V3==> ") + zeroView,
            QStringLiteral(" 8 V4==> ") + zeroView,
            QStringLiteral(" 8 Opmaalt med GPS"),
            QStringLiteral(" 2 ST1 0.000"),
            QString::fromLatin1(c.text1),
            QString::fromLatin1(c.text2),
            QStringLiteral(" 8 Opmaalt med GPS"),
            QStringLiteral(" 2 ST1 0.000"),
            QString::fromLatin1(c.p1),
            QString::fromLatin1(c.p2),
            QStringLiteral(" 4 Maaling B"),
            QString::fromLatin1(c.p3),
            QStringLiteral("51 1           "),
            QStringLiteral("52 2           "),
            QStringLiteral(" 5 5            2000.0           30.000        -5.000"),
            QStringLiteral("51 1           "),
            QStringLiteral("52 2           "),
            QStringLiteral(" 5 6            2000.0        -1050.000         2.000"),
        };
        QStringList lines = fileLines(path(QStringLiteral("data.pkt")));
        ASSERT_FALSE(lines.isEmpty());
        // The first header line holds the date and the clock time, so it is taken out of the exact
        // comparison and checked by its parts below.
        const QString header1 = lines.takeFirst();
        EXPECT_EQ(str(lines), str(expected));
        EXPECT_TRUE(header1.startsWith(QStringLiteral(" 8 1==> Qel Grafisk Editor            , Katalog oprettet: ")
                                       + dateStr() + QLatin1Char(',')))
            << header1.toStdString();
        // The hour takes two places with a blank for a missing ten, so both ", 9:05" without its
        // middle blank doubled and ",14:05" fit the pattern; only the form is checked, since the
        // minute may change during the test.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(",[ 12]\\d:\\d\\d$")).match(header1).hasMatch());
        // Looks at the raw bytes, because a list of lines would not show whether the last line is
        // closed with CR LF.
        EXPECT_TRUE(readBytes(path(QStringLiteral("data.pkt"))).endsWith("2.000\r\n"));
    }
}

TEST_F(PointFileWrite, WithoutSavedViewsTheTextsFollowTheHeader)
{
    buildSmallDocument();
    saveViewExtents = false;
    // Asks for the lines without saving, so no file name is needed. With the view lines off, the
    // two header lines are followed at once by the info block of the first text.
    const QStringList lines = pointFileLines(saveMethodWhole);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" 8 1==> ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" 8 2==> ")));
    EXPECT_EQ(str(lines[2]), " 8 Opmaalt med GPS");
}

// --- Info blocks -----------------------------------------------------------

TEST_F(PointFileWrite, InfoBlocksComeOnceBeforeTheRunOfObjectsThatCarryThem)
{
    const QString lineA = QStringLiteral(" 8 Blok A"), lineB = QStringLiteral(" 8 Blok B");
    struct Case {
        const char *name;
        // Building is put off to a function because the table is filled before the loop starts;
        // objects made at that moment would be lost at the first startOver().
        std::function<void()> build;
        int method;
        QStringList expected;  // point numbers and info lines
    };
    // Shortens the output to what the cases compare. A point line gives the 12 characters from
    // position 3, its number column; other lines are kept but trimmed, so " 8 Blok A" becomes "8
    // Blok A".
    auto numbersAndInfo = [](int method) {
        QStringList result;
        for (const QString &line : objectLines(pointFileLines(method)))
            result << (line.startsWith(QStringLiteral(" 6 ")) ? line.mid(3, 12).trimmed() : line.trimmed());
        return result;
    };
    const Case cases[] = {
        {"points 1 to 3 share a block, point 4 has another",
         [&] {
             // One pointer given to three points is what makes the block shared. The writer is
             // expected to put it out once and stay silent until a point with another block comes.
             infotype *a = infoBlock({lineA});
             for (const char *nr : {"1", "2", "3"})
                 point(QString::fromLatin1(nr), QStringLiteral("K1"), 0, 0, a);
             point(QStringLiteral("4"), QStringLiteral("K1"), 0, 0, infoBlock({lineB}));
         },
         saveMethodWhole,
         {"8 Blok A", "1", "2", "3", "8 Blok B", "4"}},
        {"the first of three points sharing a block is deleted",
         [&] {
             infotype *a = infoBlock({lineA});
             // The block's first carrier is not written, so the block has to be tied to the first
             // point that really is written, here point 2.
             point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, a)->slettet = 1;
             point(QStringLiteral("2"), QStringLiteral("K1"), 0, 0, a);
             point(QStringLiteral("3"), QStringLiteral("K1"), 0, 0, a);
         },
         saveMethodWhole,
         {"8 Blok A", "2", "3"}},
        {"only the second and third of three are selected",
         [&] {
             infotype *a = infoBlock({lineA});
             point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, a);
             // The same rule for a selection: point 1 carries the block first but is not selected,
             // so the block must come before point 2.
             select(point(QStringLiteral("2"), QStringLiteral("K1"), 0, 0, a));
             select(point(QStringLiteral("3"), QStringLiteral("K1"), 0, 0, a));
         },
         saveMethodSelected,
         {"8 Blok A", "2", "3"}},
        {"a block comes again after a point with another one",
         [&] {
             // A reader gives a point the info lines that stand before it, so it is not enough to
             // write each block once per file. After block B, point 3 needs block A again, or it
             // would come back with B.
             infotype *a = infoBlock({lineA});
             point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, a);
             point(QStringLiteral("2"), QStringLiteral("K1"), 0, 0, infoBlock({lineB}));
             point(QStringLiteral("3"), QStringLiteral("K1"), 0, 0, a);
         },
         saveMethodWhole,
         {"8 Blok A", "1", "8 Blok B", "2", "8 Blok A", "3"}},
        {"a block of several lines is written whole and only up to the next block",
         [&] {
             // The lines of both blocks stand one after the other in a single info list. The
             // writer must take both lines of the first block and stop where the second one
             // starts.
             infotype *a = infoBlock({lineA, QStringLiteral(" 2 ST1 1.5")});
             infotype *b = infoBlock({lineB});
             point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, a);
             point(QStringLiteral("2"), QStringLiteral("K1"), 0, 0, b);
         },
         saveMethodWhole,
         {"8 Blok A", "2 ST1 1.5", "1", "8 Blok B", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        c.build();
        EXPECT_EQ(str(numbersAndInfo(c.method)), str(c.expected));
    }
}

TEST_F(PointFileWrite, ABlockCarriedByATextAndAPointIsWrittenBeforeEach)
{
    // The repeat is wanted: texts and points are separate runs in the file, so the block is
    // written once for each of them, which gives four lines.
    infotype *a = infoBlock({QStringLiteral(" 8 Blok A")});
    text(QStringLiteral("T"), 0, 0, QStringLiteral("Tekst"), a);
    point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, a);
    const QStringList lines = objectLines(pointFileLines(saveMethodWhole));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(str(lines[0]), " 8 Blok A");
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("10 T")));
    EXPECT_EQ(str(lines[2]), " 8 Blok A");
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" 6 1")));
}

TEST_F(PointFileWrite, InfoLinesThatNoObjectCarriesAreKeptAtTheEndOfAWholeSave)
{
    infotype *a = infoBlock({QStringLiteral(" 8 Blok A")});
    select(point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, a));
    // This block has a carrier, but a deleted one, so it must disappear with the point. The block
    // below has no carrier at all and must be kept. The difference between the two is the point of
    // the test.
    point(QStringLiteral("2"), QStringLiteral("K1"), 0, 0, infoBlock({QStringLiteral(" 8 Slettet")}))->slettet = 1;
    infoBlock({QStringLiteral(" 8 Slut paa filen"), QStringLiteral(" 9 sidste linje")});

    // Four lines remain: block A, point 1 and the two closing lines. A save of the selection
    // leaves the closing lines out and gives two.
    const QStringList whole = objectLines(pointFileLines(saveMethodWhole));
    ASSERT_EQ(whole.size(), 4);
    EXPECT_EQ(str(whole[2]), " 8 Slut paa filen");
    EXPECT_EQ(str(whole[3]), " 9 sidste linje");
    EXPECT_EQ(objectLines(pointFileLines(saveMethodSelected)).size(), 2);
}

// --- Orto points -------------------------------------------------------------

TEST_F(PointFileWrite, OrtoPointsAreNeverDropped)
{
    point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0);
    // Neither 88 nor 89 exists in the document. The point is still written with those numbers, so
    // the reference is not lost.
    ortoPoint(QStringLiteral("7"), QStringLiteral("K1"), QStringLiteral("88"), QStringLiteral("89"), 12.5, 1.0);
    // Marked as an orto point below without getting a reference. The writer then fills both base
    // lines with dashes and writes the point's own coordinates, 4.000 and -3.000, where the
    // distances would stand.
    punkttype *lost = point(QStringLiteral("8"), QStringLiteral("K1"), -3.0, 4.0);
    lost->orto = true;  // no orto reference at all
    // The line for point 1 is taken from the output itself, because only the orto lines are under
    // test here. The comparison still fails if that line is missing or stands in another place.
    EXPECT_EQ(str(objectLines(pointFileLines(saveMethodWhole))),
              str(QStringList{
                  pointFileLines(saveMethodWhole).filter(QRegularExpression(QStringLiteral("^ 6 1 "))).value(0),
                  QStringLiteral("51 88          "),
                  QStringLiteral("52 89          "),
                  QStringLiteral(" 5 7            K1               12.500         1.000"),
                  QStringLiteral("51 ------------"),
                  QStringLiteral("52 ------------"),
                  QStringLiteral(" 5 8            K1                4.000        -3.000"),
              }));
}

TEST_F(PointFileWrite, AnInfoBlockCarriedOnlyByAnOrtoPointIsWrittenBeforeIt)
{
    point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0, infoBlock({QStringLiteral(" 8 Blok A")}));
    point(QStringLiteral("2"), QStringLiteral("K1"), 10, 0);
    ortoPoint(QStringLiteral("3"), QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("2"), 5.0, 1.0,
              infoBlock({QStringLiteral(" 8 Blok O")}));
    const QStringList lines = objectLines(pointFileLines(saveMethodWhole));
    // Seven lines: block A, points 1 and 2, block O, then "51", "52" and "5". The block must stand
    // before the two base lines, not between them and the orto point's own line.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(str(lines[3]), " 8 Blok O");
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("51 1")));
}

// --- Save methods ------------------------------------------------------------

TEST_F(PointFileWrite, SaveWritesTheNamedFileWithABackupAndMarksTheDocumentSaved)
{
    buildSmallDocument();
    const QString file = path(QStringLiteral("data.pkt"));
    writeBytes(file, "old content\r\n");
    // An older backup is already there, so the save also has to show that it replaces it with the
    // content the data file had just before.
    writeBytes(path(QStringLiteral("data.bak")), "older backup\r\n");
    dataFileName = file;

    ASSERT_EQ(save(saveMethodWhole), SaveResult::Saved);
    EXPECT_EQ(readBytes(path(QStringLiteral("data.bak"))), QByteArray("old content\r\n"));
    // The 21 lines listed in the axis-order test plus the first header line.
    EXPECT_EQ(fileLines(file).size(), 22);
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(str(dataFileName), str(file));
    EXPECT_EQ(str(saveName), str(file));
    // The remembered time must be that of the new file. If it were still the old one, a comparison
    // with the file on disk would show a change that the document made itself.
    EXPECT_EQ(dataFileAge, QFileInfo(file).lastModified());
    EXPECT_EQ(str(statuses), "Vent... Gemmer data...\nGemt...");
    EXPECT_TRUE(dialogs.fileRequests().empty());
}

TEST_F(PointFileWrite, WithoutBackupRequestedNoBackupIsMade)
{
    buildSmallDocument();
    dataFileName = path(QStringLiteral("data.pkt"));
    // The file has to exist first; without an old file there would be nothing to back up and the
    // check below would prove nothing.
    writeBytes(dataFileName, "old\r\n");
    ASSERT_EQ(save(saveMethodWhole, false), SaveResult::Saved);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data.bak"))));
}

TEST_F(PointFileWrite, SavingTheUnnamedDocumentAsksForANameAndCancellingKeepsIt)
{
    buildSmallDocument();
    // An empty answer stands for a cancelled dialog.
    answerSaveDialog(QString());
    EXPECT_EQ(save(saveMethodWhole), SaveResult::Cancelled);
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(str(dialogs.fileRequests()[0].caption), "Gem data");
    // The placeholder name of an unnamed document must not be offered to the user as a file name.
    EXPECT_FALSE(dialogs.fileRequests()[0].directory.contains(unnamedDataFile));
    EXPECT_EQ(str(dataFileName), str(unnamedDataFile));
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PointFileWrite, SaveAsRenamesTheDocument)
{
    buildSmallDocument();
    dataFileName = path(QStringLiteral("data.pkt"));
    const QString target = path(QStringLiteral("ny.pkt"));
    answerSaveDialog(target);
    ASSERT_EQ(save(saveMethodSaveAs), SaveResult::Saved);
    // The dialog starts from the document's current name; only after the save does the document
    // take the chosen one.
    EXPECT_TRUE(dialogs.fileRequests()[0].directory.endsWith(QStringLiteral("data.pkt")));
    EXPECT_EQ(str(dataFileName), str(target));
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(dataFileAge, QFileInfo(target).lastModified());
    EXPECT_EQ(fileLines(target).size(), 22);
}

TEST_F(PointFileWrite, SaveBeforeReplacingTheDocumentAsksOnlyWhenItChanged)
{
    buildSmallDocument();
    dataFileName = path(QStringLiteral("data.pkt"));
    // An unchanged document gives a result of its own, NothingToSave, so the caller can tell it
    // from a save that was cancelled.
    dataChanged = false;
    EXPECT_EQ(save(saveMethodAsk), SaveResult::NothingToSave);

    dataChanged = true;
    const QString target = path(QStringLiteral("andet.pkt"));
    answerSaveDialog(target);
    ASSERT_EQ(save(saveMethodAsk), SaveResult::Saved);
    EXPECT_FALSE(dataChanged);
    // Unlike "save as", this method clears the changed flag but leaves the document's name as it
    // was, even though the file went to another name.
    EXPECT_EQ(str(dataFileName), str(path(QStringLiteral("data.pkt"))));
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(PointFileWrite, SaveSelectedWritesTheSelectionAndLeavesTheDocumentAlone)
{
    point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0);
    select(point(QStringLiteral("2"), QStringLiteral("K1"), 0, 0));
    point(QStringLiteral("3"), QStringLiteral("K1"), 0, 0);
    select(point(QStringLiteral("4"), QStringLiteral("K1"), 0, 0));
    point(QStringLiteral("5"), QStringLiteral("K1"), 0, 0);
    dataFileName = path(QStringLiteral("data.pkt"));
    dataChanged = true;
    const QString target = path(QStringLiteral("valgte.pkt"));
    answerSaveDialog(target);

    ASSERT_EQ(save(saveMethodSelected), SaveResult::Saved);
    const QStringList lines = fileLines(target);
    // Six header and view lines and the two selected points. The points carry no info block, so
    // they stand at positions 6 and 7.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral(" 6 2 ")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral(" 6 4 ")));
    // A file with a part of the document does not count as a save of it: the name stays and the
    // document is still changed.
    EXPECT_EQ(str(dataFileName), str(path(QStringLiteral("data.pkt"))));
    EXPECT_TRUE(dataChanged);
}

TEST_F(PointFileWrite, TheViewerFileHoldsTheSelectedPointsInTheCommaForm)
{
    infotype *a = infoBlock({QStringLiteral(" 8 Blok A")});
    // The coordinates 2000 and 1000 are expected in the file as 1000.000,2000.000, since the axis
    // order applies to the comma form too.
    select(point(QStringLiteral("17"), QStringLiteral("4100"), 2000.0, 1000.0, a));
    point(QStringLiteral("18"), QStringLiteral("4100"), 0, 0, a);
    txt_type *t = text(QStringLiteral("T"), 1.0, 2.0, QStringLiteral("Navn"), a);
    select(t);
    viewerFileName = path(QStringLiteral("viewer.pkt"));
    dataChanged = true;

    ASSERT_EQ(save(saveMethodViewer, false), SaveResult::Saved);
    // No header lines and no info block are expected, although both selected objects carry one.
    // The text comes first, in the fixed form, even though it was created after the point. In the
    // comma form an empty height keeps its twelve dashes, while the other empty values shrink to a
    // single one.
    EXPECT_EQ(str(fileLines(viewerFileName)),
              str(QStringList{QStringLiteral("10 T                 2.000        1.000   0   100  1 Navn"),
                           QStringLiteral("6,17,4100,1000.000,2000.000,------------,-,-,-,-,0,0,0,-")}));
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(dialogs.fileRequests().empty());
}

TEST_F(PointFileWrite, CopySelectedPutsTheSelectionOnTheClipboardAndTouchesNoFile)
{
    infotype *a = infoBlock({QStringLiteral(" 8 Blok A")});
    select(text(QStringLiteral("T"), 1.0, 2.0, QStringLiteral("Navn"), a));
    text(QStringLiteral("T"), 0, 0, QStringLiteral("Ikke valgt"), a);
    select(point(QStringLiteral("1"), QStringLiteral("K1"), 2.0, 1.0, a));
    select(ortoPoint(QStringLiteral("2"), QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("3"), 1, 1));
    point(QStringLiteral("3"), QStringLiteral("K1"), 0, 0);
    // The document has a name, so the empty folder at the end shows that the clipboard method
    // really leaves the disk alone.
    dataFileName = path(QStringLiteral("data.pkt"));
    QGuiApplication::clipboard()->clear();

    ASSERT_EQ(save(saveMethodClipboard), SaveResult::Saved);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Of the three selected objects only the text and the ordinary point are copied; the orto
    // point, the header and the info block are left out. The count also shows that no line end
    // follows the last line, since that would give a third, empty part.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(str(lines[0]), "10 T                 2.000        1.000   0   100  1 Navn");
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" 6 1            K1                1.000         2.000")))
        << str(lines[1]);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// "Kopier valgte" puts no more than 250 000 points and texts on the
// clipboard: one more is refused with the count and the limit, before
// anything is made, and the clipboard keeps what it held. Orto points and
// deleted points, which are not copied, do not count.
TEST_F(PointFileWrite, CopySelectedOfMoreThanTheClipboardTakesIsRefusedWithTheCount)
{
    constexpr int limit = 250000;
    // This text counts as one and the loop below adds points 1 to 249999, which together make
    // exactly 250000.
    select(text(QStringLiteral("T"), 1.0, 2.0, QStringLiteral("Navn")));
    for (int i = 1; i < limit; ++i)
        select(point(QString::number(i), QStringLiteral("K1"), double(i), 1.0));
    select(ortoPoint(QStringLiteral("o"), QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("3"), 1, 1));
    // Selected first and deleted afterwards, so it is still marked as selected while no longer
    // being something to copy.
    punkttype *deleted = point(QStringLiteral("d"), QStringLiteral("K1"), 0, 0);
    select(deleted);
    deleted->slettet = 1;
    // A known text on the clipboard makes it visible if a refused copy cleared or replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("før"));
    // This is number 250001, the one that makes the copy fail. Deleting it further down brings the
    // count back to the limit.
    punkttype *last = point(QStringLiteral("x"), QStringLiteral("K1"), 0, 0);
    select(last);
    EXPECT_EQ(save(saveMethodClipboard), SaveResult::Failed);
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Kopier valgte: De 250001 valgte punkter og tekster er for mange til udklipsholderen, som "
                            "højst tager 250000 ad gangen. Intet er kopieret; gem dem i en fil med \"Gem valgte\".")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("før"));
    // At the limit it is copied whole.
    last->slettet = 1;
    ASSERT_EQ(save(saveMethodClipboard), SaveResult::Saved);
    const QString copied = QGuiApplication::clipboard()->text();
    // Lines are separated by a line feed and the last has none, so one is added to the number of
    // line feeds.
    EXPECT_EQ(copied.count(QLatin1Char('\n')) + 1, limit);
    EXPECT_TRUE(copied.startsWith(QStringLiteral("10 T ")));
    QGuiApplication::clipboard()->clear();
}

TEST_F(PointFileWrite, ALineEndInsideATextDoesNotSplitItsRecordLine)
{
    // Carriage return and line feed are each replaced by one blank, which is why two blanks are
    // expected between the parts. Left in place, they would start a new line that the reader would
    // take for a record.
    text(QStringLiteral("T"), 0, 0, QStringLiteral("Linje 1\r\nLinje 2"));
    const QStringList lines = objectLines(pointFileLines(saveMethodWhole));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Linje 1  Linje 2")));
}

TEST_F(PointFileWrite, CharactersOutsideTheCodePageAreToldButTheFileIsSaved)
{
    // Two of these four letters, the first and the last, do not exist in Windows-1252. The text
    // below has letters that do, and it must come through unchanged.
    text(QStringLiteral("T"), 0, 0, QStringLiteral("Łódź"));
    text(QStringLiteral("T"), 0, 0, QStringLiteral("Ærø"));
    dataFileName = path(QStringLiteral("data.pkt"));
    ASSERT_EQ(save(saveMethodWhole), SaveResult::Saved);
    EXPECT_TRUE(fileLines(dataFileName).last().endsWith(QString::fromLatin1("\xC6r\xF8")));
    // Two characters are lost, but a single message covers the file.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Windows-1252")));
}

// --- Failures ----------------------------------------------------------------

TEST_F(PointFileWrite, AFailedWriteKeepsTheOldFileAndTellsTheUser)
{
    buildSmallDocument();
    const QString file = path(QStringLiteral("data.pkt"));
    writeBytes(file, "old content\r\n");
    dataFileName = file;
    {
        // The 22 lines need far more than 200 bytes, so the write breaks off part of the way. The
        // 13-byte old file still fits, so the backup succeeds. The braces end the limit before the
        // results are read.
        qeltest::FileSizeLimit limit(200);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(save(saveMethodWhole), SaveResult::Failed);
    }
    EXPECT_EQ(readBytes(file), QByteArray("old content\r\n"));
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(str(dataFileName), str(file));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke gemmes")));
    EXPECT_FALSE(statuses.contains(QStringLiteral("Gemt...")));
    // The backup was made before the write failed and stays. No half-written file may be left
    // beside it.
    EXPECT_EQ(str(QDir(dir.path()).entryList(QDir::Files)), "data.bak\ndata.pkt");
}

TEST_F(PointFileWrite, AFailedBackupStopsTheSaveBeforeAnythingIsWritten)
{
    buildSmallDocument();
    const QString file = path(QStringLiteral("data.pkt"));
    writeBytes(file, "old content\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data.bak")));  // a backup cannot replace a folder
    dataFileName = file;

    // The backup comes before the write: when it fails, the save stops there, and the old file is
    // still whole.
    EXPECT_EQ(save(saveMethodWhole), SaveResult::Failed);
    EXPECT_EQ(readBytes(file), QByteArray("old content\r\n"));
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(PointFileWrite, SavingIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    // Root may write into a read-only folder: the save runs without root's
    // privileges, in a folder of nobody's.
    buildSmallDocument();
    const QString file = path(QStringLiteral("data.pkt"));
    writeBytes(file, "old content\r\n");
    dataFileName = file;
    const QByteArray folder = QFile::encodeName(dir.path());
    // The function below changes the folder's mode, which only its owner or root may do. When the
    // test runs as root, the folder is therefore handed to the user the function will run as.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.constData(), qeltest::nobodyUid, qeltest::nobodyUid), 0);
    }
    // The function reports by text: an empty string means that everything went as expected,
    // otherwise it names what did not. The text is checked after the call.
    const QString problem = qeltest::runWithoutRoot([&folder]() {
        if (chmod(folder.constData(), 0555) != 0)
            return QStringLiteral("chmod");
        // Starts as true so that a failing save has to set it to false itself. No backup is asked
        // for, so the failure comes from writing the file and not from the backup step.
        bool ok = true;
        const SaveResult result = Save_win(saveMethodWhole, ok, false).result;
        // Write permission is given back before anything is judged, so the folder can be used and
        // removed again whichever way the save went.
        chmod(folder.constData(), 0755);
        if (result != SaveResult::Failed || ok)
            return QStringLiteral("the save into a read-only folder did not fail");
        if (!dataChanged)
            return QStringLiteral("the document counts as saved");
        return QString();
    });
    EXPECT_EQ(str(problem), "");
    EXPECT_EQ(readBytes(file), QByteArray("old content\r\n"));
}

// --- Side files ----------------------------------------------------------------

TEST_F(PointFileWrite, SideFilesFollowThePicturesAndPhotosInUse)
{
    struct Case {
        const char *name;
        bool hooks;
        int method;
        bool pictures;
        bool photos;
        int photoCount;
        QStringList written;   // side files the writers were asked to write
        QStringList remaining; // side files left in the folder
    };
    // A list that is in use is written. One that is not in use has its old file removed, with an
    // exception: a photo list that is loaded but empty leaves the old file in place. Without the
    // hooks the writer cannot know what is in use, so it touches neither file, and a copy to the
    // clipboard does not touch them either.
    const Case cases[] = {
        {"pictures and photos in use", true, saveMethodWhole, true, true, 2, {"data.lis", "data.fli"},
         {"data.fli", "data.lis"}},
        {"no pictures, no photo list", true, saveMethodWhole, false, false, 0, {}, {}},
        {"an empty photo list leaves the old one", true, saveMethodWhole, false, true, 0, {}, {"data.fli"}},
        {"without the rendering layer the side files stay", false, saveMethodWhole, false, false, 0, {},
         {"data.fli", "data.lis"}},
        {"the clipboard has no side files", true, saveMethodClipboard, false, false, 0, {}, {"data.fli", "data.lis"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // The folder outlives startOver(), so it is emptied and made again; otherwise files of the
        // previous case would be counted here.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        point(QStringLiteral("1"), QStringLiteral("K1"), 0, 0);
        dataFileName = path(QStringLiteral("data.pkt"));
        writeBytes(path(QStringLiteral("data.lis")), "old lis\r\n");
        writeBytes(path(QStringLiteral("data.fli")), "old fli\r\n");
        photosLoaded = c.photos;
        QStringList written;
        // The functions refer to the case and to a list that exists only during this pass, so they
        // must not be called after it. The case without hooks also depends on startOver() having
        // dropped those of the case before.
        if (c.hooks) {
            PointFileSideFiles sideFiles;
            sideFiles.picturesInUse = [&c] { return c.pictures; };
            sideFiles.photoCount = [&c] { return c.photoCount; };
            // Notes the name and reports success but writes nothing. A side file found in the
            // folder afterwards is therefore the old one, left in place.
            auto writer = [&written](const QString &name, QString &) {
                written << QFileInfo(name).fileName();
                return true;
            };
            sideFiles.writePictlist = writer;
            sideFiles.writePhotoList = writer;
            setPointFileSideFiles(sideFiles);
        }
        ASSERT_EQ(save(c.method), SaveResult::Saved);
        EXPECT_EQ(str(written), str(c.written));
        // The names come back sorted, so the expected list has "data.fli" first, while the writers
        // are called with "data.lis" first.
        QStringList remaining = QDir(dir.path()).entryList({"*.lis", "*.fli"}, QDir::Files);
        EXPECT_EQ(str(remaining), str(c.remaining));
    }
}

// The writer opens no window: the save hands its messages back to the
// command, which shows them, in their order: why it failed; after a save,
// the characters written as "?" and the side files it could not write or
// remove.
TEST_F(PointFileWrite, TheSaveHandsItsMessagesBackAndOpensNoWindow)
{
    struct Case {
        const char *name;
        const char *text;        // a text of the document
        long fileSizeLimit;      // 0: none
        bool sideFilesFail;      // the picture list cannot be written, the photo list not removed
        SaveResult result;
        QStringList messages;    // each the start of a message
    };
    const QString file = path(QStringLiteral("data.pkt"));
    const QString fli = path(QStringLiteral("data.fli"));
    // The second case produces three messages in one successful save, in a fixed order: lost
    // characters, picture list, photo list. A failing side file does not turn the save into a
    // failure.
    const Case cases[] = {
        {"cannot be written", "Vej", 200, false, SaveResult::Failed, {"Filen " + file + " kan ikke gemmes: "}},
        {"characters outside the code page and side files", "\u0141\u00f3d\u017a", 0, true, SaveResult::Saved,
         {"Filen " + file + " er gemt, men tegn uden for tegnsættet Windows-1252 er gemt som ?",
          "Billedlisten kan ikke gemmes", "Filen " + fli + " kan ikke slettes"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // Messages shown earlier would otherwise still be in the list that has to be empty at the
        // end of the pass.
        resetErrorWindow();
        buildSmallDocument();
        text(QStringLiteral("T"), 0, 0, QString::fromUtf8(c.text));
        dataFileName = file;
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        if (c.sideFilesFail) {
            // A folder in the photo list's place cannot be removed.
            ASSERT_TRUE(QDir().mkpath(fli + QStringLiteral("/fast")));
            // With no photo list loaded, the save tries to remove the old file, and the folder in
            // its place makes that fail.
            photosLoaded = false;
            PointFileSideFiles sideFiles;
            sideFiles.picturesInUse = [] { return true; };
            sideFiles.photoCount = [] { return 0; };
            // The text set here is expected back as the start of a message, so the writer has to
            // hand on the reason it was given instead of making up its own.
            sideFiles.writePictlist = [](const QString &, QString &error) {
                error = QStringLiteral("Billedlisten kan ikke gemmes");
                return false;
            };
            sideFiles.writePhotoList = [](const QString &, QString &) { return true; };
            setPointFileSideFiles(sideFiles);
        }
        // Starts with a value that neither case expects, so a save that was not run cannot pass.
        SaveResult result = SaveResult::Cancelled;
        {
            // Held in an optional so that the limit applies only to the case that asks for it; the
            // block ends it before the checks run.
            std::optional<qeltest::FileSizeLimit> limit;
            if (c.fileSizeLimit > 0) {
                limit.emplace(rlim_t(c.fileSizeLimit));
                ASSERT_TRUE(limit->ok());
            }
            result = save(saveMethodWhole, false);
        }
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(messages.size(), c.messages.size()) << messages.join(u'|').toStdString();
        // Only the start is compared, because the reason that follows comes from the system.
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(messages[i].startsWith(c.messages[i])) << messages[i].toStdString();
        EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
    }
}

// --- Round trip ------------------------------------------------------------------

// The live document as text: every field the file keeps.
// withBlockList: the distinct info blocks in list order close the list.
QStringList documentSnapshot(bool withBlockList = true)
{
    // To 1/10000, and without a sign on zero (a view corner -0 reads as 0).
    auto num = [](double v) { return QString::number(double(qRound64(v * 10000.0)) / 10000.0, 'f', 4); };
    // Joins the lines of the block an object points to. The first line is itself marked as a
    // start, so it is let through by comparing pointers; the walk then ends at the next marked
    // line or at the end of the list.
    auto block = [](const infotype *info) {
        QStringList lines;
        for (const infotype *i = info; i != nullptr && (i == info || !i->seqStart); i = i->next)
            lines << i->info;
        return lines.join(QLatin1Char('|'));
    };
    QStringList doc;
    // The stored windows come back as saved, the current one (view 1)
    // included: loading does not widen it again.
    for (int n = 1; n <= numUserViews; ++n)
        doc << QStringLiteral("V%1 %2 %3 %4 %5")
                   .arg(n)
                   .arg(num(views[n].xmin), num(views[n].ymin), num(views[n].xmax), num(views[n].ymax));
    // Deleted objects are skipped here and among the points, since the file does not hold them and
    // a comparison with the reloaded document would fail.
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->slettet == 0)
            doc << QStringList{QStringLiteral("T"), t->pkode, num(t->xp), num(t->yp), num(t->zp), num(t->rot),
                               QString::number(t->size), QString::number(t->just), t->txt, block(t->info)}
                       .join(QLatin1Char(' '));
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (const PointValues r = valuesOf(*p); p->slettet == 0)
            doc << QStringList{QStringLiteral("P"), p->pktnr, p->pkode, num(p->xp), num(p->yp), num(p->zp),
                               p->oprind, num(r.rval1), num(r.rval2), num(r.rval3), num(r.rval4),
                               QString::number(p->iRot), QString::number(p->grp), QString::number(p->photoIdx),
                               p->orto ? QStringLiteral("orto") : QString(), block(p->info)}
                       .join(QLatin1Char(' '));
    for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
        doc << QStringLiteral("O ") + o->pnr1 + QLatin1Char(' ') + o->pnr2 + QLatin1Char(' ') + o->pnr;
    if (!withBlockList)
        return doc;
    // The distinct info blocks in list order: a block carried by a text and
    // a point is written, and so read, twice.
    QStringList blocks;
    // Blocks are compared by content, not by address: a block shared by a text and a point is one
    // block before the save and two equal ones after loading, and both must give one entry.
    for (const infotype *i = infoFirst; i != nullptr; i = i->next)
        if (i->seqStart && !blocks.contains(block(i)))
            blocks << block(i);
    return doc << blocks;
}

TEST_F(PointFileWrite, ASavedFileReadBackGivesTheSameDocument)
{
    for (const char *order : {"NW", "NE", "EN"}) {
        SCOPED_TRACE(order);
        startOver();
        axisOrder = QString::fromLatin1(order);
        buildSmallDocument();
        // Four different values, one of them negative, so that swapped corners or a lost sign
        // would show in the snapshot.
        views[2] = view_type{-10.5, 20.25, 30.0, 40.0, 0.0};
        // This is point 1. The lines below fill fields that the standard document leaves empty,
        // with different values, so that a mix-up of columns would be seen.
        punkttype *p = pktFirst;
        p->oprind = QStringLiteral("GPS");
        setValues(*p, PointValues{.rval2 = -3.25, .rval4 = 7.0});
        p->grp = 3;
        p->photoIdx = 2;
        // An orto point whose base points are missing, and comment lines
        // after the last point.
        ortoPoint(QStringLiteral("9"), QStringLiteral("2000.0"), QStringLiteral("88"), QStringLiteral("89"), 4.0, 1.5,
                  infoBlock({QStringLiteral(" 8 Orto uden basis")}));
        // Carried by no object, so it shows up only in the block list at the end of the snapshot.
        infoBlock({QStringLiteral(" 8 Slut")});
        // What the line formats cannot carry: trailing blanks of a text and
        // an empty origin (written and read back as dashes).
        txtFirst->txt = QStringLiteral("Vejnavn");
        for (punkttype *q = pktFirst; q != nullptr; q = q->next)
            if (!q->orto)
                q->oprind = QStringLiteral("GPS");
        // Taken after the last change to the document and before the save, so it describes exactly
        // what was written.
        const QStringList before = documentSnapshot();
        dataFileName = path(QStringLiteral("rundtur.pkt"));
        ASSERT_EQ(save(saveMethodWhole), SaveResult::Saved);

        // Objects and views are both emptied, so what the second snapshot finds can only have come
        // from the file.
        resetObjectLists();
        resetViewWindows();
        loadFileName = dataFileName;
        // The second argument keeps the views as the file has them; fitting them to the loaded
        // objects would make the view lines of the snapshot differ.
        const DocumentLoad load = get_data(false, false);
        ASSERT_TRUE(load);
        EXPECT_EQ(str(documentSnapshot()), str(before));
        // The reader names the orto point whose base points are missing.
        EXPECT_EQ(str(load.messages), "Basispunkter mangler for ortopunkt: 9");
    }
}

}  // namespace

// --- Load, save, load --------------------------------------------------------

// Saves the whole document, reads the file back in its place, and gives
// the object lines that were written.
class PointFileRoundTrip : public PointFileWrite {
protected:
    // Replaces the document with its own reloaded copy, so pointers to points, texts or info
    // blocks from before the call must not be used afterwards. The header and view lines are left
    // out of the returned lines because the first one holds the time.
    QStringList saveAndReload()
    {
        dataFileName = path(QStringLiteral("rundtur.pkt"));
        dataChanged = true;
        EXPECT_EQ(save(saveMethodWhole), SaveResult::Saved);
        const QStringList written = objectLines(fileLines(dataFileName));
        resetObjectLists();
        loadFileName = dataFileName;
        EXPECT_TRUE(get_data(false, false));
        return written;
    }
};

// One set of texts for the three free fields of a point line. The code is also given to a text, so
// the text lines go through the same quoting.
struct FieldCase {
    const char *what;
    const char *pktnr;
    const char *kode;
    const char *oprind;
};

// Point numbers, codes and origins in upper case (the reader upper-cases a
// to z). They read back as they were, but for double quotes of their own,
// which the field reader drops wherever they stand.
const FieldCase fieldCases[] = {
    {"plain fields stay unquoted", "17", "K1", "GPS"},
    {"a blank in the origin", "1", "K1", "UNTERMINATED ORIGIN"},
    {"a blank in the code", "2", "K 1", "GPS"},
    {"a blank in the point number", "1 2", "K1", "GPS"},
    {"a comma in the point number", "22,A", "K1", "GPS"},
    {"a TAB in the code", "3", "K\t1", "GPS"},
    {"a double quote in each field", "4\"A", "\"K\"", "SAGT \"JA\""},
    {"a lone double quote", "\"", "K1", "\""},
    {"leading and trailing blanks", " 5", "K1 ", " GPS "},
    {"longer than the columns", "PUNKT-NUMMER-0123456789", "KODE-0123456789", "OPRINDELSE-0123456789"},
};

// Gives what the reader is expected to return. SAGT "JA" becomes SAGT JA, and a lone quote becomes
// an empty string.
std::string withoutQuotes(const char *text)
{
    std::string result(text);
    std::erase(result, '"');
    return result;
}

TEST_F(PointFileRoundTrip, FieldsWithBlanksCommasAndQuotesReadBackUnchanged)
{
    for (const char *order : {"NW", "NE"}) {
        // Alignment pads fields with blanks on one side or the other. Both settings are tried
        // because a field's own blanks, as in " 5" or "K1 ", must not be taken for padding.
        for (bool right : {false, true}) {
            for (const FieldCase &c : fieldCases) {
                SCOPED_TRACE(std::string(c.what) + ", axis order " + order + (right ? ", right-aligned" : ""));
                startOver();
                axisOrder = QString::fromLatin1(order);
                rightJustify = right ? QStringLiteral("JA") : QStringLiteral("NEJ");
                punkttype *p = point(QString::fromUtf8(c.pktnr), QString::fromUtf8(c.kode), -550.0, 6100.0,
                                     nullptr, 10.0);
                p->oprind = QString::fromUtf8(c.oprind);
                // This value stands in the last column. If a blank or comma inside an earlier
                // field split it in two, the columns after it would move and 4.5 would not be
                // found here.
                setValues(*p, PointValues{.rval4 = 4.5});
                // A second point shows that a damaged first line does not swallow or disturb the
                // line after it.
                point(QStringLiteral("NEXT"), QStringLiteral("K2"), -560.0, 6110.0);
                text(QString::fromUtf8(c.kode), -550.0, 6100.0, QStringLiteral("Tekst"));
                const QStringList written = saveAndReload();

                // Stops the test when a point is missing, because the checks below follow pktFirst
                // and its next pointer without testing them.
                ASSERT_EQ(numPkt, 2) << str(written);
                EXPECT_EQ(str(pktFirst->pktnr), withoutQuotes(c.pktnr)) << str(written);
                EXPECT_EQ(str(pktFirst->pkode), withoutQuotes(c.kode)) << str(written);
                EXPECT_EQ(str(pktFirst->oprind), withoutQuotes(c.oprind)) << str(written);
                EXPECT_DOUBLE_EQ(pktFirst->xp, -550.0);
                EXPECT_NEAR(pktFirst->zp, 10.0, 1e-9);
                EXPECT_NEAR(valuesOf(*pktFirst).rval4, 4.5, 1e-9) << "no field shifted";
                EXPECT_EQ(str(pktFirst->next->pktnr), "NEXT");
                ASSERT_EQ(numTxt, 1);
                EXPECT_EQ(str(txtFirst->pkode), withoutQuotes(c.kode));
                EXPECT_EQ(str(txtFirst->txt), "Tekst");
                EXPECT_FALSE(readError);
            }
        }
    }
}

TEST_F(PointFileRoundTrip, PlainFieldsAreWrittenAsBefore)
{
    point(QStringLiteral("17"), QStringLiteral("K1"), -550.0, 6100.0)->oprind = QStringLiteral("GPS");
    // Written out in full so that quoting for difficult fields cannot change the layout of
    // ordinary lines: no quotes, and the short origin filled up with blanks to ten characters.
    EXPECT_EQ(str(objectLines(pointFileLines(saveMethodWhole))),
              " 6 17           K1             6100.000      -550.000  ------------ GPS        ---------- "
              "---------- ----------          0          0          0 ----------");
}

TEST(RecordLineFields, TheCommaFormAndTheOtherRecordLinesQuoteLikeTheFixedForm)
{
    // A blank in the number and a comma in the code cover both separators, so a line that quoted
    // for only one of them would be read back wrongly.
    const QString pktnr = QStringLiteral("1 2");
    const QString kode = QStringLiteral("K,1");
    QString readNr, readKode, oprind;
    double x = 0, y = 0, z = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    int i1 = 0, i2 = 0, i3 = 0;
    bool ok = false;
    // The numbers 1 to 10 are all different, and the last one must come back in r4. A field split
    // at its blank or comma would shift them, and r4 would not be 10.
    getPunktLine(putPunktLineCsv(pktnr, kode, 1.0, 2.0, 3.0, QStringLiteral("A B"), 4, 5, 6, 7, 8, 9, 10,
                                 QStringLiteral("FULDT")),
                 readNr, readKode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(str(readNr), str(pktnr));
    EXPECT_EQ(str(readKode), str(kode));
    EXPECT_EQ(str(oprind), "A B");
    EXPECT_NEAR(r4, 10.0, 1e-9);

    double station = 0, offset = 0;
    getOrtoLine(putOrtoLine(pktnr, kode, 12.5, 1.0), readNr, readKode, station, offset, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(str(readNr), str(pktnr));
    EXPECT_EQ(str(readKode), str(kode));
    EXPECT_NEAR(offset, 1.0, 1e-9);
    QString base;
    getBaseLine(putBaseLine(1, pktnr), base, ok);
    EXPECT_EQ(str(base), str(pktnr));
    double value = 0;
    getStaLine(putStaLine(pktnr, kode, 1.5, 1, 2, 3, 4), readNr, readKode, value, ok);
    EXPECT_EQ(str(readNr), str(pktnr));
    EXPECT_NEAR(value, 1.5, 1e-9);
    // Six values from 1 to 6; only the last is compared, since a shift anywhere before it would
    // change it.
    double v[6] = {};
    getPoObsLine(putPoObsLine(pktnr, kode, 1, 2, 3, 4, 5, 6), readNr, readKode, v[0], v[1], v[2], v[3], v[4], v[5],
                 ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(str(readKode), str(kode));
    EXPECT_NEAR(v[5], 6.0, 1e-9);
}

// Documents written as a row of objects: T a text, P a point, O an orto
// point on the base line of points 1 and 2, each followed by ":" and the
// letter of its info block ("-" none). Objects with the same letter share
// one block, as the reader links them.
struct InfoCase {
    const char *what;
    const char *objects;
};

// Numbers run through the whole row, so in the first case points 1 and 2 have block A, orto points
// 3 and 4 have B, and point 5 has A again. Each case puts a change of block, a deleted point or an
// object without a block at a place where an object could pick up the lines of its neighbour.
const InfoCase infoCases[] = {
    {"an ordinary point after two orto points of another block", "P:A P:A O:B O:B P:A"},
    {"an orto point's own block between points of one block", "P:A O:B P:A P:A"},
    {"orto points sharing the block of the points around them", "P:A O:A O:A P:A P:B"},
    {"an orto point after a deleted point", "P:A P:B O:C P:C"},
    {"points without a block before a text with one", "P:- P:- T:A"},
    {"texts without a block before points with one", "T:- P:A T:B P:B"},
    {"a block carried by a text and a point", "T:A P:A P:B"},
    {"blocks alternating", "P:A P:B P:A P:B T:B T:A"},
};

TEST_F(PointFileRoundTrip, EveryObjectKeepsExactlyItsOwnInfoLines)
{
    for (const InfoCase &c : infoCases) {
        SCOPED_TRACE(c.what);
        startOver();
        QHash<QChar, infotype *> blocks;
        // Makes a block the first time its letter is met and gives the same pointer from then on,
        // so equal letters really share one block. The map belongs to one pass, because the blocks
        // do not outlive startOver().
        auto blockOf = [&blocks](QChar letter) -> infotype * {
            if (letter == u'-')
                return nullptr;
            // Two lines for each block, so a block that is cut short or runs into the next one is
            // noticed.
            if (!blocks.contains(letter))
                blocks.insert(letter, infoBlock({QStringLiteral(" 8 Blok ") + letter,
                                                 QStringLiteral("90 Linje 2 af ") + letter}));
            return blocks.value(letter);
        };
        int nr = 0;
        // The first character of each part is the kind of object and the third its block letter,
        // so both must stay single characters.
        for (const QString &object : QString::fromLatin1(c.objects).split(u' ')) {
            infotype *info = blockOf(object.at(2));
            const QString number = QString::number(++nr);
            if (object.at(0) == u'T')
                text(QStringLiteral("VEJ"), -nr, nr, QStringLiteral("Tekst ") + number, info);
            else if (object.at(0) == u'O')
                ortoPoint(number, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("2"), nr, 1.0, info);
            else
                point(number, QStringLiteral("K1"), -nr, nr, info)->oprind = QStringLiteral("GPS");
        }
        // The deletion depends on the word "deleted" in the case's description; rewording it would
        // switch the deletion off. The object deleted is the second point in the list.
        if (QString::fromLatin1(c.what).contains(QStringLiteral("deleted")))
            pktFirst->next->slettet = 1;  // its block goes with it
        // Without the block list, because the block of the deleted point is still in memory before
        // the save but is not in the file. What each live object carries is compared all the same.
        const QStringList before = documentSnapshot(false);
        const QStringList written = saveAndReload();
        EXPECT_EQ(str(documentSnapshot(false)), str(before)) << str(written);

        // Saved again, the file is the same: nothing grows from save to save.
        EXPECT_EQ(str(saveAndReload()), str(written));
    }
}
