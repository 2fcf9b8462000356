/*
 * Builds one window for both searching and replacing: all widgets are created once, and
 * setReplaceMode shows or hides those that only replacing needs. Only the close button is
 * connected here; the other buttons are public members.
 */
#include "editor/finddialogs.h"
#include "core/dialogbuttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    auto *grid = new QGridLayout(this);
    FindEdit = new QLineEdit;
    ReplaceEdit = new QLineEdit;
    ReplaceLabel = new QLabel(QStringLiteral("Erstat med:"));
    grid->addWidget(new QLabel(QStringLiteral("Søg efter:")), 0, 0);
    grid->addWidget(FindEdit, 0, 1);
    grid->addWidget(ReplaceLabel, 1, 0);
    grid->addWidget(ReplaceEdit, 1, 1);
    auto *buttons = new QVBoxLayout;
    // The buttons stand in a column: "&Find næste" first, "Annuller" last.
    const OkCancelButtons findClose =
        addOkCancelButtons(*this, OkAccepts::No,
                           {.okCaption = "&Find næste", .okName = nullptr, .cancelName = nullptr,
                            .cancelCaption = "Annuller", .cancelDoes = CancelDoes::Nothing, .inRow = false});
    FindButton = findClose.ok;
    ReplaceButton = new QPushButton(QStringLiteral("&Erstat"));
    ReplaceAllButton = new QPushButton(QStringLiteral("Erstat &alle"));
    CloseButton = findClose.cancel;
    // The helper made the first and last button without placing them, so the two replace buttons
    // can go between.
    for (QPushButton *button : {FindButton, ReplaceButton, ReplaceAllButton, CloseButton})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 3, 1);
    // Hiding keeps the window and its texts for the next search.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
    // Needs all four replace widgets to exist, since it sets their visibility.
    setReplaceMode(false);
}

void TFindDialog::setReplaceMode(bool replace)
{
    m_replace = replace;
    setWindowTitle(replace ? QStringLiteral("Erstat") : QStringLiteral("Søg"));
    // The casts give the list a single element type, as the label, edit and buttons have different
    // pointer types.
    for (QWidget *widget : {static_cast<QWidget *>(ReplaceLabel), static_cast<QWidget *>(ReplaceEdit),
                            static_cast<QWidget *>(ReplaceButton), static_cast<QWidget *>(ReplaceAllButton)})
        widget->setVisible(replace);
}

QString TFindDialog::findText() const { return FindEdit->text(); }
QString TFindDialog::replaceText() const { return ReplaceEdit->text(); }
