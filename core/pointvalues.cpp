#include "core/pointvalues.h"

#include <QHash>

#include <bit>
#include <vector>

namespace {

struct ValueBits {
    quint64 b[4];
    bool operator==(const ValueBits &) const = default;
};

size_t qHash(const ValueBits &key, size_t seed = 0) { return qHashRange(std::begin(key.b), std::end(key.b), seed); }

ValueBits bitsOf(const PointValues &v)
{
    return ValueBits{{std::bit_cast<quint64>(v.rval1), std::bit_cast<quint64>(v.rval2),
                      std::bit_cast<quint64>(v.rval3), std::bit_cast<quint64>(v.rval4)}};
}

struct PointValueTable {
    std::vector<PointValues> sets{PointValues{}};
    QHash<ValueBits, int> places{{bitsOf(PointValues{}), 0}};
};

PointValueTable &table()
{
    static PointValueTable theTable;
    return theTable;
}

}  // namespace

int pointValuesPlace(const PointValues &values)
{
    const ValueBits key = bitsOf(values);
    static const ValueBits undefined = bitsOf(PointValues{});
    if (key == undefined)
        return 0;  // most points: no look-up
    PointValueTable &t = table();
    if (const auto found = t.places.constFind(key); found != t.places.cend())
        return found.value();
    const int place = int(t.sets.size());
    t.sets.push_back(values);
    t.places.insert(key, place);
    return place;
}

PointValues pointValuesAt(int place)
{
    const PointValueTable &t = table();
    return place > 0 && size_t(place) < t.sets.size() ? t.sets[size_t(place)] : PointValues{};
}

void clearPointValues() { table() = PointValueTable{}; }

int pointValuesCount() { return int(table().sets.size()); }
