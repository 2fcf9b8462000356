#pragma once
// What the selection routines share: the tests of what is drawn and shown,
// and the walk that numbers objects. Not for use outside the selection.

#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"

// Drawn by the last full redraw: visible and within its code's scale range.
inline bool drawn(const punkttype &p) { return p.vis && p.scaleOK; }
inline bool drawn(const txt_type &t) { return t.vis && t.scaleOK; }

// The routines touch texts only when there are texts and they are shown.
inline bool textsShown() { return numTxt > 0 && showTexts; }

// Walks the drawn points of the list and numbers their objects: the first
// drawn point begins object 1, and each drawn point whose drawn predecessor
// ends an object (code 0, 8 or 9) begins the next.
class ObjectNumbering {
public:
    // The next drawn point, or nil at the end of the list; number() is its
    // object's number.
    punkttype *next()
    {
        punkttype *p = m_at == nullptr ? (m_started ? nullptr : pktFirst) : m_at->next;
        m_started = true;
        while (p != nullptr && !drawn(*p))
            p = p->next;
        if (p != nullptr) {
            if (m_previousEnds)
                ++m_number;
            m_previousEnds = endsObject(p->gkod);
        }
        m_at = p;
        return p;
    }
    int number() const { return m_number; }

private:
    punkttype *m_at = nullptr;
    bool m_started = false;
    bool m_previousEnds = true;
    int m_number = 0;
};
