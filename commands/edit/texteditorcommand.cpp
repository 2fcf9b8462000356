// "Tekst &Editor" of the main window: the point file, saved first, or
// another file chosen, in the text editor window (or the outside editor of
// zupo.par entry 65). The document is not reloaded afterwards; the main
// window's file-age check tells the user when the file was changed.

#include "commands/edit/texteditorcommand.h"

#include "commands/commandcontext.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/texthelpers.h"
#include "editor/texteditform.h"
#include "engine/pointfilewrite.h"
#include "params/startprogram.h"
#include "params/startup.h"
#include "params/zupopar.h"
#include "platform/keyboardhandover.h"

#include <QString>

#include <optional>

namespace {

// The file to edit: the point file saved first, or another one chosen;
// none when the save or the choice was cancelled.
std::optional<QString> chooseFileToEdit()
{
    if (TacceptForm::accept_2(QStringLiteral("Skal aktuelle data redigeres ?"),
                              QStringLiteral("Bemærk: Hvis data rettes, skal filen"), QStringLiteral("genindlæses i Tyx"))) {
        loadFileName = dataFileName;
        bool ok = false;
        const SaveOutcome saved = Save_win(saveMethodWhole, ok, true, askFileWin);
        err_win_list(saved.messages);
        if (saved.result != SaveResult::Saved)
            return std::nullopt;
        return dataFileName;
    }
    bool ok = false;
    QString file;
    file_win(file, dataFileName, QStringLiteral("Redigér data"), 8, 1, 0, ok, 0, 1);
    if (!ok)
        return std::nullopt;
    return file;
}

void editDataFile(CommandContext &context)
{
    context.holdPeriodicTimer(true);
    const std::optional<QString> file = chooseFileToEdit();
    if (!file) {
        context.holdPeriodicTimer(false);
        return;
    }
    context.updateCaption();
    context.holdPeriodicTimer(false);
    if (!useQelEditor) {
        startProgram(trimBlanks(zupoPar[65].value), true, {*file});
        return;
    }
    if (!EditForm)
        return;
    if (!EditForm->CheckFileSave())
        return;
    EditForm->Open(*file);
    platform::showWithKeyboard(*EditForm);
}

}  // namespace

void registerTextEditorCommand(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("TekstEditor1"), [&context] { editDataFile(context); });
}
