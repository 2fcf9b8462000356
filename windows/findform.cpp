/*
 * Lists the numbers of the drawn points and searches for the one typed or picked. Each show event
 * rebuilds the list from the chain at pktFirst. Typing moves the list to a matching number, while
 * pressing or leaving the list copies its entry into the field. showPoint hands the field's text
 * to findPktnr through the globals searchCur and searchPktnr, then emits searched.
 */
#include "windows/findform.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/finding.h"
#include "engine/objectlists.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

TFindForm::TFindForm(QWidget *parent) : QDialog(parent), m_numbers(new QStringListModel(this))
{
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("Find Punkt"));
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Punktnr"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    // Neither button closes the window by itself; the connections below decide what each one does,
    // so the window stays open after a search.
    const OkCancelButtons visLuk = addOkCancelButtons(
        *this, OkAccepts::No, {.okCaption = "&Vis", .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Nothing});
    OKButton = visLuk.ok;
    // Stays disabled until something is typed or an entry is taken from the list.
    OKButton->setEnabled(false);
    CancelButton = visLuk.cancel;
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setModel(m_numbers);
    ListBox1->setUniformItemSizes(true);  // a million numbers list at once
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->installEventFilter(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(ListBox1, 1, 0, 1, 2);
    layout->addLayout(visLuk.row, 2, 0, 1, 2);
    resize(220, 320);

    // textEdited fires for the user's typing but not for setText, so takeListEntry can fill the
    // field without typed moving the list in turn.
    connect(Edit1, &QLineEdit::textEdited, this, &TFindForm::typed);
    connect(ListBox1, &QListView::pressed, this, &TFindForm::takeListEntry);
    connect(OKButton, &QPushButton::clicked, this, &TFindForm::showPoint);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        emit closedByUser();
        close();
    });
}

QStringList TFindForm::listedNumbers() const { return m_numbers->stringList(); }

void TFindForm::showEvent(QShowEvent *event)
{
    fillList();
    QDialog::showEvent(event);
}

bool TFindForm::eventFilter(QObject *watched, QEvent *event)
{
    // An entry reached with the arrow keys sends no pressed signal, so it is taken when the mouse
    // or the focus leaves the list.
    if (watched == ListBox1 && (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut))
        takeListEntry();
    return QDialog::eventFilter(watched, event);
}

void TFindForm::fillList()
{
    QStringList numbers;
    // numPkt only sizes the buffer; the loop follows the chain itself, and an empty chain gives an
    // empty list.
    numbers.reserve(numPkt);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0 && p->vis && p->scaleOK)
            numbers << p->pktnr;
    m_numbers->setStringList(numbers);
}

void TFindForm::typed(const QString &text)
{
    OKButton->setEnabled(true);
    // Matches the whole number exactly and takes the first hit. With 7, 12, 12 listed, "12"
    // selects row 1, while "1" gives -1 and leaves the list where it was.
    const qsizetype row = m_numbers->stringList().indexOf(text);
    if (row >= 0) {
        const QModelIndex index = m_numbers->index(int(row));
        ListBox1->setCurrentIndex(index);
        ListBox1->scrollTo(index);
    }
}

void TFindForm::takeListEntry()
{
    const QModelIndex index = ListBox1->currentIndex();
    if (!index.isValid())
        return;
    Edit1->setText(index.data().toString());
    OKButton->setEnabled(true);
}

void TFindForm::showPoint()
{
    // Each search starts again at the head of the chain, so pressing the button twice finds the
    // same point.
    searchCur = pktFirst;
    searchPktnr = Edit1->text();
    if (const Outcome found = findPktnr(); !found) {
        // The message is about the number: the keyboard goes back there as
        // it closes, the number selected, so the next one typed replaces it.
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
        err_win(found.why());
    }
    // Emitted after a failed search too.
    emit searched();
}
