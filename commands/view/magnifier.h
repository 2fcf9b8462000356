#pragma once
// The magnifier "Zoom" ("Zoom vindue" of the "&Skærm" menu): a small
// window that stays open beside the map and shows the part of the screen
// around the mouse pointer enlarged. Its track bar sets the magnification
// in per cent; showing the window sets it to 300 %. The picture follows the
// pointer a few times a second. GUI thread only.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class CommandContext;
class QLabel;
class QSlider;
class QTimer;

// The part of the screen shown: view / (percent / 100) in size, centred
// on the pointer (at least one pixel each way; percent below 100 counts as
// 100).
QRect magnifierSource(QPoint pointer, QSize view, int percent);

class TzoomF : public QWidget {
    Q_OBJECT
public:
    explicit TzoomF(QWidget *parent = nullptr);

    // The magnification in per cent.
    int magnification() const { return m_percent; }
    // The picture again, from the window under the pointer.
    void follow();

    QLabel *view;          // the enlarged picture
    QSlider *TrackBar1;    // the magnification, 100 to 1000 %

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_percent = 300;
    QTimer *m_timer;
};

// The one magnifier; nullptr until "Zoom vindue" first showed it.
TzoomF *magnifierWindow();
// Shows it (made at the first call).
void showMagnifier();
// Closes and frees it. For tests.
void resetMagnifier();

void registerMagnifier(CommandContext &context);
