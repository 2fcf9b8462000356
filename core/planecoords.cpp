#include "core/planecoords.h"

QString axisOrder = QStringLiteral("NW");

QString axisNameX = QStringLiteral("Y");
QString axisNameY = QStringLiteral("X");
QString axisNameZ = QStringLiteral("Z");

void resetPlaneCoords()
{
    axisOrder = QStringLiteral("NW");
    axisNameX = QStringLiteral("Y");
    axisNameY = QStringLiteral("X");
    axisNameZ = QStringLiteral("Z");
}

void fileToInternal(const QString &order, double first, double second, double &xp, double &yp)
{
    if (order == QLatin1String("NE")) {
        yp = first;
        xp = -second;
    } else if (order == QLatin1String("EN")) {
        xp = -first;
        yp = second;
    } else {
        yp = first;
        xp = second;
    }
}

void internalToFile(const QString &order, double xp, double yp, double &first, double &second)
{
    if (order == QLatin1String("NE")) {
        first = yp;
        second = -xp;
    } else if (order == QLatin1String("EN")) {
        first = -xp;
        second = yp;
    } else {
        first = yp;
        second = xp;
    }
}
