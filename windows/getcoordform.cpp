/*
 * Edits the globals xInput, yInput and zInput in a modal dialog. The constructor copies them into
 * the fields, showEvent puts the checks on the fields, accept refuses to close on a bad one, and
 * showModal writes the fields back after the dialog has ended. Whether a height is asked is
 * settled once, in the constructor, and kept in m_zDefined.
 */
#include "windows/getcoordform.h"

#include "core/dialogbuttons.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

double xInput = undefReal, yInput = undefReal, zInput = undefReal;

namespace {

// The one number a field holds; false when it holds none or more than one.
bool fieldNumber(const QString &text, double &value)
{
    // getReal leaves pos behind the number it read. getStr then looks for more text from there,
    // and its -1 means that nothing was left, so "12.5" passes and "12.5 7" does not.
    int pos = 0, err = 0;
    getReal(text, value, pos, err);
    if (err != 0)
        return false;
    QString rest;
    int restErr = 0;
    getStr(text, rest, pos, restErr);
    return restErr == -1;
}

double coordFieldValue(const QLineEdit *edit)
{
    double value = undefReal;
    // value may already hold the first of several numbers when fieldNumber fails, so the undefined
    // value is returned explicitly.
    return fieldNumber(edit->text(), value) ? value : undefReal;
}

}  // namespace

TgetCoordF::TgetCoordF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("getCoordF"));
    setWindowTitle(QStringLiteral("Koordinat"));

    auto *grid = new QGridLayout;
    auto addField = [this, grid](int row, const QString &name, const QString &caption, double value, bool height,
                                 QLabel *&label, QLineEdit *&edit) {
        label = new QLabel(caption, this);
        // Rows 0 to 2 give the names Label3 to Label5, in step with Edit3 to Edit5.
        label->setObjectName(QStringLiteral("Label%1").arg(row + 3));
        edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setText(trimBlanks(height ? fmtZ(value) : fmtXY(value)));
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    // The first field is y and the second x; readFields must keep the same crossing.
    addField(0, QStringLiteral("Edit3"), headCoord1, yInput, false, Label3, Edit3);
    addField(1, QStringLiteral("Edit4"), headCoord2, xInput, false, Label4, Edit4);
    addField(2, QStringLiteral("Edit5"), headCoord3, zInput, true, Label5, Edit5);
    m_zDefined = !isUndef(zInput);
    Label5->setVisible(m_zDefined);
    Edit5->setVisible(m_zDefined);

    // Enter in a field goes on to the next one, from the last to "&OK".
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(okCancel.row);
}

int TgetCoordF::showModal()
{
    const int result = platform::runModal(*this);
    // Read back after a cancel as well, so a caller must look at the result before using the
    // globals.
    readFields();
    return result;
}

void TgetCoordF::showEvent(QShowEvent *event)
{
    // Each field shown is checked as it is left or entered, by its label
    // and range as the command has set them.
    for (QLineEdit *edit : {Edit3, Edit4, Edit5})
        watchNumberField(fieldOf(edit));
    QDialog::showEvent(event);
}


NumberField TgetCoordF::fieldOf(QLineEdit *edit) const
{
    const int index = edit == Edit3 ? 0 : edit == Edit4 ? 1 : 2;
    const QLabel *label = std::array<QLabel *, 3>{Label3, Label4, Label5}[std::size_t(index)];
    return {edit, numberFieldName(label->text()), ranges[std::size_t(index)]};
}

bool TgetCoordF::checkField(QLineEdit *edit)
{
    // isHidden tells whether the field itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen.
    if (edit->isHidden())  // no height asked
        return true;
    return checkNumberFields({fieldOf(edit)});
}

void TgetCoordF::accept()
{
    // Stops at the first refused field, so one attempt gives at most one message.
    if (checkField(Edit3) && checkField(Edit4) && checkField(Edit5))
        QDialog::accept();
}

void TgetCoordF::readFields()
{
    yInput = coordFieldValue(Edit3);
    xInput = coordFieldValue(Edit4);
    // Without a height field zInput keeps its undefined value.
    if (m_zDefined)
        zInput = coordFieldValue(Edit5);
}

void resetCoordInput() { xInput = yInput = zInput = undefReal; }
