/*
 * Builds the colour group of the height dialogs and redraws its scale picture after each change
 * that affects the ramp or the spectrum section. Picked colours live in the panel, while the
 * wavelengths and the pick mode are globals, so they carry over from one panel to the next. Clicks
 * in the picture and typed numbers both write wlMin or wlMax, as the pick mode tells, and then go
 * through RadioGroup2Click, which renders m_scale and shows it. Saving writes that same m_scale to
 * a file.
 */
#include "terrain/colourscalepanel.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "pictures/bitmapfiles.h"
#include "platform/dialogs.h"
#include "terrain/colourscale.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int scaleWidth = 256;
constexpr int scaleHeight = 20;

// The fill goes in through a style sheet as #rrggbb, so any alpha in the colour is dropped.
void paintShape(QToolButton *shape, QRgb colour)
{
    shape->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid black; }")
                             .arg(QColor::fromRgb(colour).name()));
}

QSpinBox *wavelengthEdit(QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    // Raises the box's initial 0 to 380. No signal is connected yet, so wavelengthTyped does not
    // see that change.
    edit->setRange(spectrumMinNm, spectrumMaxNm);  // the bound of the visible spectrum
    edit->setSuffix(QStringLiteral(" nm"));
    return edit;
}

}  // namespace

// Reads the section from the globals wlMin and wlMax, so these must be set before the call. In a
// ramp from black to white 256 wide, the last column has t = 255/256 and gets grey 254, not 255.
QImage colourScaleImage(int width, int height, bool spectrum, QRgb low, QRgb high, QRgb missing, bool firstMissing)
{
    // A size of zero or less becomes one pixel, which keeps the image valid and the divisions by w
    // defined.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    const int w = image.width();
    for (int x = 0; x < w; ++x) {
        QRgb colour = 0;
        if (firstMissing && x == 0)
            colour = missing;
        else if (spectrum)
            colour = spectrumColor(w > 1 ? double(x) / (w - 1) : 0.0, wlMin, wlMax);
        else
            colour = rampColor(double(x) / w, low, high);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

ColourScalePanel::ColourScalePanel(Kind kind, QWidget *parent)
    : QGroupBox(QStringLiteral("Farver"), parent), m_kind(kind)
{
    auto *grid = new QGridLayout(this);
    ImageScale = new QLabel(this);
    ImageScale->setFixedSize(scaleWidth, scaleHeight);
    ImageScale->setToolTip(QStringLiteral("Peg på farve for minimum eller maximum efter \"Min.\" eller \"Max.\""));
    // QLabel has no click signal, so eventFilter catches the mouse release for it.
    ImageScale->installEventFilter(this);
    auto shape = [this] {
        auto *button = new QToolButton(this);
        button->setFixedSize(24, 18);
        return button;
    };
    Shape1 = shape();
    Shape2 = shape();
    Shape3 = shape();
    MinColourLabel = new QLabel(QStringLiteral("Min. farve"), this);
    MaxColourLabel = new QLabel(QStringLiteral("Max. farve"), this);
    MissingColourLabel = new QLabel(QStringLiteral("Mangler farve"), this);
    RampButton = new QRadioButton(QStringLiteral("2-farve forløb"), this);
    SpectrumButton = new QRadioButton(QStringLiteral("Spektrum"), this);
    auto *choice = new QButtonGroup(this);
    choice->addButton(RampButton, 0);
    choice->addButton(SpectrumButton, 1);
    RampButton->setChecked(true);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("Min."), this);
    Button3 = new QPushButton(QStringLiteral("Max."), this);
    RzSpinEdit4 = wavelengthEdit(this);
    RzSpinEdit5 = wavelengthEdit(this);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("Gem"));
    SpeedButton2->setToolTip(QStringLiteral("Gem Skala-billede"));

    grid->addWidget(ImageScale, 0, 0, 1, 4);
    grid->addWidget(SpeedButton2, 0, 4);
    grid->addWidget(MinColourLabel, 1, 0);
    grid->addWidget(Shape1, 1, 1);
    grid->addWidget(MaxColourLabel, 1, 2);
    grid->addWidget(Shape2, 1, 3);
    grid->addWidget(MissingColourLabel, 2, 0);
    grid->addWidget(Shape3, 2, 1);
    grid->addWidget(RampButton, 2, 2);
    grid->addWidget(SpectrumButton, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Min. Z"), this), 3, 0);
    grid->addWidget(Edit2, 3, 1);
    grid->addWidget(Button1, 3, 2);
    grid->addWidget(RzSpinEdit4, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Max. Z"), this), 4, 0);
    grid->addWidget(Edit3, 4, 1);
    grid->addWidget(Button3, 4, 2);
    grid->addWidget(RzSpinEdit5, 4, 3);

    connect(choice, &QButtonGroup::idClicked, this, [this] { RadioGroup2Click(); });
    // The button stays enabled in spectrum mode, where a click does nothing because the ramp's
    // colours are not in use. The missing colour can be picked in both modes.
    connect(Shape1, &QToolButton::clicked, this, [this] {
        if (!spectrum())
            pickColour(Shape1, m_min, true);
    });
    connect(Shape2, &QToolButton::clicked, this, [this] {
        if (!spectrum())
            pickColour(Shape2, m_max, true);
    });
    connect(Shape3, &QToolButton::clicked, this, [this] { pickColour(Shape3, m_missing, false); });
    connect(Button1, &QPushButton::clicked, this, [this] { startPick(1); });
    connect(Button3, &QPushButton::clicked, this, [this] { startPick(2); });
    connect(RzSpinEdit4, &QSpinBox::valueChanged, this, [this] { wavelengthTyped(); });
    connect(RzSpinEdit5, &QSpinBox::valueChanged, this, [this] { wavelengthTyped(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { saveScale(); });
    // Has to come after all widgets exist, since it paints the three buttons and, through
    // RadioGroup2Click, sets the enabled states and draws the first picture.
    setColours(m_min, m_max, m_missing);
    showWavelengths();
}

bool ColourScalePanel::spectrum() const { return SpectrumButton->isChecked(); }

void ColourScalePanel::setSpectrum(bool spectrum)
{
    (spectrum ? SpectrumButton : RampButton)->setChecked(true);
    // idClicked comes only from the user's clicks, not from setChecked, so the redraw is called
    // here.
    RadioGroup2Click();
}

void ColourScalePanel::setColours(QRgb min, QRgb max, QRgb missing)
{
    m_min = min;
    m_max = max;
    m_missing = missing;
    paintShape(Shape1, m_min);
    paintShape(Shape2, m_max);
    paintShape(Shape3, m_missing);
    RadioGroup2Click();
}

void ColourScalePanel::showWavelengths()
{
    // Without the flag, setting the first box would run wavelengthTyped. In mode 2 that would
    // overwrite wlMax with the second box's old value, 380 in a new panel.
    m_showing = true;
    RzSpinEdit4->setValue(wlMin);
    RzSpinEdit5->setValue(wlMax);
    m_showing = false;
}

void ColourScalePanel::RadioGroup2Click()
{
    const bool spectral = spectrum();
    Button1->setEnabled(spectral);
    Button3->setEnabled(spectral);
    // Choosing the spectrum leaves both boxes as they are; startPick is what enables one of them.
    if (!spectral) {
        RzSpinEdit4->setEnabled(false);
        RzSpinEdit5->setEnabled(false);
    }
    if (m_kind == PointScale) {
        MinColourLabel->setEnabled(!spectral);
        MaxColourLabel->setEnabled(!spectral);
    }
    m_scale = colourScaleImage(ImageScale->width(), ImageScale->height(), spectral, m_min, m_max, m_missing,
                               m_kind == PointScale);
    ImageScale->setPixmap(QPixmap::fromImage(m_scale));
}

// Column x is read as a share of the section now shown, so successive clicks build on each other.
// With 380 to 700 and mode 1, column 64 of 256 gives 380 + 0.25·320 = 460; column 128 of the new
// picture then gives 580. In mode 0 no wavelength changes.
void ColourScalePanel::ImageScaleMouseUp(int x)
{
    const int mode = scalePickMode[m_kind];
    const double at = double(x) / ImageScale->width();
    if (mode == 1) {
        wlMin = int(std::lround(wlMin + at * (wlMax - wlMin)));
        RadioGroup2Click();
    } else if (mode == 2) {
        wlMax = int(std::lround(wlMin + at * (wlMax - wlMin)));
        RadioGroup2Click();
    }
    showWavelengths();
}

bool ColourScalePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImageScale && event->type() == QEvent::MouseButtonRelease) {
        // The event was sent to the label, so its position already counts from the picture's left
        // edge.
        ImageScaleMouseUp(static_cast<QMouseEvent *>(event)->position().toPoint().x());
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

// colour refers to the panel's own member, so the choice is stored at once; cancelling leaves both
// the member and the button as they were.
void ColourScalePanel::pickColour(QToolButton *shape, QRgb &colour, bool redraw)
{
    QColorDialog dialog(QColor::fromRgb(colour), this);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    colour = dialog.selectedColor().rgb();
    paintShape(shape, colour);
    if (redraw)
        RadioGroup2Click();
}

void ColourScalePanel::startPick(int mode)
{
    scalePickMode[m_kind] = mode;
    // Enables just the box that belongs to the mode, so a typed number and the global that
    // wavelengthTyped writes go together.
    RzSpinEdit4->setEnabled(mode == 1);
    RzSpinEdit5->setEnabled(mode == 2);
    if (m_kind == TerrainScale)
        TinfoFrm::info_win(mode == 1 ? QStringLiteral("Peg i Skala på farve for minimum Z eller indtast.")
                                     : QStringLiteral("Peg i Skala på farve for maximum Z eller indtast."),
                           false);
}

// Runs on every value change of either box, by typing or by the arrows. The pick mode, not the
// sending box, decides which wavelength is taken.
void ColourScalePanel::wavelengthTyped()
{
    if (m_showing)
        return;
    const int mode = scalePickMode[m_kind];
    if (mode == 1)
        wlMin = RzSpinEdit4->value();
    else if (mode == 2)
        wlMax = RzSpinEdit5->value();
    else
        return;
    RadioGroup2Click();
}

void ColourScalePanel::saveScale()
{
    QString file;
    bool ok = false;
    file_win(file, QString(), QStringLiteral("Gem Skala-billede"), 14, 2, 0, ok, 1, 1);
    if (!ok)
        return;
    QString error;
    // A failure is shown only when it comes with a text.
    if (!saveBitmapByExt(file, m_scale, &error) && !error.isEmpty())
        err_win(error);
}
