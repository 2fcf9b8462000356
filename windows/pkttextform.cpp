/*
 * Edits the global label settings in a small dialog. The constructor reads them into the widgets,
 * and store() writes the kind, the rotation and the selected-only choice back when OK finds the
 * rotation valid. The font takes another path: chooseFont() keeps it in m_font and sets
 * labelFontName at once, so Cancel does not take a font choice back.
 */
#include "windows/pkttextform.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "render/fullredraw.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One letter for each radio button, matched by index in both the constructor and store(): index 1
// is 'K', "Punktkode". A change in the order of the captions needs the same change here.
constexpr char labelLetters[] = "PKLZOI";

}  // namespace

// A font needs a point size above zero, so a labelSize of 0 or less becomes 1.
TPkttextF::TPkttextF(QWidget *parent) : QDialog(parent), m_font(labelFontName, std::max(labelSize, 1))
{
    setObjectName(QStringLiteral("PkttextF"));
    setWindowTitle(QStringLiteral("Punkt-tekster"));

    auto *kinds = new QGroupBox(QStringLiteral("Tekst"), this);
    kinds->setObjectName(QStringLiteral("RadioGroup1"));
    auto *columns = new QGridLayout(kinds);
    // "Oprindelse" by R: O is "&OK"'s.
    const char *captions[] = {"Punkt&nummer", "Punkt&kode", "&Løbenr", "Ko&te", "Op&rindelse", "&Ingen"};
    for (int i = 0; i < 6; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(captions[i]), kinds);
        button->setObjectName(QStringLiteral("Tekst%1").arg(i + 1));
        // A labelType that matches none of the letters leaves every button unchecked, and store()
        // then keeps labelType as it was.
        button->setChecked(labelType == QLatin1Char(labelLetters[i]));
        // The buttons fill the grid by columns, three to a column: i = 4 lands in row 1, column 1.
        columns->addWidget(button, i % 3, i / 3);
        Tekst[std::size_t(i)] = button;
    }

    // Shown in whole degrees, so 44.6 appears as 45.
    Drejning = new QLineEdit(QString::number(std::round(labelRot), 'f', 0), this);
    Drejning->setObjectName(QStringLiteral("Drejning"));
    KunPaaValgte = new QCheckBox(QStringLiteral("Kun på valgte"), this);
    KunPaaValgte->setObjectName(QStringLiteral("KunPaaValgte"));
    KunPaaValgte->setChecked(labelsSelectedOnly);
    FontButton = new QPushButton(QStringLiteral("&Skrifttype..."), this);
    FontButton->setObjectName(QStringLiteral("FontButton"));
    Eksempel = new QLabel(QStringLiteral("Eksempel"), this);
    Eksempel->setObjectName(QStringLiteral("Eksempel"));
    showSample();

    // OK does not accept by itself here: store() checks the rotation first and calls accept() when
    // it holds.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.cancelName = "AfbrydButton"});
    OKButton = okCancel.ok;
    AfbrydButton = okCancel.cancel;

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Drejning"), Drejning);
    auto *font = new QHBoxLayout;
    font->addWidget(FontButton);
    font->addWidget(Eksempel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(fields);
    layout->addWidget(KunPaaValgte);
    layout->addLayout(font);
    layout->addLayout(okCancel.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FontButton, &QPushButton::clicked, this, &TPkttextF::chooseFont);
    connect(OKButton, &QPushButton::clicked, this, &TPkttextF::store);
    // Checked as it is left or entered, as OK checks it.
    // A turn either way, in degrees: the bound of a rotation.
    m_rotationField = {Drejning, QStringLiteral("Drejning"), NumberRange::from(-360, 360)};
    watchNumberField(m_rotationField);
}

void TPkttextF::showSample()
{
    // The size is changed on a copy, so that m_font keeps the size that labelFont() hands out.
    QFont sample = m_font;
    sample.setPointSize(12);
    Eksempel->setFont(sample);
}

void TPkttextF::chooseFont()
{
    QFontDialog dialog(m_font, this);
    dialog.setWindowTitle(QStringLiteral("Skrifttype"));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    m_font = dialog.currentFont();
    // Only the family goes into the global setting; the rest of the choice, size included, stays
    // in m_font.
    labelFontName = m_font.family();
    showSample();
}

void TPkttextF::store()
{
    const std::optional<double> rotation = readNumberField(m_rotationField);
    // This return comes before the first write, so a refused rotation leaves all the settings
    // alone and the window open.
    if (!rotation)
        return;
    labelRot = *rotation;
    labelsSelectedOnly = KunPaaValgte->isChecked();
    for (int i = 0; i < 6; ++i)
        if (Tekst[std::size_t(i)]->isChecked())
            labelType = QString(QLatin1Char(labelLetters[i]));
    accept();
}
