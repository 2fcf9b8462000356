#pragma once
// Numbers and origins of new points, and the index of the point numbers in
// use that lets nextPktnr find a free number without walking the list.
//
// The index holds the number (blanks at either end removed) of every point
// linked in the point list, deleted ones included. The list routines of
// engine/objectlists.h keep it up to date. Code that changes pktnr of a
// listed point directly, or links points itself, calls setPktnr or
// invalidatePktnrIndex. After the list was emptied or replaced the index is
// built in one pass when first asked, then kept. GUI thread only.

#include "core/records.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <vector>

// The point number after pktnr: the decimal of n + 1 when pktnr (blanks at
// either end removed) is a whole number n; else, when it holds a ".", the text
// up to and including the first "." followed by (the number that the digits
// right after it form, 0 when none) + 1; else pktnr trimmed + ".1". Without
// live points (numPkt 0) the result is "1" and nothing else is done. With
// unique, ".1" is appended while a point of the result exists.
void nextPktnr(QString &result, const QString &pktnr, bool unique);

// nextPktnr of the list's last point (no search for a free number); "1"
// when the list is empty.
QString numberAfterLast();

// A point of that number (blanks at either end ignored) is in the point
// list, deleted ones included.
bool pktnrExists(const QString &pktnr);

// Gives a listed point another number and keeps the index up to date.
void setPktnr(punkttype *point, const QString &pktnr);

// The index no longer matches the list; it is rebuilt when next asked.
void invalidatePktnrIndex();

// For the list routines: this point was linked.
void pktnrIndexAdd(const punkttype *point);

// How getOprind makes a default origin: 0 task name, 1 initials, 2 date,
// 3 specialOprind.
extern int oprindMode;
extern QString specialOprind;

// Default origin of a new point by oprindMode: 0 the task name (opgave),
// 1 the initials (line 8 of zupo.adm), 2 today's date "yyyy.mm.dd",
// 3 specialOprind; any other mode leaves oprind as it is.
void getOprind(QString &oprind);

class TextArena;

// The numbers of n points appended one after another at the tail, each
// after the one before (nextPktnr, not unique). Once one is a whole number
// m, those after it are m + 1, m + 2 and so on up to the largest number:
// these are counted, so that any of them can be made on any thread. The
// others are made in turn beforehand: those before the first whole number,
// and those after the largest number (none of them whole again: each has a
// "." in it). Made on the GUI thread; number() may then be called on any.
// The first k numbers are those of any FollowingNumbers of k or more
// points made while the last point stays the same.
class FollowingNumbers {
public:
    explicit FollowingNumbers(std::size_t n);

    std::size_t size() const { return m_size; }
    // The number of point k (below size()), its characters in `arena` when
    // counted and not made ahead.
    QString number(std::size_t k, TextArena &arena) const;

    // Writes the characters of the counted numbers now, a block of them at
    // a time, until all are written or stop is set: number() then hands
    // them out as they are. For a thread of its own while the model that
    // the points are for is made; number() is called only once this has
    // returned.
    void makeAhead(const std::atomic<bool> &stop);

private:
    std::size_t m_size;
    std::vector<QString> m_inTurn;
    // Points m_countedFirst to m_countedEnd - 1 are counted on from this.
    qint64 m_countedFrom = 0;
    std::size_t m_countedFirst, m_countedEnd;
    // The characters of the counted numbers made ahead, each followed by a
    // 0: block b holds those of points m_countedFirst + b * numbersPerBlock
    // on. A text handed out holds a reference to its block, so that the
    // threads of a long work, each in blocks of its own, do not count
    // references to one block in turn.
    static constexpr std::size_t numbersPerBlock = 131072;
    mutable std::vector<QString::DataPointer> m_madeAhead;  // texts handed out count references
};

// Whether the numbers after this one are counted on from it
// (FollowingNumbers): a whole number written as its plain decimal.
bool countsOn(const QString &number);
