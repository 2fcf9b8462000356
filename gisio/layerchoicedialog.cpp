/*
 * Builds a dialog around one check list and lets the caller fill it and read the result. The check
 * state lives in the list items themselves, so filling, the two bulk buttons and reading all work
 * on the same widget and no separate selection is kept. Names can be added in several calls, since
 * each call appends.
 */
#include "gisio/layerchoicedialog.h"

#include "core/dialogbuttons.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TselLayerF::TselLayerF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vælg lag/tema"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    layout->addWidget(CheckListBox1);
    OkCancelButtons buttons = addOkCancelButtons(*this);
    auto *all = new QPushButton(QStringLiteral("<+>"), this);
    all->setObjectName(QStringLiteral("AllButton"));
    all->setToolTip(QStringLiteral("Vælg alle"));
    auto *none = new QPushButton(QStringLiteral("<->"), this);
    none->setObjectName(QStringLiteral("NoneButton"));
    none->setToolTip(QStringLiteral("Fravælg alle"));
    // Both inserts go to position 0, so the later one ends up leftmost: the row begins with "<+>",
    // then "<->", then the buttons already there.
    buttons.row->insertWidget(0, none);
    buttons.row->insertWidget(0, all);
    layout->addLayout(buttons.row);
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    resize(320, 360);
}

void TselLayerF::addNames(const QStringList &names)
{
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows its check box only once a check state is set; the checkable flag alone is
        // not enough.
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList TselLayerF::checkedNames() const
{
    QStringList names;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            names << CheckListBox1->item(i)->text();
    }
    return names;
}

void TselLayerF::checkAll(bool on)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
