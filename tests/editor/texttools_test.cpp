// The line tools of the text editor apart from the window: sorting,
// formatting, replace-all, the comment switch, column fill and the line
// colours.

#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/recordlines.h"
#include "editor/lineshading.h"
#include "editor/textformatting.h"
#include "editor/textsearch.h"
#include "editor/textsorting.h"
#include "support/baselayer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Builds a type 6 line through putPunktLine, with the optional fields set to undefReal or
// undefInt, so the expected texts follow the program's own writer rather than a layout typed into
// the tests. A test names just the fields it cares about.
QString pointLineAt(const char *number, const char *code = "KANT", double x = 6100000, double y = 500000, double z = 12.5)
{
    return putPunktLine(QString::fromLatin1(number), QString::fromLatin1(code), x, y, z, QString(), undefReal,
                        undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
}

// Reads a line back to a short label: the point number for a type 6 line, the trimmed text for any
// other. Sort results can then be written as plain lists, and the header " 8 Punktnr-sorteret
// ...." shows up as text without its leading blank. The reader's ok flag is not consulted here.
QString pointNumber(const QString &line)
{
    QString pktnr, kode, oprind;
    double x, y, z, r1, r2, r3, r4;
    int i1, i2, i3;
    bool ok = true;
    getPunktLine(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
    return getRecType(line) == 6 ? pktnr : line.trimmed();
}

QStringList numbers(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << pointNumber(line);
    return result;
}

class TextTools : public qeltest::BaseLayerTest {};

// In the numeric order a line without a number takes a key just above the line before it. The
// input gives 10, 10.1, 2, 2.1 and 1, so A7 lands behind 2 and the comment behind 10. In the
// alphabetic order the comment has an empty key and comes right after the header, while A7 sorts
// by its own text.
TEST_F(TextTools, PointNumberSortKeepsKeylessLinesBehindTheLineTheyFollowed)
{
    const QStringList lines{pointLineAt("10"), " 8 efter ti", pointLineAt("2"), pointLineAt("A7"), pointLineAt("1")};
    struct Case {
        PointNumberOrder order;
        QStringList expected;
    };
    const Case cases[] = {
        {PointNumberOrder::Numeric, {"8 Punktnr-sorteret ....", "1", "2", "A7", "10", "8 efter ti"}},
        {PointNumberOrder::Alphabetic, {"8 Punktnr-sorteret ....", "8 efter ti", "1", "10", "2", "A7"}},
    };
    for (const Case &c : cases) {
        const QStringList sorted = sortByPointNumber(lines, c.order);
        EXPECT_EQ(numbers(sorted), c.expected);
        // Every line once, unchanged, plus the header.
        QStringList rest = sorted.mid(1);
        // Sorting both lists before comparing them takes the order out of the question, so a line
        // that was lost, doubled or altered still shows.
        std::sort(rest.begin(), rest.end());
        QStringList original = lines;
        std::sort(original.begin(), original.end());
        EXPECT_EQ(rest, original);
    }
}

TEST_F(TextTools, PointNumberSortEdgeCases)
{
    // Sorting twice adds a second header; the first header follows its key.
    const QStringList twice =
        sortByPointNumber(sortByPointNumber({pointLineAt("3"), pointLineAt("1")}, PointNumberOrder::Numeric),
                          PointNumberOrder::Numeric);
    // The new header goes in front, and the old one, having no number, gets a key slightly above
    // the header's very low start value. That is still below 1, so both headers stay on top.
    EXPECT_EQ(numbers(twice), QStringList({"8 Punktnr-sorteret ....", "8 Punktnr-sorteret ....", "1", "3"}));
    // Numbers that read as infinite or not-a-number have no numeric key; an
    // empty line sorts as "Z" alphabetically.
    EXPECT_EQ(numbers(sortByPointNumber({pointLineAt("5"), pointLineAt("nan"), pointLineAt("inf"), pointLineAt("2.5")},
                                        PointNumberOrder::Numeric)),
              QStringList({"8 Punktnr-sorteret ....", "2.5", "5", "NAN", "INF"}));
    // The blank line's key "Z" falls between "B" and "ZZ", because a text sorts before a longer
    // one that begins with it.
    EXPECT_EQ(numbers(sortByPointNumber({pointLineAt("B"), "", pointLineAt("A"), pointLineAt("ZZ")}, PointNumberOrder::Alphabetic)),
              QStringList({"8 Punktnr-sorteret ....", "A", "B", "", "ZZ"}));
    // Negative and decimal numbers sort by value.
    EXPECT_EQ(numbers(sortByPointNumber({pointLineAt("1.5"), pointLineAt("-3"), pointLineAt("1.25")}, PointNumberOrder::Numeric)),
              QStringList({"8 Punktnr-sorteret ....", "-3", "1.25", "1.5"}));
}

// Lines ahead of the first coded line stay on top in their given order. A later comment takes the
// key of the line before it, so " 8 om skel" travels with point 1. Points 2 and 4 share HUS and
// keep their order, and the blank line goes last under "Z".
TEST_F(TextTools, CodeSortMovesGroupsAndKeepsTheHeaderFirst)
{
    const QStringList lines{" 8 hoved",         " 8 hoved 2",           pointLineAt("1", "SKEL"), " 8 om skel",
                            pointLineAt("2", "HUS"),  pointLineAt("3", "SKEL.12"),  "",                 pointLineAt("4", "HUS")};
    const QStringList sorted = sortByCode(lines);
    EXPECT_EQ(numbers(sorted), QStringList({"8 Kode-sorteret ....", "8 hoved", "8 hoved 2", "2", "4", "1",
                                            "8 om skel", "3", ""}));
    // A list of one line comes back as it was, without a header.
    EXPECT_EQ(sortByCode({pointLineAt("1")}), QStringList({pointLineAt("1")}));
    // A point whose code gives an empty key cannot pass the header group.
    EXPECT_EQ(numbers(sortByCode({" 8 hoved", pointLineAt("9", "."), pointLineAt("8", "A")})),
              QStringList({"8 Kode-sorteret ....", "8 hoved", "9", "8"}));
}

// The sorts read as plainly as the rules say: every line through the text
// readers, keys compared as texts, a stable sort; position 0 is the header.
std::vector<qsizetype> plainSortOrder(const QStringList &list, const char *sort)
{
    // Both key lists run parallel to the list, whose position 0 is the header. A caller must
    // therefore put the header in front, or the positions will not match those of the functions
    // under test.
    std::vector<QString> textKeys(size_t(list.size()));
    std::vector<double> numberKeys(size_t(list.size()));
    // The start value lies far below the numbers used here, so the header and keyless lines ahead
    // of the first number sort before the points.
    double previous = -99999999;
    // Position of the first line of type 6, 10 or 12. Until one is found it equals the list size,
    // which makes the whole list count as leading lines and leaves the code sort an empty range.
    qsizetype head = list.size();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &line = list[i];
        QString pktnr, kode, oprind, text;
        double x, y, z, r1, r2, r3, r4, rot;
        int i1, i2, i3, size, just;
        bool ok = true;
        const int type = getRecType(line);
        if (type == 6)
            getPunktLine(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
        if (type == 10 || type == 12)
            getTekstLine(line, kode, x, y, z, rot, size, just, text, ok);
        // trimmed() also strips a no-break space, so the line holding just U+00A0 counts as blank,
        // as do tabs and spaces.
        const bool blank = line.trimmed().isEmpty();
        // A type 6 line that the reader rejects is no point for the two number sorts, though its
        // code still counts in the code sort below.
        const bool point = !blank && type == 6 && ok;
        bool number = false;
        const double value = point ? pktnr.trimmed().toDouble(&number) : 0;
        // The step builds on the key before it, so three keyless lines after point 10 get 10.1,
        // 10.2 and 10.3. Infinite and not-a-number values must be kept out: a NaN key would break
        // the strict ordering std::stable_sort relies on, and either value would carry over to the
        // lines that follow.
        numberKeys[size_t(i)] = previous = number && std::isfinite(value) ? value : previous + 0.1;
        if (QLatin1String(sort) == QLatin1String("alpha")) {
            // Lines that are neither blank nor accepted points get an empty key, which sorts ahead
            // of any point number.
            textKeys[size_t(i)] = blank ? QStringLiteral("Z") : point ? pktnr : QString();
        } else if (QLatin1String(sort) == QLatin1String("code")) {
            // The key puts the second part from splitGkod before the base code from getKode. The
            // first part, gkod, does not enter into it.
            if (type == 6 || type == 10 || type == 12) {
                QString base, gkod, gkod2;
                getKode(kode, base);
                splitGkod(kode, gkod, gkod2);
                textKeys[size_t(i)] = (gkod2 + base).trimmed();
                // Positions rise through the loop, so the minimum keeps the first coded line
                // found.
                head = std::min(head, i);
            } else {
                // Past head a line without a code copies the key before it, and i - 1 is valid
                // there because head has already been passed. The copy can come from a blank line,
                // so a comment after a blank one also gets "Z" and moves with it.
                textKeys[size_t(i)] = i < head ? QStringLiteral("!") : blank ? QStringLiteral("Z") : textKeys[size_t(i - 1)];
            }
        }
    }
    std::vector<qsizetype> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), 0);
    // The code sort starts at head, so the leading lines keep their places whatever the keys are.
    // An empty key would otherwise sort before "!" and move a point above them.
    const auto first = QLatin1String(sort) == QLatin1String("code") ? order.begin() + head : order.begin();
    // Positions are sorted, not lines, and equal keys must keep their input order. With std::sort
    // the order of equal keys would be unspecified and the comparison with the tested functions
    // could fail.
    std::stable_sort(first, order.end(), [&](qsizetype a, qsizetype b) {
        return QLatin1String(sort) == QLatin1String("numeric") ? numberKeys[size_t(a)] < numberKeys[size_t(b)]
                                                               : textKeys[size_t(a)] < textKeys[size_t(b)];
    });
    return order;
}

// Checks the fast sorts, which work on UTF-8 bytes, against plainSortOrder, which reads each line
// as a QString. Both sides return positions, so two equal lines that trade places are noticed,
// which a comparison of the texts would miss.
TEST_F(TextTools, SortOrdersAgreeWithThePlainReadingOfTheirRules)
{
    // Lines of every kind the sorts tell apart, mixed at random: points in
    // the padded and the comma form, points the reader rejects, numbers that
    // are no numbers or longer than a real holds, codes of every shape,
    // text lines, comments, blank lines and letters outside ASCII.
    const QStringList numbers{"1", "10", "2", "007", "A7", "a7", "-3", "1.5", "+4", "1e3", "inf", "nan",
                              "12345678901234567", "123456789012345678", "Ø3", "ø3", "\"12 3\"", "12345678", "123456789",
                              "1234567891", "-"};
    const QStringList codes{"KANT", "kant", "SKEL.12", "HUS.1", "HUS", ".", "-5", "KANT.99", "TRÆ", "K.9", "AB12", "\"\""};
    const QStringList others{" 8 kommentar", "", "   ", "\t", QStringLiteral("\u00A0"), "8", " 2 ST 1 2 3", "fri tekst",
                             " 6", " 6 17", " 6 17 KANT", " 6 17 KANT 100", " 6 17 KANT 100 x", "6,18,KANT,1.5,2.5",
                             "6,19,,1,2", "10 KANT 1 2 0 100 1 tekst", "12 SKEL.12 1 2 3 0 100 1 tekst", "10 HUS.1",
                             "10 æble 1 2 0 1 1 t"};
    // The seed is fixed, so a failure comes back on the next run. Changing it, or the number of
    // draws, gives a different mix of lines.
    std::mt19937 random(5);
    const auto pick = [&](const QStringList &from) { return from[qsizetype(random() % from.size())]; };
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        // About a quarter of the lines come from others, a quarter are loosely spaced points, and
        // the remaining half, values 2 and 3, are padded points.
        switch (random() % 4) {
        case 0:
            lines << pick(others);
            break;
        case 1:
            lines << QStringLiteral(" 6 %1 %2 6100000.5 500000.25 12.5").arg(pick(numbers), pick(codes));
            break;
        default:
            lines << pointLineAt(pick(numbers).toUtf8().constData(), pick(codes).toUtf8().constData());
        }
    }
    // These strings own the bytes that the views point into. They must all be in place before the
    // views are made, since a growing vector moves its strings, and they must outlive the calls
    // below.
    std::vector<std::string> bytes;
    for (const QString &line : lines)
        bytes.push_back(line.toStdString());
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    // The tested functions get the lines without a header but count it as position 0, so it is put
    // in front for the plain version alone.
    const auto withHeader = [&](const char *header) { return QStringList{QString::fromLatin1(header)} + lines; };
    // kodeSystem is no argument of either side, so it is set before both run and they are compared
    // under the same value.
    for (const int system : {1, 2, 3, 4}) {
        kodeSystem = system;
        EXPECT_EQ(codeOrder(views), plainSortOrder(withHeader(" 8 Kode-sorteret ...."), "code")) << system;
    }
    EXPECT_EQ(pointNumberOrder(views, PointNumberOrder::Numeric),
              plainSortOrder(withHeader(" 8 Punktnr-sorteret ...."), "numeric"));
    EXPECT_EQ(pointNumberOrder(views, PointNumberOrder::Alphabetic),
              plainSortOrder(withHeader(" 8 Punktnr-sorteret ...."), "alpha"));
    // Point numbers of ASCII alone take the byte order.
    std::vector<std::string> asciiBytes;
    // The texts and their bytes are filled in the same step, so position i means the same line in
    // both. The shorter list has its own numbering, and the plain order is worked out anew from
    // it.
    QStringList asciiLines;
    for (const QString &line : lines)
        if (!line.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7F]")))) {
            asciiLines << line;
            asciiBytes.push_back(line.toStdString());
        }
    const std::vector<std::string_view> asciiViews(asciiBytes.begin(), asciiBytes.end());
    EXPECT_EQ(pointNumberOrder(asciiViews, PointNumberOrder::Alphabetic),
              plainSortOrder(QStringList{QStringLiteral(" 8 Punktnr-sorteret ....")} + asciiLines, "alpha"));
}

TEST_F(TextTools, FormattingRewritesSurveyLinesAndKeepsOthers)
{
    // Uneven blanks and a lower case code: the padded and comma results must both come out with
    // KANT in capitals and three decimals.
    const QString loose = " 6  17 kant 6100000.1 500000.2 12.3";
    struct Case {
        LineLayout layout;
        QString line;
        QString expected;
    };
    // Csv2D drops the height that Csv3D keeps. Comments, free text and the empty line must come
    // back unchanged, including trailing blanks and whatever layout is asked for.
    const Case cases[] = {
        {LineLayout::Padded, loose, pointLineAt("17", "KANT", 6100000.1, 500000.2, 12.3)},
        {LineLayout::Csv2D, loose, "6,17,KANT,6100000.100,500000.200"},
        {LineLayout::Csv3D, loose, "6,17,KANT,6100000.100,500000.200,12.300"},
        {LineLayout::Padded, " 3 P1 K 1.5 2.5 1.6 20.1 0 0", putPoObsLine("P1", "K", 1.5, 2.5, 1.6, 20.1, 0, 0)},
        {LineLayout::Padded, " 8  kommentar   ", " 8  kommentar   "},
        {LineLayout::CsvFull, "fri tekst", "fri tekst"},
        {LineLayout::Padded, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatSurveyLine(c.line, c.layout), c.expected) << c.line.toStdString();
}

TEST_F(TextTools, ExchangingTwiceGivesTheColumnsBackUnderEveryAxisOrder)
{
    for (const char *order : {"NW", "NE", "EN"}) {
        SCOPED_TRACE(order);
        axisOrder = QString::fromLatin1(order);
        // The line is first put in the formatter's own padded form under the current axis order,
        // so that the second exchange has an exact text to return to.
        const QStringList padded = formatSurveyLines({pointLineAt("1", "K", 6100000.5, 500000.25)}, LineLayout::Padded);
        const QStringList once = formatSurveyLines(padded, LineLayout::PaddedExchanged);
        EXPECT_NE(once, padded);
        // Tells which of the two coordinates stands first. Comparing this before and after proves
        // that the columns changed places, where a mere difference in text could come from
        // spacing.
        const auto bigFirst = [](const QString &line) {
            return line.indexOf("6100000.500") < line.indexOf(" 500000.250");
        };
        EXPECT_NE(bigFirst(once[0]), bigFirst(padded[0])) << once[0].toStdString();
        EXPECT_EQ(formatSurveyLines(once, LineLayout::PaddedExchanged), padded);
        // A text line keeps its columns.
        const QString text = putTekstLine("T", 100, 200, undefReal, 0, 100, 1, "hej");
        EXPECT_EQ(formatSurveyLine(text, LineLayout::Padded).indexOf("100.000"), text.indexOf("100.000"));
    }
}

// An element holding text stays on one line, since added blanks would become part of its content,
// while child elements are indented by two spaces. In the entity case value_or turns a refusal
// into an empty text, so both a refusal and an output without the file's content pass.
TEST_F(TextTools, XmlPrettyPrintIndentsAndRefusesBrokenXml)
{
    QString error;
    const std::optional<QString> pretty =
        prettyPrintXml("<?xml version=\"1.0\"?><a><b x=\"1\">t &amp; u</b><!-- c --><c/></a>", error);
    ASSERT_TRUE(pretty);
    EXPECT_EQ(*pretty, "<?xml version=\"1.0\"?>\n<a>\n  <b x=\"1\">t &amp; u</b>\n  <!-- c -->\n  <c/>\n</a>\n");
    EXPECT_FALSE(prettyPrintXml("<a><b></a>", error));
    EXPECT_TRUE(error.startsWith("Fejl i XML (linje 1)")) << error.toStdString();
    // No entity of a document type is resolved.
    EXPECT_FALSE(prettyPrintXml("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", error)
                     .value_or(QString())
                     .contains("root"));
    // The extension decides, and capitals do not matter.
    EXPECT_TRUE(formatsAsXml("/x/A.GML"));
    EXPECT_FALSE(formatsAsXml("/x/a.pkt"));
}

TEST_F(TextTools, ReplaceAllReplacesEachExactOccurrenceOnce)
{
    struct Case {
        QStringList lines;
        QString what, with;
        QStringList expected;
        qsizetype count;
    };
    // Inserted text is not searched again: "a" to "aa" gives two hits in "aXa" and one in "Xa",
    // three in all. Case counts, an emptied line stays in the list, an empty search text finds
    // nothing, and a search text with a line break does not match across two lines.
    const Case cases[] = {
        {{"aXa", "Xa"}, "a", "aa", {"aaXaa", "Xaa"}, 3},
        {{"KANT kant", "KANTKANT"}, "KANT", "", {" kant", ""}, 3},
        {{"abc"}, "", "z", {"abc"}, 0},
        {{"ab", "b"}, "ab\nb", "z", {"ab", "b"}, 0},
    };
    for (const Case &c : cases) {
        // Starts at -1 so that the zero cases pass only if the function really writes the count.
        qsizetype count = -1;
        EXPECT_EQ(replaceAllInLines(c.lines, c.what, c.with, count), c.expected);
        EXPECT_EQ(count, c.count);
    }
}

// Switching on puts "8 " in front. Switching off takes away two characters, either " 8" or "8 ",
// which is why " 8 tekst" keeps a blank and "8 x" does not. "88 x" is not taken for a comment and
// gets the mark.
TEST_F(TextTools, CommentToggleAndColumnFill)
{
    const QString line = pointLineAt("1");
    EXPECT_EQ(toggleCommentLine(line), "8 " + line);
    EXPECT_EQ(toggleCommentLine(toggleCommentLine(line)), line);
    EXPECT_EQ(toggleCommentLine(" 8 tekst"), " tekst");
    EXPECT_EQ(toggleCommentLine("8 x"), "x");
    EXPECT_EQ(toggleCommentLine("88 x"), "8 88 x");

    struct Case {
        QString line;
        int first, end;
        QString expected;
    };
    // Columns count from 0 and end is not included, so 1 to 3 fills two places. A short line
    // grows: "a" filled from 3 to 5 first gets blanks in columns 1 and 2. An empty range changes
    // nothing.
    const Case cases[] = {
        {"abcdef", 1, 3, "a**def"}, {"ab", 1, 4, "a***"}, {"a", 3, 5, "a  **"}, {"abc", 2, 2, "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillColumns(c.line, c.first, c.end, QLatin1Char('*')), c.expected);
}

TEST_F(TextTools, LineColoursFollowRecordTypeHighlightAndEditedLine)
{
    // normal is a default QColor, which is invalid, and stands for a line given no colour of its
    // own.
    const QColor normal, green(0, 0x80, 0), red(0xFF, 0, 0), blue(0, 0, 0xFF), purple(0x80, 0, 0x80),
        orange(0xFF, 0x80, 0);
    struct Case {
        const char *line;
        int index;
        LineShadeState state;
        QColor expected;
    };
    // Colouring by record type is on, with no highlight text and no edited line.
    const LineShadeState colouring{true, false, {}, false, -1};
    // The edited line's orange goes before the highlight's purple, which goes before the record
    // type's colour. The type digit counts within the first two columns, so three blanks before
    // the 8 give no colour, while "85 x" is green. The highlight text is case-sensitive, and
    // orange needs the index to match: 3 has it, 4 does not.
    const Case cases[] = {
        {" 8 kommentar", 0, colouring, green},
        {"85 x", 0, colouring, green},
        {" 2 P1 K 1.5", 0, colouring, red},
        {" 3 P1", 0, colouring, blue},
        {" 4 P1", 0, colouring, blue},
        {"   8 tre blanke", 0, colouring, normal},
        {" 6 1 K 1 2", 0, colouring, normal},
        {" 8 kommentar", 0, {}, normal},
        {" 2 P1 KANT", 0, {true, true, "KANT", false, -1}, purple},
        {" 2 P1 KANT", 0, {true, true, "kant", false, -1}, red},
        {" 2 P1 KANT", 3, {true, true, "KANT", true, 3}, orange},
        {" 2 P1 KANT", 4, {true, true, "KANT", true, 3}, purple},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lineTextColour(QString::fromLatin1(c.line), c.index, c.state), c.expected) << c.line;
}

}  // namespace
