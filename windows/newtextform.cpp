/*
 * Edits the shared record newTxt in a window that stays open, and hands it to a callback for
 * placing. Showing the window fills the fields from newTxt through showValues; a click on OKButton
 * checks the coordinates, writes the fields back through readValues and then runs onPlace, which
 * gets no argument because everything is in newTxt. Both directions swap the two plane coordinates
 * by axisOrder, so they must be changed together. The labels are set again on each show, and
 * coordinateField takes its field names from them.
 */
#include "windows/newtextform.h"

#include "core/codetable.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/regcombobox.h"
#include "core/texthelpers.h"
#include "engine/coordtexts.h"
#include "engine/objectlists.h"
#include "params/zupopar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

bool newTextEastFirst() { return axisOrder == QLatin1String("EN"); }

// The kind follows the coordinate, not the field: 1 for yp, 2 for xp, 3 for zp. readValues passes
// the same numbers to parseKoord, so the pairs must stay matched.
QString newTextKoord(double value, int kind)
{
    QString text;
    fmtKoord(text, value, kind);
    return text;
}

// The lookup uses what getKode puts into base, not kode itself. idx is a valid row of kodeTab only
// when found is true; otherwise the result is empty and showValues hides Label8.
QString newTextCodeDescription(const QString &kode, bool &found)
{
    QString base;
    getKode(kode, base);
    int idx = 0;
    found = false;
    findKode(base, idx, found);
    return found ? trimBlanks(kodeTab[std::size_t(idx)].beskriv) : QString();
}

QString emptyTextMessage() { return QStringLiteral("Tekst: Der skal indtastes mindst ét tegn - Prøv igen!"); }

QString newTextLabel(int entry) { return trimBlanks(zupoPar[std::size_t(entry)].value); }

// Only blanks at the end go, since leading ones can be part of the text: "  AB  " becomes "  AB".
// A text of blanks alone ends at n = 0 and gives an empty string.
QString withoutTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QSpinBox *newTextSpin(QWidget *parent, int min, int max, int step, int value, const QString &hint)
{
    auto *spin = new QSpinBox(parent);
    // The range must come before the value: a new QSpinBox ends at 99 and clamps, so an angle of
    // 180 set first would become 99.
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    spin->setToolTip(hint);
    return spin;
}

}  // namespace

TnyTextF::TnyTextF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ny tekst"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    RzMRUComboBox1 = new TRegComboBox(box);
    RzMRUComboBox1->setRegKey(QStringLiteral("\\Software\\qel\\tyx\\newTxt"));
    RzMRUComboBox1->setRegAutoFindValue(false);
    RzMRUComboBox1->loadHistory();
    RzMRUComboBox1->offerHistoryRemoval();
    Edit2 = new QLineEdit(box);
    Edit3 = new QLineEdit(box);
    Edit4 = new QLineEdit(box);
    Edit5 = new QLineEdit(box);
    Label2 = new QLabel(QStringLiteral("Kode"), box);
    Label3 = new QLabel(QStringLiteral("Y"), box);
    Label4 = new QLabel(QStringLiteral("X"), box);
    Label9 = new QLabel(QStringLiteral("Z"), box);
    Label8 = new QLabel(box);
    // The bounds of a text's angle (a turn), size (in cm) and justification.
    SpinEdit2 = newTextSpin(box, 0, 360, 15, 180, QStringLiteral("Grader (180 = vandret)"));
    SpinEdit3 = newTextSpin(box, 0, 1000000, 10, 10, QStringLiteral("Størrelse (cm)"));
    SpinEdit1 = newTextSpin(box, 0, 15, 1, 1, QString());
    grid->addWidget(new QLabel(QStringLiteral("Tekst"), box), 0, 0);
    grid->addWidget(RzMRUComboBox1, 0, 1, 1, 3);
    const std::array<std::pair<QLabel *, QLineEdit *>, 4> fields = {
        {{Label2, Edit2}, {Label3, Edit3}, {Label4, Edit4}, {Label9, Edit5}}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(fields[std::size_t(i)].first, i + 1, 0);
        grid->addWidget(fields[std::size_t(i)].second, i + 1, 1);
    }
    grid->addWidget(Label8, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vinkel"), box), 1, 2);
    grid->addWidget(SpinEdit2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Størrelse"), box), 2, 2);
    grid->addWidget(SpinEdit3, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Justif."), box), 3, 2);
    grid->addWidget(SpinEdit1, 3, 3);
    const OkCancelButtons placeLuk = addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Placér"));
    OKButton = placeLuk.ok;
    Button2 = placeLuk.cancel;
    // A QDialog presses an auto-default button on Enter. With this off on both buttons, Enter in a
    // field does not place a text by that route.
    OKButton->setAutoDefault(false);
    Button2->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(placeLuk.row);

    for (QLineEdit *field : {Edit3, Edit4, Edit5})
        field->installEventFilter(this);
    // A text picked from the history goes into newTxt at once; the other fields, and a text that
    // is typed, wait for readValues.
    connect(RzMRUComboBox1, &QComboBox::activated, this,
            [this](int index) { newTxt.txt = withoutTrailingBlanks(RzMRUComboBox1->itemText(index)); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int value) { sizeChanged(value); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (!checkNumberFields({coordinateField(Edit3), coordinateField(Edit4), coordinateField(Edit5)}))
            return;
        // The fields are read before the text is tested, so newTxt holds the new values even when
        // a blank text is then refused. The history is saved and onPlace called only after both
        // checks, and nothing here calls accept(), so the window remains for the next text.
        readValues();
        // A text of blanks alone would be placed as an invisible mark.
        if (newTxt.txt.trimmed().isEmpty()) {
            err_win(emptyTextMessage());
            RzMRUComboBox1->setFocus();
            return;
        }
        RzMRUComboBox1->Save();
        if (onPlace)
            onPlace();
    });
}

void TnyTextF::showEvent(QShowEvent *event)
{
    showValues();
    QDialog::showEvent(event);
}

void TnyTextF::showValues()
{
    RzMRUComboBox1->setCurrentText(withoutTrailingBlanks(newTxt.txt));
    Edit2->setText(trimBlanks(newTxt.pkode));
    const QString a = newTextKoord(newTxt.yp, 1);
    const QString b = newTextKoord(newTxt.xp, 2);
    // yp comes first unless axisOrder is "EN"; then Edit3 holds xp and Edit4 holds yp.
    Edit3->setText(newTextEastFirst() ? b : a);
    Edit4->setText(newTextEastFirst() ? a : b);
    Edit5->setText(newTextKoord(newTxt.zp, 3));
    // The spin box holds whole degrees, so 89.6 is shown as 90, and readValues then stores 90.
    SpinEdit2->setValue(int(std::lround(newTxt.rot)));
    // Filling the field must not run sizeChanged: with a step of 10, a stored size of 0 would be
    // turned into 9.
    const QSignalBlocker quiet(SpinEdit3);
    SpinEdit3->setValue(newTxt.size);
    SpinEdit1->setValue(newTxt.just);
    Label2->setText(newTextLabel(38));
    Label3->setText(newTextLabel(39));
    Label4->setText(newTextLabel(40));
    Label9->setText(newTextLabel(41));
    // Each coordinate checked as it is left or entered, by its label.
    for (QLineEdit *field : {Edit3, Edit4, Edit5})
        watchNumberField(coordinateField(field));
    bool found = false;
    Label8->setText(newTextCodeDescription(newTxt.pkode, found));
    Label8->setVisible(found);
}

void TnyTextF::readValues()
{
    newTxt.txt = withoutTrailingBlanks(RzMRUComboBox1->currentText());
    newTxt.pkode = trimBlanks(Edit2->text());
    if (newTextEastFirst()) {
        newTxt.xp = parseKoord(Edit3->text(), 2);
        newTxt.yp = parseKoord(Edit4->text(), 1);
    } else {
        newTxt.yp = parseKoord(Edit3->text(), 1);
        newTxt.xp = parseKoord(Edit4->text(), 2);
    }
    newTxt.zp = parseKoord(Edit5->text(), 3);
    newTxt.rot = SpinEdit2->value();
    newTxt.size = SpinEdit3->value();
    newTxt.just = SpinEdit1->value();
}

bool TnyTextF::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The full stop goes in at the cursor, replacing a selection, and returning true keeps the
        // comma itself out. The filter is installed on the three coordinate fields only, so commas
        // in the text and the code stay.
        if (key->text() == QStringLiteral(",")) {
            field->insert(QStringLiteral("."));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

NumberField TnyTextF::coordinateField(QLineEdit *field) const
{
    // Named by its label (from zupo.par), or by what it holds when that is
    // empty.
    const std::pair<QLabel *, const char *> label = field == Edit3   ? std::pair(Label3, "Koordinat 1")
                                                    : field == Edit4 ? std::pair(Label4, "Koordinat 2")
                                                                     : std::pair(Label9, "Kote");
    const QString name = numberFieldName(label.first->text());
    return {field, name.isEmpty() ? QString::fromLatin1(label.second) : name, coordinateRange, true};
}

void TnyTextF::sizeChanged(int value)
{
    // Stepping down from a power of ten lands on 0, because the step is as large as the value. The
    // size then continues one decade lower: 100 with step 100 gives 0, which becomes 100 / 10 * 9
    // = 90. The signal is blocked so that this correction does not call the method again.
    if (value == 0) {
        const int step = SpinEdit3->singleStep();
        if (step == 10000 || step == 1000 || step == 100 || step == 10) {
            const QSignalBlocker quiet(SpinEdit3);
            value = step / 10 * 9;
            SpinEdit3->setValue(value);
        }
    }
    // The step is the power of ten with as many digits as the value: 250 has three digits and
    // gives 100, while 90 gives 10 and 9 gives 1.
    const int digits = int(QString::number(std::abs(value)).size());
    SpinEdit3->setSingleStep(int(std::pow(10, digits - 1)));
}
