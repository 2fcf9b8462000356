// Picks of single texts and points that stay until Esc, a right click or
// another command:
//   601/1 "Ret &attrib." ("Ret atributter for tekst"): the picked text
//         takes the current text size, rotation and justification; each
//         pick that finds a text is one undo step.
//   601/2 "Sæt attri&b." ("Sæt atributter ud fra tekst"): the current text
//         attributes take the picked text's.
//   In 601 the right button picks like the left one.
//   778 "Vælg punkt" and 779 "Fravælg punkt" of the "Udvælg" tool window:
//         the point at the click, else the text, joins or leaves the
//         selection.

#include "commands/text/textcommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

namespace {


const QString pickTextPrompt() { return QStringLiteral("Udpeg tekst"); }

void pickTextAttributes(CommandContext &context, int subState, const MapEvent &click)
{
    txt_type *text = nullptr;
    bool found = false;
    selectTxtAtCursor(click.x, click.y, text, found, acceptTextAtCursor);
    if (!found || !text)
        return;
    if (subState == textAttributeSub::setFromSettings) {
        keepUndoStep();
        text->size = textSize;
        text->rot = textRot;
        text->just = textJust;
    } else {
        textSize = text->size;
        textRot = text->rot;
        textJust = quint16(text->just);
    }
    context.redrawMap();
}

// The point at the click (lone points too), else the text; nullptr each
// when none.
void objectAt(const MapEvent &click, punkttype *&point, txt_type *&text)
{
    point = nullptr;
    text = nullptr;
    bool ok = false;
    select_point(click.pixel(), point, true, ok);
    if (ok && point)
        return;
    point = nullptr;
    findTxtAtCursor(click.x, click.y, text, ok, acceptTextAtCursor);
    if (!ok)
        text = nullptr;
}

void setPickedSelected(bool &flag, bool on)
{
    if (flag != on)
        numSel += on ? 1 : -1;
    flag = on;
}

void pickSelection(CommandContext &context, bool select, const MapEvent &click)
{
    punkttype *point = nullptr;
    txt_type *text = nullptr;
    objectAt(click, point, text);
    QPoint pointer = click.pixel();
    if (point) {
        setPickedSelected(point->selected, select);
        int px = 0, py = 0;
        worldToScreen(point->xp, point->yp, px, py);
        pointer = QPoint(px, py);
    } else if (text) {
        setPickedSelected(text->selected, select);
        int px = 0, py = 0;
        worldToScreen(text->xp, text->yp, px, py);
        pointer = QPoint(px, py);
    }
    if (select && (point || text))
        context.redrawMap();  // the selection square of the object
    context.movePointer(select ? pointer : click.pixel());
}

void addTextAttributeRow(CommandContext &context, int subState, const QString &name, UndoStep undo)
{
    CommandRow row;
    row.state = textAttributeState;
    row.subState = subState;
    row.name = name;
    row.prompt = pickTextPrompt();
    row.undo = undo;
    row.leftClick = [&context, subState](const MapEvent &click) { pickTextAttributes(context, subState, click); };
    // The frame opens a step before left clicks only.
    row.rightClick = [&context, subState, name](const MapEvent &click) {
        UndoStepScope step(name);
        pickTextAttributes(context, subState, click);
    };
    context.commandTable().add(std::move(row));
}

void addSelectionRow(CommandContext &context, int state, const QString &name, bool select)
{
    CommandRow row;
    row.state = state;
    row.subState = noSubState;
    row.name = name;
    row.prompt = QStringLiteral(" Udpeg punkt ...");
    row.refusal = Refusal::None;
    row.leftClick = [&context, select](const MapEvent &click) { pickSelection(context, select, click); };
    context.commandTable().add(std::move(row));
}

}  // namespace

void registerTextPicks(CommandContext &context)
{
    addTextAttributeRow(context, textAttributeSub::setFromSettings, QStringLiteral("Ret atributter for tekst"), UndoStep::EachClick);
    addTextAttributeRow(context, textAttributeSub::takeFromText, QStringLiteral("Sæt atributter ud fra tekst"), UndoStep::None);
    context.connectMenuItem(QStringLiteral("Stattrib1"),
                            [&context] { context.startCommand(textAttributeState, textAttributeSub::setFromSettings); });
    context.connectMenuItem(QStringLiteral("Retattrib1"),
                            [&context] { context.startCommand(textAttributeState, textAttributeSub::takeFromText); });
    addSelectionRow(context, selectPointState, QStringLiteral("Vælg punkt"), true);
    addSelectionRow(context, deselectPointState, QStringLiteral("Fravælg punkt"), false);
}
