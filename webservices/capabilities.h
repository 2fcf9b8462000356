#pragma once
// The capabilities documents of the three OGC service kinds, read into what
// the settings dialogs and pickers offer: the layers of a WMS with their
// styles and legends, the feature types of a WFS, the coverages of a WCS,
// the reference systems with their bounding boxes, the formats and the
// addresses that the requests go to.
//
// One pass of QXmlStreamReader reads the whole document; no mode decides
// what is kept. The DTD that a document names is never fetched; a document
// that declares entities of its own is refused (so none is ever expanded),
// and so is one larger than maxCapabilitiesBytes. Element names are compared by their local name
// whatever their namespace prefix; names and reference systems are kept as
// the document writes them (a prefixed feature type "ms:points" stays so,
// as the server wants it back). The lists grow as the document needs, up to
// maxCapabilitiesEntries each; what lies beyond is dropped with a message.
// A bounding box takes its reference system from its SRS or CRS attribute
// wherever that stands among the attributes; a box whose corner is missing
// or not a number the program takes (isAcceptedCoordinate,
// core/numberfield.h: "nan", "inf", "1e308" are not) is skipped with a
// message.

#include "webservices/httpdownload.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr qint64 maxCapabilitiesBytes = qint64(16) << 20;
inline constexpr int maxCapabilitiesEntries = 10000;

struct CapabilityBox {
    QString crs;  // as written ("EPSG:25832")
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    bool operator==(const CapabilityBox &) const = default;
};

struct CapabilityStyle {
    QString name;
    QString title;
    QString legendUrl;  // the first legend image's address
};

// A WMS layer, a WFS feature type or a WCS coverage.
struct CapabilityLayer {
    QString name;   // empty for a WMS layer that only groups others
    QString title;  // WMS and WFS Title, WCS label
    int depth = 1;  // WMS: 1 for a top-level layer, 2 for one inside it, ...
    QList<CapabilityStyle> styles;
    QStringList crs;  // the layer's own reference systems
};

struct Capabilities {
    bool ok = false;      // the document was read (the lists may still be empty)
    QString error;        // why not: not XML, a DTD, too large, an exception report
    QStringList messages; // what was skipped or dropped
    QString version;      // the root element's version attribute
    QList<CapabilityLayer> layers;  // named and unnamed (WMS), in document order
    QStringList crs;      // every reference system met, each once (case kept of the first)
    QList<CapabilityBox> boxes;     // one per reference system, the first met (case ignored)
    QStringList formats;  // GetMap (WMS), GetFeature output (WFS), coverage (WCS) formats
    QString getMapHref;   // WMS GetMap GET address
    QString getFeatureInfoHref;
    QString getFeatureHref;        // WFS GetFeature GET address
    QString describeFeatureHref;   // WFS DescribeFeatureType GET address
    QString getCoverageHref;       // WCS GetCoverage GET address

    // The named layers only.
    QList<CapabilityLayer> namedLayers() const;
    // The box of a reference system (compared without regard to case).
    const CapabilityBox *box(const QString &crs) const;
};

enum class CapabilitiesKind { Wms, Wfs, Wcs };

// Reads a GetCapabilities answer of the kind, or a WCS DescribeCoverage
// answer (Wcs: its coverages with their reference systems, envelopes and
// formats).
Capabilities parseCapabilities(const QByteArray &document, CapabilitiesKind kind);

// Fetches and reads a capabilities document: the request with the answer
// held in memory at most maxCapabilitiesBytes. A failed transfer gives ok
// false with the transfer's reason.
Capabilities fetchCapabilities(HttpRequest request, CapabilitiesKind kind);

class QWidget;
// The same on the GUI thread for a dialog: the request runs beside it while
// a progress window ("Henter tjenestens beskrivelse ...") offers "Afbryd",
// which ends it ("Hentningen blev afbrudt").
Capabilities fetchCapabilitiesShowingProgress(HttpRequest request, CapabilitiesKind kind, QWidget *parent);
