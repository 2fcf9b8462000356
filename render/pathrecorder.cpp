/*
 * Routes painting on the device into a private paint engine that appends each figure to one
 * growing path. The engine receives untransformed coordinates, so it remembers the painter's
 * latest transform and maps every figure through it before adding it. Starting another painter
 * clears nothing: its figures join the earlier ones.
 */
#include "render/pathrecorder.h"

#include <QPaintEngine>
#include <QPixmap>

class PathRecorder::Engine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any itself, so transforms arrive
    // through updateState instead of being applied beforehand.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath &path) override { m_path.addPath(m_transform.map(path)); }

    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        if (pointCount < 1)
            return;
        QPainterPath figure(points[0]);
        for (int i = 1; i < pointCount; ++i)
            figure.lineTo(points[i]);
        // A polyline stays open; the other modes gain the edge from the last point back to the
        // first.
        if (mode != QPaintEngine::PolylineMode)
            figure.closeSubpath();
        m_path.addPath(m_transform.map(figure));
    }

    // Converts to floating point and shares the overload above, which also drops an empty polygon.
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < pointCount; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), int(polygon.size()), mode);
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    QPainterPath m_path;

private:
    QTransform m_transform;
};

PathRecorder::PathRecorder(QSize size) : m_size(size), m_engine(std::make_unique<Engine>()) {}

PathRecorder::~PathRecorder() = default;

QPaintEngine *PathRecorder::paintEngine() const { return m_engine.get(); }

const QPainterPath &PathRecorder::path() const { return m_engine->m_path; }

int PathRecorder::metric(PaintDeviceMetric metric) const
{
    constexpr int dpi = 96;
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Whole millimetres at 25.4 per inch, rounded down: 1920 pixels give 1920 * 254 / 960 =
        // 508.
        return m_size.width() * 254 / (10 * dpi);
    case PdmHeightMM:
        return m_size.height() * 254 / (10 * dpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
