// Bringing a wanted object into view: a point by its number ("Find
// &punkt", "Find &næste"), a text by its content ("&Find tekst"), and the
// selected points one by one ("Panorér &valgte"). The searches and the
// centring are engine/finding.h's; none of these commands refuses while a
// drawing is open, and none changes the command state.

#include "mainwindow/tyxmainform.h"

#include "core/errorwindow.h"
#include "engine/finding.h"
#include "engine/objectlists.h"
#include "mainwindow/findform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"

void TTyxMainForm::registerFindCommands()
{
    FoundMarkerHooks hooks;
    hooks.show = [this](int, int, const QString &hint) { showKShapeAt(1, hint, foundPktX, foundPktY); };
    hooks.hide = [this] { kShape1->hide(); };
    setFoundMarkerHooks(std::move(hooks));

    findForm = new TFindForm(this);
    connect(findForm, &TFindForm::searched, this, [] { cmdState = redrawPendingState; });
    connect(findForm, &TFindForm::closedByUser, this, [this] { kShape1->hide(); });

    menus.connect(QStringLiteral("Findpunkt1"), this, [this] {
        act_funktion = QStringLiteral("Find Punkt");
        searchCur = pktFirst;
        searchPktnr.clear();
        findForm->show();
        findForm->raise();
    });
    menus.connect(QStringLiteral("Findnste1"), this, [this] {
        act_funktion = QStringLiteral("Find Punkt");
        findPktnr();
        redrawMap();
    });
    menus.connect(QStringLiteral("Findtekst1"), this, [this] {
        findTxt();
        redrawMap();
    });

    auto centreOn = [this](int index) {
        selNavIdx = index;
        centreSelected(selNavIdx);
        redrawMap();
    };
    menus.connect(QStringLiteral("N1valgte1"), this, [centreOn] { centreOn(1); });
    menus.connect(QStringLiteral("Nste1"), this, [centreOn] {
        int index = selNavIdx + 1;
        if (index > numSel) {
            index = numSel;
            err_win(QStringLiteral("Sidst valgte punkt !"));
        }
        centreOn(index);
    });
    menus.connect(QStringLiteral("Sidste1"), this, [centreOn] {
        int index = selNavIdx - 1;
        if (index < 1) {
            index = 1;
            err_win(QStringLiteral("Først valgte punkt !"));
        }
        centreOn(index);
    });
    menus.connect(QStringLiteral("Sidstevalgte1"), this, [centreOn] { centreOn(numSel); });
}
