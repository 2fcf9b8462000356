/*
 * Keeps the options of the window selection in global flags and shows them as three radio buttons.
 * A click writes the flags at once, and showOptions then derives the checked button from them, so
 * the flags are the only state and the buttons just mirror it. selCut has no button here and is
 * left alone by the clicks.
 */
#include "windows/selectmethodwindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

bool selValue = true;
bool selWhole = true;
bool selStrict = false;
bool selCut = false;

namespace {

QRadioButton *choice(QWidget *parent, QButtonGroup &group, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    group.addButton(button);
    return button;
}

}  // namespace

TudvalgMetodeF::TudvalgMetodeF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("udvalgMetodeF"));
    setWindowTitle(QStringLiteral("Udvælg-metode"));
    setModal(false);

    auto *box = new QGroupBox(QStringLiteral("Valg"), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto *group = new QButtonGroup(this);
    // "none checked" must be possible when the options match no choice.
    group->setExclusive(false);
    Overlap = choice(box, *group, "Overlap", QStringLiteral("Overlap"));
    Indenfor = choice(box, *group, "Indenfor", QStringLiteral("Indenfor"));
    HeltIndenfor = choice(box, *group, "HeltIndenfor", QStringLiteral("Helt indenfor"));
    auto *choices = new QVBoxLayout(box);
    for (QRadioButton *button : {Overlap, Indenfor, HeltIndenfor})
        choices->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // In a group that is not exclusive a click unchecks a checked button and leaves the others
    // checked. Calling showOptions after the flags are set puts exactly the matching button back.
    auto set = [this](bool whole, bool strict) {
        selValue = true;
        selWhole = whole;
        selStrict = strict;
        showOptions();
    };
    // clicked comes from the user and not from setChecked, so showOptions does not set off these
    // handlers again.
    connect(Overlap, &QRadioButton::clicked, this, [set] { set(true, false); });
    connect(Indenfor, &QRadioButton::clicked, this, [set] { set(false, false); });
    connect(HeltIndenfor, &QRadioButton::clicked, this, [set] { set(true, true); });
}

void TudvalgMetodeF::showOptions()
{
    Overlap->setChecked(selValue && selWhole && !selStrict);
    // selStrict is not looked at here, because it matters only for whole objects. With selValue
    // false no button is checked.
    Indenfor->setChecked(selValue && !selWhole);
    HeltIndenfor->setChecked(selValue && selWhole && selStrict);
}

void TudvalgMetodeF::showEvent(QShowEvent *event)
{
    // The flags may have changed while the window was hidden, so the buttons are set anew at each
    // showing.
    showOptions();
    QDialog::showEvent(event);
}

void resetSelectMethod()
{
    selValue = true;
    selWhole = true;
    selStrict = false;
    selCut = false;
}
