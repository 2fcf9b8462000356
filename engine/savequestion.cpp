/*
 * Settles unsaved work in two stages, the code table before the data, and folds the answers into
 * one go-or-stop result. A false from the first stage ends the whole, so a failed table write
 * keeps the data question from opening. The flags kodeTabChanged and dataChanged decide whether a
 * stage asks.
 */
#include "engine/savequestion.h"

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/document.h"
#include "core/filenames.h"
#include "engine/objectlists.h"
#include "engine/pointfilewrite.h"
#include "params/zupopar.h"

#include <QFileInfo>

namespace {

// False when the user wanted the table saved and it was not (its message
// is in the error window, which no question may then cover).
bool askSaveCodeTable(const DocumentQuestions &ask)
{
    if (!kodeTabChanged || !ask.saveCodeTable)
        return true;
    bool saved = true;
    if (ask.saveCodeTable(QStringLiteral("Kodetabel ændret - Skal den gemmes"))) {
        const std::optional<QString> file =
            ask.file ? ask.file({.title = QStringLiteral("Kodetabel"),
                                 .initial = fullFileName(kodeTabFile, 2),
                                 .kind = 2,
                                 .save = true,
                                 .openOpts = 2})
                     : std::nullopt;
        // A cancelled dialog gives no file and counts as settled: the write is skipped, saved is
        // true and the flag is cleared, as after a Nej.
        saved = !file || write_code_table(*file, true);
    }
    kodeTabChanged = !saved;
    return saved;
}

QString saveQuestion()
{
    if (isUnnamedDocument(dataFileName))
        return QStringLiteral("Gem ændringer?");
    return QStringLiteral("Gem ") + QFileInfo(dataFileName).fileName() + u'?';
}

}  // namespace

bool askSaveChanges(int method, const DocumentQuestions &ask, QStringList &messages)
{
    if (!askSaveCodeTable(ask))
        return false;
    if (!dataChanged)
        return true;
    const std::optional<bool> answer = ask.saveChanges ? ask.saveChanges(saveQuestion()) : std::nullopt;
    if (!answer)
        return false;
    if (!*answer)
        return true;
    bool ok = false;
    const SaveOutcome saved = Save_win(method, ok, true, ask.file);
    // Taken over before the result is judged, so a failed save hands on its messages too.
    messages << saved.messages;
    return saved.result == SaveResult::Saved || saved.result == SaveResult::NothingToSave;
}
