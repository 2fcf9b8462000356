#pragma once
// The document as one number, for a test that compares it before and after
// a command on a document too large to copy: the counts, every point's
// number, code, position, group, delete level and selection, every text's
// text, position, delete level and selection, in list order, and the
// corners of the stored views. It takes no memory of its own, so it can be
// asked where the memory has run short (documentstate.h gives the same
// document as lines, for a small one). An undo level does not keep the
// selection: a test of an undo leaves it out.

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"

#include <QHash>
#include <QtGlobal>

#include <cstring>

namespace qeltest {

enum class Selection { Counted, Left };

inline quint64 documentFingerprint(Selection selection = Selection::Counted)
{
    const bool counted = selection == Selection::Counted;
    quint64 h = quint64(numPkt) * 1000003u + quint64(numTxt) * 1009u + quint64(numInfo) * 17u +
                (counted ? quint64(numSel) : 0u);
    const auto mix = [&h](quint64 v) { h = (h ^ v) * 0x100000001b3ull; };
    const auto bits = [](double d) {
        quint64 v = 0;
        std::memcpy(&v, &d, sizeof v);
        return v;
    };
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        mix(qHash(p->pktnr));
        mix(qHash(p->pkode));
        mix(bits(p->xp));
        mix(bits(p->yp));
        mix(bits(p->zp));
        mix(quint64(p->grp));
        mix(quint64(p->slettet));
        mix(counted && p->selected ? 1u : 0u);
    }
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        mix(qHash(t->txt));
        mix(bits(t->xp));
        mix(bits(t->yp));
        mix(quint64(t->slettet));
        mix(counted && t->selected ? 1u : 0u);
    }
    for (const view_type &v : views) {
        mix(bits(v.xmin));
        mix(bits(v.ymax));
    }
    return h;
}

}  // namespace qeltest
