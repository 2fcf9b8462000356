#pragma once
// TRectBox2, the frame box: a rectangle over the map that the user moves by
// dragging its inside and resizes by dragging one of eight square handles,
// with an optional position and size read-out and a centred caption. The
// main window lays one over the current background picture while the
// picture frame is on; after each drag it stretches the picture to the box.
//
// A drag runs from the left button's press to its release; a width or
// height below three handle sides is refused. The focus moves to the last
// box of the same parent that was pressed. GUI thread only.

#include <QColor>
#include <QWidget>

#include <functional>

class TRectBox2 : public QWidget {
    Q_OBJECT
public:
    enum TFrameType { ftOuter, ftInner, ftMiddle };
    enum TDragBox {
        dbNone,
        dbDrag,
        dbTopLeft,
        dbTopMid,
        dbTopRight,
        dbMidLeft,
        dbMidRight,
        dbBottomLeft,
        dbBottomMid,
        dbBottomRight
    };

    // Handles black and 5 pixels, frame black when focused and grey
    // otherwise, handles and frame drawn, ftOuter, raised when pressed.
    explicit TRectBox2(QWidget *parent = nullptr);

    // Each setter takes only a changed value and then repaints.
    bool autoForeGround() const { return m_autoForeGround; }
    void setAutoForeGround(bool on) { m_autoForeGround = on; }
    bool autoSizeToCaption() const { return m_autoSize; }
    void setAutoSizeToCaption(bool on);
    TFrameType frameType() const { return m_frameType; }
    void setFrameType(TFrameType type);
    bool hidePassiveFrame() const { return m_hideFrame; }
    void setHidePassiveFrame(bool on);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int boxSize() const { return m_boxSize; }
    // Only 2..50 are taken, made odd: (value div 2) * 2 + 1.
    void setBoxSize(int size);
    void setBoxColor(const QColor &color);
    void setActiveFrameColor(const QColor &color);
    void setPassiveFrameColor(const QColor &color);
    void setDrawFrame(bool on);
    void setDrawBoxes(bool on);
    void setShowPos(bool on);
    void setShowSize(bool on);
    void setInfoTextColor(const QColor &color);
    bool hasFrameFocus() const { return m_hasFocus; }
    void setFrameFocus(bool on);
    TDragBox dragBox() const { return m_dragBox; }

    // Every box among the parent's children loses the focus.
    void RemoveAllFocus();

    // Called during every paint, before the frame is drawn, with the frame
    // rectangle (the box inset by the frame type).
    std::function<void(TRectBox2 &box, const QRect &frame)> OnPaint;
    // Called when a drag or resize has ended (the left button released).
    std::function<void(TRectBox2 &box)> OnDragEnd;

    // The frame rectangle: (a, a) - (W - a - 1, H - a - 1), a the inset of
    // the frame type (0, the handle size, half of it).
    QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void chooseDragBox(int x, int y);
    void dragTo(int x, int y);

    bool m_autoForeGround = true;
    bool m_autoSize = false;
    TFrameType m_frameType = ftOuter;
    bool m_hideFrame = false;
    QString m_caption;
    int m_boxSize = 5;
    QColor m_boxColor = Qt::black;
    QColor m_activeFrameColor = Qt::black;
    QColor m_passiveFrameColor = Qt::gray;
    QColor m_frameColor = Qt::gray;
    QColor m_textColor = Qt::black;
    bool m_drawFrame = true;
    bool m_drawBoxes = true;
    bool m_showPos = false;
    bool m_showSize = false;
    TDragBox m_dragBox = dbNone;
    int m_posX = -1, m_posY = -1;
    bool m_hasFocus = false;
};
