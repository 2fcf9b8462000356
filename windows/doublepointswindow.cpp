#include "windows/doublepointswindow.h"

#include "core/errorwindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

bool editReal(const QLineEdit &edit, double &value)
{
    bool ok = false;
    const double v = edit.text().trimmed().toDouble(&ok);  // C locale: "." only
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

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
    CheckBox4 = doublesCheckBox(this, "CheckBox4", QStringLiteral("Vælg ikke første punkt"), true);
    CheckBox5 = doublesCheckBox(this, "CheckBox5", QStringLiteral("Vælg kun punkt-objekter"), false);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TseldobbeltF::tryAccept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        layout->addWidget(box);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TseldobbeltF::readDistances(double &plane, double &height) const
{
    return editReal(*Edit1, plane) && editReal(*Edit2, height);
}

void TseldobbeltF::tryAccept()
{
    double plane = 0.0, height = 0.0;
    if (!editReal(*Edit1, plane)) {
        msgBox(QStringLiteral("Max. afstand i plan skal være et tal, f.eks. 0.001"));
        Edit1->setFocus();
        return;
    }
    if (!editReal(*Edit2, height)) {
        msgBox(QStringLiteral("Max. højdedifferns skal være et tal, f.eks. 0.001"));
        Edit2->setFocus();
        return;
    }
    accept();
}
