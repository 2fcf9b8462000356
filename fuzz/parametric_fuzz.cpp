// The definition files of parametric objects (".frm") and the object built
// from what they hold: a file is either refused with a message or read,
// and the definition read is either refused with a message or built into
// at most parametricMaxCells cells of finite positions, each cell a closed
// area of five vertices, a line ending with digit 9, or lone points.

#include "support/fuzzsession.h"

#include "calc/parametric.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.frm"), data, size);
    ParametricDefinition definition;
    QString message;
    if (!readParametricFile(file, definition, message)) {
        if (message.isEmpty())
            qelfuzz::fuzzFinding(QStringLiteral("a file refused without a message"));
        return 0;
    }
    const std::vector<ParametricPoint> points = buildParametricObject(definition, 0.0, 0.0, 0.0, message);
    if (points.empty()) {
        if (message.isEmpty())
            qelfuzz::fuzzFinding(QStringLiteral("a definition refused without a message"));
        return 0;
    }
    const std::size_t perCell = definition.type == ParametricType::Surface ? 5 : 1;
    if (points.size() > std::size_t(parametricMaxCells) * perCell || points.size() % perCell != 0)
        qelfuzz::fuzzFinding(QStringLiteral("%1 points were built").arg(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ParametricPoint &p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            qelfuzz::fuzzFinding(QStringLiteral("point %1 has no finite position").arg(i));
        int want = 0;
        if (definition.type == ParametricType::Surface)
            want = i % 5 == 4 ? 8 : 1;
        else if (definition.type == ParametricType::Line)
            want = i + 1 == points.size() ? 9 : 1;
        if (p.digit != want)
            qelfuzz::fuzzFinding(QStringLiteral("point %1 has the digit %2").arg(i).arg(p.digit));
    }
    return 0;
}
