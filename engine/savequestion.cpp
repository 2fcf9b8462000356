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

bool askSaveChanges(int method, const SaveChangesQuestion &ask, QStringList &messages)
{
    askSaveCodeTable();
    if (!dataChanged)
        return true;
    const std::optional<bool> answer = ask ? ask(saveQuestion()) : std::nullopt;
    if (!answer)
        return false;
    if (!*answer)
        return true;
    bool ok = false;
    const SaveOutcome saved = Save_win(method, ok, true);
    messages << saved.messages;
    return saved.result == SaveResult::Saved || saved.result == SaveResult::NothingToSave;
}
