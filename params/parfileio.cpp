/*
 * Locates, reads and reports on small parameter files, with functions that share no state.
 * parFileIn settles which file is meant, readNumberedLines splits its lines into a number and the
 * rest for a callback, and the parse functions turn such a text into a value.
 */
#include "params/parfileio.h"

#include "core/fieldreaders.h"
#include "core/projectdirs.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

QString parFileIn(const QString &altDir, const QString &name)
{
    // altDir and name are joined as they stand, so altDir must bring its closing "/". A missing
    // file there falls back to the project folder.
    if (!trimBlanks(altDir).isEmpty()) {
        const QString alternative = platform::findFileNoCase(altDir + name);
        if (QFileInfo(alternative).isFile())
            return alternative;
    }
    return platform::findFileNoCase(projectFile(name));
}

NumberedRead readNumberedLines(const QString &file, BadLines badLines,
                               const std::function<bool(int number, const QString &rest)> &take)
{
    platform::TextFileReader reader;
    if (!reader.open(file))
        return NumberedRead::Failed;
    // Remembered so that a Skip run reads on to the end and still returns BadLine.
    bool badLine = false;
    QString line;
    while (reader.readLine(line)) {
        int number = 0;
        int pos = 0;
        int err = 0;
        getInt(line, number, pos, err);
        if (err == -1)
            continue;  // nothing but separators
        if (err != 0) {
            if (badLines == BadLines::Stop)
                return NumberedRead::BadLine;
            badLine = true;
            continue;
        }
        if (!take(number, line.mid(pos)))
            break;
    }
    // A read error outranks skipped lines, because what came after it is unknown.
    if (reader.failed())
        return NumberedRead::Failed;
    return badLine ? NumberedRead::BadLine : NumberedRead::Complete;
}

// value is left untouched on failure, so a caller can preset a default: " 12 " gives 12, "12.5"
// changes nothing.
bool parseParInt(const QString &text, int &value)
{
    bool ok = false;
    const int n = trimBlanks(text).toInt(&ok, 10);
    if (ok)
        value = n;
    return ok;
}

bool parseParReal(const QString &text, double &value)
{
    // A setting never holds "inf" or "nan".
    const std::optional<double> x = finiteNumber(trimBlanks(text));
    if (!x)
        return false;
    value = *x;
    return true;
}

void parFileMessage(const QString &text)
{
    platform::messageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text);
}

void cannotOpenMessage(const QString &file)
{
    parFileMessage(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke åbnes !"));
}

void cannotSaveParFile(const QString &file, const QString &reason) { parFileMessage(cannotSaveMessage(file, reason)); }

