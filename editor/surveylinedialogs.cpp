/*
 * Shows the fields of one survey line in a dialog for a point, a polar observation, a station or a
 * text, and carries them back. Each of these four dialogs loads its fields from the shared
 * lineBuffer, and its done() writes them back there. A constructor lays out its rows with addEdit,
 * then calls finishLayout for the buttons; the base class turns typed commas into points and
 * checks number fields as they are left. The field-choice dialogs set the shared fieldChoice
 * flags, by which the point and polar dialogs show or hide fields. A separate comment dialog holds
 * a memo text and a check box.
 */
#include "editor/surveylinedialogs.h"

#include "core/dialogbuttons.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"
#include "editor/linebuffer.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first field of the text as getStr reads it; "-" when there is none.
QString firstFieldOrDash(const QString &text)
{
    QString field;
    int pos = 0, err = 0;
    getStr(text, field, pos, err);
    return field.isEmpty() ? QStringLiteral("-") : field;
}

// An error from getReal gives undefReal, whatever was left in value. Text after the number is not
// looked at here, unlike in numericFieldAccepted.
double realOf(const QString &text)
{
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(text, value, pos, err);
    return err == 0 ? value : undefReal;
}

// The whole-number counterpart of realOf: undefInt replaces a text that getInt rejects, so no
// half-read value reaches lineBuffer.
int lineIntOf(const QString &text)
{
    int value = undefInt;
    int pos = 0, err = 0;
    getInt(text, value, pos, err);
    return err == 0 ? value : undefInt;
}

// Blanks count towards a line edit's maximum length and setText cuts what exceeds it, so padding
// is removed before the text is set.
void setTrimmed(QLineEdit *edit, const QString &text) { edit->setText(text.trimmed()); }

// The range is set before the value, as the spin box clamps to the range in force: 12 in a 0 to 9
// box becomes 9.
QSpinBox *spinBox(int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

}  // namespace

// Tells whether a number field may be left as it stands. Empty text and text starting with "-"
// pass without being parsed.
bool numericFieldAccepted(const QString &text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('-')))
        return true;
    // The size is tested first, since a one-character text has no text[1].
    if (text.size() > 1 && (text[1] == QLatin1Char('-') || text[1] == QLatin1Char(' ')))
        return true;
    // The number must be followed by blanks at most: if getReal stops at position 2, "12 " leaves
    // only a blank and passes, while "12x" leaves "x" and fails.
    double value = 0;
    int pos = 0, err = 0;
    getReal(text, value, pos, err);
    return err == 0 && text.mid(pos).trimmed().isEmpty();
}

// The field grid enters the column first, so that the buttons added by finishLayout end up below
// it. numberMessage is only shown by checkNumberField, so a dialog without checked fields can pass
// an empty one.
SurveyLineDialog::SurveyLineDialog(const QString &caption, const QString &numberMessage, QWidget *parent)
    : QDialog(parent), m_fields(new QGridLayout), m_numberMessage(numberMessage)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
}

// Appends a row below the existing ones, so the order of the calls is the order on screen. The new
// label is handed back through the reference without a text, which the caller sets. With checked
// set, the field is also validated when the user leaves it.
QLineEdit *SurveyLineDialog::addEdit(QLabel *&label, int maxLength, bool checked)
{
    const int row = m_fields->rowCount();
    label = new QLabel;
    auto *edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    edit->installEventFilter(this);
    m_fields->addWidget(label, row, 0);
    m_fields->addWidget(edit, row, 1);
    if (checked)
        m_numberEdits.push_back(edit);
    return edit;
}

// Call once, after the last row has been added: it sets OKButton and AfbrydButton and closes the
// column with the button row.
void SurveyLineDialog::finishLayout(const std::vector<QPushButton *> &extraButtons)
{
    const OkCancelButtons buttons = addOkCancelButtons(*this);
    OKButton = buttons.ok;
    AfbrydButton = buttons.cancel;
    // Each button is inserted at the front, so walking backwards keeps the given order: for {A,
    // B}, B goes in first and A then lands before it.
    for (auto it = extraButtons.rbegin(); it != extraButtons.rend(); ++it)
        buttons.row->insertWidget(0, *it);
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons.row);
}

// Sees the events of each field before the field does. Returning true swallows the comma key
// press; everything else passes on, so normal typing and focus handling go on.
bool SurveyLineDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QLatin1String(",")) {
            // insert() replaces a selection and respects the maximum length, just as typing the
            // character would.
            edit->insert(QStringLiteral("."));
            return true;
        }
    }
    if (edit && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a context menu also takes the focus, but the user
        // is still in the field. This also keeps the opening of the warning box from counting as
        // leaving a field.
        const bool leftByUser = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (leftByUser && std::find(m_numberEdits.begin(), m_numberEdits.end(), edit) != m_numberEdits.end()) {
            // After the focus has moved, as the message box takes it again.
            QTimer::singleShot(0, this, [this, edit] {
                // The dialog may have been closed before the timer fires, and then no warning
                // should appear. With this as context object, the call is dropped if the dialog is
                // destroyed.
                if (isVisible())
                    checkNumberField(edit);
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true for an acceptable text. Otherwise it shows the warning and, once that is closed,
// puts the focus back in the field.
bool SurveyLineDialog::checkNumberField(QLineEdit *edit)
{
    if (numericFieldAccepted(edit->text()))
        return true;
    platform::messageBox(QMessageBox::Warning, windowTitle(), m_numberMessage, QMessageBox::Ok, QMessageBox::Ok,
                         this);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

// --- Point ------------------------------------------------------------------

TredigerPunktEx::TredigerPunktEx(QWidget *parent)
    : SurveyLineDialog(QStringLiteral("Rediger Punkt"), QStringLiteral("Fejl i numerisk input"), parent)
{
    // The vector needs its full size first, as addEdit stores each label through a reference to an
    // existing element.
    labels.resize(11);
    Edit1 = addEdit(labels[0], 13);
    Edit2 = addEdit(labels[1], 10);
    Edit3 = addEdit(labels[2], 12, true);
    Edit4 = addEdit(labels[3], 12, true);
    Edit5 = addEdit(labels[4], 12, true);
    Edit6 = addEdit(labels[5], 10);
    Edit7 = addEdit(labels[6], 10, true);
    Edit8 = addEdit(labels[7], 10, true);
    Edit9 = addEdit(labels[8], 10, true);
    Edit10 = addEdit(labels[9], 10, true);
    Edit11 = addEdit(labels[10], 10, true);
    // Same order as the addEdit calls: captions[i] belongs to labels[i], so a new row must be put
    // in at the same place in both.
    const QString captions[] = {headPktnr,
                                headKode,
                                headCoord1,
                                headCoord2,
                                headCoord3,
                                QStringLiteral("Oprindelse"),
                                QStringLiteral("I1 - Punktrot."),
                                QStringLiteral("I2 - Gruppe"),
                                QStringLiteral("R1"),
                                QStringLiteral("R2"),
                                QStringLiteral("R3")};
    for (int i = 0; i < 11; ++i)
        labels[i]->setText(captions[i]);
    FormatButton = new QPushButton(QStringLiteral("&Format"));
    connect(FormatButton, &QPushButton::clicked, this, &TredigerPunktEx::FormatButtonClick);
    finishLayout({FormatButton});

    const SurveyLineBuffer &b = lineBuffer;
    setTrimmed(Edit1, b.pktnrInput);
    setTrimmed(Edit2, b.kodeInput);
    setTrimmed(Edit3, fmtXY(b.xInput));
    setTrimmed(Edit4, fmtXY(b.yInput));
    setTrimmed(Edit5, fmtZ(b.zInput));
    setTrimmed(Edit6, b.oprindInput);
    setTrimmed(Edit7, fmtInt(b.i1Input, 10));
    setTrimmed(Edit8, fmtInt(b.i2Input, 10));
    setTrimmed(Edit9, fmtReal(b.r1Input, 10, coordDecimals));
    setTrimmed(Edit10, fmtReal(b.r2Input, 10, coordDecimals));
    setTrimmed(Edit11, fmtReal(b.r3Input, 10, coordDecimals));
    // Position i in edits() belongs to fieldChoice[i], so fieldChoiceCount must not exceed the
    // eleven fields. The fields already sit in the dialog's layout; a widget without a parent
    // would open as a window of its own when made visible.
    const std::vector<QLineEdit *> fields = edits();
    for (int i = 0; i < fieldChoiceCount; ++i)
        fields[i]->setVisible(fieldChoice[i]);
}

std::vector<QLineEdit *> TredigerPunktEx::edits() const
{
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
}

// QDialog sends both accept and reject through here, so lineBuffer takes the field texts with
// either result, hidden fields included; a caller must go by the result. An empty point number,
// code or origin becomes "-". The base call comes last, so the buffer is filled before the dialog
// reports that it has finished.
void TredigerPunktEx::done(int result)
{
    SurveyLineBuffer &b = lineBuffer;
    b.pktnrInput = firstFieldOrDash(Edit1->text());
    b.kodeInput = firstFieldOrDash(Edit2->text());
    b.xInput = realOf(Edit3->text());
    b.yInput = realOf(Edit4->text());
    b.zInput = realOf(Edit5->text());
    b.oprindInput = firstFieldOrDash(Edit6->text());
    b.i1Input = lineIntOf(Edit7->text());
    b.i2Input = lineIntOf(Edit8->text());
    b.r1Input = realOf(Edit9->text());
    b.r2Input = realOf(Edit10->text());
    b.r3Input = realOf(Edit11->text());
    SurveyLineDialog::done(result);
}

void TredigerPunktEx::FormatButtonClick()
{
    TIndFormat choice(this);
    if (platform::runModal(choice) != QDialog::Accepted)
        return;
    // On OK the choice dialog has already stored its boxes in fieldChoice, so only the visibility
    // has to be brought into line.
    const std::vector<QLineEdit *> fields = edits();
    for (int i = 0; i < fieldChoiceCount; ++i)
        fields[i]->setVisible(fieldChoice[i]);
}

// --- Polar observation ------------------------------------------------------

TredigerPoObs::TredigerPoObs(QWidget *parent)
    : SurveyLineDialog(QStringLiteral("Redigér polær obs"), QStringLiteral("Ulovligt input"), parent)
{
    // Seven labels serve eight fields, as Edit7 and Edit8 share the last one.
    labels.resize(7);
    Edit1 = addEdit(labels[0], 13);
    Edit2 = addEdit(labels[1], 10);
    Edit3 = addEdit(labels[2], 12, true);
    Edit4 = addEdit(labels[3], 12, true);
    Edit5 = addEdit(labels[4], 12, true);
    Edit6 = addEdit(labels[5], 12, true);
    Edit7 = addEdit(labels[6], 12, true);
    // The eccentricity across stands beside the one along, under one label.
    Edit8 = new QLineEdit;
    Edit8->setMaxLength(12);
    // Edit8 does not go through addEdit, so it needs the filter installed here to have its commas
    // turned into points.
    Edit8->installEventFilter(this);
    // rowCount() - 1 is the row just made for Edit7, so no other row may be added in between.
    m_fields->addWidget(Edit8, m_fields->rowCount() - 1, 2);
    const QString captions[] = {headPktnr,
                                headKode,
                                QStringLiteral("Horisontal vinkel"),
                                QStringLiteral("Zenith vinkel"),
                                QStringLiteral("Sigte højde"),
                                QStringLiteral("Skrå afstand"),
                                QStringLiteral("Excentricitet")};
    for (int i = 0; i < 7; ++i)
        labels[i]->setText(captions[i]);
    FormatButton = new QPushButton(QStringLiteral("&Format"));
    connect(FormatButton, &QPushButton::clicked, this, &TredigerPoObs::FormatButtonClick);
    finishLayout({FormatButton});

    const SurveyLineBuffer &b = lineBuffer;
    setTrimmed(Edit1, b.pktnrInput);
    setTrimmed(Edit2, b.kodeInput);
    setTrimmed(Edit3, fmtReal8(b.hzInput));
    setTrimmed(Edit4, fmtReal8(b.zenInput));
    setTrimmed(Edit5, fmtReal6(b.sigteInput));
    setTrimmed(Edit6, fmtReal9(b.afstInput));
    setTrimmed(Edit7, fmtReal(b.excLangsInput, 6, 2));
    setTrimmed(Edit8, fmtReal(b.excTvaersInput, 6, 2));
    // These are the same flags the point dialog uses, read by position: fieldChoice[4] governs the
    // third coordinate there and the sight height here.
    const std::vector<QLineEdit *> fields = edits();
    for (int i = 0; i < 8; ++i)
        fields[i]->setVisible(fieldChoice[i]);
}

std::vector<QLineEdit *> TredigerPoObs::edits() const { return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}; }

// Unlike in the point dialog, an emptied point number or code is stored as an empty string, not as
// "-".
void TredigerPoObs::done(int result)
{
    SurveyLineBuffer &b = lineBuffer;
    b.pktnrInput = Edit1->text().trimmed();
    b.kodeInput = Edit2->text().trimmed();
    b.hzInput = realOf(Edit3->text());
    b.zenInput = realOf(Edit4->text());
    b.sigteInput = realOf(Edit5->text());
    b.afstInput = realOf(Edit6->text());
    b.excLangsInput = realOf(Edit7->text());
    b.excTvaersInput = realOf(Edit8->text());
    SurveyLineDialog::done(result);
}

void TredigerPoObs::FormatButtonClick()
{
    TindObsFormat choice(this);
    if (platform::runModal(choice) != QDialog::Accepted)
        return;
    const std::vector<QLineEdit *> fields = edits();
    for (int i = 0; i < 8; ++i)
        fields[i]->setVisible(fieldChoice[i]);
}

// QDialog would reject on Escape, so the key is consumed here and cannot close the dialog. The
// cancel button still does.
void TredigerPoObs::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    SurveyLineDialog::keyPressEvent(event);
}

// --- Station ----------------------------------------------------------------

TredigerSta::TredigerSta(QWidget *parent)
    : SurveyLineDialog(QStringLiteral("Redigér Opstilling"), QString(), parent)
{
    labels.resize(3);
    Edit1 = addEdit(labels[0], 13);
    Edit2 = addEdit(labels[1], 10);
    Edit3 = addEdit(labels[2], 12);
    labels[0]->setText(headPktnr);
    labels[1]->setText(headKode);
    labels[2]->setText(QStringLiteral("Instrument hd."));

    const SurveyLineBuffer &b = lineBuffer;
    auto *group = new QGroupBox(QStringLiteral("Repetitioner"));
    auto *row = new QGridLayout(group);
    // The bound of a repetition count: one digit on the station line.
    HzSpin = spinBox(0, 9, b.repHz);
    AfsSpin = spinBox(0, 9, b.repAfs);
    ZenSpin = spinBox(0, 9, b.repZen);
    NivSpin = spinBox(0, 9, b.repNiv);
    const std::pair<const char *, QSpinBox *> counts[] = {{"Hz", HzSpin}, {"Afs", AfsSpin}, {"Zen", ZenSpin}, {"Niv", NivSpin}};
    int column = 0;
    // The column only advances after the spin box is placed, so each caption stands right above
    // its own count.
    for (const auto &[caption, spin] : counts) {
        row->addWidget(new QLabel(QLatin1String(caption)), 0, column);
        row->addWidget(spin, 1, column++);
    }
    m_fields->addWidget(group, m_fields->rowCount(), 0, 1, 2);
    finishLayout();

    setTrimmed(Edit1, b.pktnrInput);
    setTrimmed(Edit2, b.kodeInput);
    setTrimmed(Edit3, fmtReal6(b.instrInput));
}

// The counts come back within 0 to 9 because of the spin box bounds, so a value outside them in
// lineBuffer is replaced by the nearest bound, even if the user changed nothing.
void TredigerSta::done(int result)
{
    SurveyLineBuffer &b = lineBuffer;
    b.pktnrInput = Edit1->text().trimmed();
    b.kodeInput = Edit2->text().trimmed();
    b.repHz = HzSpin->value();
    b.repAfs = AfsSpin->value();
    b.repZen = ZenSpin->value();
    b.repNiv = NivSpin->value();
    b.instrInput = realOf(Edit3->text());
    SurveyLineDialog::done(result);
}

// --- Text -------------------------------------------------------------------

TredigerTekst::TredigerTekst(QWidget *parent) : SurveyLineDialog(QStringLiteral("Redigér Tekst"), QString(), parent)
{
    labels.resize(8);
    Edit1 = addEdit(labels[0], 128);
    Edit2 = addEdit(labels[1], 10);
    Edit3 = addEdit(labels[2], 12);
    Edit4 = addEdit(labels[3], 12);
    // Edit7 holds the third coordinate and is added here to stand right after the other two; the
    // angle and size in Edit5 and Edit6 follow. The numbers in the names therefore differ from the
    // screen order, and fill() and done() must keep this pairing.
    Edit7 = addEdit(labels[4], 12);
    Edit5 = addEdit(labels[5], 12);
    Edit6 = addEdit(labels[6], 10);
    labels[7] = new QLabel;
    // The bound of a justification of a text line.
    JustSpin = spinBox(1, 15, 1);
    JustSpin->setToolTip(QStringLiteral("Just 15 = Hævede bogstaver"));
    const int row = m_fields->rowCount();
    m_fields->addWidget(labels[7], row, 0);
    m_fields->addWidget(JustSpin, row, 1);
    PaaBueBox = new QCheckBox(QStringLiteral("På bue"));
    PaaBueBox->setEnabled(false);
    PaaBueBox->setVisible(false);
    m_fields->addWidget(PaaBueBox, row + 1, 1);
    const QString captions[] = {QStringLiteral("Tekst"), headKode,
                                headCoord1,              headCoord2,
                                headCoord3,              QStringLiteral("Vinkel"),
                                QStringLiteral("Størrelse"), QStringLiteral("Justif.")};
    for (int i = 0; i < 8; ++i)
        labels[i]->setText(captions[i]);
    finishLayout();
    fill();
}

// Must pair fields and buffer members exactly as done() does, or a value would return in another
// place. A justification outside 1 to 15 is clamped by the spin box.
void TredigerTekst::fill()
{
    const SurveyLineBuffer &b = lineBuffer;
    // Only trailing blanks are cut, as leading ones are kept as part of the text; done() does the
    // same.
    Edit1->setText(trimRight(b.tekstInput));
    setTrimmed(Edit2, b.kodeInput);
    setTrimmed(Edit3, fmtXY(b.xInput));
    setTrimmed(Edit4, fmtXY(b.yInput));
    setTrimmed(Edit7, fmtZ(b.zInput));
    setTrimmed(Edit5, fmtReal(b.rotInput, 3, 0));
    setTrimmed(Edit6, fmtInt(b.sizeInput, 1));
    JustSpin->setValue(b.justInput);
}

// The constructor has filled the fields once, but lineBuffer may have changed since, so a dialog
// object shown again picks up the current line.
void TredigerTekst::showEvent(QShowEvent *event)
{
    fill();
    SurveyLineDialog::showEvent(event);
}

// Angle and coordinates that cannot be read become undefReal and the size undefInt, while the
// justification always lies within the spin box range.
void TredigerTekst::done(int result)
{
    SurveyLineBuffer &b = lineBuffer;
    b.tekstInput = trimRight(Edit1->text());
    b.kodeInput = Edit2->text().trimmed();
    b.xInput = realOf(Edit3->text());
    b.yInput = realOf(Edit4->text());
    b.zInput = realOf(Edit7->text());
    b.rotInput = realOf(Edit5->text());
    b.sizeInput = lineIntOf(Edit6->text());
    b.justInput = JustSpin->value();
    SurveyLineDialog::done(result);
}

// --- Comment ----------------------------------------------------------------

TredigerKom::TredigerKom(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kommentar"));
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit;
    // Without wrapping, each line on screen is one line of the comment, and long ones are reached
    // with the scroll bar.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1);
    IndsaetFoerBox = new QCheckBox(QStringLiteral("Indsæt før linje"));
    layout->addWidget(IndsaetFoerBox);
    const OkCancelButtons buttons = addOkCancelButtons(*this);
    OKButton = buttons.ok;
    AfbrydButton = buttons.cancel;
    layout->addLayout(buttons.row);
}

// --- Field choice -----------------------------------------------------------

FieldChoiceDialog::FieldChoiceDialog(const QStringList &captions, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Indaterings Format"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Vælg data"));
    auto *column = new QVBoxLayout(group);
    // Box i stands for fieldChoice[i], so the captions must come in the field order of the dialog
    // they serve and may not outnumber the flags.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *box = new QCheckBox(captions[i]);
        box->setChecked(true);
        column->addWidget(box);
        boxes.push_back(box);
        fieldChoice[i] = true;
    }
    layout->addWidget(group);
    layout->addLayout(addOkCancelButtons(*this).row);
}

// The flags are written before the base call, so a caller can apply them as soon as the dialog
// returns Accepted.
void FieldChoiceDialog::done(int result)
{
    if (result == QDialog::Accepted)
        for (size_t i = 0; i < boxes.size(); ++i)
            fieldChoice[i] = boxes[i]->isChecked();
    QDialog::done(result);
}

// Eleven captions in the order of TredigerPunktEx::edits(): the sixth, "Oprindelse", sets
// fieldChoice[5] and so governs Edit6.
TIndFormat::TIndFormat(QWidget *parent)
    : FieldChoiceDialog({headPktnr, headKode, headCoord1, headCoord2, headCoord3, QStringLiteral("Oprindelse"),
                         QStringLiteral("Punktrotation"), QStringLiteral("Gruppe"), QStringLiteral("R1"),
                         QStringLiteral("R2"), QStringLiteral("R3")},
                        parent)
{
}

// Eight captions in the order of TredigerPoObs::edits(). The eccentricity has two, along and
// across, so that Edit7 and Edit8 can be hidden separately.
TindObsFormat::TindObsFormat(QWidget *parent)
    : FieldChoiceDialog({headPktnr.trimmed(), headKode.trimmed(), QStringLiteral("Horsontal vinkel"),
                         QStringLiteral("Zenith vinkel"), QStringLiteral("Prismehøjde"), QStringLiteral("Skrå afstand"),
                         QStringLiteral("Excentricitet - Langs"), QStringLiteral("Excentricitet - Tværs")},
                        parent)
{
}
