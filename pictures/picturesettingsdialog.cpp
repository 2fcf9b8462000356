/*
 * Edits the display values of one picture directly in the table, with a way back. The constructor
 * copies the whole entry to m_saved and fills the controls from it. store writes the controls into
 * the table and reject writes m_saved back, and the button handlers combine these with closing and
 * redrawing. Because "&Vis" already changes the real entry, the copy must stay as it was taken at
 * opening. The slot number is fixed for the life of the dialog and tested before each access.
 */
#include "pictures/picturesettingsdialog.h"

#include "core/dialogbuttons.h"
#include "pictures/pictureedits.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The low byte is red, so 255 is pure red and 65280 pure green. rgbOf is the inverse: red 10,
// green 20, blue 30 gives 10 + 5120 + 1966080 = 1971210. Alpha is not carried.
QColor colourOf(int rgb) { return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff); }
int rgbOf(const QColor &c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

QSlider *slider(int min, int max, int ticks, QWidget *parent)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setRange(min, max);
    s->setTickInterval(ticks);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

}  // namespace

TPictSettingsF::TPictSettingsF(int index, std::function<void()> redraw, QWidget *parent)
    : QDialog(parent), m_index(index), m_redraw(std::move(redraw))
{
    setObjectName(QStringLiteral("PictSettingsF"));
    setWindowTitle(QStringLiteral("Billedeparametre"));
    TrackBar1 = slider(0, 100, 10, this);
    TrackBar2 = slider(-100, 100, 25, this);
    TrackBar3 = slider(-200, 200, 25, this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    MonoBox = new QCheckBox(QStringLiteral("Sort/hvid"), this);
    TransPBox = new QCheckBox(QStringLiteral("Transparent"), this);
    OnTopBox = new QCheckBox(QStringLiteral("Øverst"), this);
    Shape1 = new QPushButton(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedSize(40, 20);
    // OK and Afbryd run the window's own steps (OKClick, CancelClick).
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr, .cancelDoes = CancelDoes::Nothing});
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    VisButton = new QPushButton(QStringLiteral("&Vis"), this);

    const QList<std::pair<QSlider *, QLineEdit *>> pairs = {{TrackBar1, Edit1}, {TrackBar2, Edit2}, {TrackBar3, Edit3}};
    for (const auto &[s, e] : pairs) {
        e->setReadOnly(true);
        e->setMaximumWidth(60);
        QLineEdit *edit = e;
        // The fields are read-only and follow the sliders one way; store reads the sliders, not
        // the texts.
        connect(s, &QSlider::valueChanged, edit, [edit](int v) { edit->setText(QString::number(v)); });
    }
    auto *grid = new QGridLayout;
    const QStringList labels = {QStringLiteral("Gennemsigtighed"), QStringLiteral("Kontrast"), QStringLiteral("Lys")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(pairs[i].first, i, 1);
        grid->addWidget(pairs[i].second, i, 2);
    }
    auto *checks = new QHBoxLayout;
    for (QCheckBox *box : {MonoBox, TransPBox, OnTopBox})
        checks->addWidget(box);
    checks->addWidget(new QLabel(QStringLiteral("Transparent farve"), this));
    checks->addWidget(Shape1);
    checks->addStretch();
    okCancel.row->insertWidget(1, VisButton);  // after the stretch
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addLayout(okCancel.row);
    resize(460, 200);

    connect(Shape1, &QPushButton::clicked, this, &TPictSettingsF::ShapeClick);
    connect(VisButton, &QPushButton::clicked, this, &TPictSettingsF::VisClick);
    connect(OKButton, &QPushButton::clicked, this, &TPictSettingsF::OKClick);
    connect(CancelButton, &QPushButton::clicked, this, &TPictSettingsF::CancelClick);

    // An unused slot leaves a dialog with default controls. The buttons are connected by now, and
    // store and reject repeat this test, so they leave the table alone.
    if (!isUsedPicture(m_index))
        return;
    // The copy is cheap even for a large picture, as QImage shares its pixels until one side is
    // changed.
    m_saved = pictures[std::size_t(m_index)];
    TrackBar1->setValue(m_saved.AlphaPct);
    TrackBar2->setValue(m_saved.Contrast);
    TrackBar3->setValue(m_saved.Light);
    // A slider sends no signal when it is set to the value it already has. With a contrast of 0
    // the slider does not move, and its field would stay blank without this loop.
    for (const auto &[s, e] : pairs)
        e->setText(QString::number(s->value()));
    MonoBox->setChecked(m_saved.Mono);
    TransPBox->setChecked(m_saved.TransP);
    OnTopBox->setChecked(m_saved.onTop);
    setTransColor(m_saved.TransPColor);
}

void TPictSettingsF::setTransColor(int rgb)
{
    // Changes the dialog's own value and the swatch; the table gets the colour when store runs.
    m_transColor = rgb;
    Shape1->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourOf(rgb).name()));
}

void TPictSettingsF::ShapeClick()
{
    QColorDialog dialog(colourOf(m_transColor), this);
    // Closing the colour dialog without accepting leaves the colour as it was.
    if (platform::runModal(dialog) == QDialog::Accepted)
        setTransColor(rgbOf(dialog.selectedColor()));
}

void TPictSettingsF::store()
{
    if (!isUsedPicture(m_index))
        return;
    // Just these seven display fields are written, so the placement, the pixels and the file name
    // of the entry stay untouched. It can run any number of times.
    Picture_type &p = pictures[std::size_t(m_index)];
    p.AlphaPct = TrackBar1->value();
    p.Contrast = TrackBar2->value();
    p.Light = TrackBar3->value();
    p.Mono = MonoBox->isChecked();
    p.TransP = TransPBox->isChecked();
    p.onTop = OnTopBox->isChecked();
    p.TransPColor = m_transColor;
}

void TPictSettingsF::reject()
{
    // The whole entry is put back, so a change made to any other field while the dialog was open
    // is undone too. It must happen before the base class closes the dialog.
    if (isUsedPicture(m_index))
        pictures[std::size_t(m_index)] = m_saved;
    QDialog::reject();
}

void TPictSettingsF::VisClick()
{
    // m_saved is deliberately not renewed here, otherwise a later cancel would return to the
    // previewed values.
    store();
    if (m_redraw)
        m_redraw();
}

void TPictSettingsF::OKClick()
{
    // Stored before the redraw, which would otherwise show the old values. The dialog is already
    // hidden when the map is drawn.
    store();
    accept();
    if (m_redraw)
        m_redraw();
}

void TPictSettingsF::CancelClick()
{
    // Restores the entry first, so that the redraw removes the effect of an earlier "&Vis".
    reject();
    if (m_redraw)
        m_redraw();
}

void showPictureSettings(int index, std::function<void()> redraw, QWidget *parent)
{
    if (!isUsedPicture(index))
        return;
    // The picture stays current after the dialog closes, whichever way it was closed.
    curPict = index;
    TPictSettingsF dialog(index, std::move(redraw), parent);
    platform::runModal(dialog);
}
