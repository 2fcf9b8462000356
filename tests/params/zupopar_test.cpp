/*
 * Checks how zupo.par, the table zupoPar of 260 numbered texts and the working settings in global
 * variables follow one another. Reading clears the table, stores the numbered lines, puts defaults
 * in what is still empty and ends by taking the entries over into the globals, as paramsToGlobals
 * does when called by itself. Writing goes the other way: a few globals are first put back into
 * the table, then 260 lines are saved. Where no file is needed, the tests set the table directly
 * and call paramsToGlobals before they look at a setting.
 */
#include "params/zupopar.h"

#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/projectdirs.h"
#include "core/recordlines.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

using qeltest::crlfLines;
using qeltest::fileBytes;
using qeltest::writeBytes;

namespace {

// Each case gets a project folder of its own and fresh parameters.
class ZupoPar : public qeltest::BaseLayerTest {
protected:
    // QelPrjDir must name the folder before a read or write, which find the file through it. If
    // the assertion fails here, gtest does not run the test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QelPrjDir = m_dir.path();
    }

    QString path(const QString &name = QStringLiteral("zupo.par")) const { return m_dir.filePath(name); }

    void writeFile(const QStringList &lines) { writeBytes(path(), crlfLines(lines)); }

    // Reads the project's zupo.par, expecting success.
    void readOk()
    {
        int err = -1;
        read_zupo_par_file(err);
        // A fatal assertion in a helper returns from the helper alone; the test that called it
        // goes on.
        ASSERT_EQ(err, 0);
    }

    // Owns the folder: it and the files in it are removed when the test object goes.
    QTemporaryDir m_dir;
};

// Entries are counted from 1. Some defaults are built from QelPrjDir, so the folder must be the
// same as when the file was read.
void expectAllDefaults()
{
    for (int n = 1; n <= numZupoPar; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(zupoPar[n].value, zupoParDefault(n));
    }
}

TEST_F(ZupoPar, EmptyFileGivesAll260Defaults)
{
    writeBytes(path(), QByteArray());
    readOk();
    expectAllDefaults();
    EXPECT_EQ(parFile, path());
}

// Unlike zupo2.par and zupo3.par, a missing file is no error here: err is 0 and the defaults are
// used.
TEST_F(ZupoPar, MissingFileGivesAll260DefaultsWithoutAMessage)
{
    readOk();  // the strict dialog handler fails the test on any message
    expectAllDefaults();
    EXPECT_EQ(angleUnit, "400 GON");
    EXPECT_EQ(systemName, "LOK");
}

TEST_F(ZupoPar, BlankLinesOnlyGiveAllDefaults)
{
    // Lines of blanks and TABs count as blank; taken as lines without a number they would stop the
    // reading.
    writeBytes(path(), "\r\n   \r\n\t\r\n\r\n");
    readOk();
    expectAllDefaults();
}

TEST_F(ZupoPar, DefaultsAsDocumented)
{
    // A sample of the default list, and the Linux equivalents of the
    // defaults that named Windows paths or programs.
    const struct {
        int entry;
        const char *value;
    } cases[] = {
        {1, "400 GON"},      {2, "LOK"},           {3, "--------------------"},
        {7, "3"},            {10, "63"},           {11, "3"},
        {19, "6378388.0"},   {37, "   Pktnr"},     {41, "   Z"},
        {46, "2"},           {47, "4"},            {48, "3"},
        {49, "3"},           {52, ""},             {60, ""},
        {61, "LPT1"},        {65, "xdg-open"},     {70, "3"},
        {71, "1.0000000000"}, {94, "JA"},          {100, "JA"},
        {124, "3"},          {129, "-"},           {136, "0"},
        {142, " NEJ"},       {169, "5"},           {178, "0.002000"},
        {207, "----------"}, {222, "    Hor"},     {226, "    Afs"},
        {233, "JA"},         {240, "32"},          {241, "n"},
        {259, ""},           {260, "/usr/share/proj/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(zupoParDefault(c.entry), QString::fromLatin1(c.value));
    }
    // These two depend on the project folder and so cannot stand in the table of fixed texts
    // above.
    EXPECT_EQ(zupoParDefault(51), m_dir.path() + "/");
    EXPECT_EQ(zupoParDefault(140), m_dir.path() + "/GEOIDER/DNN/MANAGER.TAB");
    // Numbers just outside 1 to 260 give an empty text.
    EXPECT_EQ(zupoParDefault(0), "");
    EXPECT_EQ(zupoParDefault(261), "");
    // No default names a drive or a Windows program any more.
    for (int n = 1; n <= numZupoPar; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(zupoParDefault(n).contains('\\'));
        EXPECT_FALSE(zupoParDefault(n).contains(".EXE", Qt::CaseInsensitive));
    }
}

TEST_F(ZupoPar, WrittenDefaultsHave260NumberedLines)
{
    readOk();
    write_zupo_par_file();
    const QByteArray bytes = fileBytes(path());
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    ASSERT_EQ(bytes.count("\r\n"), 260);
    // Equal counts of CR LF and LF mean that no LF stands alone.
    ASSERT_EQ(bytes.count('\n'), 260);
    const QList<QByteArray> lines = bytes.split('\n');  // each line keeps its CR
    // The split leaves an empty element after the last LF, hence 261.
    ASSERT_EQ(lines.size(), 261);
    // The number is set right in a width of 2, so 100 and up take three places, and one blank
    // follows: "37", a blank and "   Pktnr" give four blanks in a row. An empty value still has
    // its blank.
    const struct {
        int entry;
        const char *line;
    } cases[] = {
        {1, " 1 400 GON\r"},   {2, " 2 LOK\r"},     {37, "37    Pktnr\r"},       {52, "52 \r"},
        {99, "99 JA\r"},       {100, "100 JA\r"},   {142, "142  NEJ\r"},         {222, "222     Hor\r"},
        {260, "260 /usr/share/proj/\r"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(lines[c.entry - 1], c.line);
    }
}

TEST_F(ZupoPar, WriteReadRoundTripIsByteIdentical)
{
    // Every entry holds a value of its own: headings with blanks on both
    // sides, Danish letters, a value of 254 characters.
    readOk();
    for (int n = 1; n <= numZupoPar; ++n)
        zupoPar[n].value = QStringLiteral("v%1 æøå ÆØÅ x").arg(n);
    // These ten are the headings, which keep their outer blanks when read; elsewhere the blanks
    // would be trimmed and the round trip would fail.
    for (int n : {37, 38, 39, 40, 41, 222, 223, 224, 225, 226})
        zupoPar[n].value = QStringLiteral("   h%1  ").arg(n);
    zupoPar[70].value = "2";  // written from kodeSystem
    kodeSystem = 2;
    zupoPar[100].value = QString(254, QLatin1Char('L'));
    // The writer takes entry 70 from kodeSystem and the spare entries from spareParams. Without
    // this call the old spare texts would overwrite v249 to v258.
    paramsToGlobals();
    const auto written = zupoPar;

    write_zupo_par_file();
    const QByteArray first = fileBytes(path());
    EXPECT_TRUE(first.contains("\r\n 3 v3 \xe6\xf8\xe5 \xc6\xd8\xc5 x\r\n"));
    EXPECT_TRUE(first.contains("\r\n37    h37  \r\n"));

    // Empties the table, so that no value compared below is left over from before the save.
    resetZupoPar();
    readOk();
    for (int n = 1; n <= numZupoPar; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(zupoPar[n].value, written[n].value);
    }
    write_zupo_par_file();
    EXPECT_EQ(fileBytes(path()), first);
}

TEST_F(ZupoPar, FileReadAndWrittenBackIsByteIdentical)
{
    // A file as the writer makes it, after reading: read and written back
    // unchanged, byte for byte.
    readOk();
    write_zupo_par_file();
    // This second read takes the leading blank off entry 142, so the save after it has the form
    // that stays.
    readOk();
    write_zupo_par_file();
    const QByteArray canonical = fileBytes(path());
    for (int round = 0; round < 2; ++round) {
        readOk();
        write_zupo_par_file();
        EXPECT_EQ(fileBytes(path()), canonical);
    }
}

TEST_F(ZupoPar, DefaultOf142LosesItsBlankOnTheFirstRead)
{
    // Entry 142 defaults to " NEJ", is written as "142  NEJ" and
    // read back as "NEJ" (only the headings keep their blanks). Apart from
    // that line a written default file reads and writes back unchanged.
    readOk();
    write_zupo_par_file();
    const QByteArray fromDefaults = fileBytes(path());
    readOk();
    EXPECT_EQ(zupoPar[142].value, "NEJ");
    write_zupo_par_file();
    QByteArray expected = fromDefaults;
    expected.replace("\r\n142  NEJ\r\n", "\r\n142 NEJ\r\n");
    EXPECT_EQ(fileBytes(path()), expected);
}

TEST_F(ZupoPar, ValuesAsRead)
{
    // One character after the number is dropped. A heading keeps the rest, so "222" with five
    // blanks gives four; other entries are then trimmed of blanks. An empty result takes the
    // default, which for a heading means that no character is left at all: "41" with two blanks
    // still gives one blank.
    const struct {
        const char *line;
        int entry;
        const char *value;
    } cases[] = {
        {"37    Pktnr", 37, "   Pktnr"},         // heading: three blanks kept
        {"38    Kode   ", 38, "   Kode   "},     // trailing blanks too
        {"41 ", 41, "   Z"},                     // nothing after the blank: default
        {"41  ", 41, " "},                       // one blank is a value
        {"222     Hor ", 222, "    Hor "},
        {"226\t Afs", 226, " Afs"},              // the first character goes, whatever it is
        {"1    400 GON  ", 1, "400 GON"},        // other entries are trimmed
        {"2 \tUTM", 2, "\tUTM"},                 // of blanks only
        {"12", 12, "10.000"},                    // empty: the default
        {"  \t 9 132", 9, "132"},                // blanks and TABs before the number
        {"+5 6", 5, "6"},
        {"142  NEJ", 142, "NEJ"},
        {"233", 233, "JA"},
        {"80 C:\\SYMB\\TYX.SYM", 80, "C:\\SYMB\\TYX.SYM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        resetZupoPar();
        writeFile({QString::fromLatin1(c.line)});
        readOk();
        EXPECT_EQ(zupoPar[c.entry].value, QString::fromLatin1(c.value));
    }
}

TEST_F(ZupoPar, LaterLinesWinAndStrayNumbersAreSkipped)
{
    // Entry 5 comes twice and the later 6 wins. The numbers 300, 0, -4 and 261 lie outside 1 to
    // 260; such lines are passed over and the reading goes on, as the values 6 and NEJ from
    // further down show.
    writeFile({"5 2", "", "300 ABC", "0 ABC", "-4 ABC", "   ", "5 6", "261 X", "99 NEJ", ""});
    readOk();
    EXPECT_EQ(zupoPar[5].value, "6");
    EXPECT_EQ(zupoPar[99].value, "NEJ");
    for (int n = 1; n <= numZupoPar; ++n) {
        if (n != 5 && n != 99) {
            EXPECT_EQ(zupoPar[n].value, zupoParDefault(n)) << n;
        }
    }
}

TEST_F(ZupoPar, LongValuesAreCutTo254Characters)
{
    const QString longValue(300, QLatin1Char('A'));
    // The cut comes before the trimming: of the text after "88 " the first 254 characters are a
    // blank and 253 letters, and the blank is then trimmed away.
    writeFile({"87 " + longValue, "39 " + longValue, "88  " + longValue});
    readOk();
    EXPECT_EQ(zupoPar[87].value, QString(254, QLatin1Char('A')));
    EXPECT_EQ(zupoPar[39].value, QString(254, QLatin1Char('A')));
    EXPECT_EQ(zupoPar[88].value, QString(253, QLatin1Char('A')));
}

TEST_F(ZupoPar, AControlCharacterAfterTheNumberSeparatesAsABlankDoes)
{
    // The NUL or TAB that ends the number is no part of the value: the
    // value reads back the same from the line the writer makes of it,
    // however long.
    QByteArray highBytes;
    // Windows-1252 has fc for ü and ff for ÿ, so these 300 bytes are the 300 letters of highText,
    // more than the 254 that are kept.
    for (int i = 0; i < 150; ++i)
        highBytes += "\xfc\xff";
    const QString highText = QString(QStringLiteral("üÿ")).repeated(150);
    const struct {
        // Raw bytes, with a given length where a NUL is in them, since a plain C string would end
        // there. In the last case the control character is the one dropped, and the blank after it
        // is trimmed.
        QByteArray line;
        int entry;
        QString value;
    } cases[] = {
        {QByteArray("1\0", 2) + highBytes, 1, highText.left(254)},
        {QByteArray("1\0", 2) + "400 GON ", 1, QStringLiteral("400 GON")},
        {QByteArray("2\tUTM"), 2, QStringLiteral("UTM")},
        {QByteArray("39\0", 3) + highBytes, 39, highText.left(254)},
        {QByteArray("87\x01 X"), 87, QStringLiteral("X")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        resetZupoPar();
        writeBytes(path(), c.line + "\r\n");
        readOk();
        EXPECT_EQ(zupoPar[c.entry].value, c.value);
        // Written and read back twice (the first time entry 142's default
        // loses its blank): the same value, and the same file.
        write_zupo_par_file();
        readOk();
        EXPECT_EQ(zupoPar[c.entry].value, c.value);
        write_zupo_par_file();
        const QByteArray written = fileBytes(path());
        readOk();
        EXPECT_EQ(zupoPar[c.entry].value, c.value);
        write_zupo_par_file();
        EXPECT_EQ(fileBytes(path()), written);
    }
}

// The last line counts although no line end follows it. In the second file the mark is a literal
// of its own, because \xbf followed directly by 87 would be read as a single hex escape. The bytes
// c3 a6 then give one letter, æ, as UTF-8.
TEST_F(ZupoPar, LineEndsAndEncodings)
{
    // LF-only lines, no line end at the end, Danish letters in Windows-1252.
    writeBytes(path(), "1 360 GRAD\n2 DKTM1\n87 K\xc6LDER.KOD");
    readOk();
    EXPECT_EQ(zupoPar[1].value, "360 GRAD");
    EXPECT_EQ(zupoPar[2].value, "DKTM1");
    EXPECT_EQ(zupoPar[87].value, QStringLiteral("KÆLDER.KOD"));
    // A byte-order mark names another encoding.
    writeBytes(path(), "\xef\xbb\xbf" "87 K\xc3\xa6LDER.KOD\r\n");
    readOk();
    EXPECT_EQ(zupoPar[87].value, QStringLiteral("KæLDER.KOD"));
}

TEST_F(ZupoPar, LineWithoutANumberStopsTheReading)
{
    // A letter or a point right after the digits, or a sign without digits, makes the line one
    // without a number, just as a letter in front does.
    const struct {
        const char *bad;
    } cases[] = {{"x 400 GON"}, {"12a 3"}, {"- 5"}, {"3.5 X"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bad);
        resetZupoPar();
        writeFile({"1 RAD", "2 UTM", QString::fromLatin1(c.bad), "5 6"});
        qeltest::ScriptedDialogs dialogs;
        // The answer must be queued before the read, since the message is answered while the
        // reader runs.
        dialogs.answerMessage(QMessageBox::Ok);
        int err = 0;
        read_zupo_par_file(err);
        EXPECT_EQ(err, 1);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Filen " + path() + QStringLiteral(" kan ikke åbnes !"));
        EXPECT_EQ(dialogs.messages()[0].icon, QMessageBox::NoIcon);
        // The entries read before stay; no defaults, no working settings.
        EXPECT_EQ(zupoPar[1].value, "RAD");
        EXPECT_EQ(zupoPar[2].value, "UTM");
        EXPECT_EQ(zupoPar[5].value, "");
        EXPECT_EQ(zupoPar[3].value, "");
        // Entry 1 already holds RAD, but the globals are set after a complete read, so the unit is
        // still the initial one.
        EXPECT_EQ(angleUnit, "400 GON");
        EXPECT_EQ(systemName, "LOK");
    }
}

// A missing file gives the defaults silently, so the error needs a name that exists but cannot be
// read.
TEST_F(ZupoPar, UnreadableFileReportsAndGivesErr1)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("zupo.par"));  // a folder cannot be read as a file
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    int err = 0;
    read_zupo_par_file(err);
    EXPECT_EQ(err, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Filen " + path() + QStringLiteral(" kan ikke åbnes !"));
}

TEST_F(ZupoPar, ReadingAgainClearsEverything)
{
    writeFile({"1 RAD", "87 A.KOD"});
    readOk();
    // Leaves out entries 1 and 87, which must fall back to their defaults instead of keeping RAD
    // and A.KOD.
    writeFile({"2 UTM"});
    readOk();
    EXPECT_EQ(zupoPar[1].value, "400 GON");
    EXPECT_EQ(zupoPar[87].value, "VUX.KOD");
    EXPECT_EQ(zupoPar[2].value, "UTM");
}

TEST_F(ZupoPar, FileIsFoundWhateverItsCase)
{
    // The test needs a file system that tells ZUPO.PAR from zupo.par; otherwise the check below
    // that zupo.par does not exist would fail.
    writeBytes(path("ZUPO.PAR"), "1 RAD\r\n");
    readOk();
    EXPECT_EQ(angleUnit, "RAD");
    EXPECT_EQ(parFile, path("ZUPO.PAR"));
    write_zupo_par_file();  // written back into the same file
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(fileBytes(path("ZUPO.PAR")).startsWith(" 1 RAD\r\n"));
}

TEST_F(ZupoPar, ProjectFolderWithTrailingSlash)
{
    // The slash at the end must not be doubled, neither in parFile nor in entry 51, which ends
    // with one slash either way.
    QelPrjDir = m_dir.path() + "/";
    writeFile({"1 RAD"});
    readOk();
    EXPECT_EQ(parFile, path());
    EXPECT_EQ(zupoPar[51].value, m_dir.path() + "/");
}

TEST_F(ZupoPar, AngleUnits)
{
    for (const char *unit : {"400 GON", "360 GRAD", "RAD", "360 GMS"}) {
        SCOPED_TRACE(unit);
        resetZupoPar();
        writeFile({QStringLiteral("1 %1").arg(QLatin1String(unit))});
        readOk();
        EXPECT_EQ(angleUnit, QLatin1String(unit));
    }
}

TEST_F(ZupoPar, DerivedWorkingSettings)
{
    // Entry 10 stands twice: the last line wins over 72, and of -7x the sign and digits give -7.
    // Folder texts change on the way to the globals, so the backslashes of entry 229 become
    // slashes.
    writeFile({
        "1 360 GMS",      "2 DKTM1",          "7 4",            "10 72",
        "11 5",           "28 JA",            "35 S1",          "37   Nr",
        "38  Kode ",      "39 N",             "40 E",           "41 H",
        "42 JA",          "47 5",             "48 2",           "49 1",
        "70 4",           "80 TYX.SYM",       "123 2",          "124 1",
        "127 FARVE.TAB",  "141 PAPIR2.TAB",   "153 PRT",        "161 TYX.KOD",
        "228 /srv/z2",    "229 sub\\z3\\",    "230 /srv/tyx/",  "233 NEJ",
        "235 /srv/ogc",   "237 MAT.KOD",      "240 33",         "241 s",
        "249 A",          "258 J",            "10 -7x",
    });
    readOk();
    EXPECT_EQ(angleUnit, "360 GMS");
    EXPECT_EQ(systemName, "DKTM1");
    EXPECT_EQ(axisOrder, getAxisOrder("DKTM1"));
    EXPECT_EQ(coordDecimals, 4);
    EXPECT_EQ(pageLength, -7);  // leading sign and digits
    EXPECT_EQ(kodeLength, 5);
    EXPECT_EQ(plotRotate90, 1);
    EXPECT_EQ(printHeader, "S1");
    EXPECT_EQ(headPktnr, "  Nr");
    EXPECT_EQ(headKode, " Kode ");
    EXPECT_EQ(headCoord1, "N");
    EXPECT_EQ(headCoord2, "E");
    EXPECT_EQ(headCoord3, "H");
    EXPECT_EQ(rightJustify, "JA");
    EXPECT_EQ(angleDecimals, 5);
    EXPECT_EQ(distDecimals, 2);
    EXPECT_EQ(catCoordDecimals, 1);
    EXPECT_EQ(kodeSystem, 4);
    EXPECT_EQ(symbolFile, "TYX.SYM");
    EXPECT_EQ(heightDecimals, 2);
    EXPECT_EQ(catHeightDecimals, 1);
    EXPECT_EQ(colorTabFile, "FARVE.TAB");
    EXPECT_EQ(paperTabFile, "PAPIR2.TAB");
    EXPECT_EQ(resultExt, "PRT");
    EXPECT_EQ(kodeTabFile, "TYX.KOD");
    EXPECT_EQ(zupo2ParDir, "/srv/z2/");  // folder texts end with "/"
    EXPECT_EQ(zupo3ParDir, "sub/z3/");
    EXPECT_EQ(tyxParDir, "/srv/tyx/");
    EXPECT_FALSE(useQelEditor);
    EXPECT_EQ(ogcDir, "/srv/ogc/");
    EXPECT_EQ(matKodeFile, "MAT.KOD");
    EXPECT_EQ(utmZone, "33");
    EXPECT_EQ(hemisphere, "s");
    // The ten spare texts are entries 249 to 258, so entry n is element n - 249.
    EXPECT_EQ(spareParams[0], "A");
    EXPECT_EQ(spareParams[1], "");
    EXPECT_EQ(spareParams[9], "J");
}

// An entry gives its decimals by its leading sign and digits, clamped to 0
// to 15; one that does not begin with a number gives its default.
TEST_F(ZupoPar, DecimalsComeFromTheEntries)
{
    // The clamp turns -2 into 0 and 99 into 15, and 4x gives 4. Texts without a leading number
    // take the default of their own entry, so an empty 169 gives 5 but an empty 49 gives 3.
    const struct {
        int entry;
        const char *value;
        int decimals;
    } cases[] = {
        {49, "2", 2},  {49, "0", 0},    {49, "7", 7},    {49, "3.000", 3}, {49, "", 3},
        {49, "abc", 3}, {49, "-2", 0},  {49, "99", 15},  {49, "4x", 4},    {169, "", 5},
        {169, "8", 8}, {124, "1", 1},   {47, "", 4},     {46, "", 2},      {48, "5", 5},
        {48, "%s%n%d", 3},  // a decimals text is never used as a format
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " '" + c.value + "'");
        resetZupoPar();
        zupoPar[c.entry].value = QString::fromLatin1(c.value);
        EXPECT_EQ(zupoDecimals(c.entry), c.decimals);
    }
}

// Taking the entries over hands the fixed formatters their decimals; fmtXY
// takes those of entry 169 instead of 49 in the system "GEO", compared
// exactly.
TEST_F(ZupoPar, TheFixedFormattersTakeTheirDecimalsWithTheSettings)
{
    const std::pair<int, const char *> entries[] = {{49, "2"}, {169, "6"}, {124, "1"}, {47, "5"}, {46, "0"}, {48, "4"}};
    for (const auto &[entry, value] : entries)
        zupoPar[entry].value = QString::fromLatin1(value);
    // Both texts are 12 characters wide: 7 blanks before 1.250 and later 8 before 1.25. Changing
    // the table alone does not reach the formatter.
    EXPECT_EQ(fmtXY(1.25), "       1.250");  // not before the settings are taken over
    paramsToGlobals();
    // xy follows entry 49 here because the system is not GEO, while coord takes the 6 of entry 169
    // even so.
    EXPECT_EQ(fixedDecimals.xy, 2);
    EXPECT_EQ(fixedDecimals.coord, 6);
    EXPECT_EQ(fixedDecimals.z, 1);
    EXPECT_EQ(fixedDecimals.real8, 5);
    EXPECT_EQ(fixedDecimals.real6, 0);
    EXPECT_EQ(fixedDecimals.real9, 4);
    EXPECT_EQ(fmtXY(1.25), "        1.25");

    const struct {
        const char *system;
        int xy;
    } systems[] = {{"DKTM1", 2}, {"GEO", 6}, {"geo", 2}, {"GEO ", 2}, {"LOK", 2}};
    // "geo" and "GEO " with a blank get the 2 of entry 49: neither case nor blanks are evened out.
    for (const auto &c : systems) {
        SCOPED_TRACE(c.system);
        zupoPar[2].value = QString::fromLatin1(c.system);
        paramsToGlobals();
        EXPECT_EQ(fixedDecimals.xy, c.xy);
    }
}

TEST_F(ZupoPar, DefaultWorkingSettings)
{
    readOk();
    EXPECT_EQ(angleUnit, "400 GON");
    EXPECT_EQ(systemName, "LOK");
    EXPECT_EQ(axisOrder, getAxisOrder("LOK"));
    EXPECT_EQ(coordDecimals, 3);
    EXPECT_EQ(pageLength, 63);
    EXPECT_EQ(kodeLength, 3);
    EXPECT_EQ(kodeSystem, 3);
    EXPECT_EQ(plotRotate90, 0);
    EXPECT_EQ(printHeader, "JA");
    EXPECT_EQ(headPktnr, "   Pktnr");
    EXPECT_EQ(headCoord1, "   Y");
    EXPECT_EQ(rightJustify, "NEJ");
    EXPECT_EQ(angleDecimals, 4);
    EXPECT_EQ(distDecimals, 3);
    EXPECT_EQ(catCoordDecimals, 3);
    EXPECT_EQ(heightDecimals, 3);
    EXPECT_EQ(catHeightDecimals, 3);
    EXPECT_EQ(symbolFile, "");
    EXPECT_EQ(colorTabFile, "COLMAP2.TAB");
    EXPECT_EQ(paperTabFile, "PAPIR.TAB");
    EXPECT_EQ(resultExt, "RES");
    EXPECT_EQ(kodeTabFile, "VUX.KOD");
    EXPECT_EQ(tyxParDir, "");
    EXPECT_EQ(zupo2ParDir, "");
    EXPECT_EQ(zupo3ParDir, "");
    EXPECT_TRUE(useQelEditor);
    EXPECT_EQ(ogcDir, "");
    EXPECT_EQ(utmZone, "32");
    EXPECT_EQ(hemisphere, "n");
    EXPECT_EQ(fileDirs[0], m_dir.path() + "/");
    EXPECT_EQ(fileDirs[1], "");
    EXPECT_EQ(fileExts[0], "");
    EXPECT_EQ(fileExts[2], "TMP");
    EXPECT_EQ(fileExts[7], "PKT");
    EXPECT_EQ(fileExts[9], "DGN");
}

TEST_F(ZupoPar, SettingsBeforeTheFirstReadAreThoseOfTheDefaults)
{
    // The initial values of the globals and resetZupoPar agree with a read
    // of an empty file (but for the folders, which name the project folder).
    const QString unit = angleUnit, system = systemName, header = headPktnr;
    // Must be taken before the first read, or the test would compare the defaults with themselves.
    const int decimals[] = {coordDecimals, pageLength, angleDecimals, distDecimals,
                            catCoordDecimals, heightDecimals, catHeightDecimals};
    readOk();
    EXPECT_EQ(angleUnit, unit);
    EXPECT_EQ(systemName, system);
    EXPECT_EQ(headPktnr, header);
    const int after[] = {coordDecimals, pageLength, angleDecimals, distDecimals,
                         catCoordDecimals, heightDecimals, catHeightDecimals};
    EXPECT_TRUE(std::equal(std::begin(decimals), std::end(decimals), std::begin(after)));
    resetZupoPar();
    // A reset leaves the texts empty; the defaults come in with the next read.
    for (int n = 1; n <= numZupoPar; ++n)
        EXPECT_TRUE(zupoPar[n].value.isEmpty()) << n;
    EXPECT_TRUE(parFile.isEmpty());
}

TEST_F(ZupoPar, PlotRotate90AndUseQelEditor)
{
    // before is the opposite of the expected result for NEJ, N, JA and J, so that the change is
    // seen. The text X leaves the setting as it was, which takes two cases to show.
    const struct {
        const char *entry28;
        int before, after;
    } rotations[] = {{"NEJ", 1, 0}, {"JA", 0, 1}, {"N", 1, 0}, {"J", 0, 1}, {"X", 1, 1}, {"X", 0, 0}};
    for (const auto &c : rotations) {
        SCOPED_TRACE(c.entry28);
        zupoPar[28].value = QString::fromLatin1(c.entry28);
        plotRotate90 = c.before;
        paramsToGlobals();
        EXPECT_EQ(plotRotate90, c.after);
    }
    // An empty or blank entry counts as yes, and outer blanks are ignored, but case matters: ja
    // means no.
    const struct {
        const char *entry233;
        bool use;
    } editors[] = {{"", true}, {"   ", true}, {"JA", true}, {"J", true}, {"1", true},
                   {" JA ", true}, {"NEJ", false}, {"0", false}, {"ja", false}, {"X", false}};
    for (const auto &c : editors) {
        SCOPED_TRACE(c.entry233);
        zupoPar[233].value = QString::fromLatin1(c.entry233);
        paramsToGlobals();
        EXPECT_EQ(useQelEditor, c.use);
    }
}

TEST_F(ZupoPar, FoldersAndExtensionsPerFileKind)
{
    QStringList lines;
    const int dirEntries[] = {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 76, 77, 163, 227, 236, 238, 239, 248};
    // %1 stands twice, so one arg call makes the line "58 /d58"; a folder in the result thus tells
    // which entry it came from.
    for (int n : dirEntries)
        lines << QStringLiteral("%1 /d%1").arg(n);
    for (int n = 150; n <= 159; ++n)
        lines << QStringLiteral("%1 e%1").arg(n);
    writeFile(lines);
    readOk();

    // Kinds 0 to 9 run along entries 51 to 60 and 150 to 159. Kinds 7 and 14 share the folder of
    // entry 58, and kind 15 has a folder of its own but the extension of entry 157, as kind 7 has.
    // The other extensions from kind 10 on are fixed texts or empty.
    const struct {
        int kind;
        const char *dir;
        const char *ext;
    } cases[] = {
        {0, "/d51/", "e150"},   {1, "/d52/", "e151"},  {2, "/d53/", "e152"},  {3, "/d54/", "e153"},
        {4, "/d55/", "e154"},   {5, "/d56/", "e155"},  {6, "/d57/", "e156"},  {7, "/d58/", "e157"},
        {8, "/d59/", "e158"},   {9, "/d60/", "e159"},  {10, "/d76/", ""},     {11, "/d77/", ""},
        {12, "/d163/", "dsf"},  {13, "/d227/", "jpg"}, {14, "/d58/", "dbf"},  {15, "/d236/", "e157"},
        {16, "/d238/", "jpg"},  {17, "/d239/", "obj"}, {18, "/d248/", "tif"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(fileDirs[c.kind], QLatin1String(c.dir));
        EXPECT_EQ(fileExts[c.kind], QLatin1String(c.ext));
    }
    EXPECT_EQ(fileDirs[19], "");
    EXPECT_EQ(resultExt, "e153");

    // catDirs uses the same numbers but fills fewer elements: 1, 2, 5, 6, 10, 11 and 14 stay empty
    // although fileDirs has folders there.
    const struct {
        int element;
        const char *dir;
    } cats[] = {{0, "/d51/"}, {1, ""},  {2, ""}, {3, "/d54/"}, {4, "/d55/"}, {5, ""}, {6, ""},
                {7, "/d58/"}, {8, "/d59/"}, {9, "/d60/"}, {10, ""}, {11, ""}, {12, "/d163/"},
                {13, "/d227/"}, {14, ""}, {49, ""}};
    for (const auto &c : cats) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(catDirs[c.element], QLatin1String(c.dir));
    }
}

TEST_F(ZupoPar, FolderTextsEndWithSlash)
{
    // Backslashes become slashes and a missing slash at the end is added. An empty text stays
    // empty, since a lone slash would name the root folder.
    const struct {
        const char *value;
        const char *dir;
    } cases[] = {{"/srv/data", "/srv/data/"}, {"/srv/data/", "/srv/data/"}, {"data\\sub\\", "data/sub/"},
                 {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        zupoPar[58].value = QString::fromLatin1(c.value);
        paramsToGlobals();
        EXPECT_EQ(fileDirs[7], QLatin1String(c.dir));
        EXPECT_EQ(fileDirs[14], QLatin1String(c.dir));
        EXPECT_EQ(catDirs[7], QLatin1String(c.dir));
        EXPECT_EQ(zupoPar[58].value, QLatin1String(c.value));  // the entry itself is unchanged
    }
}

TEST_F(ZupoPar, ChangedSettingsReachTheFileAtTheNextWrite)
{
    readOk();
    // The globals are changed, not the table: the write copies them into entries 70, 249 and 258
    // before it saves.
    kodeSystem = 1;
    spareParams[0] = "first";
    spareParams[9] = "last";
    write_zupo_par_file();
    const QByteArray bytes = fileBytes(path());
    EXPECT_TRUE(bytes.contains("\r\n70 1\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n249 first\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n258 last\r\n"));
    EXPECT_EQ(zupoPar[70].value, "1");
    readOk();
    EXPECT_EQ(kodeSystem, 1);
    EXPECT_EQ(spareParams[9], "last");
}

TEST_F(ZupoPar, IntegerEntries)
{
    // Reading stops at the first character that is no digit, so 12x gives 12, while a leading
    // blank gives 0. Values too large are held at the limits of int; the lowest is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const struct {
        const char *text;
        int value;
    } cases[] = {{"3", 3}, {"3.000", 3}, {"-2", -2}, {"+7", 7}, {"", 0}, {"abc", 0},
                 {" 4", 0}, {"12x", 12}, {"-", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parInt(QString::fromLatin1(c.text)), c.value);
    }
}

TEST_F(ZupoPar, ParamFilesExist)
{
    EXPECT_FALSE(paramFilesExist());
    EXPECT_EQ(parFile, path());

    writeBytes(path(), "");
    // Cleared so that the name checked below is set by the call, which happens even when the file
    // is missing.
    admFile.clear();
    EXPECT_FALSE(paramFilesExist());
    EXPECT_EQ(admFile, path("zupo.adm"));

    writeBytes(path("ZUPO.ADM"), "");
    EXPECT_TRUE(paramFilesExist());
    EXPECT_EQ(admFile, path("ZUPO.ADM"));

    QFile::remove(path());
    // A folder named zupo.par does not count as the file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("zupo.par"));
    EXPECT_FALSE(paramFilesExist());
}

TEST_F(ZupoPar, FileKindNames)
{
    EXPECT_EQ(fileKindName(0), QStringLiteral("Standard område"));
    EXPECT_EQ(fileKindName(5), QStringLiteral("Rådata filer"));
    EXPECT_EQ(fileKindName(14), QStringLiteral("dBase filer"));
    EXPECT_EQ(fileKindName(18), QStringLiteral("DHM filer (Arcgrid/Geotiff)"));
    // Outside 0 to 18 the name is empty.
    EXPECT_EQ(fileKindName(19), "");
    EXPECT_EQ(fileKindName(-1), "");
}

TEST_F(ZupoPar, FailedSaveLeavesTheOldFile)
{
    readOk();
    write_zupo_par_file();
    const QByteArray old = fileBytes(path());
    ASSERT_EQ(old.size(), QFileInfo(path()).size());
    // Makes sure that the limit of 200 bytes below cuts the save short.
    ASSERT_GT(old.size(), 1000);

    zupoPar[1].value = "RAD";
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    {
        qeltest::FileSizeLimit limit(200);
        ASSERT_TRUE(limit.ok());
        write_zupo_par_file();
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Filen " + path() + " kan ikke gemmes: " +
                          QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileBytes(path()), old);
    EXPECT_EQ(zupoPar[1].value, "RAD");  // the table is not touched
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"zupo.par"}));

    // The next save that can write does.
    write_zupo_par_file();
    // No new read comes between: the changed table survived the failed save and is written now.
    EXPECT_TRUE(fileBytes(path()).startsWith(" 1 RAD\r\n"));
}

TEST_F(ZupoPar, SaveIntoAMissingFolderReports)
{
    // The writer does not create the folder, so the save ends in the error for a missing path.
    QelPrjDir = m_dir.filePath("missing/folder");
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    write_zupo_par_file();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Filen " + m_dir.filePath("missing/folder/zupo.par") + " kan ikke gemmes: " +
                  QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("missing/folder/zupo.par")));
}

}  // namespace
