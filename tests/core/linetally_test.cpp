/*
 * Checks how a tally of line numbers is put into Danish text: an exact count with its noun in
 * singular or plural, and a list that names at most ten lines and sums up the rest.
 */
#include "core/linetally.h"

#include <gtest/gtest.h>

namespace {

// The lines left out of a reading are told by how many and the first ten
// by number.
TEST(LineTally, TellsHowManyAndTheFirstLinesByNumber)
{
    const struct {
        int lines;
        const char *count;
        const char *numbers;
    } cases[] = {
        {1, "1 linje", "linje 3"},
        {2, "2 linjer", "linje 3 og 6"},
        {10, "10 linjer", "linje 3, 6, 9, 12, 15, 18, 21, 24, 27 og 30"},
        {11, "11 linjer", "linje 3, 6, 9, 12, 15, 18, 21, 24, 27, 30 og 1 mere"},
        {1000000, "1000000 linjer", "linje 3, 6, 9, 12, 15, 18, 21, 24, 27, 30 og 999990 flere"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        LineTally tally;
        EXPECT_TRUE(tally.empty());
        // Multiples of 3 keep a line's number apart from its count: with 11 lines added, 33 is the
        // eleventh and shows only as "1 mere".
        for (int i = 1; i <= c.lines; ++i)
            tally.add(3 * i);
        EXPECT_FALSE(tally.empty());
        EXPECT_EQ(tally.count(), c.lines);
        EXPECT_EQ(tally.countText(), QString::fromUtf8(c.count));
        EXPECT_EQ(tally.numbersText(), QString::fromUtf8(c.numbers));
    }
}

}  // namespace
