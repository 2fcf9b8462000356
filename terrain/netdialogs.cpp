/*
 * Builds the interval dialog and the code dialog of the net commands, and holds back OK until
 * their entries pass. In the first, the spin box drives the table: a change resizes it and refills
 * the limits from the two height fields, which OK checks as well. In the second, OK goes through
 * the overridden accept(), which looks for blank codes. Both get their buttons from one helper.
 */
#include "terrain/netdialogs.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The buttons come back through references to the dialog's own pointers, so OKButton is set by the
// time a constructor connects to it.
void addNetDialogButtons(QDialog &dialog, QVBoxLayout &layout, QPushButton *&ok, QPushButton *&cancel,
                         OkAccepts okAccepts = OkAccepts::Yes)
{
    const OkCancelButtons okCancel = addOkCancelButtons(dialog, okAccepts, {.okName = nullptr, .cancelName = nullptr});
    ok = okCancel.ok;
    cancel = okCancel.cancel;
    layout.addLayout(okCancel.row);
}


}  // namespace

TgridzintF::TgridzintF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Z-Intervaller"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(0, 10);  // the bound of the height intervals
    // Set before valueChanged is connected, so SpinEdit1Change does not run while StringGrid1 has
    // yet to be created.
    SpinEdit1->setValue(1);
    form->addRow(QStringLiteral("Min. Z"), Edit1);
    form->addRow(QStringLiteral("Max. Z"), Edit2);
    form->addRow(QStringLiteral("Antal intervaller"), SpinEdit1);
    layout->addLayout(form);
    StringGrid1 = new QTableWidget(2, 3, this);
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    layout->addWidget(StringGrid1);
    // OK is left to the handler below, which calls accept() only once both heights pass.
    addNetDialogButtons(*this, *layout, OKButton, CancelButton, OkAccepts::No);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    // Each height checked as it is left or entered, as OK checks it; the
    // intervals run upwards from Min. Z to Max. Z, checked by OK.
    const std::vector<NumberField> heights = numberFields();
    watchNumberFields(heights);
    orderNumberFields(heights[0], heights[1]);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (checkNumberFields(numberFields()))
            accept();
    });
}

// The order counts: callers take index 0 as the lower height and index 1 as the upper.
std::vector<NumberField> TgridzintF::numberFields() const
{
    return {{Edit1, QStringLiteral("Min. Z"), coordinateRange}, {Edit2, QStringLiteral("Max. Z"), coordinateRange}};
}

// Interval i fills row i and row 0 is left alone, hence n + 1 rows. With heights 10 and 40 and
// three intervals the step is 10, and the rows run 10 to 20, 20 to 30 and 30 to 40.
void TgridzintF::SpinEdit1Change()
{
    const int n = SpinEdit1->value();
    const int before = StringGrid1->rowCount();
    StringGrid1->setRowCount(n + 1);
    // Also keeps the division by n below from meeting zero.
    if (n == 0)
        return;
    // The intervals of the heights the fields take; while one is refused
    // (told by the watch) the rows stay as they were.
    const std::vector<NumberField> heights = numberFields();
    const std::optional<double> low = numberFieldValue(heights[0]);
    const std::optional<double> high = numberFieldValue(heights[1]);
    if (!low || !high)
        return;
    const double zmin = *low, zmax = *high;
    const double step = (zmax - zmin) / n;
    for (int i = 1; i <= n; ++i) {
        StringGrid1->setItem(i, 0, new QTableWidgetItem(fmtZ(zmin + (i - 1) * step)));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(fmtZ(zmin + i * step)));
        // A row added while a height was refused counts as existing at the next change but has no
        // item yet; the second test catches it.
        if (i >= before || !StringGrid1->item(i, 2))
            StringGrid1->setItem(i, 2, new QTableWidgetItem(QString()));
    }
}

TVolumenF::TVolumenF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Volumen-beregning"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    form->addRow(QStringLiteral("Kode for net 1"), Edit1);
    form->addRow(QStringLiteral("Kode for net 2"), Edit2);
    form->addRow(QStringLiteral("Kode for påfyldning "), Edit3);
    form->addRow(QStringLiteral("Kode for afgravning "), Edit4);
    layout->addLayout(form);
    addNetDialogButtons(*this, *layout, OKButton, CancelButton);
}

void TVolumenF::accept()
{
    const struct {
        QLineEdit *edit;
        const char *field;
    } codes[] = {{Edit1, "Kode for net 1"},
                 {Edit2, "Kode for net 2"},
                 {Edit3, "Kode for påfyldning"},
                 {Edit4, "Kode for afgravning"}};
    // Goes in form order and stops at the first blank; a code of spaces alone counts as blank.
    for (const auto &code : codes) {
        if (code.edit->text().trimmed().isEmpty()) {
            err_win(QString::fromUtf8(code.field) + QStringLiteral(": Der skal indtastes en kode - Prøv igen!"));
            code.edit->setFocus();
            return;
        }
    }
    // Named with its class, since a plain accept() would call this override again without end.
    QDialog::accept();
}
