/*
 * Builds a sequence of points by number and passes it to the callback given at construction.
 * fillPointList offers the drawn points in ListBox1, typing or pressing selects one, and
 * appendSelected adds it to ListBox2. Each list box has a vector of point pointers beside it,
 * m_offered and m_sequence, and row i of a box must stand for element i of its vector; this is how
 * points that share a number are told apart. Showing or activating the window refills the offer
 * and empties the sequence.
 */
#include "windows/linenumbersform.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/numberfieldwatch.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TIndtastLinieF::TIndtastLinieF(CreateLine onCreate, QWidget *parent)
    : QDialog(parent), m_createLine(std::move(onCreate))
{
    setObjectName(QStringLiteral("TIndtastLinieF"));
    setWindowTitle(QStringLiteral("Indtast Linie"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // eventFilter catches Enter in this field before the line edit handles it.
    Edit1->installEventFilter(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setToolTip(QStringLiteral("Højreklik for menu"));
    ListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    Button1 = new QPushButton(QStringLiteral("&>>"), this);
    const OkCancelButtons createLuk = addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Opret liniefølge"));
    Button2 = createLuk.ok;
    // Enabled by the first change of the number field or the first press in the list.
    Button2->setEnabled(false);
    CancelButton = createLuk.cancel;
    // Enter belongs to the number field: it adds the number to the
    // sequence, the keyboard stays for the next one and no button is
    // pressed by it.
    markEnterItsOwn(*Edit1);
    for (QPushButton *button : {Button1, Button2, CancelButton})
        button->setAutoDefault(false);
    CheckBox1 = new QCheckBox(QStringLiteral("Slet oprindelige"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Samme punktkode"), this);

    SequenceMenu = new QMenu(this);
    QAction *remove = SequenceMenu->addAction(QStringLiteral("&Fjern punkt"));
    SequenceMenu->addSeparator();
    QAction *up = SequenceMenu->addAction(QStringLiteral("Flyt &op"));
    QAction *down = SequenceMenu->addAction(QStringLiteral("Flyt &ned"));
    SequenceMenu->addSeparator();
    QAction *empty = SequenceMenu->addAction(QStringLiteral("&Tøm liste"));
    connect(remove, &QAction::triggered, this, [this] { removeSelected(); });
    connect(up, &QAction::triggered, this, [this] { moveSelectedUp(); });
    connect(down, &QAction::triggered, this, [this] { moveSelectedDown(); });
    connect(empty, &QAction::triggered, this, [this] { clearSequence(); });
    connect(ListBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { SequenceMenu->popup(ListBox2->viewport()->mapToGlobal(at)); });

    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Letters are capitals and a comma a full stop as they are typed.
        const QString shown = text.toUpper().replace(QLatin1Char(','), QLatin1Char('.'));
        if (shown != text) {
            // setText moves the caret to the end, so its place is kept and restored; otherwise a
            // correction in the middle of a number would jump. setText does not emit textEdited,
            // so this handler does not call itself.
            const int caret = Edit1->cursorPosition();
            Edit1->setText(shown);
            Edit1->setCursorPosition(caret);
        }
    });
    // textChanged also fires for setText and clear, so a number picked from the list and the
    // emptying after Enter pass through numberTyped too.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) { numberTyped(text); });
    connect(ListBox1, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) {
        Edit1->setText(item->text());
        // Needed for a point with an empty number: pressed while the field is empty, it changes no
        // text and numberTyped is not called.
        Button2->setEnabled(true);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { appendSelected(); });
    connect(Button2, &QPushButton::clicked, this, [this] { createLine(); });

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Punktnr"), this), 0, 0);
    grid->addWidget(CheckBox1, 0, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(CheckBox2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Liniefølge"), this), 2, 2);
    grid->addWidget(ListBox1, 3, 0);
    grid->addWidget(Button1, 3, 1, Qt::AlignVCenter);
    grid->addWidget(ListBox2, 3, 2);
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(createLuk.row);
}

// Rebuilds the offer from the chain at pktFirst with undeleted, drawn points only. Both boxes and
// both vectors are emptied together, so no row is left pointing at an element of the old vectors.
void TIndtastLinieF::fillPointList()
{
    ListBox1->clear();
    ListBox2->clear();
    m_offered.clear();
    m_sequence.clear();
    bool told = false;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0 || !p->vis || !p->scaleOK)
            continue;
        // Reached when the offer is full and one more drawn point turns up; the points taken so
        // far stay listed.
        if (int(m_offered.size()) >= maxOfferedPoints) {
            if (!told)
                err_win(QStringLiteral("For mange punkter !\n\rMax. ") + QString::number(maxOfferedPoints - 1) +
                        QStringLiteral("punkter."));
            told = true;
            break;
        }
        ListBox1->addItem(trimBlanks(p->pktnr));
        // Pushed in the same pass as the item, so the row number is also the index into m_offered.
        m_offered.push_back(p);
    }
}

void TIndtastLinieF::numberTyped(const QString &text)
{
    // Any change enables the button, even to an empty text; createLine itself turns away an empty
    // sequence.
    Button2->setEnabled(true);
    // Compares the whole text without regard to case, so "a12" finds "A12" but "A1" does not.
    const QList<QListWidgetItem *> same = ListBox1->findItems(text, Qt::MatchFixedString);
    if (same.isEmpty()) {
        ListBox1->clearSelection();
        // Without a match nothing may stay selected, or Enter would add the point of an earlier
        // number.
        ListBox1->setCurrentRow(-1);
        return;
    }
    // The first in list order.
    int first = ListBox1->count();
    for (const QListWidgetItem *item : same)
        first = std::min(first, ListBox1->row(item));
    // Selects the row as well as making it current, which appendSelected asks for.
    ListBox1->setCurrentRow(first);
}

void TIndtastLinieF::appendSelected()
{
    const int row = ListBox1->currentRow();
    // A row can stay current after its selection is gone, so both are tested; the last test guards
    // the index into m_offered.
    if (row < 0 || !ListBox1->currentItem()->isSelected() || row >= int(m_offered.size()))
        return;
    // A full sequence ignores further points without a message.
    if (int(m_sequence.size()) >= maxOfferedPoints)
        return;
    ListBox2->addItem(ListBox1->item(row)->text());
    // The pointer is stored beside the text, since the number alone may fit several points. The
    // same point may be added more than once.
    m_sequence.push_back(m_offered[size_t(row)]);
}

void TIndtastLinieF::removeSelected()
{
    const int row = ListBox2->currentRow();
    if (row < 0 || row >= int(m_sequence.size()))
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox2->takeItem(row);
    // Drops the same position from the vector, which keeps the rows below in step after they move
    // up.
    m_sequence.erase(m_sequence.begin() + row);
}

// Exchanges two rows in the box and in the vector alike. Both indexes must be valid; the two
// callers check them.
void TIndtastLinieF::swapSequence(int a, int b)
{
    const QString text = ListBox2->item(a)->text();
    ListBox2->item(a)->setText(ListBox2->item(b)->text());
    ListBox2->item(b)->setText(text);
    std::swap(m_sequence[size_t(a)], m_sequence[size_t(b)]);
    // The moved point stays current at its new row, so repeated moves carry it on: from row 2 up
    // to 1, then to 0.
    ListBox2->setCurrentRow(b);
}

void TIndtastLinieF::moveSelectedUp()
{
    const int row = ListBox2->currentRow();
    // Row 0 has nothing above it, and -1 means no current row.
    if (row > 0 && row < int(m_sequence.size()))
        swapSequence(row, row - 1);
}

void TIndtastLinieF::moveSelectedDown()
{
    const int row = ListBox2->currentRow();
    // With three points, row 1 can move to 2, but row 2 fails the test as 2 + 1 is not below 3.
    if (row >= 0 && row + 1 < int(m_sequence.size()))
        swapSequence(row, row + 1);
}

void TIndtastLinieF::clearSequence()
{
    ListBox2->clear();
    m_sequence.clear();
}

void TIndtastLinieF::createLine()
{
    if (m_sequence.empty() || !m_createLine)
        return;
    // The boxes go in the opposite order of their numbers: first same point code, then delete the
    // originals. The sequence is not emptied here.
    m_createLine(m_sequence, CheckBox2->isChecked(), CheckBox1->isChecked());
}

bool TIndtastLinieF::event(QEvent *event)
{
    // The points may have changed while another window was active, so the pointers are fetched
    // anew each time this one becomes active. A sequence begun before that is dropped.
    if (event->type() == QEvent::WindowActivate)
        fillPointList();
    return QDialog::event(event);
}

void TIndtastLinieF::showEvent(QShowEvent *event)
{
    fillPointList();
    QDialog::showEvent(event);
}

bool TIndtastLinieF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (ListBox1->currentRow() >= 0 && ListBox1->currentItem()->isSelected()) {
                // Must come before the field is cleared: clearing runs numberTyped with an empty
                // text, which normally takes away the selection that appendSelected reads.
                appendSelected();
                Edit1->clear();
                ListBox2->clearSelection();
            }
            // Enter is swallowed even when no point matches, so it never reaches the dialog; the
            // unmatched text stays for correction.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
