/*
 * Fills a check list from a fixed table and carries its ticks over to the tool windows and their
 * menu items once the dialog is accepted. The table's order ties the parts together: the dialog
 * adds its rows in that order, and Menu21Click uses the row number as index into both. Keyboard
 * focus is handed back to the main window whichever way the dialog ends.
 */
#include "toolwindows/menuchooser.h"

#include "core/dialogbuttons.h"
#include "platform/dialogs.h"
#include "platform/keyboardhandover.h"
#include "toolwindows/toolwindowarrangement.h"
#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindowhost.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

// The first string has to equal the object name the tool window gives itself, because
// findToolWindow searches by it; an entry that finds no window appears as a disabled row.
const ChooserEntry chooserEntries[11] = {
    {"TmaalTFrm", "Målefunktioner", "Mlefunktioner2"}, {"TtegnTFrm", "Tegn", "egn1"},
    {"TredTfrm", "Redigér", "Redigr2"},                {"TredObjTfrm", "Redigér objekt", "Redigrobjekt1"},
    {"TUdvTFrm", "Udvælg", "Udvlg2"},                  {"TZoomVaTFrm", "Panorér valgte", "Panorrvalgte1"},
    {"TD3TFrm", "3D", "N3D3"},                         {"TskiterparTFrm", "Skitsering", "Skitsering1"},
    {"TkonstruTFrm", "Konstruktion", "Konstruktion2"}, {"TwebTFrm", "Web", "Web1"},
    {"TNavTF", "Navigér", "Nav1"},
};

TselMenuF::TselMenuF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("selMenuF"));
    setWindowTitle(QStringLiteral("Menuer"));
    auto *layout = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const ChooserEntry &entry : chooserEntries) {
        auto *item = new QListWidgetItem(QString::fromUtf8(entry.caption), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows a check box only once it has a check state, so the checkable flag alone
        // would not be enough.
        item->setCheckState(Qt::Unchecked);
    }
    // Room for twelve rows, one more than the entries; a row hint of 18 pixels gives 216. The
    // items must be in the list first, as an empty list has no row to measure.
    CheckListBox1->setMinimumHeight(CheckListBox1->sizeHintForRow(0) * 12);
    layout->addWidget(CheckListBox1);
    ArrangeBox = new QCheckBox(QStringLiteral("Arrangér menu'er"), this);
    ArrangeBox->setObjectName(QStringLiteral("ArrangeBox"));
    KeepBox = new QCheckBox(QStringLiteral("Fasthold placeringer"), this);
    KeepBox->setObjectName(QStringLiteral("KeepBox"));
    layout->addWidget(ArrangeBox);
    layout->addWidget(KeepBox);
    layout->addLayout(addOkCancelButtons(*this).row);
}

void Menu21Click(QMainWindow &main, bool &keepPlacements)
{
    ToolWindowHost &host = ToolWindowHost::of(main);
    TselMenuF chooser(&main);
    for (int row = 0; row < chooser.CheckListBox1->count(); ++row) {
        const TToolWindowFrame *window = findToolWindow(main, QLatin1String(chooserEntries[row].window));
        QListWidgetItem *item = chooser.CheckListBox1->item(row);
        item->setCheckState(window && window->isVisible() ? Qt::Checked : Qt::Unchecked);
        if (!window)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    // Arranging is a single action and starts unticked each time, while the placement switch
    // carries its current value into the dialog.
    chooser.ArrangeBox->setChecked(false);
    chooser.KeepBox->setChecked(keepPlacements);
    if (platform::runModal(chooser) == QDialog::Accepted) {
        for (int row = 0; row < chooser.CheckListBox1->count(); ++row) {
            const bool shown = chooser.CheckListBox1->item(row)->checkState() == Qt::Checked;
            // Showing or hiding a frame already ticks the opener named in its setup; the explicit
            // tick below also covers an entry without a window, whose row stays unticked.
            if (TToolWindowFrame *window = findToolWindow(main, QLatin1String(chooserEntries[row].window)))
                window->setVisible(shown);
            if (QAction *item = host.menuItem(QLatin1String(chooserEntries[row].menuItem)))
                item->setChecked(shown);
        }
        // Comes after the windows are shown, so the arranged place replaces the one a window takes
        // for itself in its show event.
        if (chooser.ArrangeBox->isChecked())
            arrangeToolWindows(main);
        keepPlacements = chooser.KeepBox->isChecked();
    }
    platform::returnKeyboardTo(main);
}
