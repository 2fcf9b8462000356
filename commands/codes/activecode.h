#pragma once
// A code chosen or picked as the active code ("Aktuel kode"): a code the
// code table lacks is added to it while the table has room, with the
// message "Kode er ikke i tabel! - Tilføjes", and the symbology is made
// again; a full table refuses it ("... tabellen er fuld ! - Aktiv kode er
// uændret") and the active code stays. GUI thread only.

#include <QString>

class CommandContext;

// code (trimmed by the caller) as the active code, shown in the window's
// code box; false, with the message, when the table had no room for it.
bool adoptActiveCode(CommandContext &context, const QString &code);
