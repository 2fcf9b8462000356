// Bringing a wanted object into view: a point by its number ("Find
// &punkt", "Find &næste"), a text by its content ("&Find tekst"), and the
// selected points one by one ("Panorér &valgte"). The searches and the
// centring are engine/finding.h's; none of these commands refuses while a
// drawing is open, and none changes the command state.

#include "commands/view/findcommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "engine/finding.h"
#include "engine/objectlists.h"
#include "platform/windowplace.h"
#include "windows/findform.h"

#include <QObject>
#include <QString>

#include <utility>

namespace {

// Shows a search that found nothing in the error window.
void tellFound(const Outcome &found)
{
    if (!found)
        err_win(found.why());
}

// "Tekst (blank for samme): " in the input window.
std::optional<QString> askSearchText()
{
    QString answer;
    bool ok = false;
    input_win(answer, QStringLiteral(" "), QStringLiteral("Tekst (blank for samme): "), ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

}  // namespace

void registerFindCommands(CommandContext &context)
{
    FoundMarkerHooks hooks;
    hooks.show = [&context](int, int, const QString &hint) { context.showMarker(1, hint, foundPktX, foundPktY); };
    hooks.hide = [&context] { context.hideMarker(1); };
    setFoundMarkerHooks(std::move(hooks));

    auto *findForm = new TFindForm(context.dialogParent());
    QObject::connect(findForm, &TFindForm::searched, findForm, [] { runningCommand.cmdState = redrawPendingState; });
    QObject::connect(findForm, &TFindForm::closedByUser, findForm, [&context] { context.hideMarker(1); });

    context.connectMenuItem(QStringLiteral("Findpunkt1"), [findForm] {
        runningCommand.act_funktion = QStringLiteral("Find Punkt");
        searchCur = pktFirst;
        searchPktnr.clear();
        // The number to find is typed at once.
        platform::showForInput(*findForm, findForm->parentWidget());
    });
    context.connectMenuItem(QStringLiteral("Findnste1"), [&context] {
        runningCommand.act_funktion = QStringLiteral("Find Punkt");
        tellFound(findPktnr());
        context.redrawMap();
    });
    context.connectMenuItem(QStringLiteral("Findtekst1"), [&context] {
        tellFound(findTxt(askSearchText));
        context.redrawMap();
    });

    auto centreOn = [&context](int index) {
        runningCommand.selNavIdx = index;
        tellFound(centreSelected(runningCommand.selNavIdx));
        context.redrawMap();
    };
    context.connectMenuItem(QStringLiteral("N1valgte1"), [centreOn] { centreOn(1); });
    context.connectMenuItem(QStringLiteral("Nste1"), [centreOn] {
        int index = runningCommand.selNavIdx + 1;
        if (index > numSel) {
            index = numSel;
            err_win(QStringLiteral("Sidst valgte punkt !"));
        }
        centreOn(index);
    });
    context.connectMenuItem(QStringLiteral("Sidste1"), [centreOn] {
        int index = runningCommand.selNavIdx - 1;
        if (index < 1) {
            index = 1;
            err_win(QStringLiteral("Først valgte punkt !"));
        }
        centreOn(index);
    });
    context.connectMenuItem(QStringLiteral("Sidstevalgte1"), [centreOn] { centreOn(numSel); });
}
