// World files: any file places a picture of 640 x 480 pixels, in the axis
// orders "NE" and "NW", or is unreadable. A placed picture lies in a
// rectangle of finite corners, the least first.

#include "support/fuzzsession.h"

#include "core/planecoords.h"
#include "pictures/worldfiles.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.tfw"), data, size);
    const QString startOrder = axisOrder;
    for (const char *order : {"NE", "NW"}) {
        axisOrder = QLatin1String(order);
        view_type rect;
        if (readWorldFile(file, 640, 480, rect) != WorldFileRead::Placed)
            continue;
        const QString where = QStringLiteral("%1: x %2 to %3, y %4 to %5")
                                  .arg(QLatin1String(order))
                                  .arg(rect.xmin, 0, 'g', 17)
                                  .arg(rect.xmax, 0, 'g', 17)
                                  .arg(rect.ymin, 0, 'g', 17)
                                  .arg(rect.ymax, 0, 'g', 17);
        if (!std::isfinite(rect.xmin) || !std::isfinite(rect.xmax) || !std::isfinite(rect.ymin) ||
            !std::isfinite(rect.ymax) || !(rect.xmin <= rect.xmax) || !(rect.ymin <= rect.ymax))
            qelfuzz::fuzzFinding(QStringLiteral("a picture placed at ") + where);
    }
    axisOrder = startOrder;
    return 0;
}
