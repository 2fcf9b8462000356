/*
 * Asks for one group number through an editable combo box, which can be picked from the groups in
 * use or typed. One NumberField describes the edit, its name and its range; the watch, the check
 * in accept and the reading in group() share it, so they agree on what is valid.
 */
#include "windows/selectgroupform.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "engine/groups.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The groups a point may have: what the document can hold.
constexpr NumberRange groupRange = NumberRange::wholeFrom(0, 999999);

}  // namespace

TselGrpF::TselGrpF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("selGrpF"));
    setWindowTitle(QStringLiteral("Aktiv Gruppe"));
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Gruppe"), panel);
    AntalLabel = new QLabel(QStringLiteral("Antal"), panel);
    AntalLabel->setObjectName(QStringLiteral("AntalLabel"));
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Return in the edit must not add the typed text to the list of groups in use.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setEditText(QStringLiteral("0"));
    auto *grid = new QGridLayout(panel);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(AntalLabel, 1, 1);

    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    QHBoxLayout *buttons = okCancel.row;
    auto *column = new QVBoxLayout(this);
    column->addWidget(panel);
    column->addLayout(buttons);
    // Checked as it is left or entered, as OK checks it.
    m_groupField = {ComboBox1->lineEdit(), QStringLiteral("Gruppe"), groupRange};
    watchNumberField(m_groupField);
    ComboBox1->setFocus();
}

void TselGrpF::listGroups()
{
    ComboBox1->clear();
    // groupPairs is filled from index 1. The first item added to an empty combo box becomes
    // current and replaces the edit's text, so a caller sets its own text after this call.
    for (int i = 1; i <= numGroups; ++i)
        ComboBox1->addItem(QStringLiteral("%1").arg(groupPairs[std::size_t(i)].grp, 8));
}

int TselGrpF::group() const
{
    // A text that gives no number reads as group 0, so the result means something only after
    // accept has passed the field.
    return int(std::lround(numberFieldValue(m_groupField).value_or(0.0)));
}

void TselGrpF::accept()
{
    if (checkNumberFields({m_groupField}))
        QDialog::accept();
}
