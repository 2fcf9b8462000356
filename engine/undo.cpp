#include "engine/undo.h"

#include "core/document.h"
#include "core/mainwindowhooks.h"
#include "core/tracelog.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"
#include "engine/recordpool.h"
#include "engine/spatialindex.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>
#include <new>
#include <vector>

ListHistory undoHistory;
std::array<QString, maxUndoLevels + 2> undoFunktion;
int undoLevel = 0;
bool undoOn = true;

namespace {

UndoHooks undoHooks;
std::function<bool()> idleCheck;
// A step is open: its snapshot is level undoLevel.
bool stepOpen = false;
// Counts the steps opened, so that a scope knows its own.
unsigned stepsOpened = 0;
// The step kept last (0 none), while its level is the newest: a scope left
// by an exception after it kept its step takes that level back.
unsigned stepKeptNewest = 0;
// dataChanged as the open step found it.
bool changedBeforeStep = false;
// The newest step whose way back was lost (a step that could not be had
// takes a number of its own for it); 0 none.
unsigned wayBackLostAt = 0;

// Records a slice of the preparation copies: a few milliseconds.
constexpr std::size_t preparationSlice = 8192;
// Bytes of room a slice lays out: at most some ten milliseconds, even where
// the system must fetch every page from the host of a virtual machine.
constexpr std::size_t roomSlice = std::size_t(8) << 20;
// A slice is due in the event loop.
bool preparationDue = false;
// Once the preparation is done, the program looks again this often while it
// waits whether the room wanted changed (a selection made or given up).
constexpr int lookAgainMs = 250;
bool lookAgainDue = false;
// The preparation ran out of memory: it is not tried again, each time the
// program waits, until a level has been taken or a new document begins.
bool preparationGivenUp = false;

const QString undoRegistryKey = QStringLiteral("Software\\qel\\tyx");
const QString undoRegistryValue = QStringLiteral("UndoLevels");

void afterRestore()
{
    if (undoHooks.redraw)
        undoHooks.redraw();
    if (undoHooks.infoState)
        undoHooks.infoState();
}

// Level 1 goes; the levels above move down one.
void dropOldestLevel()
{
    undoHistory.dropOldest();
    undoFunktion[1].clear();
    for (int k = 1; k <= maxUndoLevels; ++k)
        std::swap(undoFunktion[size_t(k)], undoFunktion[size_t(k + 1)]);
    --undoLevel;
}

// Levels taken from another document are never given back.
void forgetOtherDocument()
{
    if (undoLevel > 0 && !undoHistory.sameDocument())
        resetUndo();
}

void schedulePreparation(int delayMs = 0);

// The open step becomes a level: at most five stay. The idle preparation
// then lays out room for the next.
void closeStep()
{
    stepOpen = false;
    stepKeptNewest = stepsOpened;
    if (undoLevel > maxUndoLevels)
        dropOldestLevel();
    schedulePreparation();
}

// The next slice of the preparation, from the event loop: at once when the
// loop is idle, a little later while the program is busy. Once the first
// snapshot is prepared, room for a large command follows.
// The preparation is done: a look a little later whether the room wanted
// changed meanwhile. Only while the program has an idle check (the event
// loop of the program, not of a test or a benchmark).
void lookAgainLater()
{
    if (lookAgainDue || !idleCheck || QCoreApplication::instance() == nullptr)
        return;
    lookAgainDue = true;
    QTimer::singleShot(lookAgainMs, QCoreApplication::instance(), [] {
        lookAgainDue = false;
        if (!preparationDue)
            schedulePreparation();
    });
}

void schedulePreparation(int delayMs)
{
    if (preparationDue || QCoreApplication::instance() == nullptr)
        return;
    preparationDue = true;
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [] {
        preparationDue = false;
        if (!idleCheck)
            return;
        if (!idleCheck())
            schedulePreparation(100);
        else if (prepareIdleSlice())
            schedulePreparation();
        else
            lookAgainLater();
    });
}

}  // namespace

void setUndoHooks(UndoHooks hooks) { undoHooks = std::move(hooks); }

void setUndoIdleCheck(std::function<bool()> idle) { idleCheck = std::move(idle); }

namespace {

// Takes the document as one level more. Where the memory for it cannot be
// had, the levels held go (a state that could not be taken whole leaves
// the history empty) and the snapshot is tried once more as the only one.
// False when that fails too: the history is empty, no level is held.
bool pushUndoLevel()
{
    try {
        undoHistory.push();
        return true;
    } catch (const std::bad_alloc &) {
        traceLog(QStringLiteral("copyUndoData: no memory for level %1, the levels are dropped").arg(undoLevel + 1));
    }
    freeUndoLevels();
    try {
        undoHistory.push();
        return true;
    } catch (const std::bad_alloc &) {
        traceLog(QStringLiteral("copyUndoData: no memory for an undo level"));
    }
    freeUndoLevels();
    return false;
}

}  // namespace

Outcome beginUndoStep(const QString &funktion)
{
    if (stepOpen)
        closeStep();
    if (!undoOn) {
        wayBackLostAt = ++stepsOpened;
        return {};
    }
    forgetOtherDocument();
    if (!pushUndoLevel()) {
        wayBackLostAt = ++stepsOpened;
        return Outcome::refused(noRoomForUndoMessage);
    }
    preparationGivenUp = false;  // the memory for a level was there
    ++undoLevel;
    undoFunktion[size_t(undoLevel)] = funktion;
    traceLog(QStringLiteral("copyUndoData ") + QString::number(undoLevel));
    changedBeforeStep = dataChanged;
    stepOpen = true;
    ++stepsOpened;
    stepKeptNewest = 0;
    return {};
}

namespace {

// The newest level put back over the document and dropped, as a command
// that failed half-way leaves it: the records that were selected before and
// are there again stay selected, and the document counts as changed as it
// did when the step opened. A restore that fails itself (it should not: it
// writes into records that are there) forgets the levels.
void takeBackNewestLevel()
{
    std::vector<const void *> selected;
    try {
        selected.reserve(std::size_t(std::max(numSel, 0)));
        for (const punkttype *p = pktFirst; p != nullptr && selected.size() < selected.capacity(); p = p->next)
            if (p->selected)
                selected.push_back(p);
        for (const txt_type *t = txtFirst; t != nullptr && selected.size() < selected.capacity(); t = t->next)
            if (t->selected)
                selected.push_back(t);
        std::sort(selected.begin(), selected.end());
    } catch (const std::bad_alloc &) {
        selected = {};  // no room for the note: nothing stays selected
    }
    try {
        if (undoHistory.size() > 0 && undoHistory.sameDocument())
            undoHistory.restoreNewest();
        else if (undoHistory.size() > 0)
            undoHistory.dropNewest();
    } catch (...) {
        traceLog(QStringLiteral("takeBackUndoStep: the restore failed, the levels are dropped"));
        freeUndoLevels();
        return;
    }
    undoFunktion[size_t(undoLevel)].clear();
    --undoLevel;
    stepKeptNewest = 0;
    const auto wasSelected = [&selected](const void *record) {
        return std::binary_search(selected.begin(), selected.end(), record);
    };
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr && !selected.empty(); p = p->next)
        if (wasSelected(p)) {
            p->selected = true;
            ++numSel;
        }
    for (txt_type *t = txtFirst; t != nullptr && !selected.empty(); t = t->next)
        if (wasSelected(t)) {
            t->selected = true;
            ++numSel;
        }
    dataChanged = changedBeforeStep;
}

}  // namespace

void takeBackUndoStep()
{
    if (!stepOpen)
        return;
    stepOpen = false;
    traceLog(QStringLiteral("takeBackUndoStep ") + QString::number(undoLevel));
    takeBackNewestLevel();
}

void keepUndoStep()
{
    dataChanged = true;
    if (stepOpen)
        closeStep();
}

void dropUndoStep()
{
    if (!stepOpen)
        return;
    stepOpen = false;
    undoHistory.dropNewest();
    undoFunktion[size_t(undoLevel)].clear();
    --undoLevel;
}

bool undoStepOpen() { return stepOpen; }

UndoStepScope::UndoStepScope(const QString &funktion) : m_exceptions(std::uncaught_exceptions())
{
    if (const Outcome opened = beginUndoStep(funktion); !opened && undoHooks.stepRefused)
        undoHooks.stepRefused(opened.why());
    if (stepOpen)
        m_step = stepsOpened;
}

UndoStepScope::~UndoStepScope()
{
    if (m_step == 0 || m_step != stepsOpened)
        return;
    if (std::uncaught_exceptions() > m_exceptions) {
        // Left half-way: the document goes back to where the step began.
        if (stepOpen) {
            takeBackUndoStep();
        } else if (stepKeptNewest == m_step && undoLevel > 0) {
            traceLog(QStringLiteral("takeBackUndoStep, kept ") + QString::number(undoLevel));
            takeBackNewestLevel();
        }
        return;
    }
    if (stepOpen)
        dropUndoStep();
}

Outcome copyUndoData(const QString &funktion)
{
    Outcome opened = beginUndoStep(funktion);
    if (stepOpen)
        closeStep();
    return opened;
}

Outcome undoNewest(const UndoQuestion &ask)
{
    traceLog(QStringLiteral("UndoData ") + QString::number(undoLevel));
    if (!undoOn)
        return {};
    if (stepOpen)
        closeStep();  // the open step's snapshot is a level like the others
    forgetOtherDocument();
    if (undoLevel <= 0 || mainwin::drawingOpen())
        return Outcome::refused(QStringLiteral("Der kan ikke fortrydes"));
    if (!ask || !ask(undoFunktion[size_t(undoLevel)]))
        return {};
    undoHistory.restoreNewest();
    undoFunktion[size_t(undoLevel)].clear();
    --undoLevel;
    stepKeptNewest = 0;
    afterRestore();
    return {};
}

namespace {

// The preparation found no memory for what it lays out ahead: the copy made
// so far goes (with no level held it is all the history has), and the
// preparation rests. Nothing is lost: the next command takes its level
// itself, or goes on without one and says so (beginUndoStep).
void givePreparationUp(const char *where)
{
    traceLog(QStringLiteral("%1: no memory, the preparation of undo rests").arg(QLatin1String(where)));
    preparationGivenUp = true;
    if (undoLevel == 0 && !stepOpen)
        undoHistory.clear();
}

}  // namespace

bool prepareUndo()
{
    if (!undoOn || undoLevel > 0 || preparationGivenUp)
        return false;
    try {
        return undoHistory.prepare(preparationSlice);
    } catch (const std::bad_alloc &) {
        givePreparationUp("prepareUndo");
        return false;
    }
}

void prepareUndoAtOnce()
{
    if (!undoOn || undoLevel > 0)
        return;
    try {
        undoHistory.prepare(std::numeric_limits<std::size_t>::max());
    } catch (const std::bad_alloc &) {
        givePreparationUp("prepareUndoAtOnce");
    }
}

bool prepareUndoRoom()
{
    if (!undoOn || preparationGivenUp)
        return false;
    try {
        return undoHistory.prepareRoom(roomSlice);
    } catch (const std::bad_alloc &) {
        givePreparationUp("prepareUndoRoom");
        return false;
    }
}

bool prepareIdleSlice()
{
    // The spatial index follows the list while the program waits, in one
    // slice however long (a pass over the list, or a build after a change
    // of most of it): the first click after a command then finds it ready.
    // A large end appended is left to the questions to walk until the map
    // rests.
    if (documentSpatialIndexDueWhileIdle()) {
        prepareDocumentSpatialIndexWhileIdle();
        return true;
    }
    if (prepareUndo() || prepareUndoRoom())
        return true;
    try {
        return prepareSparePointRoom();
    } catch (const std::bad_alloc &) {
        traceLog(QStringLiteral("prepareSparePointRoom: no memory"));
        return false;
    }
}

bool idlePreparationDue() { return preparationDue; }

unsigned commandWayBackMark() { return stepsOpened; }

bool wayBackLostSince(unsigned mark) { return wayBackLostAt > mark; }

void freeUndoLevels()
{
    // The snapshot of the open step, or the newest level kept, may be the
    // way back of the command that runs now.
    if (const unsigned lost = stepOpen ? stepsOpened : stepKeptNewest; lost > wayBackLostAt)
        wayBackLostAt = lost;
    undoHistory.clear();
    for (QString &name : undoFunktion)
        name.clear();
    undoLevel = 0;
    stepOpen = false;
    stepKeptNewest = 0;
}

void resetUndo()
{
    preparationGivenUp = false;
    freeUndoLevels();
    releaseSpareRecordBlocks();  // nothing left that a new snapshot could reuse soon
    schedulePreparation();
}

Outcome undeleteCommand()
{
    if (deleteLevel <= 0)
        return Outcome::refused(QStringLiteral("Der kan ikke gendannes flere punkter !"));
    undoDelete();
    if (undoHooks.redraw)
        undoHooks.redraw();
    return {};
}

void readUndoSetting()
{
    bool ok = false;
    const int value =
        platform::Registry(undoRegistryKey).readString(undoRegistryValue).trimmed().toInt(&ok);
    if (ok)
        undoOn = value != 0;
}

void writeUndoSetting() { platform::Registry(undoRegistryKey).writeInteger(undoRegistryValue, undoOn ? 1 : 0); }

void resetUndoState()
{
    resetUndo();
    undoOn = true;
    undoHooks = UndoHooks{};
    idleCheck = nullptr;
}
