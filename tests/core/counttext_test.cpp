// A count and the noun that agrees with it.

#include "core/counttext.h"

#include <gtest/gtest.h>

namespace {

TEST(CountText, OneTakesTheSingular)
{
    const struct {
        qint64 count;
        const char *said;
    } cases[] = {{0, "0 koordinater"}, {1, "1 koordinat"}, {2, "2 koordinater"}, {21, "21 koordinater"},
                 {1000000, "1000000 koordinater"}};
    for (const auto &c : cases)
        EXPECT_EQ(countText(c.count, QStringLiteral("koordinat"), QStringLiteral("koordinater")).toStdString(), c.said);
}

}  // namespace
