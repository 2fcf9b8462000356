/*
 * Walks data sources one after another, holding at most one open, and turns their layers into rows
 * while moving a single progress count. A source is opened first, then passes over its layers use
 * it until the next open closes it. The stop flag is never cleared, so after a cancel the opens
 * and passes return false at once.
 */
#include "gisio/layerlisting.h"

#include "core/tracelog.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"
#include "platform/progress.h"

#include <algorithm>

namespace {

// The progress units of one source.
constexpr qint64 listingSourceShare = 1'000'000;

}  // namespace

// At least one source is counted, so the total is never zero.
LayerListing::LayerListing(const QString &title, int sources, QWidget *parent)
    : m_title(title), m_parent(parent), m_total(qint64(std::max(sources, 1)) * listingSourceShare)
{
    m_progress = std::make_unique<platform::WorkProgress>(m_title, QString(), m_total, m_parent);
}

LayerListing::~LayerListing() = default;

void LayerListing::closeSource()
{
    m_source.reset();
    m_dsName.clear();
}

bool LayerListing::openNext(const QString &dsName, QStringList &layers)
{
    layers.clear();
    closeSource();
    m_failure.clear();
    if (m_stopped)
        return false;
    // A source that fails to open still uses up its share. The second source starts at 1,000,000
    // and its share ends at 2,000,000, as m_opened is already 2 when step reads it.
    m_done = qint64(m_opened++) * listingSourceShare;
    m_passStart = m_passEnd = m_done;
    m_progress->setLabel(QStringLiteral("Åbner ") + redactPassword(dsName));
    if (!m_progress->advance(m_done)) {
        m_stopped = true;
        return false;
    }
    std::unique_ptr<OgrSource> opened;
    m_progress->runAside([&opened, &dsName] { opened = std::make_unique<OgrSource>(dsName); });
    // A cancel during the open drops the local source, so m_source stays empty.
    if (m_progress->cancelled()) {
        m_stopped = true;
        return false;
    }
    traceLog(QStringLiteral("getShapeLayers: ") + redactPassword(dsName));
    if (!getShapeLayers(*opened, layers)) {
        m_failure = opened->failure();
        return false;
    }
    m_source = std::move(opened);
    m_dsName = dsName;
    return true;
}

bool LayerListing::step(int index, int steps, double shareOfRest)
{
    // Index 0 fixes the range of the pass. For the first source, a pass with share 0.5 runs from 0
    // to 500,000, and a following one with 1.0 from there to 1,000,000.
    if (index == 0) {
        const qint64 sourceEnd = qint64(m_opened) * listingSourceShare;
        m_passStart = m_done;
        m_passEnd = m_done + qint64(double(sourceEnd - m_done) * shareOfRest);
    }
    // With 4 layers in that first pass, index 1 gives 125,000. An empty layer list has steps 0 and
    // goes straight to the end.
    m_done = steps > 0 ? m_passStart + (m_passEnd - m_passStart) * index / steps : m_passEnd;
    if (!m_progress->advance(m_done))
        m_stopped = true;
    return !m_stopped;
}

bool LayerListing::geometryTypes(const QStringList &layers, QStringList &types)
{
    types.clear();
    if (m_stopped || !m_source)
        return false;
    for (int i = 0; i < layers.size(); ++i) {
        if (!step(i, int(layers.size()), 0.5))
            return false;
        types << getShapeGeomType(*m_source, layers[i]);
    }
    return step(int(layers.size()), int(layers.size()), 0.5);
}

bool LayerListing::describe(const QStringList &layers, QList<ListedLayer> &rows)
{
    // Unlike geometryTypes, this appends to rows without clearing them, and rows added before a
    // stop remain.
    if (m_stopped || !m_source)
        return false;
    for (int i = 0; i < layers.size(); ++i) {
        if (!step(i, int(layers.size()), 1.0))
            return false;
        m_progress->setLabel(QStringLiteral("Læser lag ") + layers[i]);
        traceLog(QStringLiteral("layername ") + layers[i]);
        ListedLayer row;
        row.layer = layers[i];
        getShapeFileInfo(*m_source, m_dsName, layers[i], row.driver, row.geomType, row.featureCount, nullptr);
        rows << row;
    }
    return step(int(layers.size()), int(layers.size()), 1.0);
}

int LayerListing::ask(const std::function<int()> &question)
{
    // The label must be read before the reset destroys the window that holds it. The count
    // survives in m_done, so the next advance passes the absolute position to the new window.
    const QString label = m_progress->report().label;
    m_progress.reset();
    const int answer = question();
    m_progress = std::make_unique<platform::WorkProgress>(m_title, label, m_total, m_parent);
    return answer;
}

void LayerListing::handOver(QWidget *parent, const QString &title)
{
    const QString label = m_progress->report().label;
    m_progress.reset();
    // Storing parent and title also makes windows created later by ask use them.
    m_parent = parent;
    m_title = title;
    m_progress = std::make_unique<platform::WorkProgress>(m_title, label, m_total, m_parent);
}
