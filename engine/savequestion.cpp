#include "engine/savequestion.h"

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "engine/objectlists.h"
#include "engine/pointfilewrite.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"

#include <QFileInfo>

namespace {

void askSaveCodeTable()
{
    if (!kodeTabChanged)
        return;
    bool keepAsking = false;
    if (TacceptForm::accept_win(QStringLiteral("Kodetabel ændret - Skal den gemmes"))) {
        QString file;
        bool chosen = false;
        file_win(file, fullFileName(kodeTabFile, 2), QStringLiteral("Kodetabel"), 2, 2, 0, chosen, 1, 1);
        keepAsking = chosen && !write_code_table(file, true);
    }
    kodeTabChanged = keepAsking;
}

QString saveQuestion()
{
    if (isUnnamedDocument(dataFileName))
        return QStringLiteral("Gem ændringer?");
    return QStringLiteral("Gem ") + QFileInfo(dataFileName).fileName() + u'?';
}

}  // namespace

bool askSaveChanges(int method)
{
    askSaveCodeTable();
    if (!dataChanged)
        return true;
    const QMessageBox::StandardButton answer =
        platform::messageBox(QMessageBox::Question, QStringLiteral("Bekræft"), saveQuestion(),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    bool ok = false;
    const SaveResult result = Save_win(method, ok, true);
    return result == SaveResult::Saved || result == SaveResult::NothingToSave;
}
