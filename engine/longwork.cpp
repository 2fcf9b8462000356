#include "engine/longwork.h"

#include "core/document.h"
#include "core/tracelog.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"
#include "engine/undo.h"
#include "platform/progress.h"

#include <exception>
#include <new>

DocumentRollback::DocumentRollback() : m_exceptions(std::uncaught_exceptions())
{
    // States of another document are never compared with this one.
    if (undoHistory.size() > 0 && !undoHistory.sameDocument())
        freeUndoLevels();
    m_dataChanged = dataChanged;
    m_numSel = numSel;
    if (numSel > 0) {
        m_selectedPoints.reserve(std::size_t(numSel));
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                m_selectedPoints.push_back(p);
        for (txt_type *t = txtFirst; t != nullptr; t = t->next)
            if (t->selected)
                m_selectedTexts.push_back(t);
    }
    try {
        undoHistory.push();
    } catch (const std::bad_alloc &) {
        // The history forgot every state: so do the levels that counted them.
        freeUndoLevels();
        throw;
    }
    m_held = true;
}

DocumentRollback::~DocumentRollback()
{
    if (m_held && std::uncaught_exceptions() > m_exceptions) {
        try {
            restore();
        } catch (...) {
            // A restore writes into records that are there: should it fail
            // all the same, the copy goes with the levels.
            m_held = false;
            freeUndoLevels();
        }
        return;
    }
    forget();
}

void DocumentRollback::forget()
{
    if (!m_held)
        return;
    m_held = false;
    undoHistory.dropNewest();
    // With undo off nothing else keeps the copy.
    if (undoHistory.size() == 0 && !undoOn)
        undoHistory.clear();
}

void DocumentRollback::restore()
{
    if (!m_held)
        return;
    m_held = false;
    if (!undoHistory.sameDocument()) {
        undoHistory.dropNewest();
        return;
    }
    undoHistory.restoreNewest();
    if (undoHistory.size() == 0 && !undoOn)
        undoHistory.clear();
    for (punkttype *p : m_selectedPoints)
        p->selected = true;
    for (txt_type *t : m_selectedTexts)
        t->selected = true;
    numSel = m_numSel;
    dataChanged = m_dataChanged;
}

bool finishWithSpatialIndex(platform::WorkProgress &progress)
{
    // A stop asked before the step spares the build.
    if (!progress.cancelled()) {
        traceLog(QStringLiteral("Indeks start"));
        prepareDocumentSpatialIndex(&progress);
        traceLog(QStringLiteral("Indeks slut"));
    }
    return progress.finish();
}
