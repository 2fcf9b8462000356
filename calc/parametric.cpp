#include "calc/parametric.h"

#include "core/numberfield.h"
#include "core/safesave.h"
#include "platform/textfile.h"

#include <muParser.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int parametricFileLines = 13;
// How far past a whole number of steps the range may end in binary and
// still count that step: far above the rounding of a quotient of doubles,
// far below any step a user means.
constexpr double parametricStepSlack = 1e-9;

// The entries of a list that are not blank, trimmed.
QStringList parametricEntries(const QStringList &list)
{
    QStringList entries;
    for (const QString &entry : list) {
        if (!entry.trimmed().isEmpty())
            entries << entry.trimmed();
    }
    return entries;
}

// One variable's range as the formulas walk it.
struct ParametricRange {
    QString name;
    double min = 0.0, max = 0.0, step = 0.0;
    // The values it takes: from min while at most max, the step added.
    std::vector<double> values;
};

// The number in row i of a column, read exactly as written (a decimal
// point, an exponent allowed); when the row holds none, the message names
// the column and the variable ("Variable min for u").
std::optional<double> parametricNumber(const QStringList &entries, int i, const QString &field, const QString &name,
                                       QString &message)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(entries.value(i), &ok);
    if (ok && std::isfinite(value))
        return value;
    message = numberFieldMessage(field + QStringLiteral(" for ") + name, NumberRange::any());
    return std::nullopt;
}

// How many values the range takes, counting no further than limit + 1 (a
// step too small to change the value would count for ever): every whole
// number of steps from min that reaches no further than max. The quotient
// is rounded before it is cut, so that a maximum the steps reach exactly in
// decimals is not lost to binary rounding (0 to 0.3 in steps of 0.1 is four
// values, though 0.1 added three times passes 0.3).
long long parametricValueCount(const ParametricRange &r, long long limit)
{
    if (r.max < r.min)
        return 0;
    const double steps = (r.max - r.min) / r.step;
    const double whole = std::floor(steps + parametricStepSlack * std::max(1.0, steps));
    if (!(whole < double(limit)))
        return limit + 1;
    return (long long)whole + 1;
}

// The value rounded up to three significant digits, as a bound a message
// names.
double parametricRoundUp(double value)
{
    if (!(value > 0.0) || !std::isfinite(value))
        return value;
    const double unit = std::pow(10.0, std::floor(std::log10(value)) - 2.0);
    return std::ceil(value / unit - 1e-9) * unit;
}

// The least step (rounded up) that gives the range no more than count
// values, count at least 2.
double parametricLeastStep(const ParametricRange &r, long long count)
{
    return parametricRoundUp((r.max - r.min) / double(count - 1));
}

// Why the cells of u and v are too many, naming the step field of each
// range that must change and the least step it takes: the range with more
// values alone when the other leaves room for two values of it, otherwise
// both, each to the square root of the cells.
QString parametricCellsRefusal(const ParametricRange &u, long long nu, const ParametricRange &v, long long nv)
{
    const auto stepMessage = [](const ParametricRange &r, long long count) {
        return numberFieldMessage(QStringLiteral("Variable delta for %1").arg(r.name),
                                  NumberRange::from(parametricLeastStep(r, count)));
    };
    const bool uLarger = nu >= nv;
    const ParametricRange &larger = uLarger ? u : v;
    const long long other = uLarger ? nv : nu;
    QString message;
    if (other <= parametricMaxCells / 2) {
        message = stepMessage(larger, parametricMaxCells / other);
    } else {
        const auto side = static_cast<long long>(std::sqrt(double(parametricMaxCells)));
        message = stepMessage(u, side) + u'\n' + stepMessage(v, side);
    }
    return message + QStringLiteral(" (et objekt må højst have %1 celler)").arg(parametricMaxCells);
}

// The values of the range, min plus a whole number of steps, and one step
// beyond the last when extra.
void fillParametricValues(ParametricRange &r, long long count, bool extra)
{
    const long long n = extra ? count + 1 : count;
    for (long long i = 0; i < n; ++i)
        r.values.push_back(r.min + double(i) * r.step);
}

// The three formulas over the two variables.
class ParametricFormulas {
public:
    ParametricFormulas(const ParametricDefinition &definition, const ParametricRange &u, const ParametricRange &v)
    {
        const QString *texts[3] = {&definition.xFormula, &definition.yFormula, &definition.zFormula};
        for (int i = 0; i < 3; ++i) {
            m_parsers[i].DefineVar(u.name.toStdString(), &m_u);
            m_parsers[i].DefineVar(v.name.toStdString(), &m_v);
            m_parsers[i].SetExpr(texts[i]->toStdString());
        }
    }

    // The point at (u, v); throws mu::Parser::exception_type for a formula
    // muParser rejects.
    bool at(double u, double v, double &x, double &y, double &z)
    {
        m_u = u;
        m_v = v;
        x = m_parsers[0].Eval();
        y = m_parsers[1].Eval();
        z = m_parsers[2].Eval();
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
    }

private:
    double m_u = 0.0, m_v = 0.0;
    mu::Parser m_parsers[3];
};

bool readParametricRanges(const ParametricDefinition &definition, ParametricRange ranges[2], QString &message)
{
    const QStringList names = parametricEntries(definition.variables);
    if (names.size() != 2) {
        message = QStringLiteral("Fejl.");
        return false;
    }
    const QStringList minima = parametricEntries(definition.minima);
    const QStringList maxima = parametricEntries(definition.maxima);
    const QStringList steps = parametricEntries(definition.steps);
    for (int i = 0; i < 2; ++i) {
        ParametricRange &r = ranges[i];
        r.name = names[i];
        const auto min = parametricNumber(minima, i, QStringLiteral("Variable min"), r.name, message);
        const auto max =
            min ? parametricNumber(maxima, i, QStringLiteral("Variable max"), r.name, message) : std::nullopt;
        const auto step =
            max ? parametricNumber(steps, i, QStringLiteral("Variable delta"), r.name, message) : std::nullopt;
        if (!step)
            return false;
        r.min = *min;
        r.max = *max;
        r.step = *step;
        if (!(r.step > 0.0)) {
            message = numberFieldMessage(QStringLiteral("Variable delta for ") + r.name, NumberRange::above(0.0));
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<ParametricPoint> buildParametricObject(const ParametricDefinition &definition, double xc, double yc,
                                                   double zc, QString &message)
{
    ParametricRange ranges[2];
    if (!readParametricRanges(definition, ranges, message))
        return {};
    ParametricRange &u = ranges[0], &v = ranges[1];
    const long long nu = parametricValueCount(u, parametricMaxCells);
    const long long nv = parametricValueCount(v, parametricMaxCells);
    for (const ParametricRange *r : {&u, &v}) {
        if (r->min > r->max) {
            message = QStringLiteral("Variable min for %1 er større end variable max !").arg(r->name);
            return {};
        }
    }
    if (nu * nv > parametricMaxCells) {
        message = parametricCellsRefusal(u, nu, v, nv);
        return {};
    }
    const bool surface = definition.type == ParametricType::Surface;
    fillParametricValues(u, nu, surface);
    fillParametricValues(v, nv, surface);

    // Every position first, so that a refusal appends nothing.
    std::vector<ParametricPoint> grid;
    grid.reserve(u.values.size() * v.values.size());
    try {
        ParametricFormulas formulas(definition, u, v);
        for (const double uValue : u.values) {
            for (const double vValue : v.values) {
                ParametricPoint p;
                if (!formulas.at(uValue, vValue, p.x, p.y, p.z)) {
                    message = QStringLiteral("Udtrykkene har ingen værdi ved %1 = %2, %3 = %4 !")
                                  .arg(u.name, QString::number(uValue), v.name, QString::number(vValue));
                    return {};
                }
                grid.push_back({p.x + xc, p.y + yc, p.z + zc, 0});
            }
        }
    } catch (const mu::Parser::exception_type &e) {
        message = QStringLiteral("Fejl i udtryk: %1").arg(QString::fromStdString(e.GetMsg()));
        return {};
    }

    const std::size_t columns = v.values.size();
    const auto at = [&grid, columns](std::size_t i, std::size_t j) { return grid[i * columns + j]; };
    std::vector<ParametricPoint> points;
    if (surface) {
        points.reserve(std::size_t(nu * nv) * 5);
        for (std::size_t i = 0; i < std::size_t(nu); ++i) {
            for (std::size_t j = 0; j < std::size_t(nv); ++j) {
                const ParametricPoint corners[5] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j),
                                                    at(i, j)};
                for (int k = 0; k < 5; ++k) {
                    points.push_back(corners[k]);
                    points.back().digit = k < 4 ? 1 : 8;
                }
            }
        }
        return points;
    }
    points = std::move(grid);
    const int digit = definition.type == ParametricType::Line ? 1 : 0;
    for (ParametricPoint &p : points)
        p.digit = digit;
    if (definition.type == ParametricType::Line && !points.empty())
        points.back().digit = 9;
    return points;
}

bool readParametricFile(const QString &path, ParametricDefinition &definition, QString &message)
{
    QStringList lines;
    QString error;
    if (!platform::readTextLines(path, lines, &error)) {
        message = QStringLiteral("Filen %1 kan ikke åbnes !").arg(path);
        return false;
    }
    if (lines.size() < parametricFileLines) {
        message = QStringLiteral("Filen %1 har ikke %2 linjer !").arg(path).arg(parametricFileLines);
        return false;
    }
    bool ok = false;
    const int type = lines[12].trimmed().toInt(&ok);
    if (!ok || type < 0 || type > 2) {
        message = QStringLiteral("Filen %1 har en ukendt type: \"%2\" !").arg(path, lines[12]);
        return false;
    }
    definition.description = lines[0];
    definition.xFormula = lines[1];
    definition.yFormula = lines[2];
    definition.zFormula = lines[3];
    definition.variables = QStringList{lines[4], lines[8]};
    definition.minima = QStringList{lines[5], lines[9]};
    definition.maxima = QStringList{lines[6], lines[10]};
    definition.steps = QStringList{lines[7], lines[11]};
    definition.type = static_cast<ParametricType>(type);
    return true;
}

bool writeParametricFile(const QString &path, const ParametricDefinition &definition, QString &message)
{
    const QStringList names = parametricEntries(definition.variables);
    const QStringList minima = parametricEntries(definition.minima);
    const QStringList maxima = parametricEntries(definition.maxima);
    const QStringList steps = parametricEntries(definition.steps);
    QStringList lines{definition.description, definition.xFormula, definition.yFormula, definition.zFormula};
    for (int i = 0; i < 2; ++i)
        lines << names.value(i) << minima.value(i) << maxima.value(i) << steps.value(i);
    lines << QString::number(int(definition.type));
    QString error;
    if (!platform::writeTextLines(path, lines, &error)) {
        message = cannotSaveMessage(path, error);
        return false;
    }
    return true;
}
