// The main window's settings per user in the registry store: the switches
// under "Software\qel\tyx" and the tool windows that were shown, under
// "\Software\qel\tyx\menus".

#include "mainwindow/tyxmainform.h"

#include "core/texthelpers.h"
#include "windows/functionwindow.h"
#include "engine/undo.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/resetmenus.h"
#include "platform/registry.h"
#include "toolwindows/toolwindowframe.h"

#include <QWidget>

namespace {

const QString tyxKey = QStringLiteral("Software\\qel\\tyx");
const QString menusKey = QStringLiteral("\\Software\\qel\\tyx\\menus");
const QString keepPlacementsValue = QStringLiteral("KeepMenuPlacements");

// The switches in the order they are read and written, and what a value
// that is missing means: smoothed lines are on for a user who never
// switched them off.
struct RegistrySwitch {
    const char *value;
    bool *setting;
    bool whenMissing = false;
};
const RegistrySwitch registrySwitches[] = {
    {"autoAccept", &runningCommand.autoAcceptOn},
    {"autoSnap", &runningCommand.autoSnapOn},
    {"autoLabel", &runningCommand.autoLabelOn},
    {"vis_selected", &showSelected}, {"miniViews", &miniViewsOn},  {"AALines", &antiAliasLines, true},
    {"shFunktion", &functionWindowOn},
};

// The tool window of each slot (by class); slots without one are kept only
// for writing back.
const char *toolWindowClass(int slot)
{
    switch (slot) {
    case 1: return "TmaalTFrm";
    case 3: return "TtegnTFrm";
    case 4: return "TredTfrm";
    case 5: return "TredObjTfrm";
    case 6: return "TUdvTFrm";
    case 7: return "TZoomVaTFrm";
    case 8: return "TD3TFrm";
    case 10: return "TskiterparTFrm";
    case 11: return "TkonstruTFrm";
    case 12: return "TwebTFrm";
    case 13: return "TNavTF";
    default: return nullptr;
    }
}

QString slotValue(int slot) { return QStringLiteral("menu%1").arg(slot); }

// The window of the class among the windows the main window owns.
QWidget *findOwnedWindow(const QWidget &owner, const char *className)
{
    for (QWidget *window : owner.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (window->isWindow() && qstrcmp(window->metaObject()->className(), className) == 0)
            return window;
    }
    return nullptr;
}

}  // namespace

void TTyxMainForm::RestoreTyxKeys()
{
    const platform::Registry key(tyxKey);
    for (const RegistrySwitch &entry : registrySwitches) {
        const QString name = QLatin1String(entry.value);
        *entry.setting = key.valueExists(name) ? trimBlanks(key.readString(name)) == QLatin1String("1")
                                               : entry.whenMissing;
    }
    readUndoSetting();
}

void TTyxMainForm::saveTyxKeys()
{
    platform::Registry key(tyxKey);
    for (const RegistrySwitch &entry : registrySwitches)
        key.writeString(QLatin1String(entry.value), *entry.setting ? QStringLiteral("1") : QStringLiteral("0"));
    writeUndoSetting();
}

void TTyxMainForm::RestoreMenusReg()
{
    keepMenuPlacements = true;
    if (platform::Registry::keyExists(menusKey)) {
        const platform::Registry key(menusKey);
        for (int slot = 1; slot <= 20; ++slot) {
            const QString text = key.readString(slotValue(slot)).trimmed();
            bool isNumber = false;
            const int number = text.toInt(&isNumber);
            // A value that is no whole number leaves the slot as it was.
            if (text.isEmpty() || isNumber)
                menuShown[size_t(slot)] = isNumber && number == 1;
        }
        bool isNumber = false;
        const int keep = key.readString(keepPlacementsValue).trimmed().toInt(&isNumber);
        if (isNumber && keep == 0)
            keepMenuPlacements = false;
    }
    for (int slot = 1; slot <= 20; ++slot) {
        const char *className = toolWindowClass(slot);
        if (!menuShown[size_t(slot)] || !className)
            continue;
        if (QWidget *window = findToolWindow(*this, QLatin1String(className)))
            window->show();
    }
}

void TTyxMainForm::SaveMenusReg()
{
    for (int slot = 1; slot <= 20; ++slot) {
        const char *className = toolWindowClass(slot);
        if (!className)
            continue;
        // A slot whose window this program does not have yet keeps what
        // was read, so that running it forgets nothing.
        if (const QWidget *window = findToolWindow(*this, QLatin1String(className)))
            menuShown[size_t(slot)] = window->isVisible();
    }
    menuShown[2] = false;
    platform::Registry key(menusKey);
    for (int slot = 1; slot <= 20; ++slot)
        key.writeString(slotValue(slot), menuShown[size_t(slot)] ? QStringLiteral("1") : QStringLiteral("0"));
    key.writeString(keepPlacementsValue, keepMenuPlacements ? QStringLiteral("1") : QStringLiteral("0"));
}

void ResetMenusReg(TTyxMainForm &form)
{
    // The tool windows of the slots and three more that float beside them.
    for (int slot = 1; slot <= 20; ++slot) {
        if (const char *className = toolWindowClass(slot))
            if (QWidget *window = findToolWindow(form, QLatin1String(className)))
                window->hide();
    }
    for (const char *className : {"TtxtParTfrm", "TVisObjF", "TFunktionF"})
        if (QWidget *window = findOwnedWindow(form, className))
            window->hide();
    if (platform::Registry::keyExists(menusKey)) {
        platform::Registry key(menusKey);
        for (int slot = 1; slot <= 20; ++slot) {
            key.writeString(slotValue(slot), QStringLiteral("0"));
            form.menuShown[size_t(slot)] = false;
        }
    }
    // The windows take their first places again when next shown.
    const QStringList forgotten = {"menudt1", "menum1", "menur1",  "menuro1",  "menusp1",       "menut1",   "menuu1",
                                   "menuz1",  "menuk1", "menuw1",  "menunav1", "visobj",        "menugetnumber",
                                   "funktionF"};
    for (const QString &name : forgotten)
        platform::Registry::deleteKey(QStringLiteral("\\Software\\qel\\winstate\\tyx\\") + name);
    for (TToolWindowFrame *window : form.findChildren<TToolWindowFrame *>(QString(), Qt::FindDirectChildrenOnly))
        if (forgotten.contains(window->setup().stateKey))
            window->forgetPlacement();
}

