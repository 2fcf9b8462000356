#include "core/projectdirs.h"

#include "core/filenames.h"
#include "core/texthelpers.h"
#include "platform/paths.h"

#include <QFileInfo>

QString QelPrjDir;
QString QelProgramDir;

void resetProjectDirs()
{
    QelPrjDir.clear();
    QelProgramDir.clear();
}

QString projectFile(const QString &name)
{
    if (QelPrjDir.isEmpty())
        return name;
    if (QelPrjDir.endsWith(QLatin1Char('/')))
        return QelPrjDir + name;
    return QelPrjDir + QLatin1Char('/') + name;
}

QString parameterFile(const QString &name)
{
    QString full = fullFileName(trimBlanks(name), 0);
    if (full.isEmpty())
        return QString();
    if (QFileInfo(full).isRelative())
        full = projectFile(full);
    return platform::findFileNoCase(full);
}
