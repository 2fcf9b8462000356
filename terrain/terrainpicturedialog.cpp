/*
 * Asks how a terrain is to be sampled and coloured and which files are to be made, and keeps the
 * answers in its widgets for the caller to read. The constructor builds the rows, connects the
 * signals and only then brings the enabled fields into line with the chosen method. The caller
 * hands over the size of the area, from which the point estimate is worked out again at each
 * change of the spacing. OK runs through a chain of checks, and the first that fails keeps the
 * dialog open.
 */
#include "terrain/terrainpicturedialog.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/projectdirs.h"
#include "engine/dtmtiles.h"
#include "terrain/colourscalepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The file kind of the picture's save dialog (core/filedialogs.h): map
// pictures; the grid's is that of the grid files (engine/dtmtiles.h).
constexpr int terrainPictureKind = 14;

}  // namespace

Tdan3DBitmapF::Tdan3DBitmapF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("3D Terræn"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    RadioGroup1 = new QComboBox(this);
    RadioGroup1->addItems({QStringLiteral("3-kanter"), QStringLiteral("Invers afstand")});
    RzSpinEdit1 = new QDoubleSpinBox(this);
    // Zero lies within the range, so the field itself does not keep it out; accept() refuses it.
    // With two decimals the least usable spacing is 0.01.
    RzSpinEdit1->setRange(0.0, 100.0);  // the bound of a grid spacing
    RzSpinEdit1->setDecimals(2);
    RzSpinEdit1->setValue(1.0);
    RzSpinEdit2 = new QDoubleSpinBox(this);
    RzSpinEdit2->setRange(0.0, 1000.0);  // the bound of a search radius
    RzSpinEdit2->setDecimals(2);
    RzSpinEdit2->setValue(1.0);
    CheckBox3 = new QCheckBox(QStringLiteral("Hurtig søgning"), this);
    Panel = new ColourScalePanel(ColourScalePanel::TerrainScale, this);
    // The two height fields belong to the panel; these are only second pointers to them, and
    // numberFields() needs them set.
    Edit2 = Panel->Edit2;
    Edit3 = Panel->Edit3;
    Panel->setSpectrum(true);
    Panel->RzSpinEdit4->setEnabled(false);
    Panel->RzSpinEdit5->setEnabled(false);
    Edit7 = new QLineEdit(QStringLiteral("qel3d.bmp"), this);
    Edit1 = new QLineEdit(QStringLiteral("qel3d.asc"), this);
    BmpCheckBox = new QCheckBox(QStringLiteral("Billede"), this);
    GridCheckBox = new QCheckBox(QStringLiteral("Grid-fil"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Start 3D-modul"), this);
    Label10 = new QLabel(this);
    form->addRow(QStringLiteral("Interpolations-metode"), RadioGroup1);
    form->addRow(QStringLiteral("Afstand"), RzSpinEdit1);
    form->addRow(QStringLiteral("Søgeafstand"), RzSpinEdit2);
    form->addRow(QString(), CheckBox3);
    BmpSpeedButton = new QPushButton(QStringLiteral("..."), this);
    GridSpeedButton = new QPushButton(QStringLiteral("..."), this);
    // The stretch of 1 gives the spare width to the name field, so the button keeps its own size.
    const auto fileRow = [](QLineEdit *field, QPushButton *button) {
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };
    form->addRow(BmpCheckBox, fileRow(Edit7, BmpSpeedButton));
    form->addRow(GridCheckBox, fileRow(Edit1, GridSpeedButton));
    form->addRow(QString(), CheckBox1);
    form->addRow(QString(), Label10);
    layout->addLayout(form);
    layout->addWidget(Panel);
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    layout->addLayout(okCancel.row);
    // Connected after the starting value was set, so the estimate stays blank until setArea() or
    // the first change of the spacing.
    connect(RzSpinEdit1, &QDoubleSpinBox::valueChanged, this, [this] { showEstimate(); });
    connect(RadioGroup1, &QComboBox::currentIndexChanged, this, [this] { methodChanged(); });
    connect(BmpSpeedButton, &QPushButton::clicked, this,
            [this] { chooseFile(Edit7, QStringLiteral("Gem 3D Bitmap"), terrainPictureKind); });
    connect(GridSpeedButton, &QPushButton::clicked, this,
            [this] { chooseFile(Edit1, QStringLiteral("Gem 3D grid-fil"), gridFileKind); });
    // The first method was selected by addItems before the signal was connected, so the enabled
    // state is set by hand once.
    methodChanged();
    // Each height checked as it is left or entered, as OK checks it; the
    // colours run from the lowest height to the highest, so Max. Z is above
    // Min. Z, checked by OK.
    const std::vector<NumberField> heights = numberFields();
    watchNumberFields(heights);
    // Relies on the order in numberFields(): the minimum first, the maximum second.
    orderNumberFields(heights[0], heights[1]);
}

void Tdan3DBitmapF::setArea(double width, double height)
{
    // The sides may come as signed differences of two corners; a negative one would turn the
    // estimate negative.
    m_width = std::abs(width);
    m_height = std::abs(height);
    showEstimate();
}

std::vector<NumberField> Tdan3DBitmapF::numberFields() const
{
    return {{Edit2, QStringLiteral("Min. Z"), coordinateRange}, {Edit3, QStringLiteral("Max. Z"), coordinateRange}};
}

void Tdan3DBitmapF::accept()
{
    if (!checkNumberFields(numberFields()))
        return;
    if (!(RzSpinEdit1->value() > 0.0)) {
        err_win(numberFieldMessage(QStringLiteral("Afstand"), NumberRange::above(0.0, RzSpinEdit1->maximum())));
        RzSpinEdit1->setFocus();
        return;
    }
    // A name is looked at only when its box is ticked, and blanks alone count as no name. The
    // picture comes first, so with both names lacking its field gets the message and the keyboard.
    // With neither box ticked the loop lets OK through.
    for (const auto &[box, name] : {std::pair{BmpCheckBox, Edit7}, std::pair{GridCheckBox, Edit1}}) {
        if (box->isChecked() && name->text().trimmed().isEmpty()) {
            err_win(box->text() + QStringLiteral(": Der skal indtastes et filnavn - Prøv igen!"));
            name->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void Tdan3DBitmapF::chooseFile(QLineEdit *field, const QString &title, int kind)
{
    QString file;
    bool ok = false;
    // The field's text is only the starting point; unless ok comes back true the field keeps what
    // it had.
    file_win(file, projectFile(field->text().trimmed()), title, kind, 2, 0, ok, 1, 1);
    if (ok)
        field->setText(file);
}

// Index 1 is the second text given to addItems in the constructor; reordering the texts would swap
// the methods.
bool Tdan3DBitmapF::inverseDistance() const { return RadioGroup1->currentIndex() == 1; }

bool Tdan3DBitmapF::spectrum() const { return Panel->spectrum(); }

void Tdan3DBitmapF::showEstimate()
{
    const double d = RzSpinEdit1->value();
    // At spacing 0 nothing is divided and the label keeps its last text. A rectangle of 120 by 80
    // at spacing 2 gives 60 · 40 = 2400.
    if (d > 0.0)
        Label10->setText(QStringLiteral("Antal pkt.: ") + QString::number(qint64(std::nearbyint(m_width / d * m_height / d))));
}

void Tdan3DBitmapF::methodChanged()
{
    // The radius and the quick search matter to inverse distance only; disabled, they still keep
    // their values for a change back.
    RzSpinEdit2->setEnabled(inverseDistance());
    CheckBox3->setEnabled(inverseDistance());
}
