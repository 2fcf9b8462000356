/*
 * Checks how filter files are read and applied to the document. A line starting with 48 gives a
 * range of codes and one starting with 47 a range of point numbers. Loading stores the ranges in
 * global tables and then switches the visibility of code-table rows, points and texts, with
 * filterActive telling whether a filter was applied. Each test writes a file to a temporary
 * directory, loads it by number or by name and looks at the visibility flags and range counts.
 */
#include "engine/filterfile.h"

#include "core/pointcodes.h"
#include "params/startup.h"
#include "params/zupopar.h"
#include "platform/textfile.h"

#include "support/documentfixture.h"

#include <QTemporaryDir>

#include <map>

namespace {

using qeltest::DocumentTest;

class FilterFile : public DocumentTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // loadFilter() joins directory and file name directly, so the entry must end with a slash.
        catDirs[7] = m_dir.path() + u'/';
    }
    void writeFilter(const QString &name, const QStringList &lines) const
    {
        ASSERT_TRUE(platform::writeTextLines(m_dir.filePath(name), lines));
    }
    // Code-table rows of the codes, sorted, shown.
    static void tableOf(const QStringList &codes)
    {
        numKode = 0;
        for (const QString &code : codes) {
            ++numKode;
            kodeTab[std::size_t(numKode)] = kodeTab[0];
            kodeTab[std::size_t(numKode)].kode = code;
            kodeTab[std::size_t(numKode)].vis = true;
        }
        sortCodeTable(1, numKode);
    }
    // Fails the test when the code is missing, so that a row index left at 0 is not taken for an
    // answer unnoticed.
    static bool rowShown(const QString &code)
    {
        int idx = 0;
        bool found = false;
        findKode(code, idx, found);
        EXPECT_TRUE(found) << code.toStdString();
        return kodeTab[std::size_t(idx)].vis;
    }

    QTemporaryDir m_dir;
};

TEST_F(FilterFile, ACodeRangeHidesTheUsedCodesInsideIt)
{
    // Codes order by length first, then by character: "5" to "12" holds 7
    // and 9 but neither 100 nor 0999; "0999" to "1000" holds both of those
    // four-character codes but not 999.
    struct Case {
        const char *range;
        QStringList hidden;
    };
    const Case cases[] = {
        {"5>12", {"5", "7", "9", "12"}},
        {"0999>1000", {"0999", "1000"}},
        {"0999", {"0999"}},
    };
    const QStringList codes{"5", "7", "9", "12", "13", "100", "999", "0999", "1000"};
    for (const Case &c : cases) {
        // Each range starts from the reset state. SetUp() is called by hand after the reset so
        // that catDirs[7] names the directory again.
        SCOPED_TRACE(c.range);
        qeltest::resetBaseLayer();
        SetUp();
        tableOf(codes);
        std::map<QString, punkttype *> points;
        // Code 9 gets no point but a text, which shows that a code used by texts alone is filtered
        // as well. The objects carry the code with ".0" appended, while the table and the range
        // hold the bare code.
        for (const QString &code : codes) {
            if (code != QLatin1String("9"))
                points[code] = addPoint(code + u'0', code + QStringLiteral(".0"));
        }
        txt_type *text = addText(QStringLiteral("9.0"), QStringLiteral("ni"));
        writeFilter(QStringLiteral("TYX1.FLT"), {QStringLiteral("48 ") + QString::fromLatin1(c.range)});

        EXPECT_FALSE(loadFilter(1, false).isRefused());
        EXPECT_TRUE(filterActive);
        EXPECT_EQ(filterFile, m_dir.path() + QStringLiteral("/TYX1.FLT"));
        for (const QString &code : codes) {
            const bool hidden = c.hidden.contains(code);
            EXPECT_EQ(rowShown(code), !hidden) << code.toStdString();
            if (code == QLatin1String("9"))
                EXPECT_EQ(text->vis, !hidden);
            else
                EXPECT_EQ(points[code]->vis, !hidden) << code.toStdString();
        }
        EXPECT_EQ(numUsedKode, 0) << "the used-codes table is emptied again";
    }
}

TEST_F(FilterFile, APointNumberRangeSwitchesThePointsInsideIt)
{
    tableOf({"K1"});
    punkttype *p9 = addPoint("9", "K1.0");
    punkttype *p10 = addPoint("10", "K1.0");
    punkttype *p15 = addPoint("15", "K1.0");
    punkttype *p20 = addPoint("20", "K1.0");
    punkttype *p21 = addPoint("21", "K1.0");
    punkttype *p100 = addPoint("100", "K1.0");
    // With catDirs[7] empty, the file must be found through catDirs[0].
    catDirs[7].clear();
    catDirs[0] = m_dir.path() + u'/';
    // The empty line and the line with number 12 are passed over without stopping the filter from
    // being applied.
    writeFilter(QStringLiteral("TYX2.FLT"), {QStringLiteral("47 10>20"), QString(), QStringLiteral("12 ignored")});

    loadFilter(2, false);
    EXPECT_TRUE(filterActive);
    EXPECT_EQ(numPnrFilter, 1);
    // Both ends, 10 and 20, belong to the range. Point 100 must stay visible: compared as plain
    // text, "100" would fall between "10" and "20".
    EXPECT_TRUE(p9->vis);
    EXPECT_FALSE(p10->vis);
    EXPECT_FALSE(p15->vis);
    EXPECT_FALSE(p20->vis);
    EXPECT_TRUE(p21->vis);
    EXPECT_TRUE(p100->vis);
    EXPECT_TRUE(rowShown(QStringLiteral("K1"))) << "no code range: the codes stay as they are";

    // The same range read with true as the second argument shows the points again that it hid with
    // false.
    loadFilter(2, true);
    EXPECT_TRUE(p15->vis);
}

// A ">" with nothing on either side, or white space alone, is no range: it
// would hold nothing, and the filter dialog, which writes the ranges back,
// could not keep it.
TEST_F(FilterFile, AGreaterThanSignOrWhiteSpaceAloneIsNoRange)
{
    tableOf({"K1"});
    punkttype *p = addPoint("15", "K1.0");
    writeFilter(QStringLiteral("TYX1.FLT"), {QStringLiteral("47 >"), QStringLiteral("48  >  "),
                                             QStringLiteral("47 \v"), QStringLiteral("48 \f ")});
    loadFilter(1, false);
    EXPECT_EQ(numPnrFilter, 0);
    EXPECT_EQ(numKodeFilter, 0);
    EXPECT_FALSE(filterActive);

    // The refused line takes up no entry: the range after it lands at index 0.
    writeFilter(QStringLiteral("TYX1.FLT"), {QStringLiteral("47 >"), QStringLiteral("47 10>20")});
    loadFilter(1, false);
    ASSERT_EQ(numPnrFilter, 1);
    EXPECT_EQ(pnrFilterFrom[0], "10");
    EXPECT_EQ(pnrFilterTo[0], "20");
    EXPECT_TRUE(filterActive);
    EXPECT_FALSE(p->vis);
}

TEST_F(FilterFile, ALineThatIsNoNumberKeepsTheRangesButAppliesNothing)
{
    tableOf({"7"});
    punkttype *p = addPoint("1", "7.0");
    // The range 5>12 would hide code 7. It is read and counted, but the bad line after it keeps
    // the whole filter from being applied, so point and row stay visible.
    writeFilter(QStringLiteral("TYX1.FLT"), {QStringLiteral("48 5>12"), QStringLiteral("abc 7")});
    loadFilter(1, false);
    EXPECT_EQ(numKodeFilter, 1);
    EXPECT_FALSE(filterActive);
    EXPECT_TRUE(p->vis);
    EXPECT_TRUE(rowShown(QStringLiteral("7")));
}

TEST_F(FilterFile, AMissingOrUnchosenFileIsReportedAndChangesNothing)
{
    // Puts one range in the table first, so a failed load that cleared the table would show up as
    // a count of 0.
    addFilterLine(48, QStringLiteral("1>2"));
    const Outcome missing = loadFilter(1, false);
    EXPECT_TRUE(missing.isRefused());
    EXPECT_EQ(missing.why(), QStringLiteral("Fejl ved filter-fil :") + m_dir.path() + QStringLiteral("/TYX1.FLT"));
    EXPECT_EQ(numKodeFilter, 1) << "the old ranges stay";

    // An empty name is refused with the bare message, and filterFile ends up empty instead of
    // keeping the path of the failed load before it.
    const Outcome unchosen = loadFilterFile(QString(), false);
    EXPECT_TRUE(unchosen.isRefused());
    EXPECT_EQ(unchosen.why(), QStringLiteral("Fejl ved filter-fil :"));
    EXPECT_TRUE(filterFile.isEmpty());
    EXPECT_EQ(numKodeFilter, 1);
}

TEST_F(FilterFile, AChosenFileIsRead)
{
    tableOf({"7"});
    punkttype *p = addPoint("1", "7.0");
    // A range without ">" is a single code: from and to are both 7.
    writeFilter(QStringLiteral("mit.flt"), {QStringLiteral("48 7")});
    EXPECT_FALSE(loadFilterFile(m_dir.filePath(QStringLiteral("mit.flt")), false).isRefused());
    EXPECT_EQ(filterFile, m_dir.filePath(QStringLiteral("mit.flt")));
    EXPECT_FALSE(p->vis);
}

}  // namespace
