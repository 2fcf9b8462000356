#include "engine/listsnapshot.h"

#include "engine/documentpools.h"
#include "engine/objectlists.h"

#include <utility>

void ListSnapshot::clear()
{
    pktRecords.clear();
    txtRecords.clear();
    infoRecords.clear();
    ortoRecords.clear();
    pktFirst = pktLast = nullptr;
    txtFirst = txtLast = nullptr;
    infoFirst = infoLast = nullptr;
    ortoFirst = ortoLast = nullptr;
    numPkt = numTxt = numOrto = numInfo = 0;
    deleteLevel = 0;
    generation = 0;
}

void ListSnapshot::swap(ListSnapshot &other) noexcept
{
    std::swap(pktRecords, other.pktRecords);
    std::swap(txtRecords, other.txtRecords);
    std::swap(infoRecords, other.infoRecords);
    std::swap(ortoRecords, other.ortoRecords);
    std::swap(pktFirst, other.pktFirst);
    std::swap(pktLast, other.pktLast);
    std::swap(txtFirst, other.txtFirst);
    std::swap(txtLast, other.txtLast);
    std::swap(infoFirst, other.infoFirst);
    std::swap(infoLast, other.infoLast);
    std::swap(ortoFirst, other.ortoFirst);
    std::swap(ortoLast, other.ortoLast);
    std::swap(numPkt, other.numPkt);
    std::swap(numTxt, other.numTxt);
    std::swap(numOrto, other.numOrto);
    std::swap(numInfo, other.numInfo);
    std::swap(deleteLevel, other.deleteLevel);
    std::swap(generation, other.generation);
}

namespace {

// Copies a forward list in order into one block of the pool; each copy is
// handed to adjust before it is linked.
template <class T, class Adjust>
void copyList(T *first, std::size_t sizeHint, RecordPool<T> &pool, T *&copyFirst, T *&copyLast,
              Adjust adjust)
{
    pool.reserve(sizeHint);
    for (T *r = first; r != nullptr; r = r->next) {
        T *copy = pool.make(*r);
        copy->next = nullptr;
        adjust(*r, *copy, copyLast);
        if (copyLast != nullptr)
            copyLast->next = copy;
        else
            copyFirst = copy;
        copyLast = copy;
    }
}

infotype *infoCopyOf(const infotype *info) { return info != nullptr ? info->undoP : nullptr; }

}  // namespace

void takeListSnapshot(ListSnapshot &snapshot)
{
    snapshot.clear();
    // Each document line learns its copy through undoP, so that the points
    // and texts find the copy of their line without a search.
    copyList(infoFirst, std::size_t(numInfo), snapshot.infoRecords, snapshot.infoFirst, snapshot.infoLast,
             [](infotype &line, infotype &copy, infotype *) {
                 copy.undoP = nullptr;
                 line.undoP = &copy;
             });
    copyList(ortoFirst, std::size_t(numOrto), snapshot.ortoRecords, snapshot.ortoFirst, snapshot.ortoLast,
             [](ortotype &, ortotype &, ortotype *) {});
    copyList(pktFirst, pktPool().size(), snapshot.pktRecords, snapshot.pktFirst, snapshot.pktLast,
             [](punkttype &point, punkttype &copy, punkttype *before) {
                 copy.selected = false;
                 copy.info = infoCopyOf(point.info);
                 copy.prev = before;
             });
    copyList(txtFirst, txtPool().size(), snapshot.txtRecords, snapshot.txtFirst, snapshot.txtLast,
             [](txt_type &text, txt_type &copy, txt_type *) {
                 copy.selected = false;
                 copy.info = infoCopyOf(text.info);
             });
    // undoP only serves the copy above; left set it would point into the
    // snapshot long after that is freed.
    for (infotype *line = infoFirst; line != nullptr; line = line->next)
        line->undoP = nullptr;

    snapshot.numPkt = numPkt;
    snapshot.numTxt = numTxt;
    snapshot.numOrto = numOrto;
    snapshot.numInfo = numInfo;
    snapshot.deleteLevel = deleteLevel;
    snapshot.generation = documentGeneration;
}

void restoreListSnapshot(ListSnapshot &snapshot)
{
    clearWorkLine();  // its copies refer to the lists about to be freed
    pktPool() = std::move(snapshot.pktRecords);
    ortoPool() = std::move(snapshot.ortoRecords);
    txtPool() = std::move(snapshot.txtRecords);
    infoPool() = std::move(snapshot.infoRecords);

    pktFirst = snapshot.pktFirst;
    pktLast = snapshot.pktLast;
    numPkt = snapshot.numPkt;
    ortoFirst = snapshot.ortoFirst;
    ortoLast = snapshot.ortoLast;
    numOrto = snapshot.numOrto;
    txtFirst = snapshot.txtFirst;
    txtLast = snapshot.txtLast;
    numTxt = snapshot.numTxt;
    infoFirst = snapshot.infoFirst;
    infoLast = snapshot.infoLast;
    numInfo = snapshot.numInfo;
    deleteLevel = snapshot.deleteLevel;
    numSel = 0;
    dataChanged = true;

    invalidatePktnrIndex();
    resetListCursors();
    snapshot.clear();  // its pools are empty now; drop the heads too
}
