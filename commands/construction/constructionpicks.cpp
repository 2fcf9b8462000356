// The starters of the construction windows and their picks on the map
// (see commands/construction/constructionpicks.h). A starter refuses while a drawing is
// open and names the command like every starter (the row of its first
// pick); then the window shows itself for the command and begins its first
// pick. The window chooses what each pick fills; the rows here only turn
// the click into a position, a snapped point or a segment. The windows
// change the document themselves ("&Gem"), each save one undo step.

#include "commands/construction/constructionpicks.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "params/tyxpar.h"
#include "windows/constructnewpoint.h"
#include "windows/constructpoints.h"
#include "windows/constructtrilateration.h"

#include <QPointer>

#include <memory>

namespace {


// The three windows, made at the first start with the main window as their
// parent, and the hooks through which they drive the map.
class ConstructionWindows {
public:
    explicit ConstructionWindows(CommandContext &context) : m_context(context) {}

    TaddPktFrm &newPoint() { return made(m_newPoint); }
    TaddPkt4Frm &trilateration() { return made(m_trilateration); }
    TKonsPktForm &konsPkt() { return made(m_konsPkt); }

    // The window when it is made; nullptr before.
    TaddPktFrm *newPointIfMade() const { return m_newPoint; }

private:
    template <typename Window>
    Window &made(QPointer<Window> &window)
    {
        if (!window) {
            // The main window that owns the map, which outlives the window.
            window = new Window(m_context, m_context.dialogParent());
        }
        return *window;
    }

    CommandContext &m_context;
    QPointer<TaddPktFrm> m_newPoint;
    QPointer<TaddPkt4Frm> m_trilateration;
    QPointer<TKonsPktForm> m_konsPkt;
};

// The segment at the click: its first and second vertex; false when none
// (or the surveyor declined it).
bool segmentAt(const MapEvent &click, punkttype *&first, punkttype *&second)
{
    double x = click.worldX, y = click.worldY, z = defaultZ;
    double ax = 0, ay = 0, bx = 0, by = 0;
    bool ok = false;
    findLineSeg(click.x, click.y, x, y, z, ax, ay, bx, by, first, second, ok, snapWindowQuestions());
    return ok && first && second;
}

QPointF constructionWorldAt(int x, int y)
{
    double wx = 0, wy = 0;
    screenToWorldGrid(x, y, wx, wy);
    return {wx, wy};
}

// The row of a window's pick, under the name the window hands it to the
// map by.
CommandRow pickRow(int state, int subState, const QString &name, const char *windowPick)
{
    CommandRow row;
    row.state = state;
    row.subState = subState;
    row.name = name;
    row.cursor = 2;
    row.windowPick = QLatin1String(windowPick);
    return row;
}

void addNewPointRows(CommandContext &context, const std::shared_ptr<ConstructionWindows> &windows)
{
    const struct {
        int subState;
        const char *name;
        const char *pick;
    } commands[] = {{pickSub::newPointCircleCrossing, "Cirkelskæring", newPointPicks[0]},
                    {pickSub::newPointOrthogonal, "Ortogonal konstruktion", newPointPicks[1]},
                    {pickSub::newPointPolar, "Polær konstruktion", newPointPicks[2]}};
    for (const auto &command : commands) {
        CommandRow row = pickRow(pickState, command.subState, QString::fromUtf8(command.name), command.pick);
        row.leftClick = [windows](const MapEvent &click) {
            const MapPick where = click.pick();
            windows->newPoint().pointPicked(QPointF(where.x, where.y), where.z, where.point());
        };
        row.mouseMove = [windows](int x, int y, Qt::KeyboardModifiers) {
            if (TaddPktFrm *window = windows->newPointIfMade())
                window->followMouse(constructionWorldAt(x, y));
        };
        context.commandTable().add(std::move(row));
    }

    CommandRow line = pickRow(linePickState, linePickSub::newPointLine, QStringLiteral("Nyt Punkt"), newPointLinePick);
    line.leftClick = [windows](const MapEvent &click) {
        punkttype *first = nullptr, *second = nullptr;
        if (segmentAt(click, first, second))
            windows->newPoint().linePicked(*first, *second);
    };
    line.rightClick = line.leftClick;
    context.commandTable().add(std::move(line));
}

void addKonsPktRows(CommandContext &context, const std::shared_ptr<ConstructionWindows> &windows)
{
    CommandRow point = pickRow(pickState, pickSub::constructionPoint, QStringLiteral("Fremskæring"), konsPointPick);
    point.leftClick = [windows](const MapEvent &click) {
        const MapPick where = click.pick();
        windows->konsPkt().pointPicked(QPointF(where.x, where.y), where.z, where.point());
    };
    context.commandTable().add(std::move(point));

    for (int line : {linePickSub::firstLine, linePickSub::secondLine}) {
        CommandRow row = pickRow(linePickState, line, QStringLiteral("Konstruktions-punkter"),
                                 konsLinePicks[std::size_t(line - linePickSub::firstLine)]);
        row.leftClick = [windows, line](const MapEvent &click) {
            punkttype *first = nullptr, *second = nullptr;
            if (segmentAt(click, first, second))
                windows->konsPkt().linePicked(line, *first, *second);
        };
        row.rightClick = row.leftClick;
        context.commandTable().add(std::move(row));
    }
}

void addTrilaterationRows(CommandContext &context, const std::shared_ptr<ConstructionWindows> &windows)
{
    for (int subState = trilaterationSub::firstPoint; subState <= trilaterationSub::newPoint; ++subState) {
        CommandRow row = pickRow(trilaterationState, subState, QStringLiteral("Trilateration"),
                                 trilaterationPicks[std::size_t(subState - trilaterationSub::firstPoint)]);
        row.leftClick = [&context, windows](const MapEvent &click) {
            const MapPick where = click.pick();
            if (where.node)
                context.movePointer(where.pixel);
            windows->trilateration().pointPicked(QPointF(where.x, where.y), where.z, where.node);
        };
        context.commandTable().add(std::move(row));
    }
}

// A starter: the refusal and the name of the row of the first pick, then
// the window.
void connectStarter(CommandContext &context, const char *menuItem, int state, int subState, const QString &name,
                    std::function<void()> open)
{
    context.connectMenuItem(QLatin1String(menuItem), [&context, state, subState, name, open = std::move(open)] {
        if (CommandRow *row = context.commandTable().find(state, subState))
            row->name = name;
        if (context.startCommand(state, subState))
            open();
    });
}

}  // namespace

void registerConstructionWindows(CommandContext &context)
{
    auto windows = std::make_shared<ConstructionWindows>(context);
    addNewPointRows(context, windows);
    addKonsPktRows(context, windows);
    addTrilaterationRows(context, windows);

    const struct {
        const char *item;
        int command;
        int subState;
        const char *name;
    } newPointStarters[] = {{"CirkCirk11", 701, 15, "Cirkelskæring"},
                            {"Ortogonal2", 702, 16, "Ortogonal konstruktion"},
                            {"Polr1", 703, 17, "Polær konstruktion"}};
    for (const auto &starter : newPointStarters) {
        const int command = starter.command;
        connectStarter(context, starter.item, pickState, starter.subState, QString::fromUtf8(starter.name),
                       [windows, command] { windows->newPoint().start(command); });
    }

    const struct {
        const char *item;
        int command;
        const char *name;
    } konsStarters[] = {{"LinieLinie1", 801, "Skæring: linie/linie"},
                        {"Linieforlng11", 802, "Forlæng til skæring 1"},
                        {"Linieforlng21", 803, "Forlæng til skæring 2"},
                        {"Vinkel2linier1", 804, "Vinkel mellem 2 linier"},
                        {"Cirkelbue2", 810, "Hjørne Afskæring: Cirkelbue"},
                        {"Linie2", 811, "Hjørne Afskæring: Linie"},
                        {"Fremskring1", 812, "Fremskæring"}};
    for (const auto &starter : konsStarters) {
        const int command = starter.command;
        const int state = command == 812 ? pickState : linePickState;
        const int subState = command == 812 ? pickSub::constructionPoint : linePickSub::firstLine;
        connectStarter(context, starter.item, state, subState, QString::fromUtf8(starter.name),
                       [windows, command] { windows->konsPkt().start(command); });
    }

    connectStarter(context, "Trilateration1", trilaterationState, trilaterationSub::firstPoint, QStringLiteral("Trilateration"),
                   [windows] { windows->trilateration().start(); });
}
