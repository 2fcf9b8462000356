// The commands on the selected points refuse to start without a selection,
// from their menu items and from the frame's starter alike (a tool button
// or a window's button runs the same starter): "Der er ikke valgt punkter !"
// in the error window, the idle state and no undo step. With a selection
// each starts. The menu commands that work at once are refused in the same
// way before anything of theirs runs: no name, no status, no question, no
// undo step and the document as it was.

#include "support/commandmachinefixture.h"
#include "support/documentstate.h"
#include "support/scripteddialogs.h"

#include "calc/selection.h"
#include "commandfacets/commandstate.h"
#include "commandfacets/commandstates.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "core/pointvalues.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/undo.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct GuardedCommand {
    const char *menuItem;
    int state;
    int subState;
};

// The commands whose row says that they need a selection.
const GuardedCommand guardedCommands[] = {
    {"Flyt2", editState, editSub::moveSelected},
    {"Kopir1", editState, editSub::copySelected},
    {"Rotr1", rotateSelectionState, noSubState},
    {"Spejling1", pickState, pickSub::mirrorSelection},
    {"Skalering1", pickState, pickSub::scaleSelection},
    {"Projvalgte1", projectSelectionState, noSubState},
    {"Profil1", pickState, pickSub::profile},
    {"Koordinatliste1", coordinateListState, noSubState},
};

class SelectionGuard : public qeltest::CommandMachineTest {
protected:
    // The refusal of one start: the message once more in the error window,
    // nothing running, no undo level and no open step.
    void expectRefused(const std::function<void()> &starting)
    {
        const qsizetype shown = errWinShownMessages().size();
        const int levels = undoLevel;
        const QString before = runningCommand.act_funktion;
        starting();
        ASSERT_EQ(errWinShownMessages().size(), shown + 1);
        EXPECT_EQ(errWinShownMessages().last(), "Der er ikke valgt punkter !");
        EXPECT_EQ(runningCommand.cmdState, idleState);
        EXPECT_EQ(runningCommand.act_funktion, before);
        EXPECT_EQ(undoLevel, levels);
        EXPECT_FALSE(undoStepOpen());
    }
};

TEST_F(SelectionGuard, EachCommandOnTheSelectionRefusesWithoutOneAndStartsWithOne)
{
    shownForm();
    for (const GuardedCommand &c : guardedCommands) {
        SCOPED_TRACE(c.menuItem);
        select_all(false);
        ASSERT_EQ(numSel, 0);
        form->commandContext().endCommand();
        expectRefused([&] { start(c.menuItem); });
        expectRefused([&] { EXPECT_FALSE(form->commandContext().startCommand(c.state, c.subState)); });

        setSelected(*pkt("2"), true);
        const qsizetype shown = errWinShownMessages().size();
        start(c.menuItem);
        EXPECT_EQ(errWinShownMessages().size(), shown);
        EXPECT_EQ(runningCommand.cmdState, c.state);
        EXPECT_EQ(runningCommand.cmdSubState, c.subState);
        form->commandContext().endCommand();
    }
}

// The rows that carry the flag are those of the table above, so that a
// command that needs a selection is not left out of it, nor a flag lost.
TEST_F(SelectionGuard, TheRowsThatNeedASelectionAreTheCommandsOnTheSelection)
{
    shownForm();
    std::vector<std::pair<int, int>> flagged;
    for (const CommandRow &row : form->commandTable.rows()) {
        if (row.needsSelection)
            flagged.emplace_back(row.state, row.subState);
    }
    std::vector<std::pair<int, int>> expected;
    for (const GuardedCommand &c : guardedCommands)
        expected.emplace_back(c.state, c.subState);
    std::sort(flagged.begin(), flagged.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(flagged, expected);
}

// The menu commands on the selection that work at once, with the refusal
// each gives when nothing is selected, and whether that refusal also ends
// the command that runs (the idle state) or leaves it running.
struct GuardedMenuCommand {
    const char *menuItem;
    const char *refusal;
    bool idleWhenRefused = false;
};

const char *const noPoints = "Der er ikke valgt punkter !";
const char *const noPointsOrTexts = "Der er ikke valgt punkter/tekster !";
const char *const noTexts = "Der er ikke valgt tekster !";

const GuardedMenuCommand guardedMenuCommands[] = {
    {"Danflader1", noPoints},           // "Dan fl&ader"
    {"Danlinieflger1", noPoints},       // "Dan &linjefølger (fra flader)"
    {"Split1", noPoints},               // "Spl&it"
    {"Udfyld1", noPoints},              // "Ud&fyld"
    {"VendFlader1", noPoints},          // "Vend &flader"
    {"ilfjturnpitch1", noPoints},       // "Tilføj turn/pitch"
    {"Skravr1", noPoints},              // "Skra&vér flade"
    {"ProfilObjekt1", noPoints},        // "Profil (&Objekt)"
    {"Danfladerfralinier1", noPoints},  // "Dan fla&der/Centroider (fra linjer)"
    {"Vendlinie1", noPoints},           // "&Vend linier"
    {"Flytverst1", noPoints},           // "Flyt &øverst"
    {"Indst1", noPointsOrTexts},        // "&Info" > "&Indsæt"
    {"SletInfo1", noPoints},            // "&Info" > "&Slet"
    {"IndstPunktnr1", noPoints},        // "&Info" > "Indsæt &Punktnr."
    {"Cirkelomvalgte1", noPoints},      // "&Grafik" > "&Cirkel om valgte"
    {"Firkantomvalgte1", noPoints},     // "&Grafik" > "&Firkant om valgte"
    {"Krydsivalgte1", noPoints},        // "&Grafik" > "&Kryds i valgte"
    {"Punktivalgte1", noPointsOrTexts}, // "&Grafik" > "&Punkt i valgte"
    {"Midtpunktlinjer1", noPoints},     // "&Grafik" > "&Midtpunkt (linjer)"
    {"N2D3D1", noPoints},               // "&2D --> 3D"
    {"Matrix1", noPoints},              // "&Matrix"
    {"Vis4", noPoints},                 // "V&is"
    {"Stroke2", noPoints},              // "Stroke valgte"
    {"Hjdekurver1", noPoints},          // "&Højdekurver"
    {"Dantrekanter1", noPoints},        // "Dan &trekanter"
    {"Projicrkoter2", noPoints},        // "Proj. koter (3D)"
    {"GIS1", noPoints},                 // "&GIS" export
    {"Transformation1", noPoints},      // "&Transformation"
    {"Transformr1", noPoints},          // "&Transformér (2D/3D)"
    {"Punktfarve1", noPoints},          // "Punkt&farve"
    {"Slet4", noPoints},                // "&Slet" valgte
    {"Lngdeplinier1", noPoints},        // "Tekst på linier"
    {"Split3", noPoints},               // texts to vectors
    {"Punktnummer1", noPoints},         // "&Tekster" > "Punkt&nummer"
    {"Punktkode2", noPoints},           // "&Tekster" > "&Punktkode"
    {"Kote1", noPoints},                // "&Tekster" > "&Kote"
    {"Oprindelse2", noPoints},          // "&Tekster" > "&Oprindelse"
    {"Infotekst1", noPoints},           // "&Tekster" > "In&fo-tekst"
    {"Dangruppe1", noPoints},           // "Tilføj til gr&uppe"
    {"Fjernfragruppe1", noPoints},      // "&Fjern fra gruppe"
    {"Tilpasvalgte1", noPoints},        // "Tilpas v&algte"
    {"Gemvalgte1", noPoints},           // "Ge&m valgte"
    {"Kopiervalgte1", noPoints},        // "Kopier valgte"
    {"KMSmatr1", noPoints},             // "KMS &matr."
    {"GemListe1", noTexts},             // "&Gem Liste"
    {"Nystrrelse1", noTexts},           // "&Tekster" > "Ny &størrelse"
    {"Nydrejning1", noTexts},           // "&Tekster" > "Ny &drejning"
    {"Nyjustifikation1", noTexts},      // "&Tekster" > "Ny &justifikation"
    {"Valgtetillinieflge1", noPoints},  // "Valgte til &linjefølge"
    {"Linjetilpasning1", noPoints},     // "&Linje tilpasning"
    {"Omfangsobjekt1", noPoints},       // "&Omfangs-objekt"
    {"Opdatrvalgteomrder1", noPoints},  // "W&MS" > "Opdatér &valgte områder"
    {"Skiftobjektkode1", noPoints},     // "Skift &objektkode"
    {"SkiftkoteZ1", noPoints},          // "Skift kote (&Z)"
    {"Skiftoprindelse1", noPoints},     // "Skift opr&indelse"
    {"Skifttegnekode1", noPoints},      // "Konv. til &punkter"
    {"Omnummerr1", noPoints},           // "R&enummerér"
    {"Rotr3D1", noPoints, true},        // "Rotér &3D"
    {"Omdrejningsobjekt1", noPoints, true},  // "Omdrejnings-objekt 3D"
};

// Every visible top-level window but the main window and the error window.
std::set<const QWidget *> shownWindows(const QWidget *main)
{
    std::set<const QWidget *> shown;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window != main && window->isVisible() && window->objectName() != QLatin1String("errFrm"))
            shown.insert(window);
    return shown;
}

TEST_F(SelectionGuard, EachMenuCommandOnTheSelectionIsRefusedBeforeItRunsWithoutOne)
{
    shownForm();
    for (const GuardedMenuCommand &c : guardedMenuCommands) {
        SCOPED_TRACE(c.menuItem);
        select_all(false);
        ASSERT_EQ(numSel, 0);
        // A command that draws nothing runs ("Dan &net" waits for its
        // first corner).
        form->commandContext().endCommand();
        ASSERT_TRUE(form->commandContext().startCommand(pickState, pickSub::coordinateGrid));
        runningCommand.act_funktion = QStringLiteral("Forrige");
        form->statusPanels[0]->setText(QStringLiteral("panel 0"));
        form->statusPanels[2]->setText(QStringLiteral("panel 2"));
        const QStringList document = qeltest::documentState();
        const qsizetype shown = errWinShownMessages().size();
        const int levels = undoLevel;
        const auto windows = shownWindows(form.get());
        {
            // No answer is scripted: any question fails.
            qeltest::ScriptedDialogs dialogs;
            start(c.menuItem);
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_TRUE(dialogs.fileRequests().empty());
        }
        ASSERT_EQ(errWinShownMessages().size(), shown + 1);
        EXPECT_EQ(errWinShownMessages().last(), QString::fromUtf8(c.refusal));
        // Named as before, or as the idle state ("Info") that the refusal
        // ends in.
        const QString name = c.idleWhenRefused ? QStringLiteral("Info") : QStringLiteral("Forrige");
        EXPECT_EQ(runningCommand.act_funktion, name);
        EXPECT_EQ(form->statusPanels[0]->text(), c.idleWhenRefused ? name : QStringLiteral("panel 0"));
        EXPECT_EQ(form->statusPanels[2]->text(), "panel 2");
        EXPECT_EQ(runningCommand.cmdState, c.idleWhenRefused ? idleState : pickState);
        EXPECT_EQ(runningCommand.cmdSubState, c.idleWhenRefused ? runningCommand.cmdSubState : pickSub::coordinateGrid);
        EXPECT_EQ(undoLevel, levels);
        EXPECT_FALSE(undoStepOpen());
        EXPECT_EQ(qeltest::documentState(), document);
        EXPECT_EQ(shownWindows(form.get()), windows);
    }
}

// With point 2 and a text selected each runs: it asks its first question
// (answered with cancel), names itself, changes the document or shows its
// window; and the refusal does not come.
bool sameRect(const WorldRect &a, const WorldRect &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

TEST_F(SelectionGuard, EachMenuCommandOnTheSelectionRunsWithOne)
{
    shownForm();
    newTxt = txt_type{};
    newTxt.txt = QStringLiteral("77");
    newTxt.pkode = QStringLiteral("K1.0");
    newTxt.xp = 105;
    newTxt.yp = 210;
    newTxt.size = 20;
    addTxt();
    for (const GuardedMenuCommand &c : guardedMenuCommands) {
        SCOPED_TRACE(c.menuItem);
        select_all(false);
        setSelected(*pkt("2"), true);
        for (txt_type *t = txtFirst; t; t = t->next)
            if (t->slettet == 0)
                setSelected(*t, true);
        ASSERT_GT(numSel, 0);
        form->commandContext().endCommand();
        runningCommand.act_funktion = QStringLiteral("Forrige");
        const QStringList document = qeltest::documentState();
        const double turnDistance = valuesOf(*pkt("2")).rval3;
        const WorldRect view = visibleWorldRect();
        QGuiApplication::clipboard()->setText(QStringLiteral("før"));
        const qsizetype shown = errWinShownMessages().size();
        const auto windows = shownWindows(form.get());
        int asked = 0;
        {
            qeltest::ScriptedDialogs dialogs;
            for (int k = 0; k < 8; ++k) {
                dialogs.onModal([&asked](QDialog &) {
                    ++asked;
                    return int(QDialog::Rejected);
                });
                dialogs.onMessage([&asked](const platform::MessageRequest &) {
                    ++asked;
                    return QMessageBox::Cancel;
                });
                dialogs.onFile([&asked](const platform::FileDialogRequest &) {
                    ++asked;
                    return platform::FileDialogAnswer{};
                });
            }
            start(c.menuItem);
        }
        for (const QString &message : errWinShownMessages().mid(shown))
            EXPECT_NE(message, QString::fromUtf8(c.refusal));
        const bool ran = asked > 0 || runningCommand.act_funktion != "Forrige" || qeltest::documentState() != document ||
                         valuesOf(*pkt("2")).rval3 != turnDistance || shownWindows(form.get()) != windows ||
                         !sameRect(visibleWorldRect(), view) ||
                         QGuiApplication::clipboard()->text() != QStringLiteral("før");
        EXPECT_TRUE(ran);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != form.get() && !windows.count(window))
                window->hide();
        form->commandContext().endCommand();
    }
}

// The menu commands that declare that they need a selection are those of
// the table above, each with its refusal: a command that loses its
// declaration, or a new one left out of the table, fails here.
TEST_F(SelectionGuard, TheMenuCommandsThatNeedASelectionAreTheCommandsOnTheSelection)
{
    shownForm();
    std::vector<std::tuple<QString, QString, bool>> declared;
    for (const MenuCommand &command : form->commandTable.menuCommands()) {
        if (command.needsSelection)
            declared.emplace_back(command.item,
                                  command.noSelection.isEmpty() ? QString::fromUtf8(noPoints) : command.noSelection,
                                  command.idleWhenNoSelection);
    }
    std::vector<std::tuple<QString, QString, bool>> expected;
    for (const GuardedMenuCommand &c : guardedMenuCommands)
        expected.emplace_back(QString::fromLatin1(c.menuItem), QString::fromUtf8(c.refusal), c.idleWhenRefused);
    std::sort(declared.begin(), declared.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(declared, expected);
}

}  // namespace
