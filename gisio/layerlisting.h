#pragma once
// The import dialog's listing of data sources (gisio/gisimportdialog.h):
// each source opened once for all of its layers, and closed before the
// next is opened, since a GeoPackage reads the schema of every layer as it
// opens and a database connects; of each layer only what a listed row
// shows: the driver, the declared geometry type and the feature count.
//
// The listing runs on the GUI thread under one progress window
// (platform/progress.h), which shows once the listing has taken half a
// second. An open, one call into GDAL that may take long (a database far
// away, a GML file read whole), runs beside it, so that the window paints
// and answers meanwhile. "Afbryd" stops the listing at the next layer, or
// as soon as the open at hand has ended: the caller then keeps nothing of
// it. A question to the user in the middle of it (the choice of layers) is
// asked with the window away (ask).
//
// The progress: each source an equal share, its open at the start of it,
// its passes over layers splitting what is left of it.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class OgrSource;
class QWidget;
namespace platform {
class WorkProgress;
}

// One listed layer: what its row shows.
struct ListedLayer {
    QString layer;
    QString driver;
    QString geomType;
    qint64 featureCount = -1;  // -1: not known before the layer is read
};

class LayerListing {
public:
    // title: the progress window's caption; sources: how many sources the
    // listing opens; parent: the window it is done for.
    LayerListing(const QString &title, int sources, QWidget *parent);
    ~LayerListing();
    LayerListing(const LayerListing &) = delete;
    LayerListing &operator=(const LayerListing &) = delete;

    // Opens the next source, closing the one before; its layer names,
    // trimmed, in the source's order. False (no names, nothing shown) when
    // it does not open or the listing was stopped (stopped()).
    bool openNext(const QString &dsName, QStringList &layers);
    // The declared geometry type of each named layer of the open source (an
    // empty text for one it lacks), in half of what is left of the
    // source's share. False when the listing was stopped.
    bool geometryTypes(const QStringList &layers, QStringList &types);
    // The rows of the named layers of the open source, in what is left of
    // its share. A layer it lacks is said in the error window ("Kan ikke
    // åbne layer ...") and listed without driver, type and count. False
    // when the listing was stopped.
    bool describe(const QStringList &layers, QList<ListedLayer> &rows);
    // Asks the user (question gives the answer) with the progress window
    // away, and goes on after it.
    int ask(const std::function<int()> &question);
    // The user stopped the listing.
    bool stopped() const { return m_stopped; }
    // Why the last source did not open (OgrSource::failure); empty when it
    // opened, or the listing was stopped before it did.
    const QString &failure() const { return m_failure; }
    // The listing goes on for another window (the connection window, done,
    // hands the open database to the import dialog): the progress window,
    // if it shows, goes now, the keyboard back to the window that had it,
    // and the listing's next progress window is parent's, under title.
    void handOver(QWidget *parent, const QString &title);

private:
    // One step of a pass of `steps` over the open source's layers.
    bool step(int index, int steps, double shareOfRest);
    void closeSource();

    QString m_title;
    QWidget *m_parent;
    std::unique_ptr<platform::WorkProgress> m_progress;
    std::unique_ptr<OgrSource> m_source;
    QString m_dsName;
    QString m_failure;
    qint64 m_total;
    qint64 m_done = 0;
    int m_opened = 0;       // sources opened so far
    qint64 m_passStart = 0;  // where the pass at hand began
    qint64 m_passEnd = 0;
    bool m_stopped = false;
};
