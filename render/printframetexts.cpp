/*
 * Looks up the job's value for a placeholder and writes it over the matching texts of the linked
 * text list. The lookup reports a match through found and not through the returned string, since a
 * known placeholder may have an empty value.
 */
#include "render/printframetexts.h"

#include "core/document.h"
#include "core/formatting.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"

QString frameTextValue(const QString &placeholder, bool &found)
{
    found = true;
    if (placeholder == QLatin1String("TXT_OPGAVE"))
        return opgave;
    if (placeholder == QLatin1String("TXT_INIT"))
        return admLines[admInitialsLine];
    if (placeholder == QLatin1String("TXT_JOURNAL"))
        return admLines[admJournalLine];
    // TXT_LINIE3 gives admLines[3]: the digit is the index itself, with no shift.
    for (int i = 1; i <= 5; ++i) {
        if (placeholder == QStringLiteral("TXT_LINIE%1").arg(i))
            return admLines[std::size_t(i)];
    }
    if (placeholder == QLatin1String("TXT_MSTOK"))
        return QStringLiteral("1:%1").arg(printScale);
    if (placeholder == QLatin1String("TXT_SYSTEM"))
        return systemName;
    if (placeholder == QLatin1String("TXT_PROJEKT"))
        return fileDirs[0];
    if (placeholder == QLatin1String("TXT_FILNAVN"))
        return dataFileName;
    if (placeholder == QLatin1String("TXT_DATO"))
        return dateStr();
    found = false;
    return {};
}

void replace_title_texts()
{
    for (txt_type *t = txtFirst; t; t = t->next) {
        bool found = false;
        const QString value = frameTextValue(t->txt, found);
        // Testing found lets an empty value clear its placeholder, while ordinary texts stay
        // untouched.
        if (found)
            t->txt = value;
    }
}
