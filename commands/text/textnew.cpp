// "&Ny tekst" ("Ny tekst"): the window "Ny tekst" (windows/newtextform.h)
// for one new text with the active code and the current text attributes.
// "&Placér" appends the text at a typed position at once, as one undo
// step. Without a position the text is placed with the mouse (state 602,
// sub-state 1, "Udpeg placering"): its glyph outlines follow the pointer,
// and every left click appends a copy at the click (snapped; along the
// snapped line when the snap gives a direction), one undo step each, until
// Esc, "&Afbryd" or a right click.

#include "commands/text/textcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapfigures.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/snapchoices.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/textoutline.h"
#include "windows/newtextform.h"

#include <QPointer>

#include <memory>

namespace {


const QString newTextName() { return QStringLiteral("Ny tekst"); }

// The outline of the text being placed, in pixels at its provisional
// anchor.
struct TextPlacing {
    std::vector<QPolygon> outline;
    QPoint anchor;
};

MapFigures::Pen placingPen() { return {getColor(highlightColor), 1}; }

QPointer<TnyTextF> &newTextWindow()
{
    static QPointer<TnyTextF> window;
    return window;
}

// The outline of newTxt at the centre of the view, with the font of its
// code's row.
void outlineAtViewCentre(TextPlacing &placing)
{
    const view_type &view = curView();
    newTxt.xp = (view.xmin + view.xmax) / 2.0;
    newTxt.yp = (view.ymin + view.ymax) / 2.0;
    TextOutlineSource source = outlineSourceOf(newTxt);
    int color = 0, box = 0, idx = 0;
    bool vis = true;
    getTxtSymbology(newTxt.pkode, color, vis, source.fontName, box, idx);
    placing.outline.clear();
    for (const QPolygonF &ring : outlineRings(textOutlinePath(source)))
        placing.outline.push_back(ring.toPolygon());
    int px = 0, py = 0;
    worldToScreen(newTxt.xp, newTxt.yp, px, py);
    placing.anchor = QPoint(px, py);
}

void place(CommandContext &context, TextPlacing &placing)
{
    runningCommand.act_funktion = newTextName();
    context.showStatus(newTextName());
    if (!isUndef(newTxt.xp) && !isUndef(newTxt.yp)) {
        UndoStepScope step(newTextName());
        keepUndoStep();
        addTxt();
        context.redrawMap();
        return;
    }
    outlineAtViewCentre(placing);
    context.setState(placeTextState, placeTextSub::place);
    runningCommand.drawingOpen = false;
    context.prompt(QStringLiteral("Udpeg placering"));
    if (MapFigures *overlay = context.overlay())
        overlay->setOutlines(placing.outline, QTransform(), placingPen());
}

void placeAtClick(CommandContext &context, const MapEvent &click)
{
    const MapPick pick = click.pick();
    newTxt.zp = pick.z;
    if (pick.snapped) {
        context.movePointer(pick.pixel);
        newTxt.rot = snapAngleOn ? snapAngle : textRot;
    }
    newTxt.xp = pick.x;
    newTxt.yp = pick.y;
    keepUndoStep();
    addTxt();
    context.redrawMap();
}

void followPointer(CommandContext &context, const TextPlacing &placing, int x, int y)
{
    MapFigures *overlay = context.overlay();
    if (!overlay || placing.outline.empty())
        return;
    const QPoint shift = QPoint(x, y) - placing.anchor;
    overlay->setOutlines(placing.outline, QTransform::fromTranslate(shift.x(), shift.y()), placingPen());
}

void stopPlacing(CommandContext &context)
{
    if (MapFigures *overlay = context.overlay())
        overlay->setOutlines({}, QTransform(), {});
    runningCommand.drawingOpen = false;
    context.endCommand();
}

void startNewText(CommandContext &context, const std::shared_ptr<TextPlacing> &placing)
{
    for (const QString &warning : checkAktuelKode(aktKode))
        err_win(warning);
    if (runningCommand.drawingOpen)
        return;
    if (!showTexts)
        TinfoFrm::info_win(QStringLiteral("Tekster vises ikke - Vælg Vis - Tekster"), false);
    runningCommand.act_funktion = newTextName();
    context.showStatus(newTextName());
    newTxt = txt_type{};
    newTxt.txt = QStringLiteral(" ");
    makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.xp = undefReal;
    newTxt.yp = undefReal;
    newTxt.zp = undefReal;
    newTxt.size = textSize;
    newTxt.rot = textRot;
    newTxt.just = textJust;
    QPointer<TnyTextF> &window = newTextWindow();
    if (!window) {
        window = new TnyTextF(context.dialogParent());
        window->onPlace = [&context, placing] { place(context, *placing); };
        context.centreOnWindow(*window);
    }
    if (window->isVisible())
        window->showValues();
    window->show();
    window->raise();
}

}  // namespace

void registerNewText(CommandContext &context)
{
    auto placing = std::make_shared<TextPlacing>();
    CommandRow row;
    row.state = placeTextState;
    row.subState = placeTextSub::place;
    row.name = newTextName();
    row.prompt = QStringLiteral("Udpeg placering");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { placeAtClick(context, click); };
    row.rightClick = [&context](const MapEvent &) { stopPlacing(context); };
    row.mouseMove = [&context, placing](int x, int y, Qt::KeyboardModifiers) {
        followPointer(context, *placing, x, y);
    };
    row.abort = [&context] { stopPlacing(context); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Nytekst1"), [&context, placing] { startNewText(context, placing); });
}
