// Counting flags, and selecting, clearing or inverting everything.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/records.h"
#include "engine/objectlists.h"

bool selectable(const punkttype &p) { return isLivePoint(p); }

void setSelected(punkttype &p, bool value)
{
    if (value && !selectable(p))
        return;
    // Compared before the flag is stored: setting true twice adds one to numSel only the first
    // time, and clearing a clear flag subtracts nothing.
    if (p.selected != value)
        numSel += value ? 1 : -1;
    p.selected = value;
}

void setSelected(txt_type &t, bool value)
{
    if (t.selected != value)
        numSel += value ? 1 : -1;
    t.selected = value;
}

void select_all(bool value)
{
    // The loops below write the flags directly instead of through setSelected, so the count is
    // rebuilt from zero along with them.
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (!value) {
            p->selected = false;
        } else if (p->vis && selectable(*p)) {
            p->selected = true;
            ++numSel;
        }
    if (!textsShown())
        return;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->vis) {
            t->selected = value;
            if (value)
                ++numSel;
        }
}

void invert_selection()
{
    // Going through setSelected keeps a visible orto point clear and uncounted when its flag would
    // flip to true.
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->vis)
            setSelected(*p, !p->selected);
    if (!textsShown())
        return;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->vis)
            setSelected(*t, !t->selected);
}
