/*
 * Changes how large a picture lies on the map, by its width and height. The constructor shows the
 * pixel size and the sides of the rectangle; leaving one side recalculates the other when "Lås" is
 * ticked, and OKClick moves the rectangle's upper limits. The field texts are the working state:
 * the table is not written before OKClick, so the recalculated sizes remain a proposal until then.
 */
#include "pictures/picturesizedialog.h"

#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/tracelog.h"
#include "engine/rasterfacts.h"
#include "pictures/pictureedits.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TPictSizeF::TPictSizeF(int index, QWidget *parent) : QDialog(parent), m_index(index)
{
    setObjectName(QStringLiteral("PictSizeF"));
    setWindowTitle(QStringLiteral("Billedstørrelse"));
    Edit4 = new QLineEdit(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    // The pixel fields are for reading, but they also supply the proportions that Edit2Exit and
    // Edit3Exit calculate with.
    for (QLineEdit *e : {Edit4, Edit1})
        e->setReadOnly(true);
    LockBox = new QCheckBox(QStringLiteral("Lås"), this);
    LockBox->setChecked(true);
    auto *pixels = new QHBoxLayout;
    pixels->addWidget(Edit4);
    pixels->addWidget(Edit1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Størrelse (pixels): "), pixels);
    form->addRow(QStringLiteral("Bredde"), Edit2);
    form->addRow(QStringLiteral("Højde"), Edit3);
    form->addRow(QString(), LockBox);
    const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No);
    connect(buttons.ok, &QPushButton::clicked, this, &TPictSizeF::OKClick);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    // The sizes checked as they are left or entered, as OK checks them.
    watchNumberFields(numberFields());
    connect(Edit2, &QLineEdit::editingFinished, this, &TPictSizeF::Edit2Exit);
    connect(Edit3, &QLineEdit::editingFinished, this, &TPictSizeF::Edit3Exit);

    if (!isUsedPicture(index))
        return;
    const Picture_type &p = pictures[std::size_t(index)];
    RasterFacts facts;
    // The file's facts go to the trace log and nowhere else, so a file that cannot be read costs
    // just the log line.
    if (gdalRasterInfo(p.FileName, facts, pictureDriversOfName(p.FileName)))
        traceLog(QStringLiteral("Billede %1: %2 x %3, %4 bånd, celle %5")
                     .arg(p.FileName)
                     .arg(facts.width)
                     .arg(facts.height)
                     .arg(facts.bands)
                     .arg(facts.cellSize));
    // pictureSize also answers for a picture not yet decoded. Without pixels it gives 0, and the
    // locked calculation then does nothing.
    Edit4->setText(QString::number(pictureSize(p).width()));
    Edit1->setText(QString::number(pictureSize(p).height()));
    Edit2->setText(QString::number(std::abs(p.Rect.xmax - p.Rect.xmin)));
    Edit3->setText(QString::number(std::abs(p.Rect.ymax - p.Rect.ymin)));
}

std::vector<NumberField> TPictSizeF::numberFields() const
{
    // The order is fixed: readMetres takes the first entry as the width and the second as the
    // height.
    return {{Edit2, QStringLiteral("Bredde"), lengthRange}, {Edit3, QStringLiteral("Højde"), lengthRange}};
}

bool TPictSizeF::readMetres(double &width, double &height) const
{
    const std::vector<NumberField> fields = numberFields();
    const std::optional<double> w = numberFieldValue(fields[0]);
    const std::optional<double> h = numberFieldValue(fields[1]);
    // Both values must be readable before either output is set. An unreadable height therefore
    // also stops the locked calculation when the width is left.
    if (!w || !h)
        return false;
    width = *w;
    height = *h;
    return true;
}

void TPictSizeF::Edit2Exit()
{
    double w = 0, h = 0;
    const double pw = Edit4->text().toDouble(), ph = Edit1->text().toDouble();
    if (!LockBox->isChecked() || !readMetres(w, h) || pw <= 0)
        return;
    // A picture of 800 x 600 pixels given the width 400 gets the height 400 * 600 / 800 = 300. The
    // test of pw above keeps the divisor from being zero.
    h = w * ph / pw;
    // The width is rewritten as well, so that both fields have the same number format.
    Edit2->setText(fmtXY(w).trimmed());
    Edit3->setText(fmtXY(h).trimmed());
}

void TPictSizeF::Edit3Exit()
{
    double w = 0, h = 0;
    const double pw = Edit4->text().toDouble(), ph = Edit1->text().toDouble();
    if (!LockBox->isChecked() || !readMetres(w, h) || ph <= 0)
        return;
    // The reverse: the height 150 for 800 x 600 pixels gives the width 150 * 800 / 600 = 200.
    w = h * pw / ph;
    Edit2->setText(fmtXY(w).trimmed());
    Edit3->setText(fmtXY(h).trimmed());
}

void TPictSizeF::OKClick()
{
    double w = 0, h = 0;
    // Both fields must pass before the rectangle is touched, so it cannot end up with one new side
    // and one old. On failure the dialog stays open.
    if (!checkNumberFields(numberFields()) || !readMetres(w, h))
        return;
    if (isUsedPicture(m_index)) {
        view_type &r = pictures[std::size_t(m_index)].Rect;
        // With xmin 1000 and the width 400, xmax becomes 1400. RectOrig keeps the placement first
        // established.
        r.xmax = r.xmin + w;
        r.ymax = r.ymin + h;
    }
    accept();
}

bool showPictureSize(int index, QWidget *parent)
{
    if (!isUsedPicture(index))
        return false;
    TPictSizeF dialog(index, parent);
    // The result tells that OK was accepted, also when the numbers were left as they stood.
    return platform::runModal(dialog) == QDialog::Accepted;
}
