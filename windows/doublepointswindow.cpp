/*
 * Asks for a largest distance in plan, a largest height difference and five choices about double
 * points. numberFields pairs each edit with its caption and range. The watch set up in the
 * constructor, the check behind the button and readDistances all take their fields from it, so
 * they work with the same limits. The window closes as accepted through tryAccept, after which a
 * caller can fetch the two numbers with readDistances.
 */
#include "windows/doublepointswindow.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// What the two distances take: from 0 (only points on top of each other)
// up to the largest distance between two coordinates, what the document
// can hold.
constexpr NumberRange doublesDistanceRange = NumberRange::from(0.0, 100000000.0);

QCheckBox *doublesCheckBox(QWidget *parent, const char *name, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

}  // namespace

TseldobbeltF::TseldobbeltF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("seldobbeltF"));
    setWindowTitle(QStringLiteral("Vælg dobbeltpunkter"));

    // Both distances start at 0.001, which lies inside the range 0 to 100000000.
    Edit1 = new QLineEdit(QStringLiteral("0.001"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(QStringLiteral("0.001"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Max. afstand i plan"), Edit1);
    fields->addRow(QStringLiteral("Max. højdedifferns"), Edit2);

    CheckBox1 = doublesCheckBox(this, "CheckBox1", QStringLiteral("Tjek kote"), false);
    CheckBox2 = doublesCheckBox(this, "CheckBox2", QStringLiteral("Vælg kun punkter med samme punktnr"), false);
    CheckBox3 = doublesCheckBox(this, "CheckBox3", QStringLiteral("Tekster"), false);
    // The one choice that starts ticked.
    CheckBox4 = doublesCheckBox(this, "CheckBox4", QStringLiteral("Vælg ikke første punkt"), true);
    CheckBox5 = doublesCheckBox(this, "CheckBox5", QStringLiteral("Vælg kun punkt-objekter"), false);

    // The button must not accept by itself: its click goes to tryAccept, which can keep the window
    // open.
    const OkCancelButtons ok = addOkCancelButtons(*this, OkAccepts::No, {.cancelCaption = nullptr, .inRow = false});
    OKButton = ok.ok;
    connect(OKButton, &QPushButton::clicked, this, &TseldobbeltF::tryAccept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        layout->addWidget(box);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Each distance checked as it is left or entered, as "&OK" checks it.
    watchNumberFields(numberFields());
}

// The order is fixed: readDistances takes entry 0 as the distance in plan and entry 1 as the
// height.
std::vector<NumberField> TseldobbeltF::numberFields() const
{
    return {{Edit1, QStringLiteral("Max. afstand i plan"), doublesDistanceRange},
            {Edit2, QStringLiteral("Max. højdedifferns"), doublesDistanceRange}};
}

// Both fields are read before either result is written. With "0.5" in the first and "abc" in the
// second it returns false and leaves plane and height as the caller had them.
bool TseldobbeltF::readDistances(double &plane, double &height) const
{
    const std::vector<NumberField> fields = numberFields();
    const std::optional<double> planeValue = numberFieldValue(fields[0]);
    const std::optional<double> heightValue = numberFieldValue(fields[1]);
    if (!planeValue || !heightValue)
        return false;
    plane = *planeValue;
    height = *heightValue;
    return true;
}

// Accepts only when the check passes both fields; otherwise the window stays open with the typed
// texts in place.
void TseldobbeltF::tryAccept()
{
    if (checkNumberFields(numberFields()))
        accept();
}
