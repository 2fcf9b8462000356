// The commands that the main window connects itself: closing, the idle
// state, undo, the choice of the active code in the code box, and the
// data-file commands on the point file as a whole
// (new, open, save, save as, the recent files) and on the selection (save,
// copy to the clipboard, the KMS coordinate list and the text list).

#include "mainwindow/tyxmainform.h"

#include "core/document.h"
#include "core/errorwindow.h"
#include "core/listexports.h"
#include "core/opendata.h"
#include "core/pointfilewrite.h"
#include "commands/edit/filedrop.h"
#include "commands/edit/undocommand.h"
#include "engine/undo.h"
#include "engine/blocknumbers.h"
#include "engine/objectlists.h"
#include "mainwindow/keyboardhelp.h"
#include "mainwindow/mainstate.h"
#include "commands/construction/autoberegn.h"
#include "commands/dhm/dtmcommands.h"
#include "commands/codes/filtercommands.h"
#include "commands/dhm/meshcommands.h"
#include "commands/imagery/picturecommands.h"
#include "commands/edit/texteditorcommand.h"
#include "commands/dhm/tincommands.h"
#include "commands/web/wmscommands.h"
#include "mainwindow/settingscommands.h"
#include "mainwindow/toolwindowhost.h"
#include "toolwindows/toolwindows.h"
#include "params/tyxpar.h"
#include "params/recentfiles.h"
#include "params/shortcuts.h"
#include "pictures/picturemanager.h"
#include "windows/functionwindow.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

void TTyxMainForm::connectCommands()
{
    menus.connect(QStringLiteral("Exit1"), this, [this] { close(); });
    menus.connect(QStringLiteral("Info1"), this, [this] { InfoState(); });
    if (QToolButton *info = toolButtons.value(QStringLiteral("InfoButton"))) {
        info->setEnabled(true);
        connect(info, &QToolButton::clicked, this, [this] { InfoState(); });
    }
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
    registerTextEditorCommand(commandContext());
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
    connectAutoBeregn(commandContext());
    connectSettingsCommands(*this);
    connectFilterCommands(commandContext());
    connectMeshCommands(commandContext());
    connectDtmCommands(commandContext());
    connectTinCommands(commandContext());
    connectCommandMachine();
    connectViewCommands();
    connectStoredViews();
    connectDisplayToggles();
    connectStatusBar();
    connectKeyboardHelp(menus, this);
    registerPictureCommands(commandContext());
    createPictureFrame();
    registerWmsCommands(commandContext(), {[this] { ToolButton19Click(); }});
    connectToolWindowCommands(*this);
}

void TTyxMainForm::connectFileCommands()
{
    // Before a file replaces the document: no hover label on half-loaded
    // lists, no work line, previews or markers of the old file.
    auto beginFileWork = [this] {
        Timer1->stop();
        hoverAllowed = false;
        clearWorkLine();
        resetWinBitmaps();
        Shape1->hide();
        hideKShapes();
    };
    auto afterLoad = [this] {
        updateCaption();
        rebuildBlocksIfLarge();
        redrawMap();
    };

    auto newFile = [this, beginFileWork] {
        if (checkDrawing())
            return;
        beginFileWork();
        if (newData()) {
            updateCaption();
            redrawMap();
            InfoState();
        }
        hoverAllowed = true;
    };
    auto openFile = [this, beginFileWork, afterLoad] {
        if (checkDrawing())
            return;
        beginFileWork();
        if (Open_win()) {
            RecentFileList2->AddFile(dataFileName);
            afterLoad();
        }
        updateCaption();
        hoverAllowed = true;
    };
    auto saveFile = [this](int method) {
        if (checkDrawing())
            return;
        Timer1->stop();
        Timer2->stop();
        hoverAllowed = false;
        if (method == saveMethodSaveAs)
            dataChanged = true;
        bool ok = false;
        Save_win(method, ok, true);
        if (ok) {
            if (method == saveMethodWhole)
                wr_prompt(dataFileName + QStringLiteral(" gemt ..."));
            RecentFileList2->AddFile(dataFileName);
        }
        updateCaption();
        hoverAllowed = true;
        Timer2->start();
    };

    menus.connect(QStringLiteral("New1"), this, newFile);
    menus.connect(QStringLiteral("Open1"), this, openFile);
    menus.connect(QStringLiteral("Save1"), this, [saveFile] { saveFile(saveMethodWhole); });
    menus.connect(QStringLiteral("SaveAs1"), this, [saveFile] { saveFile(saveMethodSaveAs); });
    const std::pair<const char *, std::function<void()>> buttons[] = {
        {"SpeedButton13", newFile}, {"SpeedButton12", openFile}, {"SpeedButton14", [saveFile] { saveFile(saveMethodWhole); }}};
    for (const auto &entry : buttons) {
        const std::function<void()> &command = entry.second;
        QToolButton *button = toolButtons.value(QLatin1String(entry.first));
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this, command] {
            if (!checkDrawing())
                command();
        });
    }

    menus.connect(QStringLiteral("Gemvalgte1"), this, [this] {
        if (checkDrawing())
            return;
        Timer2->stop();
        bool ok = false;
        Save_win(saveMethodSelected, ok, true);
        if (ok)
            wr_prompt(QStringLiteral("Valgte data gemt ..."));
        Timer2->start();
    });
    menus.connect(QStringLiteral("Kopiervalgte1"), this, [this] {
        if (numSel == 0) {
            err_win(QStringLiteral("Der er ikke valgt punkter !"));
            return;
        }
        Timer2->stop();
        bool ok = false;
        Save_win(saveMethodClipboard, ok, false);
        if (ok)
            wr_prompt(QStringLiteral("Valgte data gemt i udklipsholder ..."));
        Timer2->start();
    });
    menus.connect(QStringLiteral("KMSmatr1"), this, [this] {
        if (checkDrawing())
            return;
        act_funktion = QStringLiteral("Exportér valgte til KMS-format");
        bool ok = false;
        save_kms_file(ok);
        if (ok)
            wr_prompt(QStringLiteral("Valgte data gemt ..."));
    });
    menus.connect(QStringLiteral("GemListe1"), this, [this] {
        if (checkDrawing())
            return;
        if (numSel == 0) {
            err_win(QStringLiteral("Der er ikke valgt tekster !"));
            return;
        }
        act_funktion = QStringLiteral("Exportér valgte tekster til liste-fil");
        bool ok = false;
        save_text_list(ok);
        if (ok)
            wr_prompt(QStringLiteral("Valgte tekster gemt ..."));
    });

    RecentFileList2->OnClick = [beginFileWork, afterLoad](const QString &fileName) {
        beginFileWork();
        if (openDocumentFile(fileName, saveMethodAsk))
            afterLoad();
        hoverAllowed = true;
    };

    // A point file dropped on the window is loaded as a recent file is and
    // joins the recent files; a picture opens as a background picture.
    FileDropActions drop;
    drop.loadPointFile = [this, beginFileWork, afterLoad](const QString &fileName) {
        beginFileWork();
        const bool loaded = openDocumentFile(fileName, saveMethodAsk);
        if (loaded) {
            RecentFileList2->AddFile(dataFileName);
            afterLoad();
        }
        hoverAllowed = true;
        return loaded;
    };
    drop.picturesChanged = [this] {
        // A picture without a place waits for its area in a command of its
        // own, whose prompt a redraw would cover; placing it redraws.
        if (cmdState == idleState)
            redrawMap();
        updatePictureManager();
    };
    acceptFileDrops(*this, std::move(drop));
}
