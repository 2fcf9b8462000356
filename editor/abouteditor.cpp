/*
 * Builds the box once in the constructor and leaves the values to fill, which takes three from its
 * caller and reads the project folder and task name from globals. They are read at the moment of
 * the call, so a later change of project shows only after another fill.
 */
#include "editor/abouteditor.h"

#include "core/dialogbuttons.h"
#include "core/projectdirs.h"
#include "params/zupoadm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBoxEditor::TAboutBoxEditor(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Om Tyx..."));
    auto *layout = new QVBoxLayout(this);
    ProductLabel = new QLabel(QStringLiteral("Qel Editor"));
    QFont big = ProductLabel->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    ProductLabel->setFont(big);
    VersionLabel = new QLabel;
    layout->addWidget(ProductLabel);
    layout->addWidget(VersionLabel);
    auto *form = new QFormLayout;
    // Each call appends a row, so the order of the calls below is the order on the screen, not
    // that of the numbers in the names.
    auto field = [form](const char *caption) {
        auto *edit = new QLineEdit;
        edit->setReadOnly(true);
        form->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    Edit1 = field("Projektmappe");
    Edit2 = field("Fil");
    Edit3 = field("Antal linjer");
    Edit6 = field("Opgave");
    Edit4 = field("Encoding");
    layout->addLayout(form);
    const OkCancelButtons ok =
        addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelCaption = nullptr});
    OKButton = ok.ok;
    layout->addLayout(ok.row);
    resize(520, height());
}

void TAboutBoxEditor::fill(const QString &fileName, int lineCount, const QString &version)
{
    Edit2->setText(fileName);
    Edit1->setText(QelPrjDir);
    Edit6->setText(opgave);
    Edit3->setText(QString::number(lineCount));
    VersionLabel->setText(version);
}

void TAboutBoxEditor::mousePressEvent(QMouseEvent *event)
{
    // Clicks on the labels arrive here too, since a plain QLabel passes them to its parent, while
    // the line edits keep theirs.
    QDialog::mousePressEvent(event);
    accept();
}
