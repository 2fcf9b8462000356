/*
 * Tallies the codes carried by undeleted points and texts into a sorted map, then writes the map
 * out as table rows from index 1, behind a blank row 0. The lookups and listings walk rows 1 to
 * numUsedKode, so that counter must match the rows pushed. usedKoderList rebuilds the table before
 * reading it, while isUsedKode answers from whatever the last listing left.
 */
#include "engine/usedcodes.h"

#include "core/codetable.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"

#include <map>

namespace {

struct UsedCode {
    int count = 0;
    int geomType = 0;
};

// Counts the object codes of records met one after another. Records of one
// code mostly follow one another, so a run of equal codes is looked up once.
class CodeCounter {
public:
    CodeCounter(std::map<QString, UsedCode> &codes, int geomType) : m_codes(codes), m_geomType(geomType) {}
    void count(const QString &pkode)
    {
        // The null test covers a first record with an empty code: it equals the initial
        // m_lastKode, and the increment below would then go through a null pointer.
        if (m_last == nullptr || pkode != m_lastKode) {
            // Runs are compared by the full code but stored under the trimmed base code, so
            // different codes can share one entry; its geomType stays that of the first.
            auto [entry, added] = m_codes.try_emplace(baseKode(pkode).trimmed());
            if (added)
                entry->second.geomType = m_geomType;
            // Map entries do not move when others are inserted, so the pointer stays valid.
            m_last = &entry->second;
            m_lastKode = pkode;
        }
        ++m_last->count;
    }

private:
    std::map<QString, UsedCode> &m_codes;
    const int m_geomType;
    QString m_lastKode;
    UsedCode *m_last = nullptr;
};

}  // namespace

void listUsedKoder(bool selectedOnly)
{
    std::map<QString, UsedCode> codes;
    CodeCounter points(codes, 0);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet == 0 && (!selectedOnly || p->selected))
            points.count(p->pkode);
    }
    // Both counters fill the same map, points first: a code on 3 points and 2 texts gets antal 5
    // and keeps geomType 0.
    CodeCounter texts(codes, 4);
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (t->slettet == 0 && (!selectedOnly || t->selected))
            texts.count(t->pkode);
    }
    clearUsedKoder();
    usedKodeTab.reserve(codes.size() + 1);
    for (const auto &[kode, used] : codes) {
        int idx = 0;
        bool found = false;
        findKode(kode, idx, found);
        table_type row = found ? kodeTab[std::size_t(idx)] : kodeTab[0];
        if (!found) {
            row.kode = kode;
            row.vis = true;
            row.beskriv = notInCodeTable;
            row.geomType = used.geomType;
        }
        row.antal = used.count;
        usedKodeTab.push_back(row);
        ++numUsedKode;
    }
}

void clearUsedKoder()
{
    usedKodeTab.assign(1, table_type());
    numUsedKode = 0;
}

bool isUsedKode(const QString &kode)
{
    const QString wanted = kode.trimmed();
    for (int i = 1; i <= numUsedKode; ++i) {
        if (usedKodeTab[std::size_t(i)].kode.trimmed() == wanted)
            return true;
    }
    return false;
}

QStringList usedKoderList(bool selectedOnly, bool details)
{
    listUsedKoder(selectedOnly);
    QStringList lines;
    for (int i = 1; i <= numUsedKode; ++i) {
        const table_type &row = usedKodeTab[std::size_t(i)];
        if (!details) {
            lines << row.kode;
            continue;
        }
        lines << QStringList{row.kode, row.beskriv, row.feature, QString::number(row.geomType)}.join(
            QStringLiteral(" | "));
    }
    return lines;
}

QStringList kodeTableList()
{
    QStringList lines;
    for (int i = 1; i <= numKode; ++i)
        lines << kodeTab[std::size_t(i)].kode + QStringLiteral(" | ") + kodeTab[std::size_t(i)].beskriv;
    return lines;
}

QStringList kodeList;
bool kodeListOn = false;

int kodeListIdx(const QString &code)
{
    if (!kodeListOn)
        return 0;
    // indexOf gives -1 for an absent code, which becomes 0; the first entry gives 1.
    return int(kodeList.indexOf(baseKode(code))) + 1;
}

void resetKodeList()
{
    kodeList.clear();
    kodeListOn = false;
}
