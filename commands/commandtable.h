#pragma once
// The command table of the map: one row per command state (and sub-state)
// says how the command starts, what a click on the map does in it, what
// follows the mouse, and how it ends. The click dispatcher, the release,
// the mouse-move feedback, "Afbryd" (Esc) and "Slet sidste" look the row of
// the current state up; each command registers its rows when the main
// window connects its commands, so no handler switches over the states.
//
// A row for anySubState serves every sub-state of its state that has no
// row of its own. A state without a row ignores clicks (the start-up state
// 999 and the redraw-pending state 9999 have none). GUI thread only.

#include "commandfacets/commandstates.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"

#include <QString>
#include <Qt>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The pop-up menu the map carries while the command runs. PopupMenu2 and
// PopupMenu3 open by themselves at a right click; PopupMenu1 only when the
// state's right click opens it.
enum class MapPopup { None, PopupMenu1, PopupMenu2, PopupMenu3 };

// How a starter refuses while a drawing is open.
enum class Refusal {
    WithMessage,  // checkDrawing: "Afbryd først [...] funktion (højreklik)"
    ActiveCode,   // drawing and 3D-object starters: checkAktuelKode's warnings
                  // about the active code, then silently refused while a
                  // drawing is open
    None,         // no check (dialog buttons that re-pick, read-outs)
};

// How a command that changes the document takes its undo step
// (engine/undo.h): the frame takes the snapshot, the command keeps it
// (keepUndoStep) where it changes the document, and the frame drops a
// snapshot that was not kept.
enum class UndoStep {
    None,          // no step, or the command's own (UndoStepScope)
    WholeCommand,  // opened by the starter; dropped when the command ends
                   // (the idle state, another command) without keeping it
    EachClick,     // opened before each left click of the row; dropped
                   // after the click unless kept
};

// Cursor numbers of a row besides the map cursors 1 to 21 (mapcursors.h).
inline constexpr int stateTableCursor = 0;    // the cursor setCursor gives the state
inline constexpr int systemCrossCursor = -1;  // the platform's cross

// The values set live by tool windows that a pick of the map takes: the
// active height ("Kote") and rotation ("Symbol rotation").
std::vector<const void *> activePickValues();

struct CommandRow {
    int state = 0;
    int subState = anySubState;

    // --- Starting (TTyxMainForm::startCommand) ---
    QString name;                      // act_funktion, status panel 0, undo name
    QString prompt;                    // the first prompt; empty: the panel stays
    Refusal refusal = Refusal::WithMessage;
    // A command on the selected points: after the refusal, with nothing
    // selected, the starter refuses with noPointsSelected()
    // (engine/noselection.h) in the error window; nothing starts and no undo
    // step is opened.
    bool needsSelection = false;
    bool writesProtocol = false;       // the command's header in the result protocol
    UndoStep undo = UndoStep::None;    // the command's undo step
    int cursor = stateTableCursor;
    MapPopup popup = MapPopup::None;
    // The command's own picks (commands/picksequence.h), started again with the
    // command; none for a command without picks of its own.
    std::shared_ptr<PickSequence> picks;
    // The name under which a window's button hands the row's pick to the
    // map (CommandFrame::startPick; the window's header gives it); empty
    // for a row no window starts.
    QString windowPick;

    // --- Clicks (the dispatcher has stored the pixel as the pointer too) ---
    // The left button; empty: nothing.
    std::function<void(const MapEvent &)> leftClick;
    // The right button; empty: back to the idle state (InfoState).
    std::function<void(const MapEvent &)> rightClick;
    // The release of a button; empty: nothing.
    std::function<void(const MapEvent &)> release;
    // The rubber band or rectangle that follows the mouse, drawn on the
    // overlay; empty: none.
    std::function<void(int x, int y, Qt::KeyboardModifiers modifiers)> mouseMove;

    // --- Ending ---
    // "&Afbryd" and Esc; empty: the idle state and a full redraw.
    std::function<void()> abort;
    // "&Slet sidste" once a pick is made; empty: nothing.
    std::function<void()> deleteLast;
    // "&Indtast" (key I): a value typed instead of the next pick; empty:
    // not offered (commands/keyedentry.h).
    std::function<void()> keyedEntry;

    // --- Values set live by the fields of tool windows ---
    // What the row's clicks read of them, named by their addresses as
    // readLive (core/numberfieldwatch.h) names them: at first the active
    // height, which a pick takes with its map event, and the active
    // rotation of a new point (activePickValues); a row adds what else it
    // reads (the airbrush's size, the print scale), and a row that only
    // views the map names none.
    std::vector<const void *> readsLive = activePickValues();
};

// A command that works at once from its menu item (and from a button that
// runs the item), without a row of its own. The frame refuses it as it
// refuses a row's start, before anything of the command runs: the refusal,
// then, for a command on the selection, noSelection (empty:
// noPointsSelected(), engine/noselection.h) in the error window when
// nothing is selected; then it names the command and runs it. The frame
// connects the menu item once every family has registered.
struct MenuCommand {
    QString item;                            // the menu item's object name
    QString name;                            // act_funktion; empty: the command names itself
    bool showName = true;                    // the name in status panel 0
    Refusal refusal = Refusal::WithMessage;
    bool needsSelection = false;
    QString noSelection;                     // the refusal without a selection; empty: noPointsSelected()
    bool idleWhenNoSelection = false;        // that refusal also ends the running command (the idle state)
    std::function<void()> run;
};

class CommandTable {
public:
    // Adds the row. The reference stays valid as long as the table. A state
    // and sub-state that has a row already is refused with std::logic_error
    // naming both numbers: two commands would share one state, and the later
    // one would silently take the other's clicks (a command that sets its
    // row in parts uses rowFor).
    CommandRow &add(CommandRow row);
    // The row of the sub-state, else the state's row for any sub-state;
    // nullptr when the state has none.
    CommandRow *find(int state, int subState);
    const CommandRow *find(int state, int subState) const;
    // The row whose windowPick is that name; nullptr when none.
    const CommandRow *findWindowPick(const QString &pick) const;
    // The row of exactly this state and sub-state, made empty when there is
    // none, so that a part of a command can be set without replacing the rest.
    CommandRow &rowFor(int state, int subState);
    // The mouse-move feedback of the sub-state: its row's, else the one of
    // the state's row for any sub-state; nullptr for none.
    const std::function<void(int, int, Qt::KeyboardModifiers)> *mouseMoveOf(int state, int subState) const;
    // Every row, in the order added.
    const std::deque<CommandRow> &rows() const { return m_rows; }

    // Adds the menu command; a second one for the same menu item is refused
    // with std::logic_error naming the item.
    void addMenuCommand(MenuCommand command);
    // Every menu command, in the order added. The references stay valid as
    // long as the table.
    const std::deque<MenuCommand> &menuCommands() const { return m_menuCommands; }

private:
    std::deque<CommandRow> m_rows;
    std::deque<MenuCommand> m_menuCommands;
};

// The next pick (1 the first) of the command in that state and sub-state:
// that of its row's picks (CommandRow::picks); 1 for a command that keeps
// none.
int nextPickOf(const CommandTable &table, int state, int subState);

// Whether the values set live by the fields of the tool windows that a
// pick of the row takes (its readsLive) may be taken: otherwise a field
// that refuses its text is told (core/numberfieldwatch.h, liveValueTaken)
// and the pick is not to be made. The click dispatcher and "&Indtast" ask
// before the row's step.
bool liveValuesTaken(const CommandRow &row);
