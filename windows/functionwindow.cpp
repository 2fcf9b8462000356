/*
 * Shows a command label and a read-only text in a tool window on top, with a slider for its
 * opacity. The first window made registers itself in FunktionF and its destructor clears that
 * pointer, so the global never outlives the window. Closing the window turns functionWindowOn off.
 */
#include "windows/functionwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>

TFunktionF *FunktionF = nullptr;

bool functionWindowOn = false;

void resetFunctionWindow()
{
    // The destructor sets FunktionF back to nullptr, and deleting a null pointer does nothing, so
    // this can be called repeatedly.
    delete FunktionF;
    functionWindowOn = false;
}

namespace {

constexpr int minBlend = 20;
constexpr int maxBlend = 255;
constexpr int startBlend = 128;

}  // namespace

TFunktionF::TFunktionF(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FunktionF"));
    setWindowTitle(QStringLiteral("Funktion"));
    Label1 = new QLabel(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setRange(minBlend, maxBlend);
    TrackBar1->setValue(startBlend);
    TrackBar1->setToolTip(QStringLiteral("Gennemsigtighed"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(TrackBar1);
    layout->addWidget(Memo1, 1);
    resize(260, 140);
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int value) { setWindowOpacity(double(value) / maxBlend); });
    if (!FunktionF)
        FunktionF = this;
}

TFunktionF::~TFunktionF()
{
    if (FunktionF == this)
        FunktionF = nullptr;
}

void TFunktionF::showEvent(QShowEvent *event)
{
    // The start value was set before the slider was connected, so the opacity is applied here: 128
    // / 255 is about 0.5, and the lowest value, 20, gives about 0.08.
    setWindowOpacity(double(TrackBar1->value()) / maxBlend);
    QWidget::showEvent(event);
}

void TFunktionF::closeEvent(QCloseEvent *event)
{
    functionWindowOn = false;
    QWidget::closeEvent(event);
}
