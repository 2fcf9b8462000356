/*
 * Undo works as a stack in slots 1 to undoLevel, with the command names in a second array under
 * the same index. copyUndoData pushes the state before a change, and UndoData asks, restores the
 * top slot and pops it. undeleteCommand goes its own way through deleteLevel and leaves the
 * snapshots alone.
 */
#include "core/undo.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/recordpool.h"
#include "platform/registry.h"

std::array<ListSnapshot, maxUndoLevels + 1> undoSnapshots;
std::array<QString, maxUndoLevels + 1> undoFunktion;
int undoLevel = 0;
bool undoOn = true;

namespace {

UndoHooks undoHooks;

const QString undoRegistryKey = QStringLiteral("Software\\qel\\tyx");
const QString undoRegistryValue = QStringLiteral("UndoLevels");

// Either hook may be empty; the restore then skips that step.
void afterRestore()
{
    if (undoHooks.redraw)
        undoHooks.redraw();
    if (undoHooks.infoState)
        undoHooks.infoState();
}

// Level 1 goes; levels 2 to 5 move down one.
void dropOldestLevel()
{
    freeUndoLevel(1);
    // The slot emptied above travels upwards by the swaps: after 1-2, 2-3, 3-4 and 4-5 it is slot
    // 5, ready for the new snapshot.
    for (int k = 1; k < maxUndoLevels; ++k) {
        undoSnapshots[size_t(k)].swap(undoSnapshots[size_t(k + 1)]);
        std::swap(undoFunktion[size_t(k)], undoFunktion[size_t(k + 1)]);
    }
}

}  // namespace

void setUndoHooks(UndoHooks hooks) { undoHooks = std::move(hooks); }

void copyUndoData(const QString &funktion)
{
    if (!undoOn)
        return;
    ++undoLevel;
    if (undoLevel > maxUndoLevels) {
        undoLevel = maxUndoLevels;
        dropOldestLevel();
    }
    undoFunktion[size_t(undoLevel)] = funktion;
    traceLog(QStringLiteral("copyUndoData ") + QString::number(undoLevel));
    takeListSnapshot(undoSnapshots[size_t(undoLevel)]);
}

void UndoData()
{
    traceLog(QStringLiteral("UndoData ") + QString::number(undoLevel));
    if (!undoOn)
        return;
    // resetUndo brings undoLevel to 0, so the test below then reports that nothing can be undone.
    if (undoLevel > 0 && undoSnapshots[size_t(undoLevel)].generation != documentGeneration)
        resetUndo();  // taken from another document: never give it back
    if (undoLevel <= 0 || mainwin::drawingOpen()) {
        err_win(QStringLiteral("Der kan ikke fortrydes"));
        return;
    }
    // A no leaves both the document and the level as they are, so the same undo can be asked for
    // again.
    if (!TacceptForm::accept_win(QStringLiteral("Fortryd: ") + undoFunktion[size_t(undoLevel)]))
        return;
    restoreListSnapshot(undoSnapshots[size_t(undoLevel)]);
    undoFunktion[size_t(undoLevel)].clear();
    --undoLevel;
    afterRestore();
}

void freeUndoLevel(int k)
{
    if (k < 0 || k > maxUndoLevels)
        return;
    undoSnapshots[size_t(k)].clear();
    undoFunktion[size_t(k)].clear();
}

void freeUndoLevels()
{
    for (int k = 0; k <= undoLevel && k <= maxUndoLevels; ++k)
        freeUndoLevel(k);
}

void resetUndo()
{
    // Runs over all slots whatever undoLevel says, and so does not depend on the counter being
    // right.
    for (int k = 0; k <= maxUndoLevels; ++k)
        freeUndoLevel(k);
    undoLevel = 0;
    releaseSpareRecordBlocks();  // nothing left that a new snapshot could reuse soon
}

void undeleteCommand()
{
    if (deleteLevel <= 0) {
        err_win(QStringLiteral("Der kan ikke gendannes flere punkter !"));
        return;
    }
    undoDelete();
    if (undoHooks.redraw)
        undoHooks.redraw();
}

void readUndoSetting()
{
    bool ok = false;
    const int value =
        platform::Registry(undoRegistryKey).readString(undoRegistryValue).trimmed().toInt(&ok);
    // Text that is not a whole number, the empty text included, leaves undoOn unchanged; "0" turns
    // it off and "2" turns it on.
    if (ok)
        undoOn = value != 0;
}

void writeUndoSetting() { platform::Registry(undoRegistryKey).writeInteger(undoRegistryValue, undoOn ? 1 : 0); }

void resetUndoState()
{
    resetUndo();
    undoOn = true;
    undoHooks = UndoHooks{};
}
