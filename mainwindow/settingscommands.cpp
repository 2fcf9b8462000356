/*
 * Binds the settings and help menu items and the toolbar's settings button to their handlers, and
 * runs the two settings dialogs. Both dialog commands first ask checkDrawing, run a modal dialog
 * in an inner block so that it is destroyed before the main window is refreshed, and end with a
 * redraw. The Tyx command hands its dialog a set of callbacks into the main window and suspends
 * hovering meanwhile; the Qel command compares shared settings before and after. Menu handlers
 * that need the window hold a QPointer to it and do nothing once it is gone.
 */
#include "mainwindow/settingscommands.h"

#include "commands/web/wmscommands.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "editor/texteditform.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/resetmenus.h"
#include "mainwindow/tyxmainform.h"
#include "params/hdrform.h"
#include "params/qelparamform.h"
#include "params/reloadparams.h"
#include "params/servicelists.h"
#include "params/startprogram.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "pictures/gridfootprints.h"
#include "platform/dialogs.h"
#include "platform/keyboardhandover.h"
#include "platform/process.h"
#include "render/symbolimages.h"
#include "terrain/dtmfilesdialog.h"
#include "terrain/dtmtilelist.h"
#include "webservices/wmslistwindow.h"
#include "windows/symbolbrowser.h"
#include "windows/tyxparamform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The program's own text editor, as the text-editor command opens it.
void openInOwnEditor(const QString &file)
{
    // EditForm is null until start-up has created the editor. A false from CheckFileSave also ends
    // here, so the text now in the editor is not replaced.
    if (!EditForm || !EditForm->CheckFileSave())
        return;
    EditForm->Open(file);
    platform::showWithKeyboard(*EditForm);
}

}  // namespace

void tyxSettingsCommand(TTyxMainForm &form)
{
    // This test has to come before the timer is stopped: a return further down would leave the
    // timer stopped and hoverAllowed false.
    if (form.checkDrawing())
        return;
    form.Timer2->stop();
    hoverAllowed = false;
    {
        TyxParamActions actions;
        actions.openInEditor = openInOwnEditor;
        const QPointer<TTyxMainForm> window(&form);
        actions.showSvgSymbols = [&form] {
            TshowSVGF browser(TshowSVGF::Source::Svg, {}, &form);
            browser.setWindowTitle(QStringLiteral("Vis SVG symboler"));
            platform::runModal(browser);
        };
        actions.loadPictureSymbols = [](const QString &listFile) { return loadSymbolImages(listFile); };
        actions.addPictureSymbol = [](const QString &file) { return addSymbolImage(file); };
        // The lambda returns a copy of the list as it is at the call, so a caller must ask again
        // after symbols are loaded, added or cleared.
        actions.pictureSymbolFiles = [] { return symbolNames; };
        actions.clearPictureSymbols = [] { resetSymbolImages(); };
        actions.showPictureSymbols = [&form] { showPictureSymbolBrowser(symbolNames, &form); };
        actions.resetMenus = [window] {
            if (window)
                ResetMenusReg(*window);
        };
        actions.manageDtmFiles = [&form](const QString &folder) {
            TdtmFiles files(&form);
            files.setFolder(folder);
            files.redrawMap = [&form] { form.redrawMap(); };
            platform::runModal(files);
        };
        // aktKode is read when the action runs, not when it is set up, so a code changed while the
        // dialog is open is the one used.
        actions.showDtmTiles = [&form](const QString &folder) {
            gridfilPlacering2(dtmParFile(folder), aktKode);
            form.redrawMap();
        };
        TTyxParamForm dialog(std::move(actions), &form);
        // Both boxes are filled from the shared settings here and read back only when the dialog
        // is accepted. A pointColorMode other than 1 shows as unticked.
        dialog.kodePrioCheck->setChecked(codePriority);
        dialog.pointColorsCheck->setChecked(pointColorMode == 1);
        if (platform::runModal(dialog) == QDialog::Accepted) {
            codePriority = dialog.kodePrioCheck->isChecked();
            // The mode is written only when the box disagrees with it. With mode 2 the box starts
            // unticked, and leaving it so keeps 2; ticking it gives 1, and unticking it from mode
            // 1 gives 0.
            if (dialog.pointColorsCheck->isChecked() != (pointColorMode == 1))
                pointColorMode = dialog.pointColorsCheck->isChecked() ? 1 : 0;
        }
    }
    // The refresh is not tied to acceptance, because the callbacks can change symbols and the map
    // while the dialog is open, even if it is then cancelled.
    form.updateChecks();
    form.updateCodeCombo();
    form.redrawMap();
    // Hovering and the timer come back after the redraw, in the reverse of the order in which they
    // were switched off.
    hoverAllowed = true;
    form.Timer2->start();
}

void qelSettingsCommand(TTyxMainForm &form)
{
    if (form.checkDrawing())
        return;
    // Copies taken before the dialog opens are what the later comparisons rest on; the dialog's
    // result is not looked at.
    const QString axisOrderBefore = axisOrder;
    const QString ogcDirBefore = ogcDir;
    {
        TQelParamForm dialog(true, &form);
        // On a load error the dialog is never shown, and the command ends without comparing or
        // redrawing.
        if (!dialog.loadError().isEmpty()) {
            err_win(dialog.loadError());
            return;
        }
        // tyx.par is this program's own file: its folder is not moved here.
        dialog.parFolderEdits[2]->setEnabled(false);
        dialog.parFolderBtns[2]->setEnabled(false);
        platform::runModal(dialog);
    }
    // Zooming needs at least one point, but the blocks are dealt with even when numPkt is 0.
    if (axisOrder != axisOrderBefore) {
        if (numPkt > 0)
            zoomAll(false);
        rebuildBlocksIfLarge();
    }
    // The lists are read again before the service window is updated, so that it does not show the
    // old ones. wmsListWindow may return null, and then there is nothing to update.
    if (ogcDir != ogcDirBefore) {
        reloadServiceLists();
        traceLog(QStringLiteral("OGCFilename ") + wmsListFile());
        if (TWMSListF *list = wmsListWindow())
            list->UpdateListBox();
    }
    form.redrawMap();
}

void connectSettingsCommands(TTyxMainForm &form)
{
    const QPointer<TTyxMainForm> window(&form);
    // One handler serves the menu item, the toolbar button and the first entry of the button's
    // drop-down menu.
    const auto command = [window] {
        if (window)
            tyxSettingsCommand(*window);
    };
    form.menus.connect(QStringLiteral("Object1"), &form, command);
    const auto qelCommand = [window] {
        if (window)
            qelSettingsCommand(*window);
    };
    form.menus.connect(QStringLiteral("OpstningQel1"), &form, qelCommand);
    form.menus.connect(QStringLiteral("Hovedoplysninger1"), &form, [window] {
        if (!window || window->checkDrawing())
            return;
        Thdrform1 dialog(window);
        platform::runModal(dialog);
    });
    form.menus.connect(QStringLiteral("Brugervejledningpdf1"), &form,
                       [] { platform::openWithSystem(qelProgramFolder() + QStringLiteral("tyx.pdf")); });
    form.menus.connect(QStringLiteral("About1"), &form, [window] {
        if (window)
            showAboutBox(*window);
    });
    form.menus.connect(QStringLiteral("QelHjemmeside1"), &form,
                       [] { platform::openWithSystem(QString::fromLatin1(qelHomePage)); });
    form.menus.connect(QStringLiteral("MailtilDravn1"), &form, [] {
        platform::openWithSystem(QStringLiteral("mailto:") + QLatin1String(qelSupportMail)
                                 + QStringLiteral("?Subject=Qel&Body="));
    });
    if (QToolButton *button = form.connectToolBarButton(QStringLiteral("IndstillingerButton"), command)) {
        auto *menu = new QMenu(button);
        // The inner lambda copies caption and run, since both are references that end with the
        // addItem call while the action lives on. The caption is also the name passed to
        // runWithinMemory.
        const auto addItem = [menu, &form, window](const QString &caption, const std::function<void()> &run) {
            menu->addAction(caption, &form, [window, caption, run] {
                if (window)
                    window->runWithinMemory(caption, run);
            });
        };
        addItem(QStringLiteral("Tyx indstillinger"), command);
        addItem(QStringLiteral("Qel indstillinger"), qelCommand);
        button->setMenu(menu);
        // With MenuButtonPopup a click on the button itself still runs the Tyx settings; only its
        // arrow opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}
