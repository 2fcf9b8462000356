#pragma once
// Long work on the document: the most one command may make, and the way
// back when the user stops the work half-way (platform/progress.h gives
// the progress and the "Afbryd").
//
// A command whose size the user types checks it against a limit before it
// starts, and says in its message which field accepts what. The points
// (vertices, texts) one command makes are held to maxPointsPerCommand:
// with the undo's copy of each, that is about a gigabyte.
//
// DocumentRollback takes the document as it is when made: the lists as an
// undo state (engine/listhistory.h, which copies only what differs from
// the newest level held, so right after a command's own undo step it
// copies nothing), and the selection, which an undo state does not keep.
// restore() puts all of it back, dataChanged included; without it the
// state goes again when the rollback ends and the work stays, unless the
// rollback is left by an exception (work that ran out of memory half-way):
// then it restores itself. With undo
// switched off the copy is made for the work's sake alone and freed after
// it. Where the memory for the copy cannot be had, std::bad_alloc is thrown
// and the undo levels are given up with it. GUI thread only; no undo step
// may be opened or undone meanwhile.

#include <QtGlobal>

#include <vector>

namespace platform {
class WorkProgress;
}
struct punkttype;
struct txt_type;

inline constexpr qint64 maxPointsPerCommand = 2'000'000;

class DocumentRollback {
public:
    DocumentRollback();
    ~DocumentRollback();
    DocumentRollback(const DocumentRollback &) = delete;
    DocumentRollback &operator=(const DocumentRollback &) = delete;

    // The document as it was when the rollback was made; the records made
    // since are gone. Once only; nothing when the document was replaced
    // meanwhile.
    void restore();

private:
    void forget();

    bool m_held = false;
    int m_exceptions = 0;  // exceptions under way when it was made
    bool m_dataChanged = false;
    int m_numSel = 0;
    std::vector<punkttype *> m_selectedPoints;
    std::vector<txt_type *> m_selectedTexts;
};

// The last step of a command that brought many objects in (a load, an
// import, a paste), under its progress window: the document's spatial
// index brought up to the lists (prepareDocumentSpatialIndex,
// engine/spatialindex.h), so that the first click after the command does
// not wait for it, then the window's last look (WorkProgress::finish).
// False when the user stopped the command up to then, the index step
// included: the command then takes itself back whole (its
// DocumentRollback, or the load's own build). A stop asked before the step
// or read as it begins spares the build.
bool finishWithSpatialIndex(platform::WorkProgress &progress);
