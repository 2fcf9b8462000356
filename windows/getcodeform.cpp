/*
 * Offers object codes in an editable combo box and returns the one chosen or typed. getObjCode
 * drives a whole question: it fills the list, runs the window and cuts the code out of the text
 * with codeOfItem. The list comes from the global tables kodeTab and usedKodeTab, both counted
 * from 1, and listUsedKoder is called before the used codes are read.
 */
#include "windows/getcodeform.h"

#include "core/codetable.h"
#include "core/dialogbuttons.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString itemText(const table_type &row) { return row.kode.trimmed() + QStringLiteral(" | ") + row.beskriv; }

}  // namespace

TgetCodeF::TgetCodeF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("getCodeF"));
    setWindowTitle(QStringLiteral("Kode"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Kode"), panel);
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed code or mask is not added to the list as an item.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setToolTip(QStringLiteral("kode (*,? kan benyttes)"));
    ComboBox1->setMinimumContentsLength(30);
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->addWidget(Label1);
    panelRow->addWidget(ComboBox1, 1);

    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    QHBoxLayout *buttons = okCancel.row;
    auto *column = new QVBoxLayout(this);
    column->addWidget(panel);
    column->addLayout(buttons);
}

bool TgetCodeF::fillWithCodes()
{
    ComboBox1->clear();
    listUsedKoder(false);
    if (numKode <= 0 && numUsedKode <= 0)
        return false;
    for (int i = 1; i <= numKode; ++i)
        ComboBox1->addItem(itemText(kodeTab[std::size_t(i)]));
    for (int i = 1; i <= numUsedKode; ++i) {
        const table_type &row = usedKodeTab[std::size_t(i)];
        int idx = 0;
        bool found = false;
        // Only used codes missing from the code table are added, so a code in both tables is not
        // repeated. idx is needed for the call alone.
        findKode(row.kode, idx, found);
        if (!found)
            ComboBox1->addItem(itemText(row));
    }
    int idx = 0;
    bool found = false;
    findKode(aktKode, idx, found);
    // Must follow the filling: a combo box makes the first item added to it current, which would
    // otherwise leave that item's text in the field.
    ComboBox1->setEditText(found ? itemText(kodeTab[std::size_t(idx)]) : QString());
    return true;
}

void TgetCodeF::fillWithUsedCodes()
{
    ComboBox1->clear();
    listUsedKoder(false);
    for (int i = 1; i <= numUsedKode; ++i)
        ComboBox1->addItem(itemText(usedKodeTab[std::size_t(i)]));
    // Clears the text that the first added item put into the field.
    ComboBox1->setEditText(QString());
}

// "120 | Vej" gives "120", and a typed mask such as "12*" has no bar and comes back whole.
QString TgetCodeF::codeOfItem(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return (bar < 0 ? text : text.left(bar)).trimmed();
}

void TgetCodeF::getObjCode(QString &objcode, bool &ok, QWidget *parent)
{
    // ok is false before the early return, so a caller sees a failure even though objcode is left
    // untouched.
    ok = false;
    TgetCodeF window(parent);
    if (!window.fillWithCodes())
        return;
    QString result;
    if (platform::runModal(window) == QDialog::Accepted)
        result = codeOfItem(window.ComboBox1->currentText());
    // A cancelled window and an accepted blank text both leave result empty, so both give false
    // and an empty objcode.
    ok = !result.isEmpty();
    objcode = result;
}
