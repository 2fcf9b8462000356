// The polygon operations between picked objects (state 932) and between
// code groups (TPolygonFrm1 and its code picks, state 12/33 to 35), and the
// buffers (TBufferFrm1); the work is calc/polygonops.h's and
// calc/bufferpolygons.h's.

#include "commands/construction/polygonops.h"

#include "calc/polygonops.h"
#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/bufferform.h"
#include "windows/polygonopsform.h"
#include "windows/polyoprform.h"

#include <memory>

namespace {


const QString polygonCommandName() { return QStringLiteral("Polygon operationer"); }
const QString firstPolygonPrompt() { return QStringLiteral("Udpeg 1. polygon/linje"); }

// The running pick command: the operation chosen at its start and the
// first object once picked (forgotten whenever records are freed).
struct PolygonPicks {
    // The callback registered here captures this, so the object has to stay at one address for as
    // long as it is registered. That is why copying is deleted below.
    PolygonPicks()
        : resetId(addListCursorReset([this] { first = nullptr; }))
    {
    }
    // Without this the list of reset callbacks would keep one that writes through a destroyed
    // object.
    ~PolygonPicks() { removeListCursorReset(resetId); }
    PolygonPicks(const PolygonPicks &) = delete;
    PolygonPicks &operator=(const PolygonPicks &) = delete;

    PolygonOperation operation = PolygonOperation::Klip;
    punkttype *first = nullptr;
    // Shared with the command row, so the command table and pickPolygon work on the same count of
    // picks.
    std::shared_ptr<PickSequence> picks = std::make_shared<PickSequence>();
    int resetId;
};

// The object of a line piece at the click (arcs and splines included, no
// point pick); nullptr for none or a lone point.
punkttype *pickedPolygonObject(const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!selectLineAt(click.pixel(), link, true) || !link)
        return nullptr;
    // The hit may lie on any piece of the object, while the clipping and the closed test need its
    // first record.
    punkttype *start = objectStart(link);
    return start && start->gkod != gkLonePoint ? start : nullptr;
}

// An object counts as closed when its last record has the code gkClosedEnd; an empty point list
// counts as open.
bool polygonObjectClosed(punkttype *start)
{
    const std::vector<punkttype *> points = objectPoints(start);
    return !points.empty() && points.back()->gkod == gkClosedEnd;
}

// Handles both clicks of a pair, told apart by state.picks. The first click may take an open line
// or an area, the second needs a closed object. A click that fails its test returns without
// advancing or restarting, so the same pick is simply tried again.
void pickPolygon(CommandContext &context, PolygonPicks &state, const MapEvent &click)
{
    punkttype *picked = pickedPolygonObject(click);
    context.movePointer(click.pixel());
    if (state.picks->isFirst()) {
        if (!picked)
            return;
        state.first = picked;
        state.picks->advance();
        context.prompt(QStringLiteral("Udpeg 2. polygon"));
        return;
    }
    if (!picked || !polygonObjectClosed(picked))
        return;  // an open line cannot cut
    // The reset callback may have cleared first between the two clicks, when records were freed.
    // The operation is then skipped, but the sequence still restarts below. The undo step is kept
    // only for a result above 0.
    if (state.first && poly_opr_clipper(state.first, picked, trimBlanks(aktKode), state.operation) > 0)
        keepUndoStep();
    context.redrawMap();
    // The pointer in first may stay set here, since the restarted sequence overwrites it at the
    // next first pick before it is read.
    state.picks->restart();
    context.prompt(firstPolygonPrompt());
}

// The window of that class among the main window's children, made on
// first use.
template <typename Window, typename Make>
Window &polygonWindow(WindowChrome &chrome, Make make)
{
    // The search goes by type among direct children, so make must give the new window main as its
    // parent; otherwise the next call would not find it and would create another.
    QWidget *main = chrome.dialogParent();
    auto *window = main ? main->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return window ? *window : *make(main);
}

TPolygonFrm1 &polygonGroupsWindow(CommandContext &context)
{
    return polygonWindow<TPolygonFrm1>(context,
                                       [&context](QWidget *main) { return new TPolygonFrm1(context, context, main); });
}

// Also serves a window that is already open: show then changes nothing, and raise brings it in
// front of the others.
void showOnTop(QDialog &window, const QString &caption)
{
    window.setWindowTitle(caption);
    window.show();
    window.raise();
}

void registerPolygonPicks(CommandContext &context)
{
    // Held by the click and menu handlers together, so the state lives as long as either of them
    // and survives the return from this function.
    auto state = std::make_shared<PolygonPicks>();

    CommandRow row;
    row.state = polygonOperationsState;
    row.subState = noSubState;
    row.name = polygonCommandName();
    row.prompt = QStringLiteral("Udpeg 1. Polygon/linje");
    row.refusal = Refusal::None;
    row.undo = UndoStep::EachClick;  // each operation
    row.cursor = 2;
    row.popup = MapPopup::PopupMenu2;
    row.picks = state->picks;
    row.leftClick = [&context, state](const MapEvent &click) { pickPolygon(context, *state, click); };
    // A right click opens the drawing menu ("&Afbryd") and picks nothing.
    row.rightClick = [](const MapEvent &) {};
    context.commandTable().add(std::move(row));

    context.connectMenuItem(QStringLiteral("ValgvedUdpeg1"), [&context, state] {
        if (!context.startCommand(polygonOperationsState, noSubState))
            return;
        // Drops an object left from a run that stopped after its first pick.
        state->first = nullptr;
        TPolyOprF choice(context.dialogParent());
        // The command is already started when the operation is asked, so a cancelled window has to
        // end it again; otherwise the map would wait for picks with the operation of the previous
        // run.
        if (platform::runModal(choice) != QDialog::Accepted) {
            context.endCommand();
            return;
        }
        state->operation = PolygonOperation(choice.operation());
    });
}

// Registers one command row and one menu item for each of the three code fields. The field number
// is captured by value, so each handler keeps its own.
void registerCodePicks(CommandContext &context)
{
    for (int field = 1; field <= 3; ++field) {
        CommandRow row;
        row.state = pickState;
        // Fields count from 1 and the sub-states follow each other, so field 2 gets
        // polygonCodeField1 + 1, which is 34.
        row.subState = pickSub::polygonCodeField1 + field - 1;
        row.name = polygonCommandName();
        row.refusal = Refusal::None;
        row.leftClick = [&context, field](const MapEvent &click) {
            const MapPick pick = click.pick();
            // A click that hits no existing point leaves the code field as it was, and the command
            // goes on waiting.
            if (!pick.snapped || !pick.node)
                return;
            context.movePointer(pick.pixel);
            // Looks the window up at every pick instead of holding a pointer to it, so it is
            // created here if it does not exist yet.
            polygonGroupsWindow(context).setPickedCode(field, baseKode(pick.node->pkode));
        };
        context.commandTable().add(std::move(row));
        context.connectMenuItem(QLatin1String(polygonCodePickCommands[std::size_t(field - 1)]), [&context, field] {
            context.startCommand(pickState, pickSub::polygonCodeField1 + field - 1);
        });
    }
}

}  // namespace

void registerPolygonOperations(CommandContext &context)
{
    registerPolygonPicks(context);
    registerCodePicks(context);

    context.connectMenuItem(QStringLiteral("ValgvedKoder1"), [&context] {
        // No command is started for this window, so the running name and the status text are set
        // by hand.
        runningCommand.act_funktion = polygonCommandName();
        context.showStatus(polygonCommandName());
        showOnTop(polygonGroupsWindow(context), polygonCommandName());
    });
    context.connectMenuItem(QStringLiteral("Buffer1"), [&context] {
        const QString name = QStringLiteral("Buffer");
        runningCommand.act_funktion = name;
        context.showStatus(name);
        if (context.checkDrawing())
            return;
        TBufferFrm1 &window = polygonWindow<TBufferFrm1>(
            context, [&context](QWidget *main) { return new TBufferFrm1(context, context, main); });
        showOnTop(window, name);
    });
}
