#include "params/parfileio.h"

#include "core/fieldreaders.h"
#include "core/texthelpers.h"
#include "params/projectdirs.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

QString parFileIn(const QString &altDir, const QString &name)
{
    if (!trimBlanks(altDir).isEmpty()) {
        const QString alternative = platform::findFileNoCase(altDir + name);
        if (QFileInfo(alternative).isFile())
            return alternative;
    }
    return platform::findFileNoCase(projectFile(name));
}

ParLine splitParLine(const QString &line, int &number, QString &rest)
{
    int pos = 0;
    int err = 0;
    getInt(line, number, pos, err);
    if (err == -1)
        return ParLine::Blank;
    if (err != 0)
        return ParLine::Bad;
    rest = line.mid(pos);
    return ParLine::Entry;
}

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
    const QString t = trimBlanks(text);
    // toDouble also takes "inf" and "nan"; a setting never holds those.
    bool ok = false;
    const double x = t.toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return false;
    value = x;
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

void cannotSaveMessage(const QString &file)
{
    parFileMessage(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke gemmes !"));
}

