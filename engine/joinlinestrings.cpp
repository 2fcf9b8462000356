#include "engine/joinlinestrings.h"

#include "core/document.h"
#include "core/pointcodes.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <cmath>

namespace {

// One vertex of the new object: the picked vertex it copies and the
// geometry digits it gets.
struct VertexCopy {
    punkttype *from = nullptr;
    QString digit;
    QString second;
};

VertexCopy copyOf(punkttype *vertex)
{
    VertexCopy copy{vertex, {}, {}};
    splitGkod(vertex->pkode, copy.digit, copy.second);
    return copy;
}

VertexCopy withEndDigit(VertexCopy copy, const char *digit)
{
    copy.digit = QString::fromLatin1(digit);
    copy.second = QStringLiteral("0");
    return copy;
}

double planeDistance(const punkttype *a, const punkttype *b) { return std::hypot(a->xp - b->xp, a->yp - b->yp); }

// The direction of each string (true: reversed), from the distances between
// the ends of each string and the next.
std::vector<bool> directions(const std::vector<PickedLineString> &strings)
{
    std::vector<bool> reversed(strings.size(), false);
    for (size_t i = 0; i + 1 < strings.size(); ++i) {
        const auto [first, last] = strings[i];
        const auto [nextFirst, nextLast] = strings[i + 1];
        const double g = planeDistance(first, nextFirst);
        const double h = planeDistance(last, nextFirst);
        const double o = planeDistance(first, nextLast);
        const double v = planeDistance(last, nextLast);
        auto set = [&](bool thisReversed, bool nextReversed) {
            reversed[i] = thisReversed;
            reversed[i + 1] = nextReversed;
        };
        if (g < touchingDistance && v < touchingDistance)
            set(false, true);
        else if (g < h && g < o && g < v)
            set(true, false);
        else if (h < g && h < o && h < v)
            set(false, false);
        else if (o < g && o < h && o < v)
            set(true, true);
        else if (v < g && v < h && v < o)
            set(false, true);
        else {  // a tie: the next string starts where this one leaves off
            const punkttype *leaving = reversed[i] ? first : last;
            reversed[i + 1] = planeDistance(leaving, nextLast) < planeDistance(leaving, nextFirst);
        }
    }
    return reversed;
}

// The live vertices from first along next, up to last (included or not);
// the walk also ends at the tail of the list.
void addForward(std::vector<VertexCopy> &copies, punkttype *first, const punkttype *last, bool withLast)
{
    for (punkttype *p = first; p != nullptr; p = p->next) {
        if (p == last && !withLast)
            break;
        if (p->slettet == 0)
            copies.push_back(copyOf(p));
        if (p == last)
            break;
    }
}

// The live vertices from last back along prev, first not included; the
// first of them gets the digits of the live vertex before it.
void addReversed(std::vector<VertexCopy> &copies, const punkttype *first, punkttype *last)
{
    bool atStart = true;
    for (punkttype *p = last; p != nullptr && p != first; p = p->prev) {
        if (p->slettet != 0)
            continue;
        VertexCopy copy = copyOf(p);
        if (atStart) {
            punkttype *before = p->prev;
            while (before != nullptr && before->slettet != 0)
                before = before->prev;
            if (before != nullptr) {
                const VertexCopy prior = copyOf(before);
                copy.digit = prior.digit;
                copy.second = prior.second;
            }
            atStart = false;
        }
        copies.push_back(copy);
    }
}

// Area or line string: the strings one after another, the far end of the
// last with the end digit.
std::vector<VertexCopy> chainCopies(const std::vector<PickedLineString> &strings, const char *endDigit)
{
    const std::vector<bool> reversed = directions(strings);
    std::vector<VertexCopy> copies;
    for (size_t i = 0; i < strings.size(); ++i) {
        const auto [first, last] = strings[i];
        if (reversed[i])
            addReversed(copies, first, last);
        else
            addForward(copies, first, last, false);
    }
    punkttype *farEnd = reversed.back() ? strings.back().first : strings.back().second;
    if (farEnd->slettet == 0)
        copies.push_back(withEndDigit(copyOf(farEnd), endDigit));
    else if (!copies.empty())
        copies.back() = withEndDigit(copies.back(), endDigit);
    return copies;
}

// Group of areas: every string whole, each ring but the last ending in "6".
std::vector<VertexCopy> ringCopies(const std::vector<PickedLineString> &strings)
{
    std::vector<VertexCopy> copies;
    for (size_t i = 0; i < strings.size(); ++i) {
        const size_t before = copies.size();
        addForward(copies, strings[i].first, strings[i].second, true);
        if (i + 1 < strings.size() && copies.size() > before)
            copies.back() = withEndDigit(copies.back(), "6");
    }
    return copies;
}

}  // namespace

int joinLineStrings(int kind, const std::vector<PickedLineString> &strings, const QString &funktion)
{
    const auto incomplete = [](const PickedLineString &s) { return s.first == nullptr || s.second == nullptr; };
    if (strings.empty() || std::any_of(strings.begin(), strings.end(), incomplete))
        return 0;
    std::vector<VertexCopy> copies;
    switch (kind) {
    case joinToArea: copies = chainCopies(strings, "8"); break;
    case joinToLineString: copies = chainCopies(strings, "9"); break;
    case joinToAreaGroup: copies = ringCopies(strings); break;
    default: return 0;
    }
    if (copies.empty())
        return 0;

    UndoStepScope step(funktion);
    keepUndoStep();
    punkttype *after = pktLast;
    for (const VertexCopy &copy : copies) {
        NewPoint point = activeNewPoint();
        point.pktnr = copy.from->pktnr;
        curOprind = copy.from->oprind;
        point.oprind = curOprind;
        point.x = copy.from->xp;
        point.y = copy.from->yp;
        point.z = copy.from->zp;
        makeKode(point.kode, aktKode, copy.digit, copy.second);
        insertPkt(after, point);
    }
    if (kind == joinToAreaGroup) {
        for (const VertexCopy &copy : copies) {
            if (!copy.from->selected) {
                copy.from->selected = true;
                ++numSel;
            }
        }
    }
    dataChanged = true;
    return int(copies.size());
}
