/*
 * Builds a dialog with one check box for each entry of frameTexts, and each box writes its entry
 * the moment it is toggled. There is no pending state to apply or roll back, so closing the dialog
 * only ends it.
 */
#include "render/printframetextsdialog.h"
#include "core/dialogbuttons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TprRammeFrm::TprRammeFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prRammeFrm"));
    setWindowTitle(QStringLiteral("Ramme oplysninger"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Info-tekster"), this);
    auto *boxes = new QVBoxLayout(group);
    // The position of a caption is its index in frameTexts, so the order here has to follow the ft
    // indexes that the title block reads.
    const char *const captions[numFrameTexts] = {"Målestoksfaktor", "Filnavn", "Koordinatsystem", "Opgave",
                                                 "Dato",            "Initialer", "Journalnr.",    "Tekstlinier"};
    for (int i = 0; i < numFrameTexts; ++i) {
        auto *check = new QCheckBox(QString::fromUtf8(captions[i]), group);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // Set before the connection is made, so that showing the stored value does not write it
        // back.
        check->setChecked(frameTexts[std::size_t(i)]);
        // i is captured by value, because the loop variable is gone by the time a box is toggled.
        connect(check, &QCheckBox::toggled, this, [i](bool on) { frameTexts[std::size_t(i)] = on; });
        boxes->addWidget(check);
        checks[std::size_t(i)] = check;
    }
    layout->addWidget(group);
    // Each box takes effect as it is ticked: "&Luk" only closes, as accepted.
    const OkCancelButtons luk = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = nullptr, .cancelName = "LukButton", .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Nothing});
    // The button is created with no action of its own, so this connection is what closes the
    // dialog.
    connect(luk.cancel, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(luk.row);
}
