#pragma once
// What the WMS commands do with a finished request on the GUI thread: the
// service record made ready for requests, the image's place prepared (its
// old file gone, its world file written before the download), and the
// synchronous area fetch and file name of the 3D view's map drape.

#include "params/servicerecords.h"
#include "webservices/wmsrequests.h"

#include <QString>

// Service index of wmsServices with an empty media type set to "image/png"
// in the record itself.
WMS_Type &wmsServiceForRequest(int index);

// Removes an earlier image of the request's file and writes its world file.
void prepareWmsImageFile(const WmsMapRequest &request);

// The project's coordinate system (systemName and the UTM zone).
WmsProjection currentWmsProjection();

// The index of the first active service of the list, -1 when the list is
// not read or no service is active.
int firstActiveWmsService();

// The file name of an area image of the first active service: Navn + "_" +
// ymin + "_" + -xmax (both rounded) + ".png", ".gif" or ".jpg" by its media
// type, in the pictures folder; idx its index. "-" and -1 when the list is
// not read or no service is active, "-" with the index when the media type
// has none of those extensions (nothing is fetched then).
void getWMSFileName(QString &fname, int &idx, double xmin, double ymin, double xmax, double ymax);

// Fetches the area (xmin, ymin)-(xmax, ymax) of service wmsSelected at pixstr
// map units per pixel into fname (a bare name goes to the pictures folder;
// fname is returned completed), with its world file. The download runs on a
// thread of its own while this thread serves its events, so that
// cancelWebDownloads() can end it; the call returns when it has ended. False
// when the list is not read, the scale or the size is refused, the download
// is refused (a login over http, an answer too large; refusal says why of
// these) or the download failed.
bool WMSUpdateArea(QString &fname, double xmin, double ymin, double xmax, double ymax, double pixstr,
                   QString *refusal = nullptr);
