#pragma once
// The walk over the selected points of the point list, in list order, for
// a range-for:
//
//     for (punkttype *p : selectedLivePoints())
//
// selectedLivePoints() walks the selected points that are live
// (isLivePoint, engine/objectlists.h: not deleted, and not an orto point
// whose position still waits for its base line): the walk of a routine that
// computes with positions. selectedPoints() walks every selected point that
// is not deleted, those orto points too. The walk reads the next point when
// it goes on, as a loop over next does: a point the body inserts after the
// one it is on is walked too when it is selected, and the body does not
// free the point it is on. The walk goes on from the point it gave: a body
// that goes on from another one (a point it inserted, through a cursor such
// as insertPkt's after) walks the list by hand. GUI thread only.

#include "core/records.h"
#include "engine/objectlists.h"

#include <cstddef>

class SelectedPointWalk {
public:
    class iterator {
    public:
        using value_type = punkttype *;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(punkttype *point, bool liveOnly) : m_point(point), m_liveOnly(liveOnly) { skipUnselected(); }

        punkttype *operator*() const { return m_point; }
        iterator &operator++()
        {
            m_point = m_point->next;
            skipUnselected();
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator &other) const { return m_point == other.m_point; }

    private:
        bool walked(const punkttype &p) const { return p.selected && (m_liveOnly ? isLivePoint(p) : p.slettet == 0); }
        void skipUnselected()
        {
            while (m_point != nullptr && !walked(*m_point))
                m_point = m_point->next;
        }

        punkttype *m_point = nullptr;
        bool m_liveOnly = true;
    };

    explicit SelectedPointWalk(bool liveOnly) : m_liveOnly(liveOnly) {}

    iterator begin() const { return iterator(pktFirst, m_liveOnly); }
    iterator end() const { return iterator(); }
    // The first point of the walk; nullptr when there is none.
    punkttype *first() const { return *begin(); }

private:
    bool m_liveOnly;
};

// The selected live points.
inline SelectedPointWalk selectedLivePoints() { return SelectedPointWalk(true); }
// The selected points that are not deleted, the orto points waiting for
// their base line too.
inline SelectedPointWalk selectedPoints() { return SelectedPointWalk(false); }
