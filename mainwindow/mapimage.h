#pragma once
// TMapImage, the map image Image1 of the main window: it shows the map
// bitmap that the redraw paints and tells the window when its size changes.
// While the map is dragged the bitmap is shown moved by the drag (the pan
// offset) and the uncovered edge in the background colour; the widget
// itself stays where the window's layout put it.

#include <QImage>
#include <QWidget>

class QMenu;

class TMapImage : public QWidget {
    Q_OBJECT
public:
    explicit TMapImage(QWidget *parent = nullptr);

    // The picture shown; the widget keeps a shallow copy.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // Where the bitmap's top left corner is shown; (0, 0) but while dragged.
    void setPanOffset(QPoint offset);
    QPoint panOffset() const { return m_panOffset; }

    // The pop-up menu the map carries now (PopupMenu1 in the idle state,
    // PopupMenu2 while drawing, none for picks that need the right button);
    // the click dispatcher opens it.
    QMenu *PopupMenu = nullptr;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_picture;
    QPoint m_panOffset;
};
