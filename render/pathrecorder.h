#pragma once
// A paint device that keeps the outlines of what is painted on it instead
// of pixels: every filled or stroked figure, text and symbol character
// becomes part of one path in device pixels (pictures leave nothing). A
// routine that draws on the map's canvas can so draw into a path exactly
// as it draws the map, for example the symbol of a point to be turned into
// vector objects. GUI thread only.

#include <QPaintDevice>
#include <QPainterPath>
#include <QSize>

#include <memory>

class PathRecorder : public QPaintDevice {
public:
    // A device of the size (the map image's, so that the drawing routines
    // clip as they do on the map).
    explicit PathRecorder(QSize size);
    ~PathRecorder() override;

    QPaintEngine *paintEngine() const override;
    // Everything painted since the device was made, in device pixels.
    const QPainterPath &path() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};
