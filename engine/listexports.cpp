#include "engine/listexports.h"

#include "core/codetable.h"
#include "core/filenames.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/pointfileread.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"

#include <optional>

namespace {

const QChar tab = QLatin1Char('\t');
constexpr int admRekvirentLine = 5;

// The code-table description of the point's object code, its "_" turned
// into TABs; empty when the code is not in the table.
QString kmsDescription(const QString &pkode)
{
    QString base = pkode;  // a code system without geometry digits keeps the whole code
    getKode(pkode, base);
    int idx = 0;
    bool found = false;
    findKode(base, idx, found);
    if (!found)
        return QString();
    return trimBlanks(kodeTab[idx].beskriv).replace(QLatin1Char('_'), tab);
}

// The internal position of a point; an orto point's from its base line.
bool kmsPosition(const punkttype *p, double &xp, double &yp)
{
    xp = p->xp;
    yp = p->yp;
    if (!p->orto)
        return true;
    bool ok = false;
    ortoCoord(p->pktnr, p->yp, p->xp, xp, yp, ok);
    return ok;
}

QString kmsLine(const punkttype *p, double xp, double yp)
{
    double first = 0.0, second = 0.0;
    internalToFile(axisOrder, xp, yp, first, second);
    return trimBlanks(p->pktnr) + tab + trimBlanks(fmtXY(first)) + tab + trimBlanks(fmtXY(second)) + tab
           + kmsDescription(p->pkode);
}

// Asks one text of an export; false when cancelled.
bool askText(const InputQuestion &ask, QString &answer, const QString &def, const QString &prompt)
{
    const std::optional<QString> given = ask ? ask(prompt, def) : std::nullopt;
    if (given)
        answer = *given;
    return given.has_value();
}

// Asks the file of an export in a save dialog; false when cancelled.
bool askFile(const FileQuestion &ask, QString &file, const QString &initial, const QString &title, int kind,
             int filterIndex)
{
    const std::optional<QString> chosen =
        ask ? ask({.title = title, .initial = initial, .kind = kind, .save = true, .filterIndex = filterIndex})
            : std::nullopt;
    if (chosen)
        file = *chosen;
    return chosen.has_value();
}

// Backs the file up under its export backup name and writes the lines as
// produce makes them, a piece at a time; the reason of a failure goes to
// messages.
bool writeExport(const QString &file, const std::function<void(const LineSink &)> &produce, QStringList &messages)
{
    QString error;
    const bool written = backupExisting(file, exportBackupName(file), error) && writeLinesSafely(file, produce, error);
    if (!written)
        messages << error;
    return written;
}

// The lines of the coordinate list, one at a time.
void produceKmsLines(const QString &rekvirentId, const QString &journalNr, QStringList *missingOrto,
                     const LineSink &sink)
{
    sink(rekvirentId);
    sink(journalNr);
    sink(systemName);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected || p->slettet != 0)
            continue;
        double xp = 0.0, yp = 0.0;
        if (kmsPosition(p, xp, yp))
            sink(kmsLine(p, xp, yp));
        else if (missingOrto)
            *missingOrto << trimBlanks(p->pktnr);
    }
}

// The lines of the text list, one at a time.
void produceTextListLines(const QString &prefix, const QString &postfix, const LineSink &sink)
{
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->selected && t->slettet == 0)
            sink(prefix + trimRight(t->txt) + postfix);
}

}  // namespace

QString exportBackupName(const QString &file)
{
    return file + QStringLiteral(".bak");
}

QStringList kmsFileLines(const QString &rekvirentId, const QString &journalNr, QStringList *missingOrto)
{
    QStringList lines;
    produceKmsLines(rekvirentId, journalNr, missingOrto, [&lines](const QString &line) { lines << line; });
    return lines;
}

QStringList save_kms_file(bool &ok, const InputQuestion &askInput, const FileQuestion &askSaveFile)
{
    ok = false;
    QStringList messages;
    QString rekvirentId, journalNr, file, initial;
    if (!askText(askInput, rekvirentId, trimBlanks(admLines[admRekvirentLine]), QStringLiteral("Indtast RekvirentId"))
        || !askText(askInput, journalNr, trimBlanks(admLines[admJournalLine]), QStringLiteral("Indtast Journalnr.")))
        return messages;
    bool exists = false;
    changeExtExists(dataFileName, QStringLiteral("kms"), initial, exists);
    if (!askFile(askSaveFile, file, initial, QStringLiteral("Gem valgte i KMS Digital koordinatliste"), 8, 2))
        return messages;
    mainwin::wr_status(QStringLiteral("Vent... Gemmer data..."));
    // Written as the lines are made; the orto points left out are named
    // afterwards (also when the file could not be written).
    QStringList missingOrto;
    ok = writeExport(
        file, [&](const LineSink &sink) { produceKmsLines(rekvirentId, journalNr, &missingOrto, sink); }, messages);
    if (!missingOrto.isEmpty())
        messages << QStringLiteral("Ortopunkter uden basispunkter er ikke med i listen: ")
                        + missingOrto.join(QStringLiteral(", "));
    return messages;
}

QStringList textListLines(const QString &prefix, const QString &postfix)
{
    QStringList lines;
    produceTextListLines(prefix, postfix, [&lines](const QString &line) { lines << line; });
    return lines;
}

QStringList save_text_list(bool &ok, const InputQuestion &askInput, const FileQuestion &askSaveFile)
{
    ok = false;
    QStringList messages;
    QString file, prefix, postfix;
    const QString blank = QStringLiteral(" ");
    if (!askFile(askSaveFile, file, dataFileName, QStringLiteral("Gem data i liste"), 20, 1)
        || !askText(askInput, prefix, blank, QStringLiteral("Prefix-tekst: "))
        || !askText(askInput, postfix, blank, QStringLiteral("Postfix-tekst: ")))
        return messages;
    ok = writeExport(file, [&](const LineSink &sink) { produceTextListLines(prefix, postfix, sink); }, messages);
    return messages;
}
