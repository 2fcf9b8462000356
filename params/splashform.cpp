/*
 * Shows a fixed-size start-up window and keeps the one instance in the global SplashScreen.
 * showSplashScreen replaces any earlier window, paints the new one and runs a short event loop
 * before it returns; closeSplashScreen frees it and clears the pointer. The window places its
 * labels by hand, draws its own frame and fills in the version text each time it is shown.
 */
#include "params/splashform.h"

#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

TSplashScreen *SplashScreen = nullptr;

namespace {

constexpr int splashWidth = 328;
constexpr int splashHeight = 233;
constexpr int frameWidth = 2;
const QColor frameBlue(0, 0, 255);
constexpr int pumpMs = 100;

// The product logo: a survey point under a theodolite sight line.
QPixmap productLogo()
{
    QPixmap logo(72, 72);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(frameBlue, 3));
    QPainterPath triangle;
    triangle.moveTo(36, 8);
    triangle.lineTo(66, 62);
    triangle.lineTo(6, 62);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    // Set only after the triangle is drawn, so the triangle stays an outline while the point is
    // filled.
    painter.setBrush(frameBlue);
    painter.drawEllipse(QPointF(36, 44), 6, 6);
    return logo;
}

// The label belongs to the parent, which deletes it. The object name lets it be found with
// findChild.
QLabel *splashLabel(QWidget *parent, const char *name, const QString &text, int pointSize, bool bold)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    QFont font = result->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    result->setFont(font);
    return result;
}

}  // namespace

TSplashScreen::TSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // Closing the splash must not count as closing the last window, which would by default end the
    // application during start-up.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(splashWidth, splashHeight);
    // The base class fills the window with the white Window colour before paintEvent runs, so that
    // paintEvent only has to add the frame.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(productLogo());
    // Positions are in pixels of the 328 x 233 window. The labels reach at most x = 314 and y =
    // 214, which keeps them clear of the frame.
    Image1->setGeometry(16, 16, 72, 72);
    Label2 = splashLabel(this, "Label2", QStringLiteral("Qel"), 36, true);
    Label2->setGeometry(104, 14, 200, 56);
    Label1 = splashLabel(this, "Label1", QStringLiteral("Grafisk Editor"), 16, false);
    Label1->setGeometry(104, 70, 210, 30);
    VersionLabel = splashLabel(this, "VersionLabel", QString(), 9, false);
    VersionLabel->setGeometry(16, 120, 296, 20);
    Copyright1 = splashLabel(this, "Copyright1", QStringLiteral("Programmet er beskyttet af lov om ophavsret."), 8, false);
    Copyright1->setGeometry(16, 176, 296, 18);
    Copyright2 = splashLabel(this, "Copyright2", QStringLiteral("Kopiering uden tilladelse er ikke tilladt."), 8, false);
    Copyright2->setGeometry(16, 196, 296, 18);
}

void TSplashScreen::FormActivate() { VersionLabel->setText(QStringLiteral("Qel Version 6.5.3 (2025.06.01)")); }

void TSplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TSplashScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Without a pen, drawRect fills exactly the given size. The bottom strip starts at 233 - 2 =
    // 231 and covers the last two rows; an outline would make each strip larger.
    painter.setPen(Qt::NoPen);
    painter.setBrush(frameBlue);
    const QRect all = rect();
    painter.drawRect(0, 0, all.width(), frameWidth);
    painter.drawRect(0, all.height() - frameWidth, all.width(), frameWidth);
    painter.drawRect(0, 0, frameWidth, all.height());
    painter.drawRect(all.width() - frameWidth, 0, frameWidth, all.height());
}

TSplashScreen *showSplashScreen(const QPoint &topLeft)
{
    // The pointer is about to be overwritten, so a window still open is freed first.
    closeSplashScreen();
    SplashScreen = new TSplashScreen;
    SplashScreen->move(topLeft);
    SplashScreen->show();
    // show() leaves the painting to the event loop; repaint() does it now.
    SplashScreen->repaint();
    QEventLoop pump;
    QTimer::singleShot(pumpMs, &pump, &QEventLoop::quit);
    // A full event loop, so timers and other handlers of the program can run inside this call.
    // SplashScreen is already set for them. If one of them closes the splash, the function returns
    // nullptr.
    pump.exec();
    return SplashScreen;
}

void closeSplashScreen()
{
    if (!SplashScreen)
        return;
    SplashScreen->close();
    // close() only hides the window, as WA_DeleteOnClose is not set. The pointer is cleared
    // afterwards, so a second call does nothing.
    delete SplashScreen;
    SplashScreen = nullptr;
}
