#include "engine/codevisibility.h"

#include "core/codetable.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace {

template <class Object>
void showOrHide(Object *object, bool vis)
{
    object->vis = vis;
    if (object->selected && numSel > 0)
        --numSel;
    object->selected = false;
}

bool hasObjectCode(const QString &kode, const QString &code)
{
    QString base;
    getKode(kode, base);
    return base == code;
}

}  // namespace

void setKodeVis(const QString &code, bool vis)
{
    int idx = 0;
    bool found = false;
    findKode(code, idx, found);
    if (found)
        kodeTab[size_t(idx)].vis = vis;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->slettet == 0 && hasObjectCode(t->pkode, code))
            showOrHide(t, vis);
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0 && hasObjectCode(p->pkode, code))
            showOrHide(p, vis);
}

void setAllKodeVis(bool vis)
{
    for (int i = 1; i <= numKode && i <= kodeTabLast; ++i)
        kodeTab[size_t(i)].vis = vis;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (t->slettet != 0)
            continue;
        if (vis)
            t->vis = true;
        else
            showOrHide(t, false);
    }
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0)
            continue;
        if (vis)
            p->vis = true;
        else
            showOrHide(p, false);
    }
}

void updateSymbology()
{
    const txt_type *prevTxt = nullptr;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (t->slettet != 0)
            continue;
        if (prevTxt == nullptr || t->pkode != prevTxt->pkode) {
            getTxtSymbology(t->pkode, t->pcolor, t->vis, t->font, t->textboks, t->codeTableIdx);
        } else {
            t->pcolor = prevTxt->pcolor;
            t->vis = prevTxt->vis;
            t->font = prevTxt->font;
            t->textboks = prevTxt->textboks;
            t->codeTableIdx = prevTxt->codeTableIdx;
        }
        prevTxt = t;
    }
    // Codes come in runs (the vertices of one object) and a document holds
    // few of them: each code is looked up in the code table once (the first
    // few thousand codes, should every point have a code of its own).
    constexpr std::size_t maxKnownCodes = 4096;
    struct PointSymbology {
        bool vis;
        std::int8_t gkod;
        int codeTableIdx;
    };
    // A standard map, not a QHash: Qt grows its hash inside an insertion
    // that may not throw, so that where the memory runs out there the
    // program would end; this one throws std::bad_alloc.
    std::unordered_map<QString, PointSymbology> byCode;
    const punkttype *prevPkt = nullptr;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0)
            continue;
        if (prevPkt == nullptr || p->pkode != prevPkt->pkode) {
            if (const auto known = byCode.find(p->pkode); known != byCode.end()) {
                p->vis = known->second.vis;
                p->gkod = known->second.gkod;
                p->codeTableIdx = known->second.codeTableIdx;
            } else {
                setPktSymbology(*p);
                if (byCode.size() < maxKnownCodes)
                    byCode.emplace(p->pkode, PointSymbology{p->vis, p->gkod, p->codeTableIdx});
            }
        } else {
            p->vis = prevPkt->vis;
            p->gkod = prevPkt->gkod;
            p->codeTableIdx = prevPkt->codeTableIdx;
        }
        prevPkt = p;
    }
}
