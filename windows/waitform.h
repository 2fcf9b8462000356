#pragma once
// TVentFrm, the wait window "Tyx INFO": a borderless window with a large
// activity indicator, shown over the map while long work runs and hidden
// after it. A click on it hides it. Long operations poll waitAbort.

#include <QWidget>

class QProgressBar;

// Set by a user who wants the long work to stop; cleared whenever the wait
// window is made or shown.
extern bool waitAbort;

// waitAbort false. For tests.
void resetWaitWindow();

class TVentFrm : public QWidget {
public:
    explicit TVentFrm(QWidget *parent = nullptr);
    ~TVentFrm() override;

    // Whether the indicator runs (only while the window is shown).
    bool animating() const;

    QProgressBar *Indicator;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// The wait window that start-up made; nullptr while there is none.
extern TVentFrm *VentFrm;
