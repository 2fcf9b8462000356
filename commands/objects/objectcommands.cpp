// The one-pick commands on an object. Each starts in its own state and
// stays there: every left click picks one object (a point confirmed in the
// accept-point window, else a line piece, as the row allows) and treats
// it, until Esc, "&Afbryd" or a right click. The group lock ("Gruppe
// l&ås") widens delete, new code and new group to the picked point's group
// when it has one. A pick that changes the document is one undo step.

#include "commands/objects/objectcommands.h"

#include "calc/objectchanges.h"
#include "commandfacets/commandstate.h"
#include "commands/codes/activecode.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/objectpick.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/codevisibility.h"
#include "engine/groups.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/acceptpointwindow.h"
#include "windows/selectgroupform.h"
#include "windows/selkodeform.h"
#include "windows/visobjform.h"

#include <QComboBox>
#include <QLabel>

#include <memory>

namespace {

const QString objectPickPrompt() { return QStringLiteral("Udpeg objekt"); }

// "Objekt ikke fundet !" unless the surveyor aborted the accept window.
void notFoundUnlessAborted()
{
    if (!acceptAborted)
        err_win(QStringLiteral("Objekt ikke fundet !"));
}

void deletePickedObject(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (pickObject(click, link, true, true, true) && link) {
        const std::vector<punkttype *> points = pickedPoints(link, runningCommand.grpLock);
        clearWorkLine();
        keepUndoStep();
        deleteAll(points, {});
    } else {
        clearWorkLine();
        txt_type *text = nullptr;
        bool ok = false;
        selectTxtAtCursor(click.x, click.y, text, ok, acceptTextAtCursor);
        if (ok && text) {
            keepUndoStep();
            deleteAll({}, pickedTexts(text, runningCommand.grpLock));
        }
    }
    context.redrawMap();
    context.movePointer(click.pixel());
}

void recodePickedObject(CommandContext &context, const QString &kode, const MapEvent &click)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, true, true, true) && link;
    context.movePointer(click.pixel());
    if (!found) {
        notFoundUnlessAborted();
        return;
    }
    const std::vector<punkttype *> points = pickedPoints(link, runningCommand.grpLock);
    clearWorkLine();
    keepUndoStep();
    recodePoints(points, kode);
    context.redrawMap();
}

void regroupPickedObject(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, true, true, true) && link;
    context.movePointer(click.pixel());
    if (!found) {
        notFoundUnlessAborted();
        return;
    }
    const std::vector<punkttype *> points = pickedPoints(link, runningCommand.grpLock);
    clearWorkLine();
    keepUndoStep();
    regroupPoints(points, aktGrp);
}

void reversePickedLine(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, true, true) || !link)
        return;
    clearWorkLine();
    keepUndoStep();
    // The pick named the object (curObjNr).
    reverseObject(link);
    context.redrawMap();
    // The redraw wrote the scale where the prompt stands; the command goes on.
    context.prompt(objectPickPrompt());
}

void splitPickedLine(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, false, false, false) || !link) {
        err_win(QStringLiteral("Punkt ikke fundet !"));
        return;
    }
    clearWorkLine();
    if (!isInnerLineVertex(link))
        return;
    keepUndoStep();
    splitLineAtVertex(link);
    context.redrawMap();
}

// "&Vis": the tree window of the picked object's vertices, made once as a
// child of the main window and filled again at each pick.
void showPickedObject(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, true, true, true) && link;
    clearWorkLine();
    context.movePointer(click.pixel());
    if (!found) {
        notFoundUnlessAborted();
        return;
    }
    // The pick named the object (curObjNr).
    showTreeWindow(context, PointTree::Object);
}

// The active code from a picked point or, failing that, a text; a code the
// table lacks is added while it has room.
void pickActiveCode(CommandContext &context, const MapEvent &click)
{
    QString picked;
    punkttype *link = nullptr;
    if (pickObject(click, link, true, true, true) && link) {
        picked = baseKode(link->pkode);
    } else {
        txt_type *text = nullptr;
        bool ok = false;
        selectTxtAtCursor(click.x, click.y, text, ok, acceptTextAtCursor);
        if (ok && text)
            picked = baseKode(text->pkode);
    }
    clearWorkLine();
    context.movePointer(click.pixel());
    picked = trimBlanks(picked);
    if (!picked.isEmpty())
        adoptActiveCode(context, picked);
}

// "&Ny objektkode": the code is chosen before the picks; false when
// cancelled.
bool askPickedObjectCode(CommandContext &context, QString &kode)
{
    TSelKodeFrm window([&context] { return context.codeBoxCodes(); }, context.dialogParent());
    window.Label1->setText(QStringLiteral("Indtast objekt-kode: "));
    if (platform::runModal(window) != QDialog::Accepted)
        return false;
    const QString chosen = trimBlanks(window.chosenCode());
    if (chosen.isEmpty())
        return false;
    kode = chosen;
    return true;
}

// "Ny &gruppe": the group the picked objects get, proposed one above the
// highest in use (the window takes only a group number). False when
// cancelled.
bool askPickedObjectGroup(WindowChrome &chrome)
{
    int highest = 0;
    maxGroup(highest);
    countGroups();
    TselGrpF window(chrome.dialogParent());
    window.listGroups();
    window.ComboBox1->setEditText(QString::number(highest + 1).rightJustified(8));
    window.AntalLabel->clear();
    if (platform::runModal(window) != QDialog::Accepted)
        return false;
    aktGrp = window.group();
    return true;
}

CommandRow objectPickRow(int state, const char *name, const QString &prompt, UndoStep undo)
{
    CommandRow row;
    row.state = state;
    row.subState = noSubState;
    row.name = QString::fromUtf8(name);
    row.prompt = prompt;
    row.undo = undo;
    return row;
}

}  // namespace

TVisObjF &showTreeWindow(CommandContext &context, PointTree tree)
{
    QWidget *main = context.dialogParent();
    auto *window = main ? main->findChild<TVisObjF *>() : nullptr;
    if (!window) {
        window = new TVisObjF(context, context, main);
    }
    window->hide();
    window->UpdateTree(tree);
    window->show();
    return *window;
}

void registerObjectPickCommands(CommandContext &context)
{
    CommandTable &table = context.commandTable();

    CommandRow erase = objectPickRow(deleteObjectState, "Slet objekt", QStringLiteral("Udpeg punkt på objekt"),
                               UndoStep::EachClick);
    erase.leftClick = [&context](const MapEvent &click) { deletePickedObject(context, click); };
    table.add(std::move(erase));
    context.connectMenuItem(QStringLiteral("Sletobjekt1"),
                            [&context] { context.startCommand(deleteObjectState, noSubState); });

    auto newCode = std::make_shared<QString>();
    CommandRow recode = objectPickRow(newCodeState, "Ny objektkode", QString(), UndoStep::EachClick);
    recode.leftClick = [&context, newCode](const MapEvent &click) { recodePickedObject(context, *newCode, click); };
    table.add(std::move(recode));
    context.connectMenuItem(QStringLiteral("Nyobjektkode1"), [&context, newCode] {
        if (!context.startCommand(newCodeState, noSubState))
            return;
        if (!askPickedObjectCode(context, *newCode)) {
            context.endCommand();
            return;
        }
        context.prompt(objectPickPrompt());
    });

    CommandRow regroup = objectPickRow(newGroupState, "Ny gruppe for objekt", QString(), UndoStep::EachClick);
    regroup.leftClick = [&context](const MapEvent &click) { regroupPickedObject(context, click); };
    table.add(std::move(regroup));
    context.connectMenuItem(QStringLiteral("Nygruppe1"), [&context] {
        if (!context.startCommand(newGroupState, noSubState))
            return;
        if (!askPickedObjectGroup(context)) {
            context.endCommand();
            return;
        }
        context.prompt(objectPickPrompt());
    });

    CommandRow reverse = objectPickRow(reverseLineState, "Vend liniefølge", objectPickPrompt(), UndoStep::EachClick);
    reverse.leftClick = [&context](const MapEvent &click) { reversePickedLine(context, click); };
    table.add(std::move(reverse));
    context.connectMenuItem(QStringLiteral("Vendlinieflge1"), [&context] { context.startCommand(reverseLineState, noSubState); });

    CommandRow split = objectPickRow(splitAtVertexState, "Split liniefølge", QStringLiteral("Udpeg punkt"), UndoStep::EachClick);
    split.leftClick = [&context](const MapEvent &click) { splitPickedLine(context, click); };
    table.add(std::move(split));
    context.connectMenuItem(QStringLiteral("Split2"), [&context] { context.startCommand(splitAtVertexState, noSubState); });

    CommandRow show = objectPickRow(showObjectState, "Vis objekt", QString(), UndoStep::None);
    show.leftClick = [&context](const MapEvent &click) { showPickedObject(context, click); };
    table.add(std::move(show));
    context.connectMenuItem(QStringLiteral("Vis3"), [&context] { context.startCommand(showObjectState, noSubState); });

    CommandRow pickCode = objectPickRow(pickCodeState, "Vælg ny objektkode", QStringLiteral("Udpeg punkt"), UndoStep::None);
    pickCode.refusal = Refusal::WithMessage;
    pickCode.leftClick = [&context](const MapEvent &click) { pickActiveCode(context, click); };
    table.add(std::move(pickCode));
    context.connectMenuItem(QStringLiteral("Vlg1"), [&context] { context.startCommand(pickCodeState, noSubState); });
}

void registerObjectCommands(CommandContext &context)
{
    registerObjectPickCommands(context);
}
