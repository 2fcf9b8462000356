// The steps of a load once its records are kept (engine/pointfileload.h).

#include "engine/pointfileload.h"

#include "core/document.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "engine/pointfileviews.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "platform/textfile.h"

void PointFileLoad::settleDocumentBefore()
{
    if (!m_append) {
        clearMesh();
        resetUndo();
        return;
    }
    for (punkttype *p = m_lastPointBefore != nullptr ? pktFirst : nullptr; p != nullptr; p = p->next) {
        p->selected = false;
        if (p == m_lastPointBefore)
            break;
    }
    for (txt_type *t = m_lastTextBefore != nullptr ? txtFirst : nullptr; t != nullptr; t = t->next) {
        t->selected = false;
        if (t == m_lastTextBefore)
            break;
    }
    numSel -= m_selectedBefore;
}

void PointFileLoad::fitWindows()
{
    dataChanged = true;
    if (noObjects())
        defaultExtents();
    // Whichever way the file was opened, the windows it does not give are
    // fitted to its data, never left as an earlier document had them. The
    // current window, when fitted, holds the data in a square with 1 %
    // margins; windows stored in the file stay as they were saved (squaring
    // them again would widen them by 2 % at every load and save).
    const bool fitCurrent = !currentViewRead() && (m_fit || !m_append);
    if (m_fit)
        fitViewsNotRead();
    initBlockFrame();
    if (fitCurrent) {
        extentsToView();
        squareView();
    }
}

void PointFileLoad::nameDocument()
{
    if (m_append)
        return;
    // A file read only in part keeps no name: saving under it would cut
    // the file short.
    dataFileName = m_reader.failed() ? unnamedDataFile : m_fileName;
    dataChanged = m_reader.failed();
}

void PointFileLoad::tell()
{
    QStringList &messages = m_load.messages;
    if (numPkt >= maxPktCount)
        messages << QStringLiteral("Der er indlæst max. antal punkter (") + QString::number(maxPktCount)
                        + QStringLiteral(")");
    m_tally.tell(messages);
    m_load.leftOut = m_tally.leftOut() || m_reader.failed();
    if (m_reader.failed())
        messages << QStringLiteral("Filen ") + m_fileName + QStringLiteral(" kan ikke læses til ende (linje ")
                        + QString::number(lineCount) + QStringLiteral(" er den sidste læste): ")
                        + m_reader.errorString();
    messages << m_warnings;
}

void PointFileLoad::end()
{
    if (numPkt > manyPointsLimit)
        manyPoints = true;
    // The first command after the load finds its undo snapshot copied
    // already, instead of copying the whole document itself.
    traceLog(QStringLiteral("Fortryd start"));
    prepareUndoAtOnce();
    traceLog(QStringLiteral("Fortryd slut"));
    loadingData = false;
}
