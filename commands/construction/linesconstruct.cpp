// Objects built from picked line strings (state 928): every left click on
// a line or area adds that object, as the pair of its first and last
// vertex, to the picked strings (PickedLineStrings of
// commands/construction/joincommand.h), marked on the map
// until the next redraw; "&Afbryd" or Esc joins them
// (engine/joinlinestrings.h) into an area (sub-state 1), a line string (2)
// or a group of areas (3), as one undo step, and ends the command. A click
// beside every object changes nothing. A right click opens the drawing
// menu with "&Afbryd" and picks nothing, so that ending the command never
// adds the object under the pointer once more.
//
// "Opløs flade-gruppe" (state 929): each click on an area group makes each
// of its rings an area of its own (calc/areagroups.h), one undo step per
// click.

#include "commands/construction/linesconstruct.h"

#include "calc/areagroups.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/construction/joincommand.h"
#include "commands/mapfigures.h"
#include "commands/objectpick.h"
#include "core/colors.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/joinlinestrings.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace {


struct StringConstruction {
    int subState;
    const char *menuItem;
    const char *name;
    const char *what;  // what each pick names: "liniefølge", "hul/flade"
};

constexpr StringConstruction stringConstructions[] = {
    {constructFromStringsSub::area, "Konstrflade1", "Konstruér flade", "liniefølge"},
    {constructFromStringsSub::lineString, "Konstrlinjeflge1", "Konstruér liniefølge", "liniefølge"},
    {constructFromStringsSub::areaGroup, "Konstrfladegruppe1", "Konstruér huller/gruppe af flader", "hul/flade"},
};

QString nextStringPrompt(const StringConstruction &c, std::size_t picked)
{
    return QStringLiteral("Udpeg ") + QString::number(picked + 1) + QStringLiteral(". ") + QString::fromUtf8(c.what);
}

// The picked line or area as its first and last vertex; false for a miss
// or an object that has no end (a line cut off at the list's tail).
bool pickLineString(const MapEvent &click, PickedLineString &picked)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, false, true, true) && link;
    clearWorkLine();
    if (!found)
        return false;
    punkttype *first = objectStart(link);
    const std::vector<punkttype *> points = objectPoints(first);
    if (points.empty() || (points.back()->gkod != gkClosedEnd && points.back()->gkod != gkOpenEnd))
        return false;
    picked = {first, points.back()};
    return true;
}

// The strings picked so far marked on the map in the highlight colour,
// twice as wide as its lines, until the next redraw.
void highlightPickedStrings(CommandContext &context, const PickedLineStrings &soFar)
{
    MapFigures *overlay = context.overlay();
    if (!overlay)
        return;
    std::vector<QPolygon> strings;
    for (const PickedLineString &picked : soFar.strings) {
        QPolygon line;
        for (const punkttype *p : objectPoints(picked.first)) {
            int px = 0, py = 0;
            worldToScreen(p->xp, p->yp, px, py);
            line << QPoint(px, py);
        }
        if (picked.second->gkod == gkClosedEnd && !line.isEmpty())
            line << line.front();
        strings.push_back(line);
    }
    overlay->setOutlines(std::move(strings), QTransform(), {getColor(highlightColor), 2 * std::max(1, lineWidthScale)});
}

void addPickedString(CommandContext &context, PickedLineStrings &soFar, const StringConstruction &c,
                     const MapEvent &click)
{
    PickedLineString picked;
    const bool found = pickLineString(click, picked);
    context.movePointer(click.pixel());
    if (!found)
        return;
    soFar.strings.push_back(picked);
    highlightPickedStrings(context, soFar);
    context.prompt(nextStringPrompt(c, soFar.strings.size()));
}

void dissolvePickedGroup(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, false, true, true) && link;
    context.movePointer(click.pixel());
    if (!found) {
        err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    clearWorkLine();
    if (dissolve_area_group(link) > 0)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void registerLinesConstruct(CommandContext &context)
{
    CommandTable &table = context.commandTable();
    // The ending that joins the picked strings is the state's own, for
    // every sub-state.
    const CommandRow *joining = table.find(constructFromStringsState, anySubState);
    const std::function<void()> join = joining ? joining->abort : std::function<void()>();
    std::shared_ptr<PickedLineStrings> picked = pickedLineStrings(table);
    if (!picked)
        picked = std::make_shared<PickedLineStrings>();
    for (const StringConstruction &c : stringConstructions) {
        CommandRow row;
        row.state = constructFromStringsState;
        row.subState = c.subState;
        row.name = QString::fromUtf8(c.name);
        row.prompt = nextStringPrompt(c, 0);
        row.popup = MapPopup::PopupMenu2;
        row.leftClick = [&context, picked, &c](const MapEvent &click) { addPickedString(context, *picked, c, click); };
        row.rightClick = [](const MapEvent &) {};
        row.abort = join;
        table.add(std::move(row));
        context.connectMenuItem(QString::fromLatin1(c.menuItem), [&context, picked, &c] {
            if (context.startCommand(constructFromStringsState, c.subState))
                picked->strings.clear();
        });
    }

    CommandRow dissolve;
    dissolve.state = dissolveGroupState;
    dissolve.subState = noSubState;
    dissolve.name = QStringLiteral("Opløs huller/grupper");
    dissolve.prompt = QStringLiteral("Udpeg flade i gruppe");
    dissolve.undo = UndoStep::EachClick;
    dissolve.leftClick = [&context](const MapEvent &click) { dissolvePickedGroup(context, click); };
    table.add(std::move(dissolve));
    context.connectMenuItem(QStringLiteral("Oplsfladegruppe1"),
                            [&context] { context.startCommand(dissolveGroupState, noSubState); });
}
