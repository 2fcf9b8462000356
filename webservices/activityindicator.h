#pragma once
// A small rotating-sector activity indicator: a ring of sectors, one of
// them highlighted, the highlight moving round while the indicator is
// animated. The web-service list windows show it while a batch of
// downloads runs. Its timer runs only while it animates.

#include <QWidget>

class QTimer;

class TActivityIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TActivityIndicator(QWidget *parent = nullptr);

    void setAnimate(bool on);
    bool animate() const;
    // The sector highlighted now, 0 to sectorCount - 1.
    int frame() const { return m_frame; }

    static constexpr int sectorCount = 8;
    static constexpr int frameMs = 100;

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer;
    int m_frame = 0;
};
