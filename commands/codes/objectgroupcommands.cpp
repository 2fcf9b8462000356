// The active group that new points and texts receive (aktGrp):
// - "Aktiv &gruppe" (Ctrl+G) asks for it in the group window "Aktiv
//   Gruppe", which lists the groups in use, names the active one
//   ("(Aktiv=n)") and proposes the highest group + 1; a text that is not an
//   integer leaves it as it was;
// - "Aktiv gruppe (&udpeg)" (state 917) takes it from a picked point or
//   line, pick after pick, until a right click.


#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "platform/dialogs.h"
#include "platform/keyboardhandover.h"
#include "windows/selectgroupform.h"

#include <QComboBox>
#include <QLabel>

namespace {


void askActiveGroup(WindowChrome &chrome)
{
    int highest = 0;
    maxGroup(highest);
    countGroups();
    TselGrpF window(chrome.dialogParent());
    window.listGroups();
    window.ComboBox1->setEditText(QString::number(highest + 1).rightJustified(8));
    window.AntalLabel->setText(QStringLiteral("(Aktiv=") + QString::number(aktGrp) + QStringLiteral(")"));
    if (platform::runModal(window) != QDialog::Accepted)
        return;
    aktGrp = window.group();
}

void pickActiveGroup(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, true, true, true) && link;
    clearWorkLine();
    context.movePointer(click.pixel());
    if (!found)
        return;
    aktGrp = link->grp;
    if (QWidget *main = context.dialogParent())
        platform::returnKeyboardTo(*main);
}

}  // namespace

void registerObjectGroupCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Aktivgruppe1"), [&context] { askActiveGroup(context); });

    CommandRow pick;
    pick.state = activeGroupState;
    pick.subState = noSubState;
    pick.name = QStringLiteral("Aktiv gruppe (fra punkt)");
    pick.prompt = QStringLiteral("Udpeg punkt");
    pick.leftClick = [&context](const MapEvent &click) { pickActiveGroup(context, click); };
    context.commandTable().add(std::move(pick));
    context.connectMenuItem(QStringLiteral("Aktivgruppeudpeg1"),
                            [&context] { context.startCommand(activeGroupState, noSubState); });
}
