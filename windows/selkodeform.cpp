/*
 * Lets the user choose a code from a list that is filled again at each showing, so it follows the
 * code box. The caller shows the window modally or not and reads chosenCode after it was accepted.
 */
#include "windows/selkodeform.h"

#include "core/dialogbuttons.h"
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
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    // A double-click on a code chooses it and closes the window, as OK does.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    QHBoxLayout *buttons = okCancel.row;
    auto *column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(ListBox1, 1);
    column->addLayout(buttons);
}

QString TSelKodeFrm::chosenCode() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    return item != nullptr ? item->text() : QString();
}

void TSelKodeFrm::showEvent(QShowEvent *event)
{
    ListBox1->clear();
    // An empty function is allowed and leaves the list empty; calling it would throw.
    if (m_codeBoxItems)
        ListBox1->addItems(m_codeBoxItems());
    // The match is on the whole text, so blanks around the active code are removed first. Without
    // a match no item is chosen here.
    const QList<QListWidgetItem *> active = ListBox1->findItems(aktKode.trimmed(), Qt::MatchExactly);
    if (!active.isEmpty())
        ListBox1->setCurrentItem(active.first());
    QDialog::showEvent(event);
}
