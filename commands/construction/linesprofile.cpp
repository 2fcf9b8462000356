// "&Profil (punkter)" (state 12/9, "Profil"): two picks give the profile
// line, then the height scale is asked and confirmed and every selected
// point is projected onto the line as a profile point
// (calc/profiles.h). The profile is one undo step; the command then ends.


#include "calc/profiles.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/measurepicks.h"
#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/texthelpers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <memory>
#include <utility>
#include <vector>

namespace {


// The height scale asked and confirmed; false when cancelled or declined.
bool askProfileScale(double &scale)
{
    // The bound of a height scale: above 0, a million times at most.
    const std::optional<double> typed =
        inputNumber(QStringLiteral(" Z-skalering : "), 1.0, NumberRange::above(0.0, 1000000.0));
    if (!typed)
        return false;
    scale = *typed;
    return TacceptForm::accept_2(QStringLiteral(" Z-skalering : ") + fmtReal(scale, 8, 3).trimmed() + QStringLiteral(" m"),
                                 QStringLiteral("Profil placeres med origo i (0,0)"),
                                 QStringLiteral(" Opret profil J/N ?"));
}

}  // namespace

bool askLinesProfileScale(double &scale) { return askProfileScale(scale); }

void registerLinesProfile(CommandContext &context)
{
    auto picks = std::make_shared<std::vector<PickedPosition>>();
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::profile;
    row.name = QStringLiteral("Profil");
    row.prompt = QStringLiteral("Udpeg 1. punkt på linie");
    row.undo = UndoStep::EachClick;
    row.needsSelection = true;
    row.leftClick = [&context, picks](const MapEvent &click) {
        picks->push_back(pickPosition(context, click));
        if (picks->size() < 2) {
            context.prompt(QStringLiteral("Udpeg 2. punkt"));
            return;
        }
        const auto p = std::exchange(*picks, {});
        double scale = 1.0;
        if (askProfileScale(scale) && profile_points(p[0].x, p[0].y, p[1].x, p[1].y, scale) > 0) {
            keepUndoStep();
            context.redrawMap();
        }
        context.endCommand();
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Profil1"), [&context, picks] {
        if (context.startCommand(pickState, pickSub::profile))
            picks->clear();
    });
}
