// The text commands that finish within their menu item: "&Ret tekst" (the
// idle state), "&Tekst attrib." (the attributes of new texts in the window
// "Tekst Parametre"), "Ny &størrelse", "Ny &drejning" and "Ny
// &justifikation" (one attribute of every selected text), "&Tekst til
// punktnr" and "Tekst til kot&e" (points near the selected texts take
// them as numbers or heights) and "Tekst på linier" (labels of the
// selected line segments). Each change is one undo step.

#include "commands/text/textcommands.h"

#include "calc/textplacement.h"
#include "commands/commandcontext.h"
#include "commandfacets/commandstate.h"
#include "commands/commandtable.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/txtparform.h"

#include <cmath>
#include <utility>

namespace {

// Refusal R: nothing while a drawing is open.
bool textCommandRefused()
{
    if (!runningCommand.drawingOpen)
        return false;
    err_win(QStringLiteral("Afbryd først [") + trimBlanks(runningCommand.act_funktion) +
            QStringLiteral("] funktion (højreklik)"));
    return true;
}

void editNewTextAttributes(WindowChrome &chrome)
{
    if (textCommandRefused())
        return;
    TtxtParF window(chrome.dialogParent());
    if (textRot > 360.0)
        textRot -= 360.0;
    window.setValues(std::round(textRot), textSize, textLineSpace, textJust);
    if (platform::runModal(window) != QDialog::Accepted)
        return;
    textRot = window.angle();
    textSize = int(std::lround(window.textSize()));
    textJust = quint16(window.justification());
    textLineSpace = int(std::lround(window.spacing()));
}

void changeSelectedTexts(CommandContext &context, TextAttribute what)
{
    if (change_selected_texts(what))
        context.redrawMap();
}

void textsToPoints(TextToPoint kind)
{
    if (textCommandRefused())
        return;
    if (!snapPkts && !snapLines) {
        err_win(QStringLiteral("Snap skal være aktiv !"));
        return;
    }
    bool anyText = false;
    for (const txt_type *t = txtFirst; t && !anyText; t = t->next)
        anyText = t->selected;
    if (!anyText) {
        err_win(QStringLiteral("Der er ikke valgt tekster !"));
        return;
    }
    const std::optional<double> typed = inputNumber(QStringLiteral(" Snap afstand: "), snapDist, lengthRange);
    if (!typed)
        return;
    const double distance = *typed;
    snapDist = distance;
    snapDist2 = distance * distance;
    UndoStepScope step(runningCommand.act_funktion);
    const int count = texts_to_points(kind, distance);
    if (count > 0)
        keepUndoStep();
    TinfoFrm::info_win(QString::number(count) + (kind == TextToPoint::Number ? QStringLiteral(" punktnr ændret !")
                                                                              : QStringLiteral(" koter ændret !")),
                       false);
}

void labelSelectedSegments(CommandContext &context)
{
    const QString name = QStringLiteral("Tekst på linier");
    int choice = 0;
    const bool chosen = TradioFrm::radio_win({QStringLiteral("Længder"), QStringLiteral("Vinkel")}, choice,
                                             context.dialogParent());
    UndoStepScope step(name);
    if (labelSegments(chosen && choice == 0) > 0)
        keepUndoStep();
    context.redrawMap();
}

}  // namespace

void registerTextCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Rettekst1"), [&context] { context.endCommand(); });
    context.connectMenuItem(QStringLiteral("Tekstattrib1"), [&context] { editNewTextAttributes(context); });
    // One attribute of the selected texts: refused by the frame when nothing
    // is selected, by change_selected_texts when no text is among it.
    static const std::pair<const char *, TextAttribute> attributes[] = {
        {"Nystrrelse1", TextAttribute::Size},
        {"Nydrejning1", TextAttribute::Rotation},
        {"Nyjustifikation1", TextAttribute::Justification},
    };
    for (const auto &attribute : attributes)
        context.commandTable().addMenuCommand({.item = QLatin1String(attribute.first),
                                               .needsSelection = true,
                                               .noSelection = QStringLiteral("Der er ikke valgt tekster !"),
                                               .run = [&context, what = attribute.second] {
                                                   changeSelectedTexts(context, what);
                                               }});
    context.connectMenuItem(QStringLiteral("Teksttilpunktnr1"), [] { textsToPoints(TextToPoint::Number); });
    context.connectMenuItem(QStringLiteral("Teksttilkote1"), [] { textsToPoints(TextToPoint::Height); });
    context.commandTable().addMenuCommand({.item = QStringLiteral("Lngdeplinier1"),
                                           .name = QStringLiteral("Tekst på linier"), .needsSelection = true,
                                           .run = [&context] { labelSelectedSegments(context); }});
}
