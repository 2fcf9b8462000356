#pragma once
// TSplashScreen: the borderless window that start-up shows while the main
// window and the windows created with it come into being. The main window
// reads its position and size while it is created (SplashScreen).

#include <QPoint>
#include <QWidget>

class QLabel;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget *parent = nullptr);

    // Run when the window is shown: the version label gets its text.
    void FormActivate();

    QLabel *Image1;         // the product logo
    QLabel *Label1;         // "Grafisk Editor"
    QLabel *Label2;         // "Qel"
    QLabel *VersionLabel;
    QLabel *Copyright1;     // the legal notice, two lines
    QLabel *Copyright2;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// The splash window while start-up shows it, else nullptr.
extern TSplashScreen *SplashScreen;

// Creates the splash window with its top-left corner at the position, shows
// it, paints it at once and handles pending events for 100 ms so that it is
// on screen before the slow work starts.
TSplashScreen *showSplashScreen(const QPoint &topLeft);
// Closes and frees the splash window.
void closeSplashScreen();
