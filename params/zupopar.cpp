/*
 * Holds the numbered settings of a project and derives the program's working globals from them. A
 * read goes through fixed steps: empty the entries, take the values of the file, fill what is
 * still empty with defaults, and then set the globals. Each step relies on the one before it. A
 * write first carries a few globals back into the entries and then writes all entries in number
 * order.
 */
#include "params/zupopar.h"

#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/projectdirs.h"
#include "core/recordlines.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <climits>

std::array<qelpar_type, numZupoPar + 1> zupoPar;

QString parFile;
QString admFile;

// paramsToGlobals sets elements 0, 3, 4, 7, 8, 9, 12 and 13; it leaves the others alone.
std::array<QString, 50> catDirs;

// Until the first read the settings are those that the defaults give.
QString angleUnit = QStringLiteral("400 GON");
QString systemName = QStringLiteral("LOK");
int pageLength = 63;
int plotRotate90 = 0;
QString printHeader = QStringLiteral("JA");
QString headPktnr = QStringLiteral("   Pktnr");
QString headKode = QStringLiteral("   Kode");
QString headCoord1 = QStringLiteral("   Y");
QString headCoord2 = QStringLiteral("   X");
QString headCoord3 = QStringLiteral("   Z");
int angleDecimals = 4;
int distDecimals = 3;
int catCoordDecimals = 3;
int heightDecimals = 3;
int catHeightDecimals = 3;
QString symbolFile;
QString colorTabFile = QStringLiteral("COLMAP2.TAB");
QString paperTabFile = QStringLiteral("PAPIR.TAB");
QString resultExt = QStringLiteral("RES");
QString zupo2ParDir;
QString zupo3ParDir;
QString tyxParDir;
bool useQelEditor = true;
QString ogcDir;
QString matKodeFile;
QString utmZone = QStringLiteral("32");
QString hemisphere = QStringLiteral("n");
std::array<QString, 10> spareParams;

namespace {

// The defaults that do not depend on the project folder.
// nullptr means an empty default.
const std::array<const char *, numZupoPar + 1> &fixedDefaults()
{
    // Built once, at the first call. The empty braces make every element null, so an entry that is
    // not set below has an empty default.
    static const std::array<const char *, numZupoPar + 1> table = [] {
        std::array<const char *, numZupoPar + 1> t{};
        // Both ends are included: set(94, 100, "JA") fills seven entries.
        auto set = [&t](int from, int to, const char *text) {
            for (int n = from; n <= to; ++n)
                t[n] = text;
        };
        auto one = [&set](int n, const char *text) { set(n, n, text); };
        one(1, "400 GON");
        one(2, "LOK");
        one(3, "--------------------");
        one(4, "3");
        one(5, "4");
        one(6, "3");
        one(7, "3");
        one(8, "4");
        one(9, "80");
        one(10, "63");
        one(11, "3");
        one(12, "10.000");
        one(13, "1.000");
        one(14, "5.000");
        one(15, "1.000");
        one(16, "10.000");
        one(17, "1.000");
        one(18, "5.000");
        one(19, "6378388.0");
        one(20, "0.15");
        one(21, "NEJ");
        one(22, "3.000");
        one(23, "NEJ");
        one(24, "104.0");
        one(25, "123.0");
        one(26, "JA");
        one(27, "JA");
        one(28, "NEJ");
        one(29, "I");
        one(30, "NEJ");
        one(31, "10CM");
        one(32, "1");
        one(33, "1000");
        one(34, "1");
        one(35, "JA");
        one(36, "NEJ");
        one(37, "   Pktnr");
        one(38, "   Kode");
        one(39, "   Y");
        one(40, "   X");
        one(41, "   Z");
        one(42, "NEJ");
        one(43, "1");
        one(44, "JA");
        one(45, "1");
        one(46, "2");
        one(47, "4");
        one(48, "3");
        one(49, "3");
        one(50, "2");
        // 51: the project folder (see zupoParDefault); 52 to 60 empty.
        one(61, "LPT1");
        one(62, "20");
        one(63, "6");
        one(64, "0.010");
        one(65, "xdg-open");  // was C:\WINDOWS\COMMAND\NOTEPAD.EXE
        one(66, "0.150");
        one(67, "0.150");
        one(68, "1.00000000");
        one(69, "X");
        one(70, "3");
        one(71, "1.0000000000");
        one(72, "JA");
        one(73, "JA");
        one(74, "JA");
        one(75, "NEJ");
        // 76, 77 empty.
        one(78, "LASER3");
        one(79, "JA");
        // 80 empty.
        one(81, "NEJ");
        one(82, "1.000");
        one(83, "2");
        // 84, 85 empty.
        one(86, "NEJ");
        one(87, "VUX.KOD");
        one(88, "VUX.CEL");
        one(89, "1.00");
        one(90, "1.00");
        one(91, "2D");
        one(92, "SEED2D.DGN");
        one(93, "1000.00");
        set(94, 100, "JA");
        one(101, "NEJ");
        one(102, "NEJ");
        one(103, "0.000");
        one(104, "0.000");
        one(105, "NEJ");
        one(106, "2");
        one(107, "0");
        one(108, "12");
        one(109, "14");
        one(110, "1");
        one(111, "0");
        one(112, "1");
        one(113, "0");
        one(114, "DNN");
        one(115, "1");
        one(116, "2");
        one(117, "0");
        one(118, "4");
        one(119, "NEJ");
        one(120, "0.1000");
        one(121, "OPR");
        one(122, "FT");
        one(123, "3");
        one(124, "3");
        one(125, "2");
        one(126, "COLMAP1.TAB");
        one(127, "COLMAP2.TAB");
        one(128, "LINMAP.TAB");
        set(129, 132, "-");
        set(133, 136, "0");
        one(137, "2.00");
        one(138, "GMS");
        one(139, "JA");
        // 140: under the project folder (see zupoParDefault).
        one(141, "PAPIR.TAB");
        one(142, " NEJ");
        one(143, "1");
        // Defaults are stored untrimmed, so this blank stays until the value has been written and
        // read again; the reader then trims it to "NEJ".
        one(144, "JA");
        one(145, "OG");
        one(146, "KMSTRANS.RES");
        one(147, "1");
        one(148, "1");
        one(149, "VGA");
        // 150, 151 empty.
        one(152, "TMP");
        one(153, "RES");
        one(154, "PLT");
        one(155, "GEO");
        one(156, "OBS");
        one(157, "PKT");
        one(158, "FIX");
        one(159, "DGN");
        one(160, "VUX.KOD");
        one(161, "VUX.KOD");
        one(162, "-");
        // 163 empty.
        one(164, "JA");
        one(165, "NEJ");
        one(166, "10");
        one(167, "NEJ");
        one(168, "NEJ");
        one(169, "5");
        one(170, "JA");
        one(171, "30");
        one(172, "700");
        one(173, "800");
        one(174, "735");
        one(175, "730");
        one(176, "106");
        one(177, "100");
        one(178, "0.002000");
        one(179, "1");
        one(180, "0.0");
        one(181, "NEJ");
        set(182, 186, "1");
        one(187, "0");
        one(188, "1");
        one(189, "0");
        one(190, "2");
        one(191, "15");
        one(192, "26");
        one(193, "39");
        one(194, "52");
        one(195, "0");
        one(196, "62");
        one(197, "0");
        one(198, "13");
        one(199, "24");
        one(200, "37");
        one(201, "50");
        one(202, "59");
        one(203, "0");
        one(204, "79");
        one(205, "0");
        one(206, "1");
        one(207, "----------");
        one(208, "1");
        one(209, "1");
        one(210, "DSFL.SVA");
        set(211, 213, "NEJ");
        set(214, 216, "JA");
        one(217, "1");
        one(218, "1.000");
        one(219, "NEJ");
        one(220, "JA");
        one(221, "NEJ");
        one(222, "    Hor");
        one(223, "    Zen");
        one(224, "    In");
        one(225, "    Pr");
        one(226, "    Afs");
        // 227 to 230 empty.
        one(231, "JA");
        // 232 empty.
        one(233, "JA");
        // 234 to 239 empty.
        one(240, "32");
        one(241, "n");
        // 242 to 259 empty.
        one(260, "/usr/share/proj/");  // was C:\QEL6\PROJ\ (PROJ's data folder)
        return t;
    }();
    return table;
}

// A folder text of the settings: "\" becomes "/", and a folder that is not
// empty ends with "/".
QString folderText(const QString &value)
{
    QString folder = value;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Blanks alone count as no folder, since a slash after them would make a path out of nothing.
    // The trimmed text serves the test only: a folder with a name is returned with its blanks.
    if (trimBlanks(folder).isEmpty())
        return QString();
    return platform::withSlash(folder);
}

const QString &entry(int n) { return zupoPar[n].value; }

void plainMessage(const QString &text)
{
    platform::messageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text);
}

// Parses the integer that begins a line of the file. The number is the run
// of characters up to the first blank or control character; it must be an
// optional sign followed by digits.
bool parseEntryNumber(QStringView token, int &number)
{
    bool ok = false;
    const qlonglong n = token.toLongLong(&ok, 10);
    // A number too large for 64 bits fails here as well, and so ends the read with an error, while
    // one that is merely too large for an int is clamped and its line skipped.
    if (!ok)
        return false;
    // Anything outside 1 to 260 is skipped by the caller; keep it outside.
    number = n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : int(n);
    return true;
}

// The separator is counted too, so a value holds at most 254 characters.
constexpr qsizetype maxRestLength = 255;

}  // namespace

// An empty result means either a number out of range or an entry without a default; the caller
// cannot tell which.
QString zupoParDefault(int n)
{
    if (n < 1 || n > numZupoPar)
        return QString();
    // These two follow the project folder and are worked out at each call, because the table of
    // fixed defaults is built only once.
    switch (n) {
    case 51:  // was c:\qel6\ (the maker's root folder)
        return QelPrjDir.isEmpty() ? QString() : platform::withSlash(QelPrjDir);
    case 140:  // was C:\QEL6\GEOIDER\DNN\MANAGER.TAB
        return projectFile(QStringLiteral("GEOIDER/DNN/MANAGER.TAB"));
    default:
        break;
    }
    const char *text = fixedDefaults()[n];
    return text ? QString::fromLatin1(text) : QString();
}

// Headings such as "   Pktnr" have their leading blanks as part of the text; trimmed on reading
// they would come back as "Pktnr".
bool zupoParKeepsBlanks(int n) { return (n >= 37 && n <= 41) || (n >= 222 && n <= 226); }

// Takes an optional sign and the digits after it, and ignores the rest: "3.7" gives 3 and "-12x"
// gives -12. Text without digits in that place gives 0, and so does text with a blank in front, as
// nothing is trimmed here.
int parInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Pinned just above INT_MAX, the value is at most about ten times that after the next
        // digit, so a long run of digits cannot overflow 64 bits.
        if (value > INT_MAX)
            value = INT_MAX + 1LL;  // keep it from growing; clamped below
    }
    // A pinned value is 2147483648: positive, it is cut to INT_MAX below; negated, it is exactly
    // INT_MIN.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// Unlike a plain parInt, this takes the default when the entry does not begin with a number, and
// keeps the result within 0 to maxDecimals. For entry 47, "abc" leads to the default "4", while
// "-2" is a number and ends as 0. An n outside the table gives 0, its default being empty too.
int zupoDecimals(int n)
{
    const QString text = trimBlanks(n >= 1 && n <= numZupoPar ? zupoPar[n].value : QString());
    auto isAsciiDigit = [&text](qsizetype i) {
        return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    };
    // The sign is passed over for the test only, and parInt reads it again. A sign with no digit
    // after it is no number, so "+" leads to the default.
    const bool signed_ = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'));
    const int decimals = parInt(isAsciiDigit(signed_ ? 1 : 0) ? text : zupoParDefault(n));
    return std::clamp(decimals, 0, maxDecimals);
}

QString fileKindName(int kind)
{
    // The position in this list is the file kind, the same index that fileDirs and fileExts use,
    // so a new name in the middle would shift the later kinds away from their folders.
    static const char *const names[numFileKinds] = {
        "Standard område",   "Tabeller mv.",    "Temporære filer",   "Resultat filer",
        "Plot filer",        "Rådata filer",    "Observationskataloger", "Punktkataloger",
        "Fikspunktskataloger", "GIS filer",     "Makro filer",       "Log filer",
        "DSFL filer",        "Billeder (kort)", "dBase filer",       "Rammefiler",
        "Billeder (foto)",   "3D-symboler",     "DHM filer (Arcgrid/Geotiff)",
    };
    if (kind < 0 || kind >= numFileKinds)
        return QString();
    // The names hold letters such as "å", which take two bytes in UTF-8; fromLatin1 would show two
    // characters for each.
    return QString::fromUtf8(names[kind]);
}

// Besides the answer this sets the file names: parFile in any case, admFile only once zupo.par has
// been found. After false, admFile may therefore still be the earlier name.
bool paramFilesExist()
{
    parFile = platform::findFileNoCase(projectFile(QStringLiteral("zupo.par")));
    if (!QFileInfo(parFile).isFile())
        return false;
    admFile = platform::findFileNoCase(projectFile(QStringLiteral("zupo.adm")));
    return QFileInfo(admFile).isFile();
}

// Only empty entries are filled, so an entry that has a default cannot be kept empty: it comes
// back with the default at the next read. A heading made of blanks alone is not empty to this test
// and stays.
void paramDefaults()
{
    for (int n = 1; n <= numZupoPar; ++n) {
        if (zupoPar[n].value.isEmpty())
            zupoPar[n].value = zupoParDefault(n);
    }
}

// Expects paramDefaults to have run. An entry left empty would pass through parInt as 0, which
// looks like a real page length or number of decimals and not like a missing one.
void paramsToGlobals()
{
    angleUnit = entry(1);
    systemName = entry(2);
    // Needs systemName from the line above, since the axis order is looked up by it.
    axisOrder = getAxisOrder(systemName);
    coordDecimals = parInt(entry(7));
    pageLength = parInt(entry(10));
    kodeLength = parInt(entry(11));
    // Only a capital J or N in first place decides. With any other text plotRotate90 keeps its
    // value, so the result can then depend on the settings read before.
    if (entry(28).startsWith(QLatin1Char('J')))
        plotRotate90 = 1;
    else if (entry(28).startsWith(QLatin1Char('N')))
        plotRotate90 = 0;
    printHeader = entry(35);
    headPktnr = entry(37);
    headKode = entry(38);
    headCoord1 = entry(39);
    headCoord2 = entry(40);
    headCoord3 = entry(41);
    rightJustify = entry(42);
    angleDecimals = parInt(entry(47));
    distDecimals = parInt(entry(48));
    catCoordDecimals = parInt(entry(49));
    kodeSystem = parInt(entry(70));
    symbolFile = entry(80);
    heightDecimals = parInt(entry(123));
    catHeightDecimals = parInt(entry(124));
    colorTabFile = entry(127);
    paperTabFile = entry(141);
    resultExt = entry(153);
    kodeTabFile = entry(161);
    zupo2ParDir = folderText(entry(228));
    zupo3ParDir = folderText(entry(229));
    tyxParDir = folderText(entry(230));
    // A blank entry counts as yes, in keeping with the default "JA", even if no default has been
    // filled in.
    useQelEditor = trimBlanks(entry(233)).isEmpty() || isJa(entry(233));
    ogcDir = folderText(entry(235));
    matKodeFile = entry(237);
    utmZone = entry(240);
    hemisphere = entry(241);
    for (int i = 0; i < 10; ++i)
        spareParams[i] = entry(249 + i);
    // In the system "GEO" entry 169 decides, otherwise entry 49. The values here go through
    // zupoDecimals, those above through parInt, and the two differ on bad text: with "x" in entry
    // 49, catCoordDecimals becomes 0, while xy outside "GEO" is worked out from the default "3".
    fixedDecimals.xy = zupoDecimals(systemName == QLatin1String("GEO") ? 169 : 49);
    fixedDecimals.coord = zupoDecimals(169);
    fixedDecimals.z = zupoDecimals(124);
    fixedDecimals.real8 = zupoDecimals(47);
    fixedDecimals.real6 = zupoDecimals(46);
    fixedDecimals.real9 = zupoDecimals(48);

    // Folders and extensions per file kind.
    static constexpr int dirEntries[numFileKinds] = {51, 52, 53, 54,  55,  56,  57,  58,  59, 60,
                                                     76, 77, 163, 227, 58, 236, 238, 239, 248};
    // Kinds 0 to 9 take entries 51 to 60 in order. Kind 14 shares entry 58 with kind 7, so a
    // change to that entry moves both.
    for (int kind = 0; kind < numFileKinds; ++kind)
        fileDirs[kind] = folderText(entry(dirEntries[kind]));
    // Entries 150 to 159 in order: kind 3, the result files, takes entry 153, by default "RES".
    for (int kind = 0; kind <= 9; ++kind)
        fileExts[kind] = entry(150 + kind);
    fileExts[10].clear();
    fileExts[11].clear();
    fileExts[12] = QStringLiteral("dsf");
    fileExts[13] = QStringLiteral("jpg");
    fileExts[14] = QStringLiteral("dbf");
    // The same entry that kind 7 takes in the loop above, 150 + 7 = 157.
    fileExts[15] = entry(157);
    fileExts[16] = QStringLiteral("jpg");
    fileExts[17] = QStringLiteral("obj");
    fileExts[18] = QStringLiteral("tif");

    static constexpr std::pair<int, int> catEntries[] = {{0, 51}, {3, 54}, {4, 55},  {7, 58},
                                                         {8, 59}, {9, 60}, {12, 163}, {13, 227}};
    // Each pair names the same entry as dirEntries does for that kind, so catDirs and fileDirs
    // agree in these elements after a call. Changing a number in one table calls for the same
    // change in the other.
    for (const auto &[element, n] : catEntries)
        catDirs[element] = folderText(entry(n));
}

// The other globals are not carried back: a new pageLength, for example, leaves entry 10 as it
// was. The global also wins over the entry, so an edit made directly to entry 70 or to 249 to 258
// is overwritten at the next write unless paramsToGlobals has run in between.
void globalsToParams()
{
    zupoPar[70].value = QString::number(kodeSystem);
    for (int i = 0; i < 10; ++i)
        zupoPar[249 + i].value = spareParams[i];
}

void read_zupo_par_file(int &err)
{
    err = 0;
    // Emptied first, so that an entry the file lacks ends with its default and not with the value
    // of the settings read before.
    for (int n = 1; n <= numZupoPar; ++n) {
        zupoPar[n].txt.clear();
        zupoPar[n].value.clear();
    }
    parFile = platform::findFileNoCase(projectFile(QStringLiteral("zupo.par")));

    // A missing file reads as an empty one: every entry gets its default.
    if (QFileInfo::exists(parFile)) {
        platform::TextFileReader reader;
        bool ok = reader.open(parFile);
        QString line;
        while (ok && reader.readLine(line)) {
            // The integer field: blanks, TABs and line ends before it are skipped.
            qsizetype i = 0;
            while (i < line.size() && line[i].unicode() <= ' ')
                ++i;
            if (i == line.size())
                continue;
            const qsizetype start = i;
            while (i < line.size() && line[i].unicode() > ' ')
                ++i;
            int number = 0;
            if (!parseEntryNumber(QStringView(line).sliced(start, i - start), number)) {
                ok = false;
                break;
            }
            // Skipped without an error; the number is used as an index below and must lie within
            // the array.
            if (number < 1 || number > numZupoPar)
                continue;
            // The rest of the line begins with the character that ended the
            // number: a blank, or a control character (a TAB, a NUL) that
            // separates as a blank does and is no more part of the value.
            // So a value read is at most one character shorter than the
            // rest, and reads back the same from the line the writer makes
            // of it (the number, one blank, the value).
            const QString value = line.mid(i, maxRestLength).mid(1);
            // The line " 10 63" gives number 10 and value "63". When a number comes twice the
            // later line wins, and if that one is empty the default is filled in afterwards.
            zupoPar[number].value = zupoParKeepsBlanks(number) ? value : trimBlanks(value);
        }
        // Leaving here passes over both steps below: the globals keep their earlier values, while
        // the entries hold just what was read before the failure, without defaults.
        if (!ok) {
            err = 1;
            plainMessage(QStringLiteral("Filen ") + parFile + QStringLiteral(" kan ikke åbnes !"));
            return;
        }
    }
    paramDefaults();
    paramsToGlobals();
}

void write_zupo_par_file()
{
    // Must come before the lines are written, or the file would get the old code system and spare
    // values.
    globalsToParams();
    parFile = platform::findFileNoCase(projectFile(QStringLiteral("zupo.par")));
    platform::TextFileWriter writer(parFile);
    bool ok = writer.open();
    if (ok) {
        // Entry 7 with the value "3" becomes " 7 3". The one blank after the number is the
        // separator that the reader drops, so blanks at the start of a heading survive.
        for (int n = 1; n <= numZupoPar; ++n)
            writer.writeLine(QStringLiteral("%1 ").arg(n, n < 100 ? 2 : 3) + zupoPar[n].value);
        // The lines are not checked one by one; the result of commit decides whether the save
        // counts as done.
        ok = writer.commit();
    }
    if (!ok)
        plainMessage(cannotSaveMessage(parFile, writer.errorString()));
}

void resetZupoPar()
{
    // The settings as the defaults make them, then the entries empty again.
    for (int n = 1; n <= numZupoPar; ++n) {
        zupoPar[n].txt.clear();
        zupoPar[n].value.clear();
    }
    // paramsToGlobals sets only some of these elements, so without this loop the others would keep
    // texts from earlier settings.
    for (int i = 0; i < 50; ++i) {
        fileDirs[i].clear();
        fileExts[i].clear();
        catDirs[i].clear();
    }
    plotRotate90 = 0;
    paramDefaults();
    paramsToGlobals();
    // This does not undo the globals derived above: fileDirs[0] and catDirs[0] still hold the
    // project folder that entry 51 gave, if there was one.
    for (int n = 1; n <= numZupoPar; ++n)
        zupoPar[n].value.clear();
    parFile.clear();
    admFile.clear();
}
