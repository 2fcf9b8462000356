#pragma once
// The block export of KML ("Region" with "Network links"): the visible
// points split by quad block (the bloknr key of each point at the chosen
// level) into one KML file per block, named by the main file's name, "_",
// the key and ".kml", beside the main file; the main file holds one
// NetworkLink per block, each loaded by the viewer when its Region comes
// into view, inside a Region of all the blocks.
//
// The selection is used to pick each block's objects and is put back as it
// was afterwards. Every file is written whole beside its target and moved
// into place. GUI thread.

#include "gisio/kmlwriter.h"

#include <QStringList>

// The block keys of all points, deleted and hidden ones included: bloknr
// divided by 1000 (level 1), 100 (level 2), 10 (level 3) or bloknr itself
// (level 4 or any other), distinct, as decimal texts sorted as texts.
QStringList kmlBlockKeys(int level);

struct KmlBlockExportRequest {
    KmlExportOptions options;  // fileName is the main file; region is implied
    int level = 4;
    QString webAddress;        // put before the block files' names in the links; empty for local paths
    bool listFolders = true;   // "Vis mapper": the main file's list style checkHideChildren
};

struct KmlBlockExportResult {
    bool ok = false;
    QString error;
    int blocks = 0;
    KmlBounds bounds;
};

KmlBlockExportResult writeKmlBlocks(const KmlBlockExportRequest &request);
