#pragma once
// Earlier states of the four document lists (points, texts, info lines,
// orto references), newest last, for the undo levels of engine/undo.h.
//
// A state is kept as what each record held, not as lists of its own: the
// records of the document stay where their pools made them, and a state
// says what every record held then (its next link included) and where the
// lists began and ended. The newest state is one copy of the compared fields
// of every record (the mirror; a point's are its leading bytes, so the
// mirror is smaller than the points); each older state holds, for the
// records that differed from the state after it, only the fields that
// differed (a command that moved every
// point leaves the coordinates it changed, not whole records; they lie in
// address space reserved per piece of the document and made only where
// written). Unchanged records are therefore held once, however many states
// are kept, and taking a state after a command compares the document with
// the mirror in one pass and copies only what the command changed.
//
// Compared and kept are the fields that commands set (a point's in one byte
// comparison, core/records.h). What the full redraw
// works out again (screen positions, scaleOK, inside, objekt, prev, the
// drawn corners of a text) and the selection are not: a restored document
// has nothing selected, its prev links are set again here, and the redraw
// after a restore does the rest. Strings are compared as the same string:
// the mirror holds a reference to each string it copied, so a string that
// the document changes afterwards is always another string.
//
// The mirror may be made ahead of the first state (prepare), a slice at a
// time while the program waits for the user: the first state after a load
// then only compares. What the document changed in between is found by that
// comparison like any change, so a mirror made early is never wrong, only
// more or less up to date.
//
// The states belong to the records of one set of pools: once a list has
// been cleared (a load, new data) sameDocument is false and nothing may be
// restored. The comparisons of a large document run on several threads
// while the calling thread waits; all of it belongs to the GUI thread.

#include <cstddef>
#include <memory>

class ListHistory {
public:
    ListHistory();
    ~ListHistory();
    ListHistory(const ListHistory &) = delete;
    ListHistory &operator=(const ListHistory &) = delete;

    // States held.
    int size() const;
    // Every state held was taken from the document as it is now made up
    // (same document generation, no list cleared since).
    bool sameDocument() const;

    // The document lists with their counts and delete level as the newest
    // state. The document is not changed. Where the memory for the state
    // cannot be had, std::bad_alloc is thrown with every state forgotten
    // (as clear), never with a state taken in part.
    void push();
    // While no state is held: copies up to records more records of the
    // document into the mirror, so that the next push has less to copy.
    // True while records are left to copy. The document is not changed.
    bool prepare(std::size_t records);
    // Lays out room for the earlier values that the next push keeps, up to
    // bytes more: as much as a command that moves every point keeps (its
    // position in the plane). The room waits as the spare of the states
    // (the room of a forgotten state waits the same way, cut back to that
    // much), so that the next state writes into memory that is there
    // already. True while more is left to lay out.
    bool prepareRoom(std::size_t bytes);
    // The document lists become the newest state, which is then dropped:
    // heads, tails, counts and delete level as they were, every record as
    // it was, records made since destroyed, the work line cleared, every
    // cursor into the lists reset (resetListCursors), nothing selected and
    // the document changed; every record holds the row of its own code in
    // the code table as it is now (engine/coderows.h). Needs size() > 0 and sameDocument().
    void restoreNewest();
    // Forgets the oldest state.
    void dropOldest();
    // Forgets the newest state; the document is not changed, and the next
    // push compares it with the state before (or, with none left, with the
    // dropped one).
    void dropNewest();
    // Forgets every state, the mirror and the room laid out ahead.
    void clear();

private:
    void pushState();

    struct Impl;
    std::unique_ptr<Impl> m;
};
