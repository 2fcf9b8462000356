/*
 * Holds the project and program folders as globals and joins file names to the project folder,
 * adding a missing slash.
 */
#include "params/projectdirs.h"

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
