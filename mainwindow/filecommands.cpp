// The commands that the main window connects itself: closing, the idle
// state, undo, the choice of the active code in the code box, and the
// data-file commands on the point file as a whole
// (new, open, save, save as, the recent files) and on the selection (save,
// copy to the clipboard, the KMS coordinate list and the text list).

#include "mainwindow/tyxmainform.h"

#include "commands/commandtable.h"
#include "commands/edit/filedrop.h"
#include "commands/edit/undocommand.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "engine/blocknumbers.h"
#include "engine/listexports.h"
#include "engine/objectlists.h"
#include "engine/opendata.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/undo.h"
#include "mainwindow/documentmessages.h"
#include "mainwindow/keyboardhelp.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/settingscommands.h"
#include "mainwindow/toolwindowhost.h"
#include "params/recentfiles.h"
#include "params/shortcuts.h"
#include "params/tyxpar.h"
#include "pictures/picturemanager.h"
#include "platform/dialogs.h"
#include "toolwindows/toolwindows.h"
#include "windows/functionwindow.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <utility>

void TTyxMainForm::connectCommands()
{
    menus.connect(QStringLiteral("Exit1"), this, [this] { close(); });
    menus.connect(QStringLiteral("Info1"), this, [this] { InfoState(); });
    connectToolBarButton(QStringLiteral("InfoButton"), [this] { InfoState(); });
    menus.connect(QStringLiteral("Undo1"), this, [] { UndoData(); });
    connect(ComboBox2, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= kodeComboList.size())
            return;
        aktKode = kodeComboList.at(index);
        StatusBar1->setFocus();
        ComboBoxEx1Change();
    });
    if (QAction *undo = menus.item(QStringLiteral("Undo1")))
        undo->setEnabled(undoOn);
    connectFileCommands();
    connectResultCommands();
    menus.connect(QStringLiteral("Undotilfra1"), this, [this] {
        // Switching off frees nothing: the steps taken before come back
        // once it is on again.
        undoOn = !undoOn;
        menus.setChecked(QStringLiteral("Undotilfra1"), undoOn);
        if (QAction *undo = menus.item(QStringLiteral("Undo1")))
            undo->setEnabled(undoOn);
    });
    menus.connect(QStringLiteral("Punktfarver1"), this, [this] {
        pointColorMode = pointColorMode == 1 ? 0 : 1;
        updateChecks();
        redrawMap();
    });
    menus.connect(QStringLiteral("Projektgenvej1"), this, [] { saveProjectShortcut(dataFileName); });
    menus.connect(QStringLiteral("Info2"), this, [this] {
        functionWindowOn = true;
        if (!FunktionF)
            new TFunktionF(this);
        FunktionF->show();
        FunktionF->raise();
    });
    connectSettingsCommands(*this);
    connectCommandMachine();
    connectViewCommands();
    connectStoredViews();
    connectDisplayToggles();
    connectStatusBar();
    connectKeyboardHelp(menus, this);
    createPictureFrame();
    connectToolWindowCommands(*this);
}

void showMessages(const QStringList &messages) { err_win_list(messages); }

void showDocumentLoad(TTyxMainForm &form, const DocumentLoad &load)
{
    err_win_list(load.told(), load.toldWaits());
    if (load.stopped)
        form.wr_err(loadStoppedMessage());
}

DocumentQuestions documentQuestionsInWindows()
{
    return {.saveChanges = askSaveChangesBox, .saveCodeTable = TacceptForm::accept_win, .file = askFileWin};
}

namespace {

// Before a file replaces the document: no hover label on half-loaded
// lists, no work line, previews or markers of the old file.
void beginDataFileWork(TTyxMainForm &form)
{
    form.Timer1->stop();
    hoverAllowed = false;
    clearWorkLine();
    form.resetWinBitmaps();
    form.Shape1->hide();
    form.hideKShapes();
}

void afterDataFileLoad(TTyxMainForm &form)
{
    form.updateCaption();
    rebuildBlocksIfLarge();
    form.redrawMap();
}

// "&Ny": an empty document.
void newDataFileCommand(TTyxMainForm &form)
{
    if (form.checkDrawing())
        return;
    beginDataFileWork(form);
    const DocumentLoad made = newData(documentQuestionsInWindows());
    showDocumentLoad(form, made);
    if (made) {
        form.updateCaption();
        form.redrawMap();
        form.InfoState();
    }
    hoverAllowed = true;
}

// "Å&bn...": a point file chosen in the file dialog; it joins the recent
// files.
void openDataFileCommand(TTyxMainForm &form)
{
    if (form.checkDrawing())
        return;
    beginDataFileWork(form);
    const DocumentLoad load = Open_win(documentQuestionsInWindows());
    showDocumentLoad(form, load);
    if (load) {
        form.RecentFileList2->AddFile(dataFileName);
        afterDataFileLoad(form);
    }
    form.updateCaption();
    hoverAllowed = true;
}

// "&Gem" (saveMethodWhole) and "Ge&m som..." (saveMethodSaveAs, which
// always writes); a saved file joins the recent files.
void saveDataFileCommand(TTyxMainForm &form, int method)
{
    if (form.checkDrawing())
        return;
    form.Timer1->stop();
    form.Timer2->stop();
    hoverAllowed = false;
    if (method == saveMethodSaveAs)
        dataChanged = true;
    bool ok = false;
    showMessages(Save_win(method, ok, true, askFileWin).messages);
    if (ok) {
        if (method == saveMethodWhole)
            form.wr_prompt(dataFileName + QStringLiteral(" gemt ..."));
        form.RecentFileList2->AddFile(dataFileName);
    }
    form.updateCaption();
    hoverAllowed = true;
    form.Timer2->start();
}

// The menu items and tool-bar buttons of new, open, save and save as.
void connectDataFileItems(TTyxMainForm &form)
{
    TTyxMainForm *window = &form;
    form.menus.connect(QStringLiteral("New1"), window, [window] { newDataFileCommand(*window); });
    form.menus.connect(QStringLiteral("Open1"), window, [window] { openDataFileCommand(*window); });
    form.menus.connect(QStringLiteral("Save1"), window, [window] { saveDataFileCommand(*window, saveMethodWhole); });
    form.menus.connect(QStringLiteral("SaveAs1"), window, [window] { saveDataFileCommand(*window, saveMethodSaveAs); });
    const std::pair<const char *, std::function<void()>> buttons[] = {
        {"SpeedButton13", [window] { newDataFileCommand(*window); }},
        {"SpeedButton12", [window] { openDataFileCommand(*window); }},
        {"SpeedButton14", [window] { saveDataFileCommand(*window, saveMethodWhole); }}};
    for (const auto &entry : buttons) {
        const std::function<void()> &command = entry.second;
        form.connectToolBarButton(QLatin1String(entry.first), [window, command] {
            if (!window->checkDrawing())
                command();
        });
    }
}

// "Ge&m valgte" to a file and "Kopier valgte" to the clipboard: menu
// commands on the selection, refused by the frame without one (a copy also
// while a drawing is open).
void connectSelectionSaveItems(TTyxMainForm &form)
{
    TTyxMainForm *window = &form;
    form.commandTable.addMenuCommand({.item = QStringLiteral("Gemvalgte1"), .needsSelection = true, .run = [window] {
                                          window->Timer2->stop();
                                          bool ok = false;
                                          showMessages(Save_win(saveMethodSelected, ok, true, askFileWin).messages);
                                          if (ok)
                                              window->wr_prompt(QStringLiteral("Valgte data gemt ..."));
                                          window->Timer2->start();
                                      }});
    form.commandTable.addMenuCommand({.item = QStringLiteral("Kopiervalgte1"),
                                      .refusal = Refusal::None,
                                      .needsSelection = true,
                                      .run = [window] {
                                          window->Timer2->stop();
                                          bool ok = false;
                                          showMessages(Save_win(saveMethodClipboard, ok, false).messages);
                                          if (ok)
                                              window->wr_prompt(QStringLiteral("Valgte data gemt i udklipsholder ..."));
                                          window->Timer2->start();
                                      }});
}

// "KMS &matr." (the selection as a KMS coordinate list) and "&Gem Liste"
// (the selected texts as a list file), menu commands on the selection.
void connectListExportItems(TTyxMainForm &form)
{
    TTyxMainForm *window = &form;
    form.commandTable.addMenuCommand({.item = QStringLiteral("KMSmatr1"),
                                      .name = QStringLiteral("Exportér valgte til KMS-format"),
                                      .showName = false,
                                      .needsSelection = true,
                                      .run = [window] {
                                          bool ok = false;
                                          showMessages(save_kms_file(ok, askInputWin, askFileWin));
                                          if (ok)
                                              window->wr_prompt(QStringLiteral("Valgte data gemt ..."));
                                      }});
    form.commandTable.addMenuCommand({.item = QStringLiteral("GemListe1"),
                                      .name = QStringLiteral("Exportér valgte tekster til liste-fil"),
                                      .showName = false,
                                      .needsSelection = true,
                                      .noSelection = QStringLiteral("Der er ikke valgt tekster !"),
                                      .run = [window] {
                                          bool ok = false;
                                          showMessages(save_text_list(ok, askInputWin, askFileWin));
                                          if (ok)
                                              window->wr_prompt(QStringLiteral("Valgte tekster gemt ..."));
                                      }});
}

// The name a file opened by other ways than its menu item goes by, as a
// command (a refusal where memory runs short names it).
QString openCommandName() { return QStringLiteral("Åbn"); }

// A file of the recent-files list opens as "Å&bn..." opens one.
void connectRecentDataFiles(TTyxMainForm &form)
{
    TTyxMainForm *window = &form;
    form.RecentFileList2->OnClick = [window](const QString &fileName) {
        window->runWithinMemory(openCommandName(), [window, &fileName] {
            beginDataFileWork(*window);
            const DocumentLoad load = openDocumentFile(fileName, saveMethodAsk, documentQuestionsInWindows());
            showDocumentLoad(*window, load);
            if (load)
                afterDataFileLoad(*window);
        });
        hoverAllowed = true;
    };
}

// A point file dropped on the window is loaded as a recent file is and
// joins the recent files; a picture opens as a background picture.
void connectDataFileDrops(TTyxMainForm &form)
{
    TTyxMainForm *window = &form;
    FileDropActions drop;
    drop.loadPointFile = [window](const QString &fileName) {
        bool loaded = false;
        window->runWithinMemory(openCommandName(), [window, &fileName, &loaded] {
            beginDataFileWork(*window);
            const DocumentLoad load = openDocumentFile(fileName, saveMethodAsk, documentQuestionsInWindows());
            showDocumentLoad(*window, load);
            loaded = load.done;
            if (loaded) {
                window->RecentFileList2->AddFile(dataFileName);
                afterDataFileLoad(*window);
            }
        });
        hoverAllowed = true;
        return loaded;
    };
    drop.picturesChanged = [window] {
        // A picture without a place waits for its area in a command of its
        // own, whose prompt a redraw would cover; placing it redraws.
        if (runningCommand.cmdState == idleState)
            window->redrawMap();
        updatePictureManager();
    };
    acceptFileDrops(form, std::move(drop));
}

}  // namespace

void TTyxMainForm::connectFileCommands()
{
    connectDataFileItems(*this);
    connectSelectionSaveItems(*this);
    connectListExportItems(*this);
    connectRecentDataFiles(*this);
    connectDataFileDrops(*this);
}
