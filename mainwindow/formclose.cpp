// Closing the main window: the question whether to save a changed document
// (FormCloseQuery) and the close itself (FormClose), which writes the
// parameter files and the registry settings back and releases Meridex.

#include "mainwindow/tyxmainform.h"

#include "core/projectregistry.h"
#include "core/tracelog.h"
#include "engine/codevisibility.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/pointfilewrite.h"
#include "engine/savequestion.h"
#include "engine/undo.h"
#include "mainwindow/documentmessages.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mainwindowlayout.h"
#include "params/reloadparams.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/windowstate.h"
#include "windows/functionwindow.h"

#include <QCloseEvent>
#include <QStringList>
#include <QTimer>

bool TTyxMainForm::FormCloseQuery()
{
    SaveMenusReg();
    // A program that ends because the project's parameter files could not
    // be read has nothing of the user's to save; what start-up put in
    // their place is not offered for saving.
    if (!paramsRead)
        return true;
    try {
        QStringList messages;
        const bool goOn = askSaveChanges(saveMethodAsk, documentQuestionsInWindows(), messages);
        showMessages(messages);
        return goOn;
    } catch (...) {
        return false;
    }
}

void TTyxMainForm::FormClose()
{
    traceLog(QStringLiteral("FormClose"));
    AppClosing = true;
    Timer1->stop();
    Timer2->stop();
    if (FunktionF)
        FunktionF->hide();
    askSaveResultFile();

    // The parameter files are written before the document is released, so
    // that they keep the settings the user left (the release switches the
    // texts on). Files that could not be read at start-up are never
    // replaced by defaults.
    if (paramsRead) {
        write_tyx_par_file();
        write_zupo_par_file();
        write_zupo_adm_file();
    }
    writeLastProj();

    clearWorkLine();
    clearInfoLines();
    setAllKodeVis(true);
    showTexts = true;
    clearDocumentLists();
    freeUndoLevels();

    Bitmap = QImage();
    drawBitmap = QImage();
    viewBitmaps = {};

    saveTyxKeys();
    platform::saveWindowState(*this, mainWindowStateKey, platform::WindowKeeps::PositionSizeAndMaximised);
    keepMenuPlacements = false;
    freeMeridex();
    traceLog(QStringLiteral("FormClose End"));
    if (traceOn)
        closeTraceLog();
}

void TTyxMainForm::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    m_closed = true;
    event->accept();
}
