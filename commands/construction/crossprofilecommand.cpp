// "Profil (interpolering)" (state 12/13, "Tvær-profil"): two picks give the
// section line; the height scale is asked (cancelled: the second pick is
// asked again) and confirmed, and the selected lines crossed by the section
// give a profile with interpolated heights (cross_profile, calc/profiles.h)
// as one undo step. Yes or no, the command then ends.


#include "calc/profiles.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/texthelpers.h"
#include "engine/undo.h"

#include <memory>
#include <vector>

namespace {


void crossProfileClick(CommandContext &context, std::vector<PickedPosition> &pick, const MapEvent &click)
{
    if (pick.size() >= 2)
        pick.pop_back();
    pick.push_back(pickPosition(context, click));
    if (pick.size() < 2) {
        context.prompt(QStringLiteral("Udpeg 2. punkt"));
        return;
    }
    // The bound of a height scale: above 0, a million times at most.
    const std::optional<double> typedScale =
        inputNumber(QStringLiteral(" Z-skalering : "), 1.0, NumberRange::above(0.0, 1000000.0));
    if (!typedScale)
        return;  // the second pick is asked again
    const double scale = *typedScale;
    const PickedPosition p1 = pick[0], p2 = pick[1];
    pick.clear();
    if (TacceptForm::accept_2(QStringLiteral(" Z-skalering : ") + fmtReal(scale, 8, 3).trimmed() + QStringLiteral(" m"),
                              QStringLiteral("Profil placeres med origo i (0,0)"),
                              QStringLiteral(" Opret profil J/N ?")) &&
        cross_profile(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, scale, true) > 0)
        keepUndoStep();
    context.redrawMap();
    context.endCommand();
}

}  // namespace

void registerCrossProfile(CommandContext &context)
{
    auto pick = std::make_shared<std::vector<PickedPosition>>();
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::crossProfile;
    row.name = QStringLiteral("Tvær-profil");
    row.prompt = QStringLiteral("Udpeg 1. punkt på linie");
    row.refusal = Refusal::None;
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, pick](const MapEvent &click) { crossProfileClick(context, *pick, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Tvrprofil1"), [&context, pick] {
        if (context.startCommand(pickState, pickSub::crossProfile))
            pick->clear();
    });
}
