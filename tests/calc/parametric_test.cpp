// Parametric objects: the torus spring of the default definition read from
// its ".frm" file and built through muParser, the three types, and the
// refusals that leave nothing built (steps that would never end, too many
// cells named by the least step they take, bad range values, formulas
// muParser rejects or that have no value).

#include "calc/parametric.h"

#include "platform/textfile.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

// The default torus spring as its definition file holds it.
const QStringList torusSpringFrmLines{
    QStringLiteral("Torus-fjeder"),
    QStringLiteral("(1 - 0.5 * cos(v)) * cos(u)"),
    QStringLiteral("(1 - 0.5 * cos(v)) * sin(u)"),
    QStringLiteral("0.5 * (sin(v) + 1.5 * u / 3.14)"),
    QStringLiteral("u"), QStringLiteral("0"), QStringLiteral("6.28"), QStringLiteral("0.314"),
    QStringLiteral("v"), QStringLiteral("0"), QStringLiteral("6.28"), QStringLiteral("0.314"),
    QStringLiteral("0"),
};

// GoogleTest makes a new fixture for each test, so every test has an empty directory of its own,
// removed with its files when the fixture is destroyed.
class ParametricObjects : public qeltest::BaseLayerTest {
protected:
    QTemporaryDir dir;
    QString frmPath(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(ParametricObjects, TheTorusSpringFileBuildsOneFiveVertexCellPerValuePair)
{
    ASSERT_TRUE(platform::writeTextLines(frmPath("fjeder.frm"), torusSpringFrmLines));
    ParametricDefinition definition;
    // Set to something other than what the file holds, so that Surface below can only have come
    // from the file's last line, "0".
    definition.type = ParametricType::Points;
    QString message;
    ASSERT_TRUE(readParametricFile(frmPath("fjeder.frm"), definition, message)) << message.toStdString();
    EXPECT_EQ(definition.description, QStringLiteral("Torus-fjeder"));
    EXPECT_EQ(definition.type, ParametricType::Surface);
    EXPECT_EQ(definition.zFormula, ParametricDefinition().zFormula);

    // The three numbers are the object's origin and are added to every vertex. A surface gives
    // each pair of values a cell of five vertices, so 21 * 21 pairs make 2205 points.
    const auto points = buildParametricObject(definition, 1000, 2000, 50, message);
    // u and v take 21 values each (0 to about 6.28 in steps of 0.314).
    ASSERT_EQ(points.size(), std::size_t(21 * 21 * 5));
    // The first cell: P(0, 0), P(0, dv), P(du, dv), P(du, 0), P(0, 0).
    const double dv = 0.314;
    // Worked out from the formulas without the origin. At u = 0.314, v = 0, for example, z is 0.5
    // * 1.5 * 0.314 / 3.14 = 0.075.
    const double want[5][3] = {
        {0.5, 0, 0},
        {1 - 0.5 * std::cos(dv), 0, 0.5 * std::sin(dv)},
        {(1 - 0.5 * std::cos(dv)) * std::cos(0.314), (1 - 0.5 * std::cos(dv)) * std::sin(0.314),
         0.5 * (std::sin(dv) + 1.5 * 0.314 / 3.14)},
        {0.5 * std::cos(0.314), 0.5 * std::sin(0.314), 0.5 * 1.5 * 0.314 / 3.14},
        {0.5, 0, 0},
    };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(points[k].x, 1000 + want[k][0], 1e-12);
        EXPECT_NEAR(points[k].y, 2000 + want[k][1], 1e-12);
        EXPECT_NEAR(points[k].z, 50 + want[k][2], 1e-12);
        // The fifth vertex repeats the first position and carries 8 instead of 1, which ends the
        // cell, so the next five points start a new one.
        EXPECT_EQ(points[k].digit, k < 4 ? 1 : 8);
    }
    // The last cell reaches one step beyond the last value of u and v.
    const ParametricPoint &far = points[points.size() - 3];
    // The last values are 20 * 0.314 = 6.28, and the cell drawn from them ends one step further,
    // at 6.594. The third vertex from the end is index 2 of the last cell, the corner where both u
    // and v are a step on.
    const double u = 21 * 0.314, v = 21 * 0.314;
    EXPECT_NEAR(far.z, 50 + 0.5 * (std::sin(v) + 1.5 * u / 3.14), 1e-9);
}

TEST_F(ParametricObjects, ALineThroughAllPointsAndSinglePoints)
{
    ParametricDefinition definition;
    definition.xFormula = QStringLiteral("a");
    definition.yFormula = QStringLiteral("b");
    definition.zFormula = QStringLiteral("a * b");
    definition.variables = {QStringLiteral("a"), QStringLiteral("b"), QString()};  // a blank line is no variable
    // Two values of a and three of b make six points. The expected positions also fix the order: b
    // runs through all its values before a moves on.
    definition.minima = {QStringLiteral("1"), QStringLiteral("0")};
    definition.maxima = {QStringLiteral("2"), QStringLiteral("1")};
    definition.steps = {QStringLiteral("1"), QStringLiteral("0.5")};
    definition.type = ParametricType::Line;
    QString message;
    auto points = buildParametricObject(definition, 0, 0, 0, message);
    ASSERT_EQ(points.size(), 6u);
    // Gathering the points into two strings lets one comparison check values, count and order
    // together, and a failure prints the whole line.
    QString digits, positions;
    for (const ParametricPoint &p : points) {
        digits += QString::number(p.digit);
        positions += QStringLiteral("(%1 %2 %3)").arg(p.x).arg(p.y).arg(p.z);
    }
    // A line is one object through all the points, so only its last point has the ending digit 9,
    // where a surface ends every cell.
    EXPECT_EQ(digits, QStringLiteral("111119"));
    EXPECT_EQ(positions, QStringLiteral("(1 0 0)(1 0.5 0.5)(1 1 1)(2 0 0)(2 0.5 1)(2 1 2)"));

    definition.type = ParametricType::Points;
    definition.maxima = definition.minima;  // min = max: exactly one point
    // With a = 1 and b = 0 the product is 0, so z is the origin's 30 alone. A single point carries
    // digit 0, as it belongs to no line.
    points = buildParametricObject(definition, 10, 20, 30, message);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].digit, 0);
    EXPECT_DOUBLE_EQ(points[0].z, 30);
}

TEST_F(ParametricObjects, ARangeKeepsTheMaximumItsStepsReachInDecimals)
{
    // Points of x = u, y = v: the count of each range is its length over
    // its step, rounded, plus one, and the values are min + i * step, in
    // decimals; a maximum between two steps is not reached.
    struct Case {
        // In doubles 0.3 / 0.1 is 2.9999999999999996, so cutting off the fraction would lose the
        // maximum and give 3 points instead of 4. The last case guards the other side: 0.0999 is
        // 0.999 of a step and must not count as reached.
        const char *min, *max, *step;
        int count;
    } cases[] = {
        {"0", "0.3", "0.1", 4},      {"0", "0.7", "0.1", 8},     {"0.1", "0.7", "0.2", 4},
        {"-0.3", "0", "0.1", 4},     {"1", "1.9", "0.3", 4},     {"0", "6.28", "0.314", 21},
        {"0", "1", "0.4", 3},        {"5", "5", "0.1", 1},       {"0", "0.0999", "0.1", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " to " << c.max << " by " << c.step);
        ParametricDefinition definition;
        definition.xFormula = QStringLiteral("u");
        definition.yFormula = QStringLiteral("v");
        definition.zFormula = QStringLiteral("0");
        // The range of v runs from 0 to 0 and so has one value, which makes the number of points
        // the count of u alone.
        definition.minima = {QLatin1String(c.min), QStringLiteral("0")};
        definition.maxima = {QLatin1String(c.max), QStringLiteral("0")};
        definition.steps = {QLatin1String(c.step), QStringLiteral("1")};
        definition.type = ParametricType::Points;
        QString message;
        const auto points = buildParametricObject(definition, 0, 0, 0, message);
        ASSERT_EQ(points.size(), std::size_t(c.count)) << message.toStdString();
        const double min = std::stod(c.min), step = std::stod(c.step);
        for (int i = 0; i < c.count; ++i)
            EXPECT_NEAR(points[i].x, min + i * step, 1e-12) << i;
        // The last value may pass the maximum by rounding only, never by part of a step.
        EXPECT_LE(points.back().x, std::stod(c.max) + 1e-12);
    }
}

TEST_F(ParametricObjects, DefinitionsThatCannotBeBuiltAreRefusedWithTheirMessage)
{
    struct Case {
        const char *what;
        // Changes a fresh default definition in one respect, so whatever is refused follows from
        // that change. The lambdas capture nothing, which lets them convert to a plain function
        // pointer.
        void (*change)(ParametricDefinition &);
        // The exact text wanted, or null where it is enough that some message is given. The last
        // case parses well but divides by zero at u = 0.314, the second value of u, so a formula
        // must also be refused for what it yields.
        const char *message;
    } cases[] = {
        {"one variable", [](ParametricDefinition &d) { d.variables = {QStringLiteral("u")}; }, "Fejl."},
        {"zero step", [](ParametricDefinition &d) { d.steps[1] = QStringLiteral("0"); },
         "Variable delta for v: Der skal indtastes et tal større end 0 - Prøv igen!"},
        {"negative step", [](ParametricDefinition &d) { d.steps[0] = QStringLiteral("-0.1"); },
         "Variable delta for u: Der skal indtastes et tal større end 0 - Prøv igen!"},
        {"a maximum that is no number", [](ParametricDefinition &d) { d.maxima[1] = QStringLiteral("6,28"); },
         "Variable max for v: Der skal indtastes et tal - Prøv igen!"},
        {"a missing minimum", [](ParametricDefinition &d) { d.minima = {QStringLiteral("0")}; },
         "Variable min for v: Der skal indtastes et tal - Prøv igen!"},
        {"a minimum above its maximum", [](ParametricDefinition &d) { d.minima[0] = QStringLiteral("7"); },
         "Variable min for u er større end variable max !"},
        // 62 801 values of u beside the 21 of v: u may have 4761.
        {"too many cells", [](ParametricDefinition &d) { d.steps[0] = QStringLiteral("0.0001"); },
         "Variable delta for u: Der skal indtastes et tal på mindst 0.00132 - Prøv igen! (et objekt må højst "
         "have 100000 celler)"},
        {"too many cells of v", [](ParametricDefinition &d) { d.steps[1] = QStringLiteral("0.00005"); },
         "Variable delta for v: Der skal indtastes et tal på mindst 0.00132 - Prøv igen! (et objekt må højst "
         "have 100000 celler)"},
        {"a step too small to move the value",
         [](ParametricDefinition &d) {
             // Doubles near 1e20 are 16384 apart, so adding 1 gives the same number again and
             // stepping would never reach the maximum. The step named is 1e20 / 4760, about
             // 2.101e16, rounded up to three digits.
             d.minima[0] = QStringLiteral("1e20");
             d.maxima[0] = QStringLiteral("2e20");
             d.steps[0] = QStringLiteral("1");
         },
         "Variable delta for u: Der skal indtastes et tal på mindst 2.11e+16 - Prøv igen! (et objekt må højst "
         "have 100000 celler)"},
        // Each range alone more than half the cells: both must change, to
        // 316 values each at most.
        {"both ranges too fine",
         [](ParametricDefinition &d) {
             // Both ranges get 62801 values. As 316 * 316 = 99856 fits within 100000 and 317 * 317
             // does not, the least steps are 6.28 / 315 = 0.01994 and 12.56 / 315 = 0.03987,
             // rounded up to 0.02 and 0.0399.
             d.steps[0] = QStringLiteral("0.0001");
             d.maxima[1] = QStringLiteral("12.56");
             d.steps[1] = QStringLiteral("0.0002");
         },
         "Variable delta for u: Der skal indtastes et tal på mindst 0.02 - Prøv igen!\nVariable delta for v: Der "
         "skal indtastes et tal på mindst 0.0399 - Prøv igen! (et objekt må højst have 100000 celler)"},
        {"a formula muParser rejects", [](ParametricDefinition &d) { d.zFormula = QStringLiteral("sin(u"); },
         nullptr},
        {"a call muParser does not know", [](ParametricDefinition &d) { d.xFormula = QStringLiteral("system(u)"); },
         nullptr},
        {"no value", [](ParametricDefinition &d) { d.yFormula = QStringLiteral("1 / (u - 0.314)"); },
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ParametricDefinition definition;
        c.change(definition);
        QString message;
        EXPECT_TRUE(buildParametricObject(definition, 0, 0, 0, message).empty());
        EXPECT_FALSE(message.isEmpty());
        if (c.message) {
            // Compared as UTF-8 bytes, since the messages hold Danish letters and the literals are
            // plain char strings.
            EXPECT_EQ(message.toStdString(), std::string(c.message));
        }
    }
}

TEST_F(ParametricObjects, TheLeastStepsNamedForTooManyCellsAreTakenAndAStepBelowIsRefused)
{
    // Each refusal names the least step of a range: with that step the
    // object builds within the cells, and a step a tenth below is refused.
    struct Case {
        const char *maxU, *stepU, *maxV, *stepV;
        // Least steps are rounded up, not to the nearest. In the last case v has 2 values, so u
        // may have 50000, and 1000 / 49999 is just above 0.02. A step of 0.02 would give 50001
        // values and 100002 cells, so 0.0201 is named.
        const char *leastU, *leastV;  // what the message names; null: not named
    } cases[] = {
        {"6.28", "0.0001", "6.28", "0.314", "0.00132", nullptr},
        {"6.28", "0.314", "6.28", "0.00005", nullptr, "0.00132"},
        {"6.28", "0.0001", "12.56", "0.0002", "0.02", "0.0399"},
        {"1000", "0.001", "1", "1", "0.0201", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stepU << " and " << c.stepV);
        ParametricDefinition definition;
        // Single points give one point per cell, so the size of the result can be held against the
        // limit of cells directly.
        definition.type = ParametricType::Points;
        definition.maxima = {QLatin1String(c.maxU), QLatin1String(c.maxV)};
        definition.steps = {QLatin1String(c.stepU), QLatin1String(c.stepV)};
        QString message;
        ASSERT_TRUE(buildParametricObject(definition, 0, 0, 0, message).empty());
        for (int i = 0; i < 2; ++i) {
            const char *least = i == 0 ? c.leastU : c.leastV;
            const QString field =
                QStringLiteral("Variable delta for %1: ").arg(i == 0 ? QStringLiteral("u") : QStringLiteral("v"));
            // Checked both ways: a range whose step is fine must not be named, or the user would
            // be told to change the wrong field.
            EXPECT_EQ(message.contains(field), least != nullptr) << message.toStdString();
            if (least) {
                EXPECT_TRUE(message.contains(field + QStringLiteral("Der skal indtastes et tal på mindst ") +
                                             QString::number(std::stod(least), 'g', 15)))
                    << message.toStdString();
                // Only the named steps are replaced, and the build waits until the loop is done,
                // because where both are named neither is enough alone.
                definition.steps[i] = QLatin1String(least);
            }
        }
        QString none;
        const auto built = buildParametricObject(definition, 0, 0, 0, none);
        EXPECT_FALSE(built.empty()) << none.toStdString();
        EXPECT_LE(built.size(), 100000u);
        for (int i = 0; i < 2; ++i) {
            const char *least = i == 0 ? c.leastU : c.leastV;
            if (!least)
                continue;
            // Each step is lowered by itself from the pair that was accepted. For 0.00132 that is
            // 0.001188, which gives u 5287 values and, with the 21 of v, 111027 cells.
            ParametricDefinition below = definition;
            below.steps[i] = QString::number(std::stod(least) * 0.9, 'g', 15);
            EXPECT_TRUE(buildParametricObject(below, 0, 0, 0, none).empty()) << i;
        }
    }
}

TEST_F(ParametricObjects, AFileSavedIsReadBackAndShortOrBadFilesChangeNothing)
{
    ParametricDefinition saved;
    // The Danish letters show whether writing and reading agree on the encoding.
    saved.description = QStringLiteral("Kegle æøå");
    saved.variables = {QStringLiteral("s"), QStringLiteral("t")};
    saved.type = ParametricType::Line;
    QString message;
    ASSERT_TRUE(writeParametricFile(frmPath("kegle.frm"), saved, message));
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(frmPath("kegle.frm"), lines));
    // One line for the description, three formulas, four lines for each of two variables (name,
    // minimum, maximum, step) and one for the type.
    EXPECT_EQ(lines.size(), 13);
    ParametricDefinition read;
    ASSERT_TRUE(readParametricFile(frmPath("kegle.frm"), read, message));
    EXPECT_EQ(read.description, saved.description);
    EXPECT_EQ(read.variables, saved.variables);
    EXPECT_EQ(read.steps, saved.steps);
    EXPECT_EQ(read.type, ParametricType::Line);

    const struct {
        const char *what;
        QStringList lines;
    } bad[] = {
        {"twelve lines", torusSpringFrmLines.mid(0, 12)},
        {"an unknown type", torusSpringFrmLines.mid(0, 12) << QStringLiteral("7")},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(platform::writeTextLines(frmPath("bad.frm"), b.lines));
        // Holds the cone's description and type Line, which differ from the torus spring's lines
        // in the bad files. A reader that filled in fields before it found the error would show
        // here.
        ParametricDefinition kept = read;
        EXPECT_FALSE(readParametricFile(frmPath("bad.frm"), kept, message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(kept.description, read.description);
        EXPECT_EQ(kept.type, read.type);
    }
    ParametricDefinition untouched;
    EXPECT_FALSE(readParametricFile(frmPath("missing.frm"), untouched, message));
}

}  // namespace
