#pragma once
// The drawing target of the map: a canvas over a paint device (the map
// bitmap, the bitmap of a picture of a given pixel size, a printer page or
// the shown map image) with the state that drawing routines share, as a
// Windows canvas has it: the current pen (colour, width, style, mode), brush
// (colour, style), font (with its colour and orientation), text alignment,
// background mode and pen position.
//
// Coordinates are integer device pixels, x to the right and y downwards.
// Rectangles and ellipses are given by two corners and, as on Windows, leave
// out the right column and the bottom row of the box; a polygon or a
// polyline covers every pixel of its outline.
//
// The routines that run once per point (markers, symbols) set the pen and
// brush on every call, usually to what they already were. The state is
// therefore handed to the painter only when something is drawn and only
// when it differs from what the painter has; pens and brushes are kept in a
// few slots and reused, so that a redraw of a million points does not build
// a pen per point.
//
// The full redraw makes drawCanvas the canvas of its target and sets
// penBase and printing; the drawing routines of this folder draw on the
// canvas they are given, or on drawCanvas where they document it.
// GUI thread only.

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QStaticText>
#include <QString>

#include <array>
#include <span>

class QPaintDevice;
class PixelStamp;

// How the pen meets what lies below: copy, or the inverse of the exclusive
// or of pen and screen (rubber bands, erased by drawing them again). The
// exclusive-or mode needs a raster target (a QImage).
enum class PenMode { Copy, NotXor };

// Where the reference point of textOut lies on the text: its left edge,
// centre or right edge, and its top, base line or bottom.
enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Baseline, Bottom };

class DrawCanvas {
public:
    DrawCanvas();
    // Begins drawing on the device at once.
    explicit DrawCanvas(QPaintDevice &device);
    ~DrawCanvas();
    DrawCanvas(const DrawCanvas &) = delete;
    DrawCanvas &operator=(const DrawCanvas &) = delete;

    // Starts drawing on the device (ending a device drawn on before) with
    // the default state: black solid pen of width 1, copy mode, white solid
    // brush, the application font in black, unrotated, text aligned left and
    // top, opaque background, pen position (0, 0). Lines and fills are not
    // antialiased (smoothed lines are the line painter's, render/ezline.h);
    // texts are. False when the device cannot be drawn on.
    bool begin(QPaintDevice &device);
    // Ends drawing; the device holds everything drawn.
    void end();
    bool isActive() const { return m_painter.isActive(); }

    QPaintDevice *device() const { return m_device; }
    // The device when it is an image (direct pixel access), else nullptr.
    QImage *image() const { return m_image; }
    int width() const;
    int height() const;
    // Device pixels per inch.
    int dpiX() const;
    int dpiY() const;

    // The painter with the current pen and brush applied, for drawing that
    // this class does not offer (pictures, paths). Whatever is changed on it
    // directly is the caller's to undo.
    QPainter &painter();

    // Pen. A width of 0 draws as 1 pixel. A colour with alpha 0 ("no
    // colour", core/colors.h) draws nothing.
    QRgb penColor() const { return m_penColor; }
    void setPenColor(QRgb color) { m_penColor = color; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width < 0 ? 0 : width; }
    Qt::PenStyle penStyle() const { return m_penStyle; }
    void setPenStyle(Qt::PenStyle style) { m_penStyle = style; }
    PenMode penMode() const { return m_penMode; }
    void setPenMode(PenMode mode);

    // Brush. Setting a colour while the brush is clear makes it solid, as a
    // Windows brush does.
    QRgb brushColor() const { return m_brushColor; }
    void setBrushColor(QRgb color);
    Qt::BrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(Qt::BrushStyle style) { m_brushStyle = style; }

    // Font, its colour and its orientation (tenths of a degree,
    // counter-clockwise on the screen).
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    // The font's height as Windows gives it: negative, the character height
    // in pixels; positive, the height of the character cell.
    void setFontHeight(int height);
    QRgb fontColor() const { return m_fontColor; }
    void setFontColor(QRgb color) { m_fontColor = color; }
    int fontOrientation() const { return m_fontOrientation; }
    void setFontOrientation(int tenths) { m_fontOrientation = tenths; }
    void setTextAlign(TextAlignH horizontal, TextAlignV vertical);
    // Transparent: texts are drawn without background. Opaque: a text is
    // drawn on the brush colour while the brush is not clear.
    bool backgroundTransparent() const { return m_transparentBackground; }
    void setBackgroundTransparent(bool transparent) { m_transparentBackground = transparent; }


    // Lines with the pen: moveTo sets the pen position, lineTo draws from it
    // and moves it.
    QPoint penPos() const { return m_penPos; }
    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y);
    void polyline(std::span<const QPoint> points);
    // Filled with the brush and outlined with the pen; closed automatically.
    void polygon(std::span<const QPoint> points);
    // Several polygons at once (one per ring, sizes in ringSizes, the
    // points one after another); the odd-even rule leaves holes open.
    void polyPolygon(std::span<const QPoint> points, std::span<const int> ringSizes);
    void rectangle(int x1, int y1, int x2, int y2);
    // Only the brush, no outline.
    void fillRect(const QRect &rect);
    void ellipse(int x1, int y1, int x2, int y2);
    // The arc of the ellipse in the box, counter-clockwise on the screen from
    // the radial through (startX, startY) to that through (endX, endY).
    void arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY);
    // One pixel of the colour; nothing outside the device.
    void setPixel(int x, int y, QRgb color);
    // The stamp's pixels set down with its reference pixel at (x, y), as
    // drawing it there would paint them. False, and nothing done, where the
    // target cannot take stamps (not a 32-bit image, exclusive-or mode, a
    // clip or transform on the painter, a stamp cut by the edge): the
    // caller then draws.
    bool stamp(const PixelStamp &stamp, int x, int y);
    // The picture stretched into the rectangle (its alpha kept).
    void stretchDraw(const QRect &rect, const QImage &picture);

    // The text at the reference point (x, y) under the alignment, turned by
    // the font orientation about that point, in the font colour; on the
    // brush colour when the background is opaque and the brush not clear.
    void textOut(int x, int y, const QString &text);
    // A prepared outline (of text, for example) filled in the colour,
    // antialiased, moved to (x, y) and turned by tenths of a degree
    // (counter-clockwise on the screen) about that point. Turned symbol
    // characters are drawn so: filling their outline is much cheaper than
    // rasterising a turned glyph for every point.
    void fillOutline(const QPainterPath &outline, int x, int y, int tenths, QRgb color);

    // A text laid out once (in the current font), unrotated, its top-left
    // corner at (x, y), in the colour; no background. Much cheaper than
    // textOut for a text drawn at many points.
    void drawStaticText(int x, int y, const QStaticText &text, QRgb color);

    // Size in pixels of the text in the current font, unrotated.
    int textWidth(const QString &text) const;
    int textHeight(const QString &text) const;

private:
    struct PenKey {
        QRgb color;
        int width;
        Qt::PenStyle style;
        bool operator==(const PenKey &) const = default;
    };
    struct BrushKey {
        QRgb color;
        Qt::BrushStyle style;
        bool operator==(const BrushKey &) const = default;
    };
    static constexpr int numSlots = 8;

    void resetState();
    void updateFontMetrics();
    // Hands the pen and brush to the painter when they changed.
    void applyPen();
    void applyBrush();
    void applyPenAndBrush();
    void usePen(const PenKey &key);
    // Keeps the polygon or ring set for the band painters (the pen and
    // brush applied) when the painter's state lets a painter of their own
    // draw it the same; false, and nothing kept, otherwise.
    bool keepShape(std::span<const QPoint> points, std::span<const int> ringSizes, bool rings);

    QPainter m_painter;
    QPaintDevice *m_device = nullptr;
    QImage *m_image = nullptr;

    QRgb m_penColor = 0;
    int m_penWidth = 1;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    PenMode m_penMode = PenMode::Copy;
    QRgb m_brushColor = 0;
    Qt::BrushStyle m_brushStyle = Qt::SolidPattern;
    QFont m_font;
    QFontMetricsF m_metrics;
    QRgb m_fontColor = 0;
    int m_fontOrientation = 0;
    TextAlignH m_alignH = TextAlignH::Left;
    TextAlignV m_alignV = TextAlignV::Top;
    bool m_transparentBackground = false;
    QPoint m_penPos;

    // What the painter has now, and the pens and brushes made so far.
    PenKey m_appliedPen{};
    BrushKey m_appliedBrush{};
    bool m_penApplied = false;
    bool m_brushApplied = false;
    bool m_fontApplied = false;
    // Reused by polyPolygon.
    QPainterPath m_path;
    std::array<PenKey, numSlots> m_penKeys{};
    std::array<QPen, numSlots> m_pens;
    int m_numPens = 0;
    int m_nextPenSlot = 0;
    std::array<BrushKey, numSlots> m_brushKeys{};
    std::array<QBrush, numSlots> m_brushes;
    int m_numBrushes = 0;
    int m_nextBrushSlot = 0;
};

// The canvas the full redraw draws on (the map bitmap, a picture bitmap or
// the printer page); nullptr when none is set up.
extern DrawCanvas *drawCanvas;
// Width of a one-pixel line on the current target: 1 on the screen, the
// print line-width factor (tyx.par entry 48) on the printer and in pictures.
extern int penBase;
// A printer page is being drawn (target 1 of the redraw).
extern bool printing;
// While printing: only the print-frame objects (plotramme) are drawn;
// otherwise those are left out of printouts (the print's frame pass sets
// it; the full redraw's reset clears it).
extern bool plotFramePass;
// Pixels per map unit of the current target, left by each full redraw;
// symbols and texts scale with it.
extern double pixPerUnit;
// The colour number of the objects that "F&remhæv valgte" (dimUnselected
// of render/redrawsettings.h) greys out.
inline constexpr int dimmedColorNr = 9;

// The standard line width of the map: the line-width factor of the settings
// ("&LinjeBredde", tyx.par entry 34, taken as 1 to 6) times penBase.
int standardPenWidth();
// The pen of the canvas back to the standard width.
void restoreStandardPenWidth(DrawCanvas &canvas);

// The pen style of a line-style number of the code table: 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 none; any other number solid.
Qt::PenStyle getPenStyle(int lineStyle);

// drawCanvas nullptr, penBase 1, pixPerUnit 1, printing off. For tests.
void resetDrawContext();
