/*
 * Shows the print settings as text fields and switches and turns them back into numbers. The
 * constructor makes the controls and hooks up the checks, fill() puts an EditorPrintSettings in,
 * and read() takes it out after OK. OK closes the dialog only when checkNumberFields passes the
 * margins that numberFields() lists, so the upper bound is kept there and not in read().
 */
#include "editor/printsetupform.h"

#include "core/dialogbuttons.h"
#include "core/numberfieldwatch.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TprnFrm1::TprnFrm1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prnFrm1"));
    setWindowTitle(QStringLiteral("Udskriv"));
    auto *layout = new QVBoxLayout(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Udskriv Header/Footer"));
    layout->addWidget(CheckBox1);
    auto *group = new QGroupBox(QStringLiteral("Marginer"));
    auto *form = new QFormLayout(group);
    // Pointers to the members, so that one loop both creates each field and stores it. The members
    // hold nothing usable before the loop has run, so numberFields() may be called only after it.
    const std::pair<QLineEdit **, const char *> edits[] = {
        {&EditLeft, "Venstre:"}, {&EditRight, "Højre:"},   {&EditTop, "Top:"},
        {&EditBottom, "Bund:"},  {&EditHeader, "Header:"}, {&EditFooter, "Footer:"},
    };
    for (const auto &[edit, label] : edits) {
        *edit = new QLineEdit;
        // The labels are UTF-8 bytes, as in Højre, hence fromUtf8; addRow gives the field the
        // group box as its parent.
        form->addRow(QString::fromUtf8(label), *edit);
    }
    layout->addWidget(group);
    CBLineNumbers = new QCheckBox(QStringLiteral("Linje numre"));
    layout->addWidget(CBLineNumbers);
    // OK is not to accept by itself: the handler below does so after the check.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr});
    OkButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    layout->addLayout(okCancel.row);
    // Each margin checked as it is left or entered, and all of them by OK.
    watchNumberFields(numberFields());
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (checkNumberFields(numberFields()))
            accept();
    });
}

std::vector<NumberField> TprnFrm1::numberFields() const
{
    const std::pair<QLineEdit *, const char *> margins[] = {
        {EditLeft, "Venstre"}, {EditRight, "Højre"},   {EditTop, "Top"},
        {EditBottom, "Bund"},  {EditHeader, "Header"}, {EditFooter, "Footer"},
    };
    std::vector<NumberField> fields;
    for (const auto &[edit, name] : margins)
        fields.push_back({edit, QString::fromUtf8(name), printMarginRange});
    return fields;
}

void TprnFrm1::fill(const EditorPrintSettings &settings)
{
    CheckBox1->setChecked(settings.header);
    EditLeft->setText(QString::number(settings.left));
    EditRight->setText(QString::number(settings.right));
    EditTop->setText(QString::number(settings.top));
    EditBottom->setText(QString::number(settings.bottom));
    EditHeader->setText(QString::number(settings.headerMargin));
    EditFooter->setText(QString::number(settings.footerMargin));
    CBLineNumbers->setChecked(settings.lineNumbers);
}

bool TprnFrm1::read(EditorPrintSettings &settings) const
{
    // Each value is stored as soon as it is read: with 10, 15 and then an empty top margin, left
    // and right become 10 and 15 and the other settings stay.
    const std::pair<QLineEdit *, int EditorPrintSettings::*> order[] = {
        {EditLeft, &EditorPrintSettings::left},     {EditRight, &EditorPrintSettings::right},
        {EditTop, &EditorPrintSettings::top},       {EditBottom, &EditorPrintSettings::bottom},
        {EditHeader, &EditorPrintSettings::headerMargin}, {EditFooter, &EditorPrintSettings::footerMargin},
    };
    for (const auto &[edit, field] : order) {
        bool ok = false;
        const int value = edit->text().trimmed().toInt(&ok);
        if (!ok || value < 0)
            return false;
        settings.*field = value;
    }
    settings.lineNumbers = CBLineNumbers->isChecked();
    settings.header = CheckBox1->isChecked();
    return true;
}
