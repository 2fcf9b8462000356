/*
 * Lets the user pick one code from a list that is rebuilt each time the dialog is shown. The items
 * come from the codeBoxItems callback, and the row matching aktKode is preselected. OK or a
 * double-click on an item accepts the dialog, after which chosenCode() gives the pick; aktKode is
 * only read here, never set.
 */
#include "editor/selkodeform.h"

#include "params/tyxpar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelKodeFrm::TSelKodeFrm(std::function<QStringList()> codeBoxItems, QWidget *parent)
    : QDialog(parent), m_codeBoxItems(std::move(codeBoxItems))
{
    setObjectName(QStringLiteral("SelKodeFrm"));
    setWindowTitle(QStringLiteral("Vælg kode"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label1 = new QLabel(QStringLiteral("Kode for ny polygon"), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Afbryd"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(ListBox1, 1);
    column->addLayout(buttons);
}

// Gives an empty string when no row is current, so test for that even after OK.
QString TSelKodeFrm::chosenCode() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    return item != nullptr ? item->text() : QString();
}

// Refilling comes before the search, because clear() deletes the old items. The match is on the
// whole trimmed text, and the first of several equal items wins.
void TSelKodeFrm::showEvent(QShowEvent *event)
{
    ListBox1->clear();
    if (m_codeBoxItems)
        ListBox1->addItems(m_codeBoxItems());
    const QList<QListWidgetItem *> active = ListBox1->findItems(aktKode.trimmed(), Qt::MatchExactly);
    if (!active.isEmpty())
        ListBox1->setCurrentItem(active.first());
    QDialog::showEvent(event);
}
