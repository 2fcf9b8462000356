// The point and text dialogs of the info click.

#include "windows/objectdialogs.h"

#include "core/codetable.h"
#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/coordtexts.h"
#include "engine/symbology.h"
#include "params/zupopar.h"
#include "pictures/photoviewer.h"
#include "pictures/picturetable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// showPlane and readPlane both ask this, so a coordinate returns to the member it came from.
bool eastFirst() { return axisOrder == QLatin1String("EN"); }

// The kind is 1 for yp, 2 for xp and 3 for zp, and must match the one given to parseKoord when the
// field is read back.
QString koord(double value, int kind)
{
    QString text;
    fmtKoord(text, value, kind);
    return text;
}

// The label of a field from zupo.par (entries 37 to 41).
QString zupoLabel(int entry) { return trimBlanks(zupoPar[std::size_t(entry)].value); }

// The dash stands for undefInt and objectIntOf turns it back into undefInt, so an undefined
// rotation or group survives opening the dialog and pressing OK.
QString intText(int value) { return value == undefInt ? QStringLiteral("-") : QString::number(value); }

// A whole number the point file's integer columns can hold: what the
// document can hold.
const NumberRange objectIntRange = NumberRange::wholeFrom(-999999.0, 999999.0);

// The checked field's number; none ("-" or empty) is the undefined value.
int objectIntOf(const NumberField &field)
{
    // Expects a field that has passed checkNumberFields, as the OK handler ensures. The value then
    // lies within objectIntRange and fits an int after rounding.
    const std::optional<double> value = numberFieldValue(field);
    return value ? int(std::lround(*value)) : undefInt;
}

// The description of the row of the code's object code; empty when none.
QString codeDescription(const QString &kode)
{
    QString base;
    getKode(kode, base);
    int idx = 0;
    bool found = false;
    // idx is a row of kodeTab only when found comes back true, so it is not used before that test.
    findKode(base, idx, found);
    return found ? trimBlanks(kodeTab[std::size_t(idx)].beskriv) : QString();
}

// A field in which every edit sets the dialog's changed flag. A number is
// written with a decimal point as in every number field; a comma is kept as
// typed and refused by the number check.
QLineEdit *dialogField(QWidget *parent, bool &changed)
{
    auto *edit = new QLineEdit(parent);
    // textEdited is sent for the user's edits but not for setText, so filling the fields leaves
    // the flag alone. The flag is captured by reference and must live as long as the field can be
    // edited; the callers pass a member of the dialog that owns the field.
    QObject::connect(edit, &QLineEdit::textEdited, parent, [&changed] { changed = true; });
    return edit;
}

// The two plane coordinates in field order and back.
void showPlane(QLineEdit *first, QLineEdit *second, double xp, double yp)
{
    first->setText(eastFirst() ? koord(xp, 2) : koord(yp, 1));
    second->setText(eastFirst() ? koord(yp, 1) : koord(xp, 2));
}

void readPlane(const QLineEdit *first, const QLineEdit *second, double &xp, double &yp)
{
    // The field texts are sorted into north and east first, so that each is parsed with its own
    // kind. With "EN" the first field is east and ends in xp; otherwise it is north and ends in
    // yp.
    const QString north = eastFirst() ? second->text() : first->text();
    const QString east = eastFirst() ? first->text() : second->text();
    yp = parseKoord(north, 1);
    xp = parseKoord(east, 2);
}

// The name of a coordinate field in messages: its label from zupo.par, or
// what it holds when the label is empty.
QString coordinateFieldName(int entry, const char *fallback)
{
    const QString name = numberFieldName(zupoLabel(entry));
    return name.isEmpty() ? QString::fromLatin1(fallback) : name;
}

// The coordinate fields by their labels: the two plane coordinates must be
// numbers; the height may be none.
std::vector<NumberField> coordinateFields(QLineEdit *first, QLineEdit *second, QLineEdit *height)
{
    return {{first, coordinateFieldName(39, "Koordinat 1"), coordinateRange},
            {second, coordinateFieldName(40, "Koordinat 2"), coordinateRange},
            {height, coordinateFieldName(41, "Kote"), coordinateRange, true}};
}

}  // namespace

// A deleted point is reported as such before its code is looked up, so its caption never carries a
// description.
QString pointDialogCaption(const punkttype &point)
{
    if (point.slettet > 0)
        return QStringLiteral("Punkt info - SLETTET");
    const QString description = codeDescription(point.pkode);
    return description.isEmpty() ? QStringLiteral("Punkt info") : QStringLiteral("Punkt info - ") + description;
}

// The dialog works on m_point, which readBack fills only after the checks have passed; the point
// passed in is const and is not written. The fields are built first, then the checks are attached,
// and the values are filled in last.
TredPunkt::TredPunkt(const punkttype &point, QWidget *parent) : QDialog(parent), m_point(point)
{
    setObjectName(QStringLiteral("redPunkt"));
    auto *form = new QFormLayout;
    pktnrEdit = dialogField(this, m_changed);
    kodeEdit = dialogField(this, m_changed);
    firstEdit = dialogField(this, m_changed);
    secondEdit = dialogField(this, m_changed);
    heightEdit = dialogField(this, m_changed);
    oprindEdit = dialogField(this, m_changed);
    rotEdit = dialogField(this, m_changed);
    grpEdit = dialogField(this, m_changed);
    runningEdit = new QLineEdit(this);
    runningEdit->setReadOnly(true);
    objektEdit = new QLineEdit(this);
    objektEdit->setReadOnly(true);
    valgtBox = new QCheckBox(QStringLiteral("Valgt"), this);
    valgtBox->setToolTip(QStringLiteral("Udvælg/Fravælg"));
    // clicked is sent for the user's action only. updateDialog calls setChecked, which would raise
    // toggled and mark an untouched point as changed.
    connect(valgtBox, &QCheckBox::clicked, this, [this] { m_changed = true; });
    for (QLineEdit *coordinate : {firstEdit, secondEdit, heightEdit})
        connect(coordinate, &QLineEdit::editingFinished, this, [this, coordinate] {
            // editingFinished also comes when a field is merely left. isModified is cleared by
            // setText and set by the user's editing, so tabbing through the coordinates does not
            // count as a change.
            if (coordinate->isModified())
                m_changed = true;
        });
    form->addRow(zupoLabel(37), pktnrEdit);
    form->addRow(zupoLabel(38), kodeEdit);
    // Entries 39 and 40 belong to the field positions, not to xp and yp; coordinateFields uses the
    // same numbers, so a message names the field by the label beside it.
    form->addRow(zupoLabel(39), firstEdit);
    form->addRow(zupoLabel(40), secondEdit);
    form->addRow(zupoLabel(41), heightEdit);
    form->addRow(QStringLiteral("Oprindelse"), oprindEdit);
    form->addRow(QString(), valgtBox);
    form->addRow(QStringLiteral("Rotation"), rotEdit);
    form->addRow(QStringLiteral("Gruppe"), grpEdit);
    form->addRow(QStringLiteral("Løbenr."), runningEdit);
    form->addRow(QStringLiteral("Objektnr."), objektEdit);
    rammeLabel = new QLabel(QStringLiteral("Rammepunkt"), this);
    rammeLabel->setStyleSheet(QStringLiteral("color: red"));
    dbButton = new QPushButton(QStringLiteral("&DB"), this);
    dbButton->setToolTip(QStringLiteral("Vis DB-INFO"));
    fotoButton = new QPushButton(QStringLiteral("Foto"), this);
    fotoButton->setToolTip(QStringLiteral("Vis punktets foto"));
    // photoIdx counts from 1, so 0 means no photo and the last valid value equals the size of
    // fotoList. The button's state is set once, here.
    fotoButton->setEnabled(m_point.photoIdx > 0 && m_point.photoIdx <= fotoList.size());
    connect(fotoButton, &QPushButton::clicked, this, [this] { showPointPhoto(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rammeLabel);
    auto *pointButtons = new QHBoxLayout;
    pointButtons->addWidget(dbButton);
    pointButtons->addWidget(fotoButton);
    layout->addLayout(pointButtons);
    // Each number is checked as its field is left or entered, as "&OK"
    // checks them all.
    m_coordinateFields = coordinateFields(firstEdit, secondEdit, heightEdit);
    // The last value lets the field be empty or a dash, which intText writes for undefInt. Without
    // it an undefined rotation would stop OK.
    m_rotField = {rotEdit, QStringLiteral("Rotation"), objectIntRange, true};
    m_grpField = {grpEdit, QStringLiteral("Gruppe"), objectIntRange, true};
    watchNumberFields(m_coordinateFields);
    watchNumberFields({m_rotField, m_grpField});
    const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr});
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    // A field that is not a number keeps the dialog open and the point as
    // it was.
    connect(okButton, &QPushButton::clicked, this, [this] {
        // The coordinates are checked first, and rotation and group only when those pass. readBack
        // relies on both checks and must run before accept(), so that m_point is complete when the
        // dialog reports its result.
        if (!checkNumberFields(m_coordinateFields) || !checkNumberFields({m_rotField, m_grpField}))
            return;
        readBack();
        accept();
    });
    layout->addLayout(buttons.row);
    // This needs every field to exist, so it stays at the end of the constructor.
    updateDialog();
}

// The photo the point names in the photo list, in the photo viewer of the
// window that opened the dialog.
void TredPunkt::showPointPhoto()
{
    // The list is indexed from 0: photoIdx 3 opens fotoList.at(2), and the title ends in "(2)".
    // The bounds are tested again here, because at() requires a valid index and fotoList is shared
    // and may have changed since the button was enabled.
    const int index = m_point.photoIdx - 1;
    if (index < 0 || index >= fotoList.size())
        return;
    const QString file = fotoList.at(index);
    TImage32ViewF &viewer = photoViewer(parentWidget());
    // The viewer is brought up only when showPhoto reports success.
    if (viewer.showPhoto(file, file + QStringLiteral("(") + QString::number(index) + QStringLiteral(")")))
        viewer.show();
}

// The number comes from the caller, as m_point is not used for it; updateDialog leaves this field
// as it is.
void TredPunkt::setRunningNumber(int number) { runningEdit->setText(QString::number(number)); }

// Fills the fields from m_point without touching m_changed, so an earlier edit still counts as a
// change after a refill.
void TredPunkt::updateDialog()
{
    setWindowTitle(pointDialogCaption(m_point));
    pktnrEdit->setText(trimBlanks(m_point.pktnr));
    kodeEdit->setText(trimBlanks(m_point.pkode));
    showPlane(firstEdit, secondEdit, m_point.xp, m_point.yp);
    heightEdit->setText(koord(m_point.zp, 3));
    oprindEdit->setText(trimBlanks(m_point.oprind));
    valgtBox->setChecked(m_point.selected);
    rotEdit->setText(intText(m_point.iRot));
    grpEdit->setText(intText(m_point.grp));
    objektEdit->setText(QString::number(m_point.objekt));
}

void TredPunkt::readBack()
{
    m_point.pktnr = trimBlanks(pktnrEdit->text());
    m_point.pkode = trimBlanks(kodeEdit->text());
    readPlane(firstEdit, secondEdit, m_point.xp, m_point.yp);
    m_point.zp = parseKoord(heightEdit->text(), 3);
    m_point.oprind = trimBlanks(oprindEdit->text());
    // Both numbers go through the same field descriptions that the check used, so an empty field
    // or a dash gives undefInt.
    m_point.iRot = objectIntOf(m_rotField);
    m_point.grp = objectIntOf(m_grpField);
    m_point.selected = valgtBox->isChecked();
    // The symbology is set only after an edit, and after all members are assigned, because the
    // call works on the whole point, including a new code.
    if (m_changed)
        setPktSymbology(m_point);
}

TredigerText::TredigerText(const txt_type &text, QWidget *parent) : QDialog(parent), m_text(text)
{
    setObjectName(QStringLiteral("redigerText"));
    setWindowTitle(QStringLiteral("Rediger tekst"));
    auto *form = new QFormLayout;
    textEdit = dialogField(this, m_changed);
    kodeEdit = dialogField(this, m_changed);
    firstEdit = dialogField(this, m_changed);
    secondEdit = dialogField(this, m_changed);
    heightEdit = dialogField(this, m_changed);
    angleSpin = new QSpinBox(this);
    angleSpin->setRange(0, 360);  // the bound of a text's angle: a turn
    angleSpin->setSingleStep(15);
    angleSpin->setToolTip(QStringLiteral("Grader (180 = vandret)"));
    sizeSpin = new QSpinBox(this);
    sizeSpin->setRange(0, 1000000);  // the bound of a text's size, in cm
    sizeSpin->setToolTip(QStringLiteral("Størrelse (cm)"));
    justSpin = new QSpinBox(this);
    justSpin->setRange(0, 15);  // the bound of a justification
    justSpin->setToolTip(QStringLiteral("Just 15 = Hævede bogstaver"));
    valgtBox = new QCheckBox(QStringLiteral("&Valgt"), this);
    form->addRow(QStringLiteral("Tekst"), textEdit);
    form->addRow(zupoLabel(38), kodeEdit);
    form->addRow(zupoLabel(39), firstEdit);
    form->addRow(zupoLabel(40), secondEdit);
    form->addRow(zupoLabel(41), heightEdit);
    m_coordinateFields = coordinateFields(firstEdit, secondEdit, heightEdit);
    watchNumberFields(m_coordinateFields);
    form->addRow(QStringLiteral("Vinkel"), angleSpin);
    form->addRow(QStringLiteral("Størrelse"), sizeSpin);
    form->addRow(QStringLiteral("Justif."), justSpin);
    form->addRow(QString(), valgtBox);

    // Trailing blanks are dropped for display and again in readBack; leading blanks are kept,
    // unlike in the code, which goes through trimBlanks. endsWith is false for an empty string, so
    // the loop ends on a text of blanks alone.
    QString shown = m_text.txt;
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    textEdit->setText(shown);
    kodeEdit->setText(trimBlanks(m_text.pkode));
    showPlane(firstEdit, secondEdit, m_text.xp, m_text.yp);
    heightEdit->setText(koord(m_text.zp, 3));
    // An angle above a turn is brought back by 360 before it meets the spin box limit: 540 is
    // shown as 180, where the box would have clamped it to 360. Exactly 360 stays.
    double rot = m_text.rot;
    if (rot > 360)
        rot -= 360;
    angleSpin->setValue(int(std::lround(rot)));
    sizeSpin->setValue(m_text.size);
    justSpin->setValue(m_text.just);
    valgtBox->setChecked(m_text.selected);
    // These connections must follow the setValue calls above. valueChanged is also sent for
    // changes made by the program, so connecting earlier would mark the text as changed merely by
    // opening it.
    for (QSpinBox *spin : {angleSpin, sizeSpin, justSpin})
        connect(spin, &QSpinBox::valueChanged, this, [this] { m_changed = true; });
    connect(valgtBox, &QCheckBox::clicked, this, [this] { m_changed = true; });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr});
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    connect(okButton, &QPushButton::clicked, this, [this] {
        // A refused coordinate leaves m_text untouched and the dialog open; otherwise m_text is
        // filled before accept() ends the dialog.
        if (!checkNumberFields(m_coordinateFields))
            return;
        readBack();
        accept();
    });
    layout->addLayout(buttons.row);
}

void TredigerText::readBack()
{
    QString text = textEdit->text();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    m_text.txt = text;
    m_text.pkode = trimBlanks(kodeEdit->text());
    readPlane(firstEdit, secondEdit, m_text.xp, m_text.yp);
    m_text.zp = parseKoord(heightEdit->text(), 3);
    // The angle is stored as the whole number the box shows, even when it was not edited: 89.6
    // becomes 90 and 540 becomes 180.
    m_text.rot = angleSpin->value();
    m_text.size = sizeSpin->value();
    m_text.just = justSpin->value();
    m_text.selected = valgtBox->isChecked();
    // Any edit leads here, not just one of the code. pkode has been assigned above, so the lookup
    // uses the new code; without an edit the colour, font and other symbology members keep their
    // values.
    if (m_changed)
        getTxtSymbology(m_text.pkode, m_text.pcolor, m_text.vis, m_text.font, m_text.textboks, m_text.codeTableIdx);
}
