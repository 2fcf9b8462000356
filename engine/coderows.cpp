#include "engine/coderows.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"

#include <cstddef>
#include <unordered_map>

namespace {

int openBatches = 0;
bool renewalOwed = false;

// The rows of the codes met, each looked up once: codes come in runs (the
// vertices of one object) and a document holds few of them. A standard map,
// not a QHash, which would end the program where the memory runs out.
class RowOfCode {
public:
    int operator()(const QString &code)
    {
        if (m_last != nullptr && code == *m_last)
            return m_lastRow;
        int row = 0;
        if (const auto known = m_rows.find(code); known != m_rows.end()) {
            row = known->second;
        } else {
            row = codeTableRow(code);
            if (m_rows.size() < maxKnownCodes)
                m_rows.emplace(code, row);
        }
        m_last = &code;
        m_lastRow = row;
        return row;
    }

private:
    static constexpr std::size_t maxKnownCodes = 4096;
    std::unordered_map<QString, int> m_rows;
    const QString *m_last = nullptr;
    int m_lastRow = 0;
};

void rowsMoved()
{
    ++kodeTabLayout;
    kodeTabChanged = true;
    if (openBatches > 0)
        renewalOwed = true;
    else
        renewCodeRows();
}

}  // namespace

int addCodeRow(table_type row)
{
    if (numKode >= maxKodeRows)
        return 0;
    row.kode = trimBlanks(row.kode);
    // After the rows of the same code, as a stable sort of the table puts it.
    int at = numKode + 1;
    while (at > 1 && trimBlanks(kodeTab[std::size_t(at - 1)].kode) > row.kode) {
        kodeTab[std::size_t(at)] = std::move(kodeTab[std::size_t(at - 1)]);
        --at;
    }
    kodeTab[std::size_t(at)] = std::move(row);
    ++numKode;
    rowsMoved();
    return at;
}

void removeCodeRow(int idx)
{
    if (idx < 1 || idx > numKode)
        return;
    for (int i = idx; i < numKode; ++i)
        kodeTab[std::size_t(i)] = std::move(kodeTab[std::size_t(i + 1)]);
    kodeTab[std::size_t(numKode)] = table_type{};
    --numKode;
    rowsMoved();
}

void sortCodeRows()
{
    sortCodeTable(1, numKode);
    rowsMoved();
}

void renewCodeRows()
{
    RowOfCode rowOf;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->codeTableIdx = rowOf(p->pkode);
    for (punkttype *w = workFirst; w != nullptr; w = w->next)
        w->codeTableIdx = rowOf(w->pkode);
    for (punkttype *copy : {&workFirstCopy, &workLastCopy})
        copy->codeTableIdx = rowOf(copy->pkode);
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        t->codeTableIdx = rowOf(t->pkode);
}

CodeRowBatch::CodeRowBatch() { ++openBatches; }

CodeRowBatch::~CodeRowBatch()
{
    if (--openBatches == 0 && renewalOwed) {
        renewalOwed = false;
        renewCodeRows();
    }
}
