/*
 * Offers a fixed list of grid spacings and finds the item that shows a given one. Selecting in a
 * combo relies on that lookup, and adds an item when a positive spacing has no match.
 */
#include "params/tyxparamgrid.h"

#include "core/formatting.h"
#include "core/texthelpers.h"

#include <QComboBox>

#include <array>
#include <cmath>

namespace {

constexpr std::array<int, 8> wholeSizes = {1, 10, 100, 500, 1000, 5000, 10000, 50000};

}  // namespace

QStringList gridSizeItems()
{
    return {QStringLiteral("0.01"), QStringLiteral("0.1"), QStringLiteral("1.0"), QStringLiteral("10.0"),
            QStringLiteral("100.0"), QStringLiteral("500.0"), QStringLiteral("1000.0"), QStringLiteral("5000.0"),
            QStringLiteral("10000.0"), QStringLiteral("50000.0")};
}

int gridSizeItem(double g)
{
    if (std::nearbyint(100 * g) == 1)
        return 0;
    if (std::nearbyint(10 * g) == 1)
        return 1;
    const double whole = std::nearbyint(g);
    // Two fractions come before these sizes, hence the shift by two: 499.6 rounds to 500, found at
    // index 3, and gives item 5.
    for (std::size_t i = 0; i < wholeSizes.size(); ++i)
        if (whole == wholeSizes[i])
            return int(i) + 2;
    return -1;
}

void selectGridSize(QComboBox &combo, double g)
{
    const int item = gridSizeItem(g);
    if (item >= 0) {
        combo.setCurrentIndex(item);
        return;
    }
    // Written as a negation so that NaN ends here too.
    if (!(g > 0)) {
        combo.setCurrentIndex(-1);
        return;
    }
    QString text = trimBlanks(fmtReal(g, 12, 1));
    if (text.toDouble() != g)
        text = QString::number(g, 'g', 12);
    combo.addItem(text);
    combo.setCurrentIndex(combo.count() - 1);
}
