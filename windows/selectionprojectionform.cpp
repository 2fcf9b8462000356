/*
 * Collects the choices for projecting the selected points onto a line. numberFields is the one
 * description of the two distance edits, used for watching them, for the check in accept and for
 * reading them in options. The radio groups need no check, because one button is chosen from the
 * start and the button ids carry the answer. After an accepted dialog, options translates the
 * widgets into a ProjectionOptions.
 */
#include "windows/selectionprojectionform.h"

#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/texthelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Adds a framed pair of radio buttons to column and returns their group. The id of a button is its
// place, 0 for first and 1 for second, and chosen must be one of these, as the button it names is
// used without a test.
QButtonGroup *projectionChoice(QWidget *parent, QVBoxLayout *column, const QString &caption,
                               const QString &first, const QString &second, int chosen)
{
    auto *box = new QGroupBox(caption, parent);
    auto *row = new QGridLayout(box);
    auto *group = new QButtonGroup(parent);
    const QString items[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        row->addWidget(button, 0, i);
    }
    group->button(chosen)->setChecked(true);
    column->addWidget(box);
    return group;
}

// The snap to a point may be 0 (none), at most what the document can hold.
constexpr NumberRange snapDistanceRange = NumberRange::from(0.0, coordinateRange.maximum);

}  // namespace

TprojSelF::TprojSelF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TprojSelF"));
    setWindowTitle(QStringLiteral("Projicér valgte"));
    auto *column = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    // Blanks are trimmed because they would count towards the 12 characters the edit takes.
    Edit1 = new QLineEdit(trimBlanks(fmtReal9(100)), this);
    Edit2 = new QLineEdit(trimBlanks(fmtReal9(0.1)), this);
    for (QLineEdit *edit : {Edit1, Edit2})
        edit->setMaxLength(12);
    fields->addRow(QStringLiteral("Max. proj. afstand:"), Edit1);
    fields->addRow(QStringLiteral("Snap til pkt afstand:"), Edit2);
    column->addLayout(fields);
    RadioGroup1 = projectionChoice(this, column, QStringLiteral("Flyt/nye"), QStringLiteral("Flyt valgte"),
                                   QStringLiteral("Opret nye"), 1);
    RadioGroup2 = projectionChoice(this, column, QStringLiteral("Projicerede punkter"),
                                   QStringLiteral("Nye på linje"), QStringLiteral("Ikke nye på linje"), 1);
    RadioGroup3 = projectionChoice(this, column, QStringLiteral("Dimension"), QStringLiteral("2D"),
                                   QStringLiteral("3D"), 0);
    CheckBox1 = new QCheckBox(QStringLiteral("Forbind med linjer"), this);
    column->addWidget(CheckBox1);
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    column->addLayout(okCancel.row);
    // Each distance checked as it is left or entered, as OK checks it.
    watchNumberFields(numberFields());
}

bool TprojSelF::options(ProjectionOptions &options) const
{
    // Index 0 is the projection distance and 1 the snap distance: the order in numberFields must
    // stay in step with this.
    const std::vector<NumberField> fields = numberFields();
    const std::optional<double> maxDist = numberFieldValue(fields[0]);
    const std::optional<double> snapDist = numberFieldValue(fields[1]);
    // Tested before anything is written, so a false result leaves the caller's options as they
    // were.
    if (!maxDist || !snapDist)
        return false;
    options.maxDist = *maxDist;
    options.snapDist = *snapDist;
    // In the first two groups id 0 turns the flag on, in the third it is id 1. The start choices
    // 1, 1 and 0 therefore give move, insertOnLine and use3d as false.
    options.move = RadioGroup1->checkedId() == 0;
    options.insertOnLine = RadioGroup2->checkedId() == 0;
    options.use3d = RadioGroup3->checkedId() == 1;
    options.connect = CheckBox1->isChecked();
    return true;
}

// Built anew on each call from the edits, so both must exist before the constructor uses it. The
// names lack the colon of the labels.
std::vector<NumberField> TprojSelF::numberFields() const
{
    return {{Edit1, QStringLiteral("Max. proj. afstand"), lengthRange},
            {Edit2, QStringLiteral("Snap til pkt afstand"), snapDistanceRange}};
}

void TprojSelF::accept()
{
    if (checkNumberFields(numberFields()))
        QDialog::accept();
}
