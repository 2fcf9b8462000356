/*
 * Runs the two list exports, save_kms_file for coordinates and save_text_list for texts, on a
 * small document and compares the bytes written, the backups, the questions asked and the messages
 * handed back. The fixture fills in the document fields the exports take their defaults from. A
 * test queues its answers before it calls the export, and in the order the export asks: the
 * coordinate list wants two inputs and then the file, the text list the file and then two inputs.
 * The last tests pass questions of their own, or none, in place of the windows.
 */
#include "engine/listexports.h"

#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "pointfilewritefixture.h"
#include "support/filesizelimit.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace {

using qeltest::str;

// One answer to an input window: the default left as it is, a text typed,
// or "&Afbryd".
struct InputAnswer {
    enum Kind { Unchanged, Typed, Cancelled } kind;
    // Read only when kind is Typed; keep and cancel leave it empty.
    QString text;
};
const InputAnswer keep{InputAnswer::Unchanged, {}};
const InputAnswer cancel{InputAnswer::Cancelled, {}};
InputAnswer typedInput(const QString &text) { return {InputAnswer::Typed, text}; }

class ListExports : public qeltest::WriterDocumentTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that nothing it sets can replace the values below.
        WriterDocumentTest::SetUp();
        systemName = QStringLiteral("DKTM1");
        // The blanks around R-1 are deliberate: the input window is expected to start with the
        // bare "R-1".
        admLines[5] = QStringLiteral("  R-1 ");
        admLines[admJournalLine] = QStringLiteral("J-17");
        // The proposed file names come from this one: the coordinate list offers data.kms, the
        // text list data.pkt itself.
        dataFileName = path(QStringLiteral("data.pkt"));
        setDefaultKodeRow(kodeTab[0]);
        // The row at index 1 is in use with numKode at 1, as the expected lines show, so the value
        // is the last index and not the number of rows filled here.
        numKode = 1;
        kodeTab[1] = kodeTab[0];
        // Points coded "4100.1" find this row by the part before the dot. Its text " Skel_Hjørne "
        // is listed as "Skel", a tab and "Hjørne": the outer blanks go and the underscore becomes
        // the tab.
        kodeTab[1].kode = QStringLiteral("4100");
        kodeTab[1].beskriv = QStringLiteral(" Skel_Hjørne ");
    }

    // Answers the next input window and keeps the prompt and the text it
    // started with.
    void answerInput(const InputAnswer &answer)
    {
        // The answer is captured by value because the handler runs later, when the export opens
        // its window and the argument may be gone.
        dialogs.onModal([this, answer](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            // Throws when another dialog comes up, so an export that asks in a different order
            // cannot pass with the answers mixed up.
            if (window == nullptr)
                throw std::runtime_error("not the input window");
            // Recorded before anything is typed, and also when the answer is to cancel, so the
            // list holds what the export proposed, not what it got back.
            shownDefaults << window->RzMRUComboBox1->currentText();
            if (answer.kind == InputAnswer::Cancelled)
                return int(QDialog::Rejected);
            if (answer.kind == InputAnswer::Typed)
                window->RzMRUComboBox1->setEditText(answer.text);
            return int(QDialog::Accepted);
        });
    }

    // Grows by one entry for each window answered and is not emptied within a test.
    QStringList shownDefaults;
};

// --- The coordinate list ---------------------------------------------------

TEST_F(ListExports, CoordinateLinesFollowTheAxisOrder)
{
    struct Case {
        const char *order;
        const char *line;
    };
    // The point lies at -550, 6100. The first letter picks the column that comes first; W shows
    // the stored -550 as it is, while E turns the sign and gives 550.
    const Case cases[] = {
        {"NW", "17\t6100.000\t-550.000\tSkel\tHjørne"},
        {"NE", "17\t6100.000\t550.000\tSkel\tHjørne"},
        {"EN", "17\t550.000\t6100.000\tSkel\tHjørne"},
    };
    select(point(QStringLiteral(" 17 "), QStringLiteral("4100.1"), -550.0, 6100.0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        // The two arguments and the system name are the three heading lines that precede the
        // points.
        EXPECT_EQ(str(kmsFileLines(QStringLiteral("R-1"), QStringLiteral("J-17"))),
                  str(QStringList{QStringLiteral("R-1"), QStringLiteral("J-17"), QStringLiteral("DKTM1"),
                                  QString::fromUtf8(c.line)}));
    }
}

TEST_F(ListExports, OnlySelectedLivePointsAreListedAndUnknownCodesEndWithATab)
{
    // No row has code 9999, so the line stops after the tab where the description would start.
    select(point(QStringLiteral("1"), QStringLiteral("9999.1"), 2.0, 1.0));
    point(QStringLiteral("2"), QStringLiteral("4100.1"), 2.0, 1.0);
    punkttype *deleted = point(QStringLiteral("3"), QStringLiteral("4100.1"), 2.0, 1.0);
    // Point 2 is live but not selected, point 3 selected but deleted: each fails one of the two
    // conditions, and neither may be listed.
    select(deleted);
    deleted->slettet = 1;
    EXPECT_EQ(str(kmsFileLines(QStringLiteral("R"), QStringLiteral("J"))), "R\nJ\nDKTM1\n1\t1.000\t2.000\t");

    // With point 1 deselected nothing is left to list, yet the three heading lines still come.
    pktFirst->selected = false;
    EXPECT_EQ(str(kmsFileLines(QStringLiteral("R"), QStringLiteral("J"))), "R\nJ\nDKTM1");
}

TEST_F(ListExports, OrtoPointsAreListedAtTheirPositionOrNamedWhenTheyHaveNone)
{
    point(QStringLiteral("1"), QStringLiteral("4100.1"), 0.0, 0.0);
    point(QStringLiteral("2"), QStringLiteral("4100.1"), 0.0, 100.0);
    // The base line runs from point 1 at 0, 0 to point 2 at 0, 100, so 30 along it and 0 to the
    // side gives north 30, east 0. The base points are not selected and do not appear themselves.
    select(ortoPoint(QStringLiteral("5"), QStringLiteral("4100.1"), QStringLiteral("1"), QStringLiteral("2"), 30.0,
                     0.0));
    // No point is called 88, so this one has no position: it is left out of the lines and named in
    // missing.
    select(ortoPoint(QStringLiteral("6"), QStringLiteral("4100.1"), QStringLiteral("1"), QStringLiteral("88"), 30.0,
                     0.0));
    QStringList missing;
    const QStringList lines = kmsFileLines(QStringLiteral("R"), QStringLiteral("J"), &missing);
    EXPECT_EQ(str(lines.mid(3)), "5\t30.000\t0.000\tSkel\tHjørne");
    EXPECT_EQ(str(missing), "6");
}

TEST_F(ListExports, TheCoordinateListIsWrittenWithABackupOfItsOwn)
{
    select(point(QStringLiteral("17"), QStringLiteral("4100.1"), -550.0, 6100.0));
    const QString file = path(QStringLiteral("data.kms"));
    writeBytes(file, "old list\r\n");
    // The coordinate list must not use this name for its own backup, or the point file's backup
    // would be lost; its own is data.kms.bak.
    writeBytes(path(QStringLiteral("data.bak")), "backup of the point file\r\n");
    answerInput(keep);
    answerInput(typedInput(QStringLiteral("J-99")));
    answerSaveDialog(file);

    bool ok = false;
    EXPECT_EQ(str(save_kms_file(ok, askInputWin, askFileWin)), "");
    EXPECT_TRUE(ok);
    // The second default is still J-17 although J-99 was typed; the file below has J-99.
    EXPECT_EQ(str(shownDefaults), "R-1\nJ-17");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(str(dialogs.fileRequests()[0].caption), "Gem valgte i KMS Digital koordinatliste");
    EXPECT_TRUE(dialogs.fileRequests()[0].directory.endsWith(QStringLiteral("data.kms")));
    // The file has CRLF line ends and one byte for each letter, \xF8 being the Latin-1 ø.
    EXPECT_EQ(readBytes(file), QByteArray("R-1\r\nJ-99\r\nDKTM1\r\n17\t6100.000\t-550.000\tSkel\tHj\xF8rne\r\n"));
    EXPECT_EQ(readBytes(path(QStringLiteral("data.kms.bak"))), QByteArray("old list\r\n"));
    EXPECT_EQ(readBytes(path(QStringLiteral("data.bak"))), QByteArray("backup of the point file\r\n"));
    EXPECT_EQ(exportBackupName(file), file + QStringLiteral(".bak"));
    EXPECT_EQ(str(statuses), "Vent... Gemmer data...");
}

TEST_F(ListExports, CancellingAnyQuestionOfTheCoordinateListWritesNothing)
{
    select(point(QStringLiteral("17"), QStringLiteral("4100.1"), 0.0, 0.0));
    // Round 0 cancels the first input, round 1 the second, round 2 the file dialog by an empty
    // name. Only the questions that are reached get an answer queued.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        answerInput(cancelAt == 0 ? cancel : keep);
        if (cancelAt >= 1)
            answerInput(cancelAt == 1 ? cancel : keep);
        if (cancelAt >= 2)
            answerSaveDialog(QString());
        // Starts as true, so that the false checked below must have been set by the export.
        bool ok = true;
        EXPECT_EQ(str(save_kms_file(ok, askInputWin, askFileWin)), "");
        EXPECT_FALSE(ok);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// --- The text list -------------------------------------------------------------

TEST_F(ListExports, TextLinesCarryPrefixAndPostfixAndKeepLeadingBlanks)
{
    // The two leading blanks stay and the two trailing ones go, which gives "<  ABC>" with the
    // prefix and postfix put straight against the text.
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("  ABC  ")));
    text(QStringLiteral("T"), 0, 0, QStringLiteral("ikke valgt"));
    txt_type *deleted = text(QStringLiteral("T"), 0, 0, QStringLiteral("slettet"));
    select(deleted);
    deleted->slettet = 1;
    EXPECT_EQ(str(textListLines(QStringLiteral("<"), QStringLiteral(">"))), "<  ABC>");
}

TEST_F(ListExports, TheTextListIsWrittenWithTheDefaultsUnchangedAndABackupOfItsOwn)
{
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("Vej")));
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("Sø")));
    const QString file = path(QStringLiteral("liste.txt"));
    writeBytes(file, "old\r\n");
    // Here the file is asked for before the two inputs, the reverse of the coordinate list.
    answerSaveDialog(file);
    answerInput(keep);
    answerInput(typedInput(QStringLiteral(";")));

    bool ok = false;
    EXPECT_EQ(str(save_text_list(ok, askInputWin, askFileWin)), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(str(dialogs.fileRequests()[0].caption), "Gem data i liste");
    // Prefix and postfix each start as a single blank. Left unchanged, that blank is written: the
    // lines below begin with one, while the typed ";" has replaced the other.
    EXPECT_EQ(str(shownDefaults), " \n ");
    EXPECT_EQ(readBytes(file), QByteArray(" Vej;\r\n S\xF8;\r\n"));
    EXPECT_EQ(readBytes(path(QStringLiteral("liste.txt.bak"))), QByteArray("old\r\n"));
}

TEST_F(ListExports, CancellingAnyQuestionOfTheTextListWritesNothing)
{
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("Vej")));
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        // The same three rounds as for the coordinate list, but the file dialog is the first
        // question, so round 0 cancels there.
        answerSaveDialog(cancelAt == 0 ? QString() : path(QStringLiteral("liste.txt")));
        if (cancelAt >= 1)
            answerInput(cancelAt == 1 ? cancel : keep);
        if (cancelAt >= 2)
            answerInput(cancel);
        bool ok = true;
        EXPECT_EQ(str(save_text_list(ok, askInputWin, askFileWin)), "");
        EXPECT_FALSE(ok);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(ListExports, AnExportThatCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    // Fifty lines of at least 25 characters make over 1250 bytes, far beyond the limit of 100 set
    // below, so the write has to fail part of the way.
    for (int i = 0; i < 50; ++i)
        select(text(QStringLiteral("T"), 0, 0, QStringLiteral("En tekst der fylder noget")));
    const QString file = path(QStringLiteral("liste.txt"));
    writeBytes(file, "old\r\n");
    answerSaveDialog(file);
    answerInput(keep);
    answerInput(keep);
    bool ok = true;
    QStringList messages;
    {
        // The limit lives only in this block, around the export; the checks that follow run after
        // it is gone.
        qeltest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        messages = save_text_list(ok, askInputWin, askFileWin);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readBytes(file), QByteArray("old\r\n"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke gemmes")));
}

// The coordinate list hands its messages back to the command, in their
// order, and opens no error window itself: why the file could not be
// written, then the orto points left out, which are named also when it
// could not.
TEST_F(ListExports, TheCoordinateListHandsItsMessagesBackAndOpensNoWindow)
{
    const struct {
        const char *what;
        long fileSizeLimit;  // 0: none
        bool written;
    } cases[] = {{"written", 0, true}, {"not written", 60, false}};
    point(QStringLiteral("1"), QStringLiteral("4100.1"), 0.0, 0.0);
    point(QStringLiteral("2"), QStringLiteral("4100.1"), 0.0, 100.0);
    // Forty points make the list much longer than the 60 bytes allowed in the second case.
    for (int i = 0; i < 40; ++i)
        select(point(QString::number(100 + i), QStringLiteral("4100.1"), 5.0 * i, 7.0));
    // Point 6 lacks its second base point and point 7 its first; either is enough to be left out,
    // and both are named in one message.
    select(ortoPoint(QStringLiteral("6"), QStringLiteral("4100.1"), QStringLiteral("1"), QStringLiteral("88"), 30.0,
                     0.0));
    select(ortoPoint(QStringLiteral("7"), QStringLiteral("4100.1"), QStringLiteral("89"), QStringLiteral("2"), 30.0,
                     0.0));
    const QString file = path(QStringLiteral("data.kms"));
    const QString leftOut = QStringLiteral("Ortopunkter uden basispunkter er ikke med i listen: 6, 7");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so the second does not meet the list the first one
        // wrote.
        QFile::remove(file);
        resetErrorWindow();
        answerInput(keep);
        answerInput(keep);
        answerSaveDialog(file);
        // Starts as the opposite of the expected result, so an export that never sets it fails in
        // both cases.
        bool ok = !c.written;
        QStringList messages;
        {
            // Empty in the case without a limit; otherwise it holds the limit until the block
            // ends, before the results are checked.
            std::optional<qeltest::FileSizeLimit> limit;
            if (c.fileSizeLimit > 0) {
                limit.emplace(c.fileSizeLimit);
                ASSERT_TRUE(limit->ok());
            }
            messages = save_kms_file(ok, askInputWin, askFileWin);
        }
        EXPECT_EQ(ok, c.written);
        EXPECT_EQ(str(errWinShownMessages()), "") << "the export opened the error window itself";
        if (c.written) {
            EXPECT_EQ(str(messages), str(leftOut));
        } else {
            ASSERT_EQ(messages.size(), 2);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke gemmes")));
            EXPECT_EQ(str(messages[1]), str(leftOut));
        }
    }
}

TEST_F(ListExports, AnExportBackupThatIsALinkIsReplacedNotWrittenThrough)
{
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("Ny tekst")));
    const QString file = path(QStringLiteral("liste.txt"));
    const QString other = path(QStringLiteral("andens.txt"));
    writeBytes(file, "old\r\n");
    writeBytes(other, "another user's file\r\n");
    // The backup name is a link to another file beforehand. A backup written through it would
    // overwrite that file; the export must put a plain file in place of the link.
    ASSERT_EQ(::symlink(QFile::encodeName(other).constData(), QFile::encodeName(exportBackupName(file)).constData()),
              0);
    answerSaveDialog(file);
    answerInput(keep);
    answerInput(keep);
    bool ok = false;
    EXPECT_EQ(str(save_text_list(ok, askInputWin, askFileWin)), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(readBytes(other), QByteArray("another user's file\r\n"));
    EXPECT_FALSE(QFileInfo(exportBackupName(file)).isSymLink());
    EXPECT_EQ(readBytes(exportBackupName(file)), QByteArray("old\r\n"));
}


// The exports ask through the questions the command passes in and open no
// window of their own: each question gets what the windows would show,
// in the order the surveyor answers them.
TEST_F(ListExports, BothExportsAskThroughTheCommandsQuestions)
{
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("Vej")));
    select(point(QStringLiteral("1"), QStringLiteral("4100"), 10.0, 20.0));
    const QString file = path(QStringLiteral("liste.txt"));
    const struct {
        const char *what;
        bool coordinates;
        QStringList asked;
    } cases[] = {
        {"text list", false, {"fil Gem data i liste|data.pkt|20|save|0|1", "Prefix-tekst: | ", "Postfix-tekst: | "}},
        {"coordinate list",
         true,
         {"Indtast RekvirentId|R-1", "Indtast Journalnr.|J-17",
          "fil Gem valgte i KMS Digital koordinatliste|data.kms|8|save|0|2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList asked;
        // Notes the prompt and default and hands the default back, which counts as accepting it
        // unchanged.
        const InputQuestion askInput = [&asked](const QString &prompt, const QString &def) {
            asked << prompt + u'|' + def;
            return std::optional<QString>(def);
        };
        const FileQuestion askFile = [&asked, &file](const FileChoice &choice) {
            asked << QStringLiteral("fil %1|%2|%3|%4|%5|%6")
                         .arg(choice.title, QFileInfo(choice.initial).fileName())
                         .arg(choice.kind)
                         .arg(choice.save ? "save" : "open")
                         .arg(choice.openOpts)
                         .arg(choice.filterIndex);
            // Answers with the same file whatever name was proposed, so both cases can check and
            // remove one path.
            return std::optional<QString>(file);
        };
        bool ok = false;
        const QStringList messages =
            c.coordinates ? save_kms_file(ok, askInput, askFile) : save_text_list(ok, askInput, askFile);
        EXPECT_TRUE(ok);
        EXPECT_EQ(str(messages), "");
        EXPECT_EQ(str(asked), str(c.asked));
        EXPECT_TRUE(dialogs.fileRequests().empty()) << "a file dialog of the export's own";
        EXPECT_TRUE(QFileInfo::exists(file));
        // Removed so that the next case has to write the file itself to pass the check that it
        // exists.
        QFile::remove(file);
    }
}

// Without a question the export counts it as cancelled and writes
// nothing.
TEST_F(ListExports, AnExportWithoutQuestionsWritesNothing)
{
    select(text(QStringLiteral("T"), 0, 0, QStringLiteral("Vej")));
    bool ok = true;
    EXPECT_EQ(str(save_text_list(ok, {}, {})), "");
    EXPECT_FALSE(ok);
    // Set back to true because the first export has just made it false; otherwise the second check
    // would prove nothing.
    ok = true;
    EXPECT_EQ(str(save_kms_file(ok, {}, {})), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
