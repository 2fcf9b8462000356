/*
 * Shows measured distances as text and lets the user edit the dimensioning settings in a modal
 * dialog. A measurement is opened with startMeasurement() and each leg added with showLeg(), which
 * also receives the running sums, since the window keeps none. The window has to be shown before
 * that, because showing it clears it. The dialog copies the global settings into its fields when
 * it is built and writes them back together on OK, once the three number fields have passed their
 * check.
 */
#include "windows/distancewindow.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "platform/windowstate.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "engine/angleunits.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

// What the arrows' length and width and the parallel line's distance may be:
// the bound of an arrow head, drawn at a point without a check of its own.
const NumberRange dimensionSizeRange = NumberRange::from(0.0, 10000.0);

}  // namespace

namespace {

// The constructor restores and hideEvent() saves under this one key; with two different keys the
// window would not find its place again.
QString distanceWindowStateKey() { return QStringLiteral("\\Software\\qel\\winstate\\tyx\\TafstFrm"); }

// Made without a parent: the form layout in distanceValuePage() hands the edit to its page.
QLineEdit *distanceValueEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The page has no parent until addTab() gives it to the tab widget, which then owns it together
// with its edits.
QWidget *distanceValuePage(std::initializer_list<std::pair<const char *, QLineEdit *>> rows)
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    for (const auto &[caption, edit] : rows)
        form->addRow(QString::fromUtf8(caption), edit);
    return page;
}

// A distance as the window shows it: 3 decimals, no blanks.
QString windowDistanceText(double value) { return fmtReal(value, 11, 3).trimmed(); }

}  // namespace

TafstFrm::TafstFrm(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    // Its place is kept from run to run.
    platform::restoreWindowState(*this, distanceWindowStateKey(), platform::WindowKeeps::Position);
    setObjectName(QStringLiteral("afstFrm"));
    setWindowTitle(QStringLiteral("Afstand"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("&Nulstil"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Edit1 = distanceValueEdit("Edit1");
    Edit2 = distanceValueEdit("Edit2");
    Edit3 = distanceValueEdit("Edit3");
    Edit6 = distanceValueEdit("Edit6");
    Edit7 = distanceValueEdit("Edit7");
    Edit8 = distanceValueEdit("Edit8");
    Edit9 = distanceValueEdit("Edit9");
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(distanceValuePage({{"Afstand", Edit1}, {"Sum ", Edit2}, {"Alfa", Edit3}}), QStringLiteral("2D"));
    PageControl1->addTab(distanceValuePage({{"Afstand", Edit6}, {"Sum ", Edit7}}), QStringLiteral("3D"));
    PageControl1->addTab(distanceValuePage({{"Afstand", Edit8}, {"Sum ", Edit9}}), QStringLiteral("Sand"));
    CheckBox1 = new QCheckBox(QStringLiteral("Dim."));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Dimensionering"));
    Button2 = new QPushButton(QStringLiteral("&Par."));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Parametre for dimensionering"));
    // The toggled signal reports changes, not the initial state, so the button is switched off by
    // hand to match the unchecked box.
    Button2->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(CheckBox1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    layout->addWidget(Memo1, 1);
    // Only the position was restored above, so this size applies at each construction and
    // overrides nothing.
    resize(260, 320);

    connect(CheckBox1, &QCheckBox::toggled, Button2, &QPushButton::setEnabled);
    connect(Button2, &QPushButton::clicked, this, [this] { editParameters(); });
    // The sums come from outside through showLeg(), so emptying the fields is not enough; onReset,
    // when set, passes the reset on.
    connect(Button1, &QPushButton::clicked, this, [this] {
        clearValues();
        if (onReset)
            onReset();
    });
}

// Returns the one window of a main window, made on first use. It is found again as a direct child,
// so no pointer has to be kept, and the main window deletes it. Showing it is left to the caller.
TafstFrm &TafstFrm::of(QWidget *mainWindow)
{
    if (!mainWindow) {  // no main window: one window of its own
        // QPointer turns null when the window is deleted, so the next call makes a new one instead
        // of returning a dangling reference.
        static QPointer<TafstFrm> alone;
        if (!alone)
            alone = new TafstFrm;
        return *alone;
    }
    auto *window = mainWindow->findChild<TafstFrm *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TafstFrm(mainWindow);
    return *window;
}

// The full reset: unlike startMeasurement() it also empties the list of legs and returns to the 2D
// page.
void TafstFrm::clearValues()
{
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit6, Edit7, Edit8, Edit9})
        edit->clear();
    Memo1->clear();
    PageControl1->setCurrentIndex(0);
}

// Values written while the window is hidden are lost here. Calling show() on a window already
// visible sends no event and keeps the contents.
void TafstFrm::showEvent(QShowEvent *event)
{
    clearValues();
    QWidget::showEvent(event);
}

// The memo keeps its lines, so several measurements follow one another there until a reset or a
// new show.
void TafstFrm::startMeasurement(const QString &name)
{
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit6, Edit7, Edit8, Edit9})
        edit->clear();
    Memo1->appendPlainText(name);
}

// The 3D fields are written only for a leg that has a space distance; otherwise they stay as they
// are. The memo line takes the plane values: a leg "A" of 5 after an earlier 12.5 reads
// "A,5.000,17.500".
void TafstFrm::showLeg(const QString &name, const DistanceLeg &leg, const DistanceSums &sums)
{
    Edit1->setText(windowDistanceText(leg.plane));
    Edit2->setText(windowDistanceText(sums.plane));
    Edit8->setText(windowDistanceText(leg.ground));
    Edit9->setText(windowDistanceText(sums.ground));
    if (leg.space) {
        Edit6->setText(windowDistanceText(*leg.space));
        Edit7->setText(windowDistanceText(sums.space));
    }
    Edit3->setText(fmtReal(radToAngle(leg.bearing), 11, 6).trimmed());
    Memo1->appendPlainText(name + QStringLiteral(",") + windowDistanceText(leg.plane) + QStringLiteral(",") +
                           windowDistanceText(sums.plane));
}

// The box alone holds this state and clearValues() does not touch it, so it outlasts hiding and
// showing.
bool TafstFrm::dimensioning() const { return CheckBox1->isChecked(); }

void TafstFrm::editParameters() { TdimenF::editSettings(this); }

// --- "Dimensionering" --------------------------------------------------------

TdimenF::TdimenF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dimenF"));
    setWindowTitle(QStringLiteral("Dimensionering"));
    // checkLater() uses fieldOf(), which compares with the members, but only from an event, when
    // they have been assigned.
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        checkLater(e);
        return e;
    };
    auto check = [this](const char *name, const char *caption) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    Edit4 = edit("Edit4");
    Edit10 = edit("Edit10");
    CheckBox14 = check("CheckBox14", "Udfyldt pil");
    CheckBox19 = check("CheckBox19", "Dobbelt pil");
    CheckBox20 = check("CheckBox20", "Længdemål");
    CheckBox1 = check("CheckBox1", "Parallel");
    Edit1 = edit("Edit1");
    Edit1->setToolTip(QStringLiteral("Negativ tal => venstre side"));
    CheckBox2 = check("CheckBox2", "Hjælpe-linjer");
    // OkAccepts::No leaves the closing to the handler below, which accepts only after
    // storeSettings() has succeeded; a refused value keeps the dialog open.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = "OKButton", .cancelName = "Button2"});
    OKButton = okCancel.ok;
    Button2 = okCancel.cancel;

    auto *arrows = new QGroupBox(QStringLiteral("Pile/Dimensionering"), this);
    auto *arrowForm = new QFormLayout(arrows);
    arrowForm->addRow(QStringLiteral("Længde"), Edit4);
    arrowForm->addRow(QStringLiteral("Bredde"), Edit10);
    arrowForm->addRow(CheckBox14);
    arrowForm->addRow(CheckBox19);
    arrowForm->addRow(CheckBox20);
    auto *parallel = new QGroupBox(QStringLiteral("Parallel-linje"), this);
    auto *parallelForm = new QFormLayout(parallel);
    parallelForm->addRow(CheckBox1);
    parallelForm->addRow(QStringLiteral("Afstand"), Edit1);
    parallelForm->addRow(CheckBox2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(arrows);
    layout->addWidget(parallel);
    layout->addLayout(okCancel.row);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (storeSettings())
            accept();
    });
    // Has to follow the creation of the three edits, since fieldOf() recognises them by the member
    // pointers.
    watchNumberFields({fieldOf(Edit4), fieldOf(Edit10), fieldOf(Edit1)});
    loadSettings();
}

// Cancelling needs no undoing, as the settings are written by storeSettings() alone.
void TdimenF::editSettings(QWidget *parent)
{
    TdimenF dialog(parent);
    platform::runModal(dialog);
}

void TdimenF::loadSettings()
{
    Edit4->setText(trimBlanks(fmtReal9(arrowLength)));
    Edit10->setText(trimBlanks(fmtReal9(arrowWidth)));
    Edit1->setText(trimBlanks(fmtReal9(dimParallelDist)));
    CheckBox14->setChecked(arrowFilled);
    CheckBox19->setChecked(arrowDouble);
    CheckBox20->setChecked(dimLengthLabel);
    CheckBox1->setChecked(dimParallel);
    CheckBox2->setChecked(dimHelpLines);
}

// The name and range of each number field.
NumberField TdimenF::fieldOf(QLineEdit *edit) const
{
    // An edit other than Edit4 and Edit10 is taken for Edit1, so a further number field needs a
    // branch of its own.
    if (edit == Edit4)
        return {Edit4, QStringLiteral("Længde"), dimensionSizeRange};
    if (edit == Edit10)
        return {Edit10, QStringLiteral("Bredde"), dimensionSizeRange};
    // The sign chooses the side of the line, so the range runs from -10000 to 10000 instead of
    // starting at 0.
    return {Edit1, QStringLiteral("Afstand"), NumberRange::from(-dimensionSizeRange.maximum, dimensionSizeRange.maximum)};
}

// All or nothing: the fields are checked before the first setting is written, so a refusal leaves
// the old settings whole.
bool TdimenF::storeSettings()
{
    if (!checkNumberFields({fieldOf(Edit4), fieldOf(Edit10), fieldOf(Edit1)}))
        return false;
    // The values as typed, each within its field's range.
    std::array<double, 3> values{};
    // The order has to match the use of values[0] to values[2] below. The check above ensures that
    // each field yields a value; dereferencing an empty optional would be undefined.
    const std::array<QLineEdit *, 3> edits{Edit4, Edit10, Edit1};
    for (std::size_t i = 0; i < edits.size(); ++i)
        values[i] = *numberFieldValue(fieldOf(edits[i]));
    arrowLength = values[0];
    arrowWidth = values[1];
    dimParallelDist = values[2];
    arrowFilled = CheckBox14->isChecked();
    arrowDouble = CheckBox19->isChecked();
    dimLengthLabel = CheckBox20->isChecked();
    dimParallel = CheckBox1->isChecked();
    dimHelpLines = CheckBox2->isChecked();
    return true;
}

// The edit is checked as it is left or entered, by the one watch; a number
// it takes is written back 9 wide once the focus has left it.
void TdimenF::checkLater(QLineEdit *edit)
{
    // The zero timer puts the rewrite off until the current event has been handled. With the
    // dialog as its context it is dropped if the dialog is gone by then. Text that gives no value
    // stays as typed, ready to be corrected, and setText() does not send editingFinished again.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        QTimer::singleShot(0, this, [this, edit] {
            if (const std::optional<double> value = numberFieldValue(fieldOf(edit)))
                edit->setText(fmtReal9(*value));
        });
    });
}

// Saved at each hide, while the window still has its place, for the constructor to restore in the
// next run.
void TafstFrm::hideEvent(QHideEvent *event)
{
    platform::saveWindowState(*this, distanceWindowStateKey(), platform::WindowKeeps::Position);
    QWidget::hideEvent(event);
}
