/*
 * Makes a picked code the active one, where the result of addPickedCode decides whether it is
 * refused, added first or taken as it is.
 */
#include "commands/codes/activecode.h"

#include "calc/objectchanges.h"
#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "engine/codevisibility.h"
#include "params/tyxpar.h"

bool adoptActiveCode(CommandContext &context, const QString &code)
{
    switch (addPickedCode(code)) {
    case CodeRowResult::TableFull:
        err_win(QStringLiteral("Kode er ikke i tabel, og tabellen er fuld ! - Aktiv kode er uændret"));
        return false;
    case CodeRowResult::Added:
        err_win(QStringLiteral("Kode er ikke i tabel! - Tilføjes"));
        updateSymbology();
        break;
    case CodeRowResult::InTable: break;
    }
    // Reached only when the table had the code or took it.
    aktKode = code;
    context.showActiveCode();
    return true;
}
