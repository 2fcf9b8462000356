/*
 * Keeps four colour numbers and the cursor settings in step with their controls while the dialog
 * is open. The constructor builds a spin box and a swatch for each Colour, loads them from the
 * global settings and then wires the check boxes. The spin boxes hold the working values: the
 * picker writes into them, and their valueChanged repaints the swatch and, for the two
 * backgrounds, runs applyTransparentText. Acceptance runs store, which copies the boxes back to
 * the globals; the crosshair box writes its own global at each toggle.
 */
#include "mainwindow/colorcursorform.h"

#include "core/colors.h"
#include "core/dialogbuttons.h"
#include "mainwindow/mainstate.h"
#include "params/colortableform.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "render/labels.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A swatch answers the release of the mouse on it.
class SwatchRelease : public QObject {
public:
    SwatchRelease(QObject *parent, std::function<void()> picked) : QObject(parent), m_picked(std::move(picked)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *widget = qobject_cast<QWidget *>(watched);
            // A disabled swatch opens no picker, but its release is consumed all the same.
            if (widget && widget->isEnabled())
                m_picked();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_picked;
};

QSpinBox *colourNumberBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The bound of the colour table: 0 and a number for each of its positions.
    box->setRange(0, numColorPositions);
    return box;
}

}  // namespace

TcolorFrm::TcolorFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Farver & Cursor"));
    auto *layout = new QVBoxLayout(this);

    auto *colours = new QGroupBox(QStringLiteral("Systemfarver"), this);
    auto *colourRows = new QFormLayout(colours);
    const char *labels[] = {"Baggrund", "Net", "Fremhæv", "Tekst Baggrund"};
    for (int i = 0; i < 4; ++i) {
        // The lambdas below copy this value, so each keeps its own colour after the loop has moved
        // on.
        const auto colour = Colour(i);
        m_boxes[i] = colourNumberBox(colours);
        m_swatches[i] = new QFrame(colours);
        m_swatches[i]->setFrameShape(QFrame::Box);
        m_swatches[i]->setFixedSize(40, 20);
        m_swatches[i]->setAutoFillBackground(true);
        m_swatches[i]->installEventFilter(new SwatchRelease(this, [this, colour] { pickColour(colour); }));
        auto *row = new QHBoxLayout;
        row->addWidget(m_swatches[i]);
        row->addWidget(m_boxes[i]);
        colourRows->addRow(QString::fromUtf8(labels[i]), row);
        connect(m_boxes[i], &QSpinBox::valueChanged, this, [this, colour] {
            paintSwatch(colour);
            if (colour == TextBackground || colour == Background)
                applyTransparentText();
        });
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Transparent tekst"), colours);
    colourRows->addRow(CheckBox1);
    layout->addWidget(colours);

    auto *cursor = new QGroupBox(QStringLiteral("Cursor"), this);
    auto *cursorRows = new QFormLayout(cursor);
    SpinEdit3 = new QSpinBox(cursor);
    // The bound of a snap distance, 0 (none) to 100 pixels, as the settings
    // window keeps the same setting: a 0 set there is shown and kept here.
    SpinEdit3->setRange(0, 100);
    cursorRows->addRow(QStringLiteral("Snap afstand"), SpinEdit3);
    CheckBox2 = new QCheckBox(QStringLiteral("Trådkors"), cursor);
    cursorRows->addRow(CheckBox2);
    layout->addWidget(cursor);

    const OkCancelButtons buttons = addOkCancelButtons(*this);
    OKButton = buttons.ok;
    CancelButton = buttons.cancel;
    layout->addLayout(buttons.row);

    // The spin boxes are already connected, so a changed number runs the handler. "Transparent
    // tekst" is still unticked while the background is set, so its number is not copied to the
    // text background here.
    m_boxes[Background]->setValue(bgColorNr);
    m_boxes[Grid]->setValue(crossColor);
    m_boxes[Highlight]->setValue(highlightColor);
    SpinEdit3->setValue(pickTolPix);
    CheckBox2->setChecked(crossHairOn);
    CheckBox1->setChecked(transparentText);
    m_boxes[TextBackground]->setValue(transparentText ? bgColorNr : textBgColor);
    // setValue emits nothing when the number stays the same, as for a box already at 0, so all
    // swatches are painted once here.
    for (int i = 0; i < 4; ++i)
        paintSwatch(Colour(i));
    // The check box was ticked before its signal was connected, so the enabled state has to be set
    // by this call.
    applyTransparentText();

    connect(CheckBox1, &QCheckBox::toggled, this, [this] { applyTransparentText(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [](bool on) { crossHairOn = on; });
    connect(this, &QDialog::accepted, this, [this] { store(); });
}

void TcolorFrm::pickColour(Colour colour)
{
    TedtcolF picker(this);
    picker.setWindowTitle(QStringLiteral("Vælg farve"));
    picker.edt = false;
    platform::runModal(picker);
    m_boxes[colour]->setValue(picker.selCol);
}

void TcolorFrm::paintSwatch(Colour colour)
{
    QPalette palette = m_swatches[colour]->palette();
    // Window is the role that the automatic background fill paints with; fromRgb ignores the alpha
    // part, so the swatch is opaque.
    palette.setColor(QPalette::Window, QColor::fromRgb(getColor(m_boxes[colour]->value())));
    m_swatches[colour]->setPalette(palette);
}

// With "Transparent tekst" the text background follows the map background.
void TcolorFrm::applyTransparentText()
{
    const bool transparent = CheckBox1->isChecked();
    // Setting the text background comes back here through valueChanged: with background 5 and text
    // background 2, the second entry finds 5 and 5 and goes no deeper.
    if (transparent && m_boxes[TextBackground]->value() != m_boxes[Background]->value())
        m_boxes[TextBackground]->setValue(m_boxes[Background]->value());
    m_boxes[TextBackground]->setEnabled(!transparent);
    m_swatches[TextBackground]->setEnabled(!transparent);
}

void TcolorFrm::store()
{
    bgColorNr = m_boxes[Background]->value();
    crossColor = m_boxes[Grid]->value();
    highlightColor = m_boxes[Highlight]->value();
    textBgColor = m_boxes[TextBackground]->value();
    pickTolPix = SpinEdit3->value();
    // Decided by the numbers, not by the tick: 7 and 7 store true even with the box unticked, 7
    // and 3 store false.
    transparentText = textBgColor == bgColorNr;
}
