/*
 * Shows the project information held in the globals opgave and admLines and puts it back on OK.
 * The constructor fills the fields from the globals, so these must be loaded before the dialog is
 * made. Button1Click is the one place that changes them, which is why Cancel needs no undo.
 */
#include "params/hdrform.h"

#include "core/dialogbuttons.h"
#include "params/zupoadm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Thdrform1::Thdrform1(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hovedoplysninger"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    auto *admin = new QWidget;
    auto *adminForm = new QFormLayout(admin);
    OpgaveEdit = new QLineEdit;
    InitialerEdit = new QLineEdit;
    JournalEdit = new QLineEdit;
    adminForm->addRow(QStringLiteral("Opgave"), OpgaveEdit);
    adminForm->addRow(QStringLiteral("Initialer"), InitialerEdit);
    adminForm->addRow(QStringLiteral("Journalnr."), JournalEdit);
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    // The reference to the pointer matters: it stores each new field in TextLines itself, not in a
    // loop copy.
    for (QLineEdit *&edit : TextLines) {
        edit = new QLineEdit;
        linesLayout->addWidget(edit);
    }
    PageControl1->addTab(admin, QStringLiteral("Administration"));
    PageControl1->addTab(lines, QStringLiteral("Tekstlinier"));
    PageControl1->setCurrentIndex(1);
    layout->addWidget(PageControl1);
    // OkAccepts::No because Button1Click calls accept itself, after the fields are stored.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    layout->addLayout(okCancel.row);
    connect(OKBtn, &QPushButton::clicked, this, &Thdrform1::Button1Click);

    OpgaveEdit->setText(opgave);
    JournalEdit->setText(admLines[admJournalLine]);
    InitialerEdit->setText(admLines[admInitialsLine]);
    for (int i = 0; i < 5; ++i)
        TextLines[i]->setText(admLines[size_t(i) + 1]);
}

void Thdrform1::Button1Click()
{
    opgave = OpgaveEdit->text();
    // The task is held twice, in opgave and in admLines; both are set so that they agree.
    admLines[admTaskLine] = opgave;
    admLines[admJournalLine] = JournalEdit->text();
    admLines[admInitialsLine] = InitialerEdit->text();
    for (int i = 0; i < 5; ++i)
        admLines[size_t(i) + 1] = TextLines[i]->text();
    // Takes no arguments, so the globals must be complete before this call.
    write_zupo_adm_file();
    accept();
}
