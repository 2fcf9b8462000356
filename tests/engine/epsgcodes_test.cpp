/*
 * Checks the two ways from a coordinate system to its EPSG code. getEpsgStr() takes a system name
 * and a zone and gives a text, with "-" for no code, while systemToEpsg() takes one key, reports
 * whether it is known and writes the number by reference. The tables list accepted spellings
 * beside near misses, because the two functions differ in how strictly they read their input.
 */
#include "engine/epsgcodes.h"

#include <gtest/gtest.h>

namespace {

TEST(EpsgCodes, EpsgTextsOfTheSystems)
{
    struct Case {
        const char *name, *zone, *text;
    };
    // Names are matched in either case, and the zone matters for UTM alone: DKTM3 with zone 32 is
    // still 4095. Zones 31 to 33 give 25800 plus the zone, 24 and 29 give 32600 plus the zone, and
    // zone 30 has no code. The zone is not trimmed, so " 32" gives "-".
    const Case cases[] = {
        {"DKTM1", "", "EPSG:4093"},   {"dktm2", "", "EPSG:4094"},    {"DKTM3", "32", "EPSG:4095"},
        {"DKTM4", "", "EPSG:4096"},   {"FOTM", "", "EPSG:5316"},     {"S34J", "", "EPSG:34003"},
        {"S34S", "", "EPSG:34005"},   {"S45B", "", "EPSG:45001"},    {"KP2000J", "", "EPSG:2196"},
        {"KP2000S", "", "EPSG:2197"}, {"kp2000b", "", "EPSG:2198"},  {"GEO", "", "EPSG:4326"},
        {"utm", "32", "EPSG:25832"},  {"UTM", "31", "EPSG:25831"},   {"UTM", "33", "EPSG:25833"},
        {"UTM", "24", "EPSG:32624"},  {"UTM", "29", "EPSG:32629"},   {"UTM", " 32", "-"},
        {"UTM", "30", "-"},           {"UTM", "", "-"},              {"CRT", "", "EPSG:4328"},
        {"Pseudo-Mercator", "", "EPSG:3857"},                        {"epsg:25832", "", "EPSG:25832"},
        {"EPSG:5316", "32", "EPSG:5316"},                            {"LOK", "", "-"},
        {"", "", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " / " << c.zone);
        EXPECT_EQ(getEpsgStr(QString::fromUtf8(c.name), QString::fromUtf8(c.zone)), QString::fromUtf8(c.text));
    }
}

TEST(EpsgCodes, SystemKeysAndTheirCodes)
{
    struct Case {
        const char *key;
        bool known;
        std::int32_t code;  // what code holds afterwards; it starts at 77
    };
    // Keys must be lower case here. The first three are known yet have no number: they return true
    // and set the code to 0, so a caller has to look at both. The ten-digit key is refused
    // although its value would fit in 32 bits.
    const Case cases[] = {
        {"s34j", true, 0},           {"s34s", true, 0},           {"s45b", true, 0},
        {"geo", true, 4326},         {"crt", true, 4328},         {"epsg:3857", true, 3857},
        {"dktm1", true, 4093},       {"dktm2", true, 4094},       {"dktm3", true, 4095},
        {"dktm4", true, 4096},       {"utm31", true, 25831},      {"utm32", true, 25832},
        {"utm33", true, 25833},      {"utm24", true, 32624},      {"utm29", true, 32629},
        {"kp2000j", true, 2196},     {"kp2000s", true, 2197},     {"kp2000b", true, 2198},
        {"epsg:5598", true, 5598},   {"epsg:25832", true, 25832}, {"xepsg:4258", true, 4258},
        // The systems of the settings by their names, as the web requests know them.
        {"fotm", true, 5316},        {"pseudo-mercator", true, 3857},
        {"FOTM", false, 77},         {"fotm32", false, 77},
        // Not in the table: the code stays.
        {"EPSG:25832", false, 77},   {"UTM32", false, 77},        {"utm30", false, 77},
        {"epsg:", false, 77},        {"epsg:25832x", false, 77},  {"epsg", false, 77},
        {"epsg:1234567890", false, 77}, {"lok", false, 77},       {"", false, 77},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // A start value that no row expects from a known key, so an untouched code can be told
        // from one set to 0.
        std::int32_t code = 77;
        EXPECT_EQ(systemToEpsg(QString::fromUtf8(c.key), code), c.known);
        EXPECT_EQ(code, c.code);
    }
}

TEST(EpsgCodes, Ed50DatumChangesThreeCodes)
{
    struct Case {
        const char *key;
        std::int32_t code;
    };
    // The datum moves zones 32 and 33 and the geographic system to other codes; dktm1 and utm31
    // keep the codes they have without it.
    const Case cases[] = {{"utm32", 23032}, {"utm33", 23033}, {"geo", 4230}, {"dktm1", 4093}, {"utm31", 25831}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        std::int32_t code = 0;
        EXPECT_TRUE(systemToEpsg(QString::fromUtf8(c.key), code, QStringLiteral("ed50")));
        EXPECT_EQ(code, c.code);
    }
}

}  // namespace
