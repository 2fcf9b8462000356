/*
 * Builds the dialog that turns a map area into a picture, and keeps its three size fields in step
 * with the shared globals printScale, paperW, paperH and printArea. Picks on the map are started
 * through m_actions.startPick, and their size comes back through setPaperFields. Leaving a field
 * recalculates the others: a pixel size gives new counts, a count gives a new pixel size.
 * printClick checks all three fields, hands the counts and rotation on through globals and reports
 * how printToPicture ended. The globals switched for the dialog are put back once by leave(),
 * called from the close event or else the destructor.
 */
#include "render/printpicturedialog.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "params/tyxpar.h"
#include "render/printarea.h"
#include "render/printpicture.h"
#include "render/printstate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A QPointer, so it turns null by itself when Qt deletes the closed dialog; nobody has to reset
// it.
QPointer<TprintBitmapFrm1> openPictureDialog;

// The row has no parent yet: the form layout it is added to takes it over. The label belongs to
// the parent given.
QHBoxLayout *withUnit(QLineEdit *edit, const QString &unit, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(unit, parent));
    return row;
}

// What a side of the picture may be, in pixels: the bound of a picture
// the program can make.
constexpr NumberRange picturePixelSideRange = NumberRange::wholeFrom(1, maxPictureSide);
// What a pixel may cover, in metres: above 0, the bound of a pixel.
constexpr NumberRange pixelSizeRange = NumberRange::above(0, 1000000);

// The pixels of a side field; 0 when it holds none.
int wholeField(const NumberField &field) { return int(std::lround(numberFieldValue(field).value_or(0.0))); }

// The main window's switches for the picture's redraw.
RedrawSettings pictureDialogSettings(const PrintPictureActions &actions)
{
    return actions.redrawSettings ? actions.redrawSettings() : RedrawSettings{};
}

}  // namespace

TprintBitmapFrm1 *printPictureDialog() { return openPictureDialog.data(); }

TprintBitmapFrm1::TprintBitmapFrm1(PrintPictureActions actions, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("printBitmapFrm1"));
    setWindowTitle(QStringLiteral("Print til Billede"));
    // The widgets go with each closing, so a value that must last until the next opening has to
    // live outside the dialog, as printPenBase does.
    setAttribute(Qt::WA_DeleteOnClose);
    openPictureDialog = this;

    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    auto *page = new QWidget(tabs);
    auto *pageLayout = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    udpegButton = new QPushButton(QStringLiteral("&Udpeg"), page);
    flytButton = new QPushButton(QStringLiteral("&Flyt"), page);
    buttons->addWidget(udpegButton);
    buttons->addWidget(flytButton);
    pageLayout->addLayout(buttons);

    auto *form = new QFormLayout;
    pixelSizeEdit = new QLineEdit(QStringLiteral("1.00"), page);
    pixelSizeEdit->setObjectName(QStringLiteral("PixelSizeEdit"));
    form->addRow(QStringLiteral("Punktstørrelse"), withUnit(pixelSizeEdit, QStringLiteral("m"), page));
    pageLayout->addLayout(form);

    auto *sizes = new QGroupBox(QStringLiteral("Bitmap-format"), page);
    auto *sizeForm = new QFormLayout(sizes);
    xEdit = new QLineEdit(sizes);
    yEdit = new QLineEdit(sizes);
    xEdit->setObjectName(QStringLiteral("XEdit"));
    yEdit->setObjectName(QStringLiteral("YEdit"));
    sizeForm->addRow(QStringLiteral("X-størrelse"), withUnit(xEdit, QStringLiteral("punkter"), sizes));
    sizeForm->addRow(QStringLiteral("Y-størrelse"), withUnit(yEdit, QStringLiteral("punkter"), sizes));
    pageLayout->addWidget(sizes);

    auto *settings = new QFormLayout;
    penSpin = new QSpinBox(page);
    penSpin->setRange(1, 10);  // the bound of a line-width scale
    penSpin->setValue(std::clamp(printPenBase, 1, 10));
    rotationSpin = new QSpinBox(page);
    rotationSpin->setRange(0, 270);  // the bound of a rotation: three quarter turns
    rotationSpin->setSingleStep(90);
    settings->addRow(QStringLiteral("Liniebredde skalering"), penSpin);
    settings->addRow(QStringLiteral("Bitmap rotation"), rotationSpin);
    pageLayout->addLayout(settings);
    gridCheck = new QCheckBox(QStringLiteral("Print koordinat-net"), page);
    antiAliasCheck = new QCheckBox(QStringLiteral("Linje kantudjævning"), page);
    antiAliasCheck->setChecked(pictureDialogSettings(m_actions).antialias);
    pageLayout->addWidget(gridCheck);
    pageLayout->addWidget(antiAliasCheck);
    tabs->addTab(page, QStringLiteral("Område"));

    const OkCancelButtons printLuk = addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Print"));
    printButton = printLuk.ok;
    closeButton = printLuk.cancel;
    layout->addLayout(printLuk.row);

    // Opening.
    printScale = 1000;
    // The size fields stay shut until "&Udpeg" is clicked. The click opens them at once, before
    // the two corners are picked, so the exit handlers can run while there is no new area yet.
    for (QWidget *w : std::initializer_list<QWidget *>{pixelSizeEdit, flytButton, xEdit, yEdit})
        w->setEnabled(false);
    noFrameDecor = true;

    connect(udpegButton, &QPushButton::clicked, this, [this] {
        if (m_actions.startPick)
            m_actions.startPick(1, 3);
        for (QWidget *w : std::initializer_list<QWidget *>{pixelSizeEdit, flytButton, xEdit, yEdit})
            w->setEnabled(true);
    });
    connect(flytButton, &QPushButton::clicked, this, [this] {
        if (m_actions.startPick)
            m_actions.startPick(4, 3);
    });
    // Each size checked as it is left or entered, as "&Print" checks it; a
    // size it takes sets the others.
    watchNumberFields(numberFields());
    connect(pixelSizeEdit, &QLineEdit::editingFinished, this, [this] { pixelSizeExit(); });
    connect(xEdit, &QLineEdit::editingFinished, this, [this] { countExit(true); });
    connect(yEdit, &QLineEdit::editingFinished, this, [this] { countExit(false); });
    // The picks of the area on the map size the picture by the pixel size
    // as last taken (the picture's sides follow from the area): not while
    // the field holds a text it refuses (left by the keyboard going to the
    // map, which tells nothing).
    readLive(*this, &printScale, [this] { return checkNumberFields(typableFields({numberFields().front()})); });
    // Connected after the spin box got its start value, so opening the dialog does not write
    // printPenBase.
    connect(penSpin, &QSpinBox::valueChanged, this, [](int value) { printPenBase = value; });
    connect(printButton, &QPushButton::clicked, this, [this] { printClick(); });
}

TprintBitmapFrm1::~TprintBitmapFrm1()
{
    // Still open here when the dialog is destroyed without a close event, for instance as a child
    // going with its parent. The globals are put back then too, but no redraw is asked for.
    if (!m_closed)
        leave();
}

void TprintBitmapFrm1::leave()
{
    m_closed = true;
    printAreaOn = false;
    noFrameDecor = false;
}

void TprintBitmapFrm1::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        // Must come before the redraw, which would otherwise run with the print area still
        // switched on. m_closed keeps a second close event and the destructor from doing this
        // again.
        leave();
        if (m_actions.redraw)
            m_actions.redraw();
    }
    QDialog::closeEvent(event);
}

void TprintBitmapFrm1::setPaperFields(int widthPx, int heightPx)
{
    // setText does not emit editingFinished, so filling the fields here does not start
    // pixelSizeExit or countExit.
    xEdit->setText(QStringLiteral("%1").arg(widthPx, 8).trimmed());
    yEdit->setText(QStringLiteral("%1").arg(heightPx, 8).trimmed());
}

void TprintBitmapFrm1::pixelSizeExit()
{
    // A size the field refuses (told by the watch) changes nothing.
    if (!numberFieldValue(numberFields()[0]))
        return;
    // The area on the ground stays and the counts change. With a half width of 500 m, "2.00" gives
    // scale 2000 and 2 x 500 x 1000 / 2000 = 500 pixels. paperW and paperH keep their decimals;
    // the fields show them rounded.
    printScale = pixelSizeScale(pixelSizeEdit->text());
    paperW = pictureSpan(printArea.halfWidth, printScale);
    paperH = pictureSpan(printArea.halfHeight, printScale);
    setPaperFields(int(std::lround(paperW)), int(std::lround(paperH)));
}

void TprintBitmapFrm1::countExit(bool xField)
{
    // Guards the division below; written as a negation, it also stops a paperH that is not a
    // number.
    if (!(paperH > 0.0))
        return;
    // With a ratio of 2 and a half width of 500 m, 250 typed in Y gives X 500 and scale 1000 x
    // 1000 / 500 = 2000, shown as "2.00". The ratio comes from the unrounded paperW and paperH,
    // which are not rewritten here, so repeated typing does not make it drift.
    const PictureCounts counts =
        countsFromTyped(xField, wholeField(numberFields()[xField ? 1 : 2]), paperW / paperH, printArea.halfWidth);
    // A field that holds no number reads as 0 pixels and ends here, with the other fields and
    // printScale as they were.
    if (counts.x <= 0 || counts.y <= 0)
        return;
    setPaperFields(counts.x, counts.y);
    printScale = counts.scale;
    pixelSizeEdit->setText(pixelSizeText(printScale));
}

std::vector<NumberField> TprintBitmapFrm1::numberFields() const
{
    // The order is relied on: 0 is the pixel size, 1 is X and 2 is Y in pixelSizeExit, countExit,
    // printClick and the live check of the constructor.
    return {{pixelSizeEdit, QStringLiteral("Punktstørrelse"), pixelSizeRange, false, true},
            {xEdit, QStringLiteral("X-størrelse"), picturePixelSideRange, false, true},
            {yEdit, QStringLiteral("Y-størrelse"), picturePixelSideRange, false, true}};
}

void TprintBitmapFrm1::printClick()
{
    // The sizes as typed (a number or an expression each).
    if (!checkNumberFields(numberFields()))
        return;
    const std::vector<NumberField> fields = numberFields();
    pictWidthPx = wholeField(fields[1]);
    pictHeightPx = wholeField(fields[2]);
    pictRotation = rotationSpin->value();
    // gridShow is shared with other drawing, so the dialog's choice holds for this one picture
    // only. The old value is put back on both ways out, also when the rendering throws.
    const bool grid = std::exchange(gridShow, gridCheck->isChecked());
    RedrawSettings settings = pictureDialogSettings(m_actions);
    settings.antialias = antiAliasCheck->isChecked();
    PictureSave saved;
    try {
        saved = printToPicture(this, settings);
    } catch (...) {
        gridShow = grid;
        throw;
    }
    gridShow = grid;
    // A cancelled save falls through both branches and is not reported.
    if (saved.result == PictureSave::Saved && m_actions.status)
        m_actions.status(saved.message);
    else if ((saved.result == PictureSave::Refused || saved.result == PictureSave::Failed) && m_actions.error)
        m_actions.error(saved.message);
}
