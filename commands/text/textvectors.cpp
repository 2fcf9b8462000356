// Texts and symbols to vector outlines: the glyph outlines of a text, or
// the symbol of a lone point, as the map draws it at the current zoom
// (render/textoutline.h), become one object of the active code at the
// active height, numbered on from the last point, in a group of its own
// (an area whose rings end with geometry code 6 and the last vertex with
// 8; an open contour ends with 9); the text or point itself stays.
//   "S&plit" ("Tekst til vektor", state 1001): each picked point (its
//   symbol), else text, one undo step each, until Esc, "&Afbryd" or a
//   right click.
//   "V&algte" > "&Tekster" > "Spl&it": every selected text, then every
//   selected lone point, as one undo step; the view is centred on each
//   while its outline is made and is given back afterwards.

#include "commands/text/textcommands.h"

#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/selectedpoints.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/textoutline.h"

namespace {


const QString textToVectorName() { return QStringLiteral("Tekst til vektor"); }

// The outline as new points after the last point; the number of points
// made.
int outlineToVectorObject(const QPainterPath &outline)
{
    const std::vector<OutlineVertex> vertices = outlineVertices(outline);
    maxGroup(aktGrp);
    ++aktGrp;
    const QTransform toWorld = pixelToWorld();
    for (const OutlineVertex &vertex : vertices) {
        NewPoint point = activeNewPoint();
        if (pktLast)
            nextPktnr(point.pktnr, pktLast->pktnr, false);
        else
            point.pktnr = QStringLiteral("1");
        makeKode(point.kode, aktKode, QString(QChar::fromLatin1(vertex.digit)), QStringLiteral("0"));
        getOprind(point.oprind);
        const QPointF at = toWorld.map(vertex.pixel);
        point.x = at.x();
        point.y = at.y();
        point.z = defaultZ;
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    aktGrp = 0;
    return int(vertices.size());
}

void pickTextToVectors(CommandContext &context, const MapEvent &click)
{
    punkttype *point = nullptr;
    bool found = false;
    select_point(click.pixel(), point, true, found);
    int made = 0;
    // Only lone points carry a symbol on the map.
    if (found && point && point->gkod == gkLonePoint) {
        made = outlineToVectorObject(symbolOutlinePath(*point));
    } else {
        txt_type *text = nullptr;
        selectTxtAtCursor(click.x, click.y, text, found, acceptTextAtCursor);
        if (found && text)
            made = outlineToVectorObject(textOutlinePath(outlineSourceOf(*text)));
    }
    if (made > 0)
        keepUndoStep();
    context.redrawMap();
}

// The view centred on (x, y) at the same size while it lives; the view as
// it was afterwards.
class CentredView {
public:
    CentredView(double x, double y) : m_saved(curView())
    {
        view_type &view = curView();
        const double halfW = (view.xmax - view.xmin) / 2.0, halfH = (view.ymax - view.ymin) / 2.0;
        view.xmin = x - halfW;
        view.xmax = x + halfW;
        view.ymin = y - halfH;
        view.ymax = y + halfH;
        updateView();
    }
    ~CentredView()
    {
        curView() = m_saved;
        updateView();
    }
    CentredView(const CentredView &) = delete;
    CentredView &operator=(const CentredView &) = delete;

private:
    view_type m_saved;
};

void selectedTextsToVectors(CommandContext &context)
{
    std::vector<txt_type *> texts;
    for (txt_type *t = txtFirst; t; t = t->next)
        if (t->selected && t->slettet == 0)
            texts.push_back(t);
    std::vector<punkttype *> points;
    for (punkttype *p : selectedPoints())
        if (p->gkod == gkLonePoint)
            points.push_back(p);
    UndoStepScope step(runningCommand.act_funktion);
    int made = 0;
    for (txt_type *text : texts) {
        const CentredView centred(text->xp, text->yp);
        made += outlineToVectorObject(textOutlinePath(outlineSourceOf(*text)));
    }
    for (punkttype *point : points) {
        const CentredView centred(point->xp, point->yp);
        made += outlineToVectorObject(symbolOutlinePath(*point));
    }
    if (made > 0)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void registerTextVectors(CommandContext &context)
{
    CommandRow row;
    row.state = textToVectorState;
    row.subState = noSubState;
    row.name = textToVectorName();
    row.prompt = QStringLiteral("Udpeg tekst");
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { pickTextToVectors(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Tilvektor1"),
                            [&context] { context.startCommand(textToVectorState, noSubState); });
    context.commandTable().addMenuCommand({.item = QStringLiteral("Split3"), .needsSelection = true,
                                           .run = [&context] { selectedTextsToVectors(context); }});
}
