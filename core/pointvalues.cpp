#include "core/pointvalues.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct ValueBits {
    std::uint64_t b[4];
    bool operator==(const ValueBits &) const = default;
};

ValueBits bitsOf(const PointValues &v)
{
    return ValueBits{{std::bit_cast<std::uint64_t>(v.rval1), std::bit_cast<std::uint64_t>(v.rval2),
                      std::bit_cast<std::uint64_t>(v.rval3), std::bit_cast<std::uint64_t>(v.rval4)}};
}

std::uint32_t hashOf(const ValueBits &key)
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const std::uint64_t word : key.b) {
        h = (h ^ word) * 0xff51afd7ed558ccdu;
        h ^= h >> 32;
    }
    // Mixed once more: values of a survey (a few accuracies, heights in
    // halves) differ in few bits, and the slots are taken by the low ones.
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53u;
    h ^= h >> 33;
    return std::uint32_t(h);
}

// The sets by place, in chunks that never move, so that a file that gives
// every point a set of its own (millions) grows the table without copying
// it; and the places by the bits of their sets, in open addressing, at most
// half full. A slot holds a place (0 for an empty slot: place 0 is never
// looked up) and the hash of its set, so that a look-up reads only the set
// whose hash matches.
class PointValueTable {
public:
    PointValueTable() { add(PointValues{}); }  // place 0: the undefined set

    int count() const { return m_count; }

    const PointValues &at(int place) const
    {
        return m_chunks[std::size_t(place) / chunkSets][std::size_t(place) % chunkSets];
    }

    int placeOf(const PointValues &values)
    {
        const ValueBits key = bitsOf(values);
        const std::uint32_t hash = hashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        for (; m_slots[i].place != 0; i = (i + 1) & mask)
            if (m_slots[i].hash == hash && bitsOf(at(m_slots[i].place)) == key)
                return m_slots[i].place;
        const int place = add(values);
        m_slots[i] = Slot{place, hash};
        if (std::size_t(m_count) * 2 > m_slots.size())
            rehash(m_slots.size() * 2);
        return place;
    }

private:
    static constexpr std::size_t chunkSets = 4096;
    static constexpr std::size_t firstSlots = 64;
    struct Slot {
        int place = 0;
        std::uint32_t hash = 0;
    };

    int add(const PointValues &values)
    {
        if (std::size_t(m_count) % chunkSets == 0)
            m_chunks.push_back(std::unique_ptr<PointValues[]>(new PointValues[chunkSets]));
        const int place = m_count++;
        m_chunks.back()[std::size_t(place) % chunkSets] = values;
        return place;
    }

    void rehash(std::size_t slotCount)
    {
        std::vector<Slot> old(slotCount);
        old.swap(m_slots);
        const std::size_t mask = slotCount - 1;
        for (const Slot &slot : old) {
            if (slot.place == 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (m_slots[i].place != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<std::unique_ptr<PointValues[]>> m_chunks;
    int m_count = 0;
    std::vector<Slot> m_slots = std::vector<Slot>(firstSlots);
};

PointValueTable &table()
{
    static PointValueTable theTable;
    return theTable;
}

}  // namespace

int pointValuesPlace(const PointValues &values)
{
    static const ValueBits undefined = bitsOf(PointValues{});
    if (bitsOf(values) == undefined)
        return 0;  // most points: no look-up
    return table().placeOf(values);
}

PointValues pointValuesAt(int place)
{
    const PointValueTable &t = table();
    return place > 0 && place < t.count() ? t.at(place) : PointValues{};
}

void clearPointValues() { table() = PointValueTable{}; }

int pointValuesCount() { return table().count(); }
