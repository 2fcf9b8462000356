/*
 * Turns a service record and a map area into a GetCoverage address, and wraps the download in a
 * batch task. A cell size is chosen first, from the record or from the window's pixels. The
 * request then fits whole cells to the area within the service's limits and derives the sent box
 * from that grid, so BBOX, WIDTH and HEIGHT agree with each other. Numbers stored as text in the
 * record are read leniently, and an unreadable one counts as no limit.
 */
#include "webservices/wcsrequests.h"

#include "core/texthelpers.h"
#include "engine/epsgcodes.h"
#include "webservices/requestaddress.h"

#include <algorithm>
#include <cmath>

// Width is fitted before height. For 1000 by 500 m at cell 1 with limits 500 and 200, the width
// raises the cell to 2, the height of 250 cells then raises it to 2.5, and the grid becomes 400 by
// 200.
WcsGridFit wcsFitCells(double dx, double dy, double cell, int maxWidth, int maxHeight)
{
    WcsGridFit fit;
    // Written as negated comparisons so that NaN is refused too; the caller sees a grid of 0 by 0.
    if (!(cell > 0) || !(dx > 0) || !(dy > 0))
        return fit;
    if (maxWidth > 0 && std::lround(dx / cell) > maxWidth)
        cell = dx / maxWidth;
    // This test uses the cell as the width limit left it. Growing it further can only lower the
    // width, so that limit still holds.
    if (maxHeight > 0 && std::lround(dy / cell) > maxHeight)
        cell = dy / maxHeight;
    fit.cell = cell;
    fit.width = int(std::lround(dx / cell));
    fit.height = int(std::lround(dy / cell));
    return fit;
}

double wcsServiceCellSize(const WCS_Type &s)
{
    const std::optional<double> cell = finiteNumber(s.CellSize);
    return cell && *cell > 0 ? *cell : 0.0;
}

WcsCellChoice wcsCellFor(const WCS_Type &s, double dx, double dy, int windowWidth, int windowHeight)
{
    if (const double given = wcsServiceCellSize(s); given > 0)
        return {given, QString()};
    // The lower bound of 1 keeps a window without size from causing a division by zero.
    const int across = std::clamp(windowWidth, 1, wcsLargestChosenGrid);
    const int down = std::clamp(windowHeight, 1, wcsLargestChosenGrid);
    // The coarser direction decides. 1234 m over 1000 pixels and 500 m over 800 give 1.234, which
    // is rounded up to 1.24. The tiny subtraction keeps floating-point noise from lifting an exact
    // centimetre value to the next one, and 0.01 is the floor.
    const double fit = std::max(std::fabs(dx) / across, std::fabs(dy) / down);
    // Whole centimetres, rounded up so that the grid stays within the limit.
    const double cell = std::max(0.01, std::ceil(fit * 100.0 - 1e-9) / 100.0);
    return {cell, QStringLiteral("Cellestørrelse %1 m, så gridet højst får %2 × %3 celler som kortvinduets pixels "
                                 "(tjenesten angiver ingen CellSize).")
                      .arg(QString::number(cell, 'f', 2))
                      .arg(across)
                      .arg(down)};
}

// A "-" from getEpsgStr means that the projection has no EPSG text.
QString wcsCrs(const WCS_Type &s, const WmsProjection &projection)
{
    const QString epsg = getEpsgStr(projection.systemName, projection.zone);
    return epsg != QLatin1String("-") ? epsg : s.RefSys;
}

namespace {

// Blank, negative and unreadable texts all become 0, which wcsFitCells takes as no limit.
int wcsWholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// Both ends belong to the range: with 1000 and 25000, a scale of 25000 passes and 25001 does not.
// If either text is unreadable, or the maximum is 0, every scale passes.
bool wcsInScaleRange(const WCS_Type &s, double mapScale)
{
    bool minOk = false, maxOk = false;
    const qint64 minScale = s.minScale.trimmed().toLongLong(&minOk);
    const qint64 maxScale = s.maxScale.trimmed().toLongLong(&maxOk);
    if (!minOk || !maxOk || maxScale == 0)
        return true;
    return !(double(minScale) > mapScale || mapScale > double(maxScale));
}

// name=value with the value encoded.
void addWcsParameterText(QString &address, const QString &text)
{
    // The first "=" divides name from value, so "key=a=b" sends "a=b" as the value. Text with no
    // name before the "=" adds nothing.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0)
        addQueryParam(address, text.left(eq).trimmed(), text.mid(eq + 1));
}

}  // namespace

std::optional<WcsCoverageRequest> wcsCoverageRequest(const WCS_Type &s, const WmsProjection &projection,
                                                     double mapScale, double left, double top, double dx,
                                                     double dy, double cell)
{
    if (!wcsInScaleRange(s, mapScale))
        return std::nullopt;
    const WcsGridFit grid = wcsFitCells(std::fabs(dx), std::fabs(dy), cell, wcsWholeNumber(s.maxWidth),
                                        wcsWholeNumber(s.maxHeight));
    if (grid.width <= 0 || grid.height <= 0)
        return std::nullopt;
    // The top left corner is fixed and the other edges follow the grid. An area of 1004 by 998 m
    // at cell 10 becomes 100 by 100 cells, so the east edge moves in by 4 m and the south edge out
    // by 2 m.
    const WmsBox box{left, top - grid.height * grid.cell, left + grid.width * grid.cell, top};
    const QString format = s.imageType.isEmpty() ? QStringLiteral("tif") : s.imageType;
    // A login text holding "=" is a ready name=value pair and travels in the address.
    const bool loginAsParameter = s.loginString.contains(QLatin1Char('='));

    QString address = s.URL;
    addRawQuery(address, s.Wmtver.isEmpty() ? QStringLiteral("VERSION=1.0.0") : s.Wmtver);
    if (loginAsParameter) {
        addWcsParameterText(address, s.loginString);
        if (!s.passwordString.isEmpty())
            addWcsParameterText(address, s.passwordString);
    }
    addQueryParam(address, QStringLiteral("CRS"), wcsCrs(s, projection));
    // The comparison is made in upper case, so a URL that already names the service in any letter
    // case does not get the parameter twice.
    if (!upperDK(s.URL).contains(QLatin1String("SERVICE=WCS")))
        addQueryParam(address, QStringLiteral("SERVICE"), QStringLiteral("WCS"));
    addQueryParam(address, QStringLiteral("REQUEST"), QStringLiteral("GetCoverage"));
    addQueryParam(address, QStringLiteral("BBOX"), wmsBoxText(box));
    addQueryParam(address, QStringLiteral("Coverage"), s.Layers);
    addQueryParam(address, QStringLiteral("WIDTH"), QString::number(grid.width));
    addQueryParam(address, QStringLiteral("HEIGHT"), QString::number(grid.height));
    addQueryParam(address, QStringLiteral("FORMAT"), format);
    if (!s.ServiceName.isEmpty())
        addQueryParam(address, QStringLiteral("servicename"), s.ServiceName);

    WCS_Type sent = s;
    sent.imageType = format;
    WcsCoverageRequest result{wcsHttpRequest(sent, address), grid, box};
    // The answer is a grid, whatever the format's name says.
    result.request.imageType.clear();
    return result;
}

// Coordinates are rounded to the nearest thousand: north 6200499 and east 550500 end the name with
// "_6200_551.tif".
QString wcsProposedFileName(const QString &prefix, const WCS_Type &s, double north, double east)
{
    return prefix + safeFileNamePart(s.Navn) + QLatin1Char('_') + QString::number(std::llround(north / 1000.0)) +
           QLatin1Char('_') + QString::number(std::llround(east / 1000.0)) + QStringLiteral(".tif");
}

// The task captures its own copies of the request and file name, so it can run after the caller
// has returned. The cancel check is attached inside the task because the context exists only while
// it runs.
BatchTask wcsCoverageTask(const QString &name, QVariantMap params, const HttpRequest &request,
                          const QString &fileName, bool showRec)
{
    params.insert(QStringLiteral("fname"), fileName);
    return BatchTask{name, params, [request, fileName, showRec](platform::TaskContext &context) {
                         HttpRequest r = request;
                         r.cancelled = [&context] { return context.isCancelled(); };
                         bool ok = false;
                         HttpAnswer answer;
                         HttpGetData(r, fileName, showRec, ok, &answer);
                         return ok ? QVariant(true) : QVariant(answer.error);
                     }};
}
