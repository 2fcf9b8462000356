#pragma once
// One configured web service of each OGC kind: a map service (WMS), a feature
// service (WFS) and a coverage service for elevation grids (WCS). The service
// lists (params/servicelists.h) hold them; the web-service clients edit them
// and build their requests from them.
//
// Numbers that the user types (sizes, scales, cell sizes) are kept as text
// and converted where a request is built. A version field holds the whole
// key=value text ("VERSION=1.1.1"). loginString is either a query parameter
// name=value added to the requests or the user name of HTTP Basic
// authentication; passwordString is the matching parameter or password.
// Both are secrets: the list files never hold them (see servicelists.h).
//
// Fields are in their declared order; a new record is all empty, zero and
// false.

#include <QString>

// One map service.
struct WMS_Type {
    QString Navn;            // display name; also part of every image file name
    QString URL;             // base address; may carry query parameters
    QString GetMapURL;       // GetMap and GetFeatureInfo address of the capabilities, when set
    QString loginString;
    QString passwordString;
    QString Wmtver;          // "WMTVER=1.0.0", "VERSION=1.1.1", "VERSION=1.3.0"; empty: default
    QString RefSys;          // CRS code sent when the project's system has no EPSG code
    QString ServiceName;     // "&Servicename=" value; not sent when empty
    QString Layers;          // comma-separated layer names
    QString Styles;          // comma-separated style names
    QString format;          // not used, not stored
    QString maxWidth;        // largest image size in pixels; "0" or empty: unlimited
    QString maxHeight;
    QString minScale;        // scale-denominator range in which the service is fetched
    QString maxScale;
    QString imageType;       // media type of the images ("image/png")
    double maxx = 0.0;       // bounding box of RefSys from the capabilities
    double maxy = 0.0;
    double minx = 0.0;
    double miny = 0.0;
    bool Transparent = false;
    bool useTiles = false;   // split the map-window request into maxWidth x maxHeight tiles
    bool sepLayers = false;  // one request and picture per layer
    bool queryable = false;  // answers GetFeatureInfo
    int infoFormat = 0;      // 0 text/plain, 1 text/xml, 2 text/html, 3 application/vnd.ogc.gml
    bool Aktiv = false;      // switched on in the list window
    QString fileName;        // not used, not stored
    bool ok = false;         // not used, not stored

    bool operator==(const WMS_Type &) const = default;
};

// One coverage service (elevation grids).
struct WCS_Type {
    QString Navn;            // display name; first part of the proposed grid file name
    QString URL;
    QString loginString;     // the query form is used whenever it holds "="
    QString passwordString;
    QString Wmtver;          // empty means "VERSION=1.0.0"
    QString RefSys;
    QString ServiceName;     // "&servicename=" value; not sent when empty
    QString Layers;          // the coverage identifier
    QString Styles;          // not used, not stored
    QString format;          // not used, not stored
    QString maxWidth;        // largest grid size in cells; 0 or not a number: unlimited
    QString maxHeight;
    QString minScale;
    QString maxScale;
    QString CellSize;        // default cell size in metres ("." decimal point)
    QString imageType;       // FORMAT value and content type
    double maxx = 0.0;       // bounding box from the capabilities
    double maxy = 0.0;
    double minx = 0.0;
    double miny = 0.0;
    bool Aktiv = false;

    bool operator==(const WCS_Type &) const = default;
};

// One feature service.
struct WFS_Type {
    QString Navn;                    // display name; part of the GML file name
    QString URL;                     // base address; base of GetCapabilities
    QString DescribeFeatureTypeURL;  // not used by the requests, not stored
    QString GetFeatureURL;           // GetFeature and DescribeFeatureType address when set; not stored
    QString loginString;
    QString passwordString;
    QString Wmtver;                  // empty means "VERSION=1.0.0"
    QString RefSys;                  // sent as "&srsName=" when the project's system has no EPSG code
    QString ServiceName;
    QString Layers;                  // comma-separated feature type names
    QString GeomFields;              // geometry property that the spatial filter tests
    QString minScale;
    QString maxScale;
    QString maxFeatures;             // per request; empty means "1000"
    QString extraParams;             // further query parameters; not stored
    bool simpleFilter = false;       // plain BBOX parameter instead of an OGC filter
    bool noFilter = false;           // no spatial filter at all; not stored
    bool Aktiv = false;
    bool d3 = false;                 // 3D features: heights kept on import
    bool FnameToCode = false;        // the feature type name becomes the object code
    bool sepLayers = false;          // one request per feature type
    QString kode;                    // object code of the imported features

    bool operator==(const WFS_Type &) const = default;
};
