#include "mainwindow/startupwindows.h"

#include "commands/web/wmscommands.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "editor/texteditform.h"
#include "windows/waitform.h"
#include "mainwindow/tyxmainform.h"
#include "params/splashform.h"
#include "platform/keyboardhandover.h"
#include "toolwindows/toolwindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

template <typename Window>
StartupWindow window(const char *name)
{
    return {QLatin1String(name), [](QWidget *owner) -> QWidget * { return new Window(owner); }};
}

// A tool window of the main window (toolwindows/toolwindows.h).
StartupWindow toolWindow(const char *name)
{
    return {QLatin1String(name), [name = QLatin1String(name)](QWidget *owner) -> QWidget * {
                return createToolWindow(name, *qobject_cast<TTyxMainForm *>(owner));
            }};
}

}  // namespace

const std::vector<StartupWindow> &startupWindowList()
{
    // Each window takes its place in this order when it comes into being,
    // as an entry window<TClass>("Name") in place of its name below.
    static const std::vector<StartupWindow> list = {
        // TKonsPktForm, TaddPkt4Frm, TAboutBox, TOrtoPktForm, TFindForm,
        // TcirskrFrm, TradFrm, TafstFrm, TtransFrm, TplotFrm1,
        // TplotFrm2, TcolorFrm,
        window<TVentFrm>("TVentFrm"),
        // TFiltFrm,
        {QStringLiteral("TEditForm"),
         [](QWidget *owner) -> QWidget * {
             installProjectDialogEditor(TEditForm::Build::Tyxmain);
             EditForm = new TEditForm(owner);
             return EditForm;
         }},
        // TPkttextF, TPictF, TPolygonFrm1, TBilledeTFrm,
        toolWindow("TkonstruTFrm"), toolWindow("TD3TFrm"), toolWindow("TmaalTFrm"), toolWindow("TUdvTFrm"),
        toolWindow("TZoomVaTFrm"), toolWindow("TredTfrm"), toolWindow("TredObjTfrm"),
        // TTxtForm, TIndtastLinieF, TVolumenF, TScaleFrm, TtxtParTfrm,
        toolWindow("TskiterparTFrm"),
        // TzoomF, TtxtParF, Tdan3DBitmapF, TVisObjF, TWinSelectF,
        toolWindow("TtegnTFrm"), toolWindow("TwebTFrm"),
        // TgetNumberFrm,
        toolWindow("TsymbRotFrm"), toolWindow("TKoteFrm"),
        // TSelKodeFrm, TdefCodeF, TBufferFrm1,
        // TFunktionF, TgetCodeF, TpictFilesF, TWMSListF, TudvalgMetodeF,
        // TOmdrejning3DF, Tcylinder1F, TprojSelF, TselGrpF,
        toolWindow("TNavTF"),
        // TaddPktFrm, TselLayerF, TdbConnectF, TImage32ViewF, TscalePictF.
    };
    return list;
}

std::unique_ptr<TTyxMainForm> createStartupWindows(const std::vector<StartupWindow> &list)
{
    auto mainForm = std::make_unique<TTyxMainForm>();
    if (!mainWindowHooks().mainWindow) {
        MainWindowHooks hooks = mainWindowHooks();
        hooks.mainWindow = [form = QPointer<QWidget>(mainForm.get())]() -> QWidget * { return form.data(); };
        setMainWindowHooks(std::move(hooks));
    }
    for (const StartupWindow &entry : list) {
        QWidget *created = entry.create(mainForm.get());
        if (created->parentWidget() != mainForm.get() || !created->isWindow())
            created->setParent(mainForm.get(), created->windowFlags() | Qt::Window);
        created->hide();
    }
    // The WEB window's service items fetch through the main window; they
    // exist only now that the window does.
    setWMSUpdateOne(*mainForm,
                    [&context = mainForm->commandContext()](int service) { wmsUpdateOne(context, service); });
    return mainForm;
}

std::unique_ptr<TTyxMainForm> openTyxWindows(const QPoint &splashPos)
{
    showSplashScreen(splashPos);
    std::unique_ptr<TTyxMainForm> mainForm = createStartupWindows();
    closeSplashScreen();
    // The main window is shown first, so that the tool windows remembered in
    // the registry come up above it; then it takes the input focus, and
    // what start-up had to say comes above it.
    mainForm->show();
    mainForm->RestoreMenusReg();
    platform::returnKeyboardTo(*mainForm);
    mainForm->keyboardToHome();
    showHeldErrors(mainForm.get());
    return mainForm;
}

int runTyxWindows(const QPoint &splashPos)
{
    const std::unique_ptr<TTyxMainForm> mainForm = openTyxWindows(splashPos);
    QApplication::exec();
    return 0;
}
