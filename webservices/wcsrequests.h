#pragma once
// The WCS requests: GetCoverage of the map window or of a picked area at a
// cell size, as a GeoTIFF grid (or the service's format) for the terrain
// model, and the task that fetches one.
//
// The grid's cells are whole: the box keeps its left and top edges and its
// right and bottom edges move to the last whole cell. A service that limits
// its grids (maxWidth, maxHeight) gets coarser cells instead of a larger
// grid. Values are encoded one by one (webservices/requestaddress.h), as for
// WMS; the version text is kept whole.
//
// A failed download never loads an older grid of the same name: the task
// fails, and the batch's end (downloadbatches.h) loads nothing and says so.

#include "params/servicerecords.h"
#include "webservices/downloadbatches.h"
#include "webservices/httpdownload.h"
#include "webservices/wmsrequests.h"

#include <QString>

#include <optional>

// Cells across and down at a cell size, the cell grown to keep within the
// service's limits (0: none).
struct WcsGridFit {
    double cell = 0;
    int width = 0;
    int height = 0;
};
WcsGridFit wcsFitCells(double dx, double dy, double cell, int maxWidth, int maxHeight);

// The cell size a service names: its CellSize ("." decimal point); 0 when
// that is not a number above 0.
double wcsServiceCellSize(const WCS_Type &s);

// The most cells across and down a grid gets when the service names no
// cell size: MapServer's default MAXSIZE, which the capabilities of a WCS
// do not state.
inline constexpr int wcsLargestChosenGrid = 4096;

// The cell size of a request for a box of dx by dy metres: the service's
// own, else the smallest one in whole centimetres that keeps the grid
// within the map window's pixels (at most wcsLargestChosenGrid across and
// down), and a note that says which was chosen and why.
struct WcsCellChoice {
    double cell = 0;
    QString note;  // empty when the service's cell size is used
};
WcsCellChoice wcsCellFor(const WCS_Type &s, double dx, double dy, int windowWidth, int windowHeight);

// The reference system sent: the project's EPSG text, else the service's RefSys.
QString wcsCrs(const WCS_Type &s, const WmsProjection &projection);

// One GetCoverage. left and top are the box's west and north edges (east and
// north values), dx and dy its size in metres.
struct WcsCoverageRequest {
    HttpRequest request;
    WcsGridFit grid;
    WmsBox box;  // as sent: west, south, east, north
};
// None when the map scale lies outside the service's scale range, or the box
// or the cell size is empty. An empty imageType is sent as "tif" (and the
// record given is not changed).
std::optional<WcsCoverageRequest> wcsCoverageRequest(const WCS_Type &s, const WmsProjection &projection,
                                                     double mapScale, double left, double top, double dx,
                                                     double dy, double cell);

// The proposed file name of a grid (without a folder): prefix, the service's
// name as one safe file-name component, "_", north / 1000 and east / 1000
// (rounded), ".tif". The map-window command uses the prefix "WCS_".
QString wcsProposedFileName(const QString &prefix, const WCS_Type &s, double north, double east);

// The task of a WCS batch: downloads the request into fileName (its
// parameter "fname"); true when the grid arrived whole, else the reason.
// The file is replaced only then.
BatchTask wcsCoverageTask(const QString &name, QVariantMap params, const HttpRequest &request,
                          const QString &fileName, bool showRec);
