/*
 * Lets the user pick one of several texts through radio buttons and hands the position of the
 * choice back. radio_win runs the whole sequence: caption, items, preselection, optional
 * placement, modal run, result. Button ids equal item positions, and this ties setItems,
 * setItemIndex and itemIndex together. The items must be set before the preselection, because
 * setItems replaces the buttons and chooses the first.
 */
#include "core/radioform.h"

#include "core/dialogbuttons.h"
#include "platform/dialogs.h"
#include "platform/windowplace.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QVBoxLayout>

TradioFrm::TradioFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("radioFrm"));
    setWindowTitle(QStringLiteral("Valg"));
    RadioGroup1 = new QGroupBox(QStringLiteral("Valg"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // Installs itself on the group box through its parent argument; setItems reaches it again with
    // layout().
    new QVBoxLayout(RadioGroup1);
    m_buttons = new QButtonGroup(this);
    const OkCancelButtons ok = addOkCancelButtons(*this, OkAccepts::Yes, {.cancelCaption = nullptr});
    OKButton = ok.ok;

    auto *column = new QVBoxLayout(this);
    column->addWidget(RadioGroup1);
    column->addLayout(ok.row);
}

void TradioFrm::setItems(const QStringList &items)
{
    // buttons() returns its list by value, so removing buttons from the group does not disturb the
    // loop.
    for (QAbstractButton *button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    int id = 0;
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, RadioGroup1);
        RadioGroup1->layout()->addWidget(button);
        m_buttons->addButton(button, id++);
    }
    setItemIndex(0);
}

QStringList TradioFrm::items() const
{
    QStringList texts;
    for (const QAbstractButton *button : m_buttons->buttons())
        texts << button->text();
    return texts;
}

int TradioFrm::itemIndex() const { return m_buttons->checkedId(); }

void TradioFrm::setItemIndex(int index)
{
    // An index without a button changes nothing: with three items and index 7, the first item,
    // chosen by setItems, stays chosen.
    if (QAbstractButton *button = m_buttons->button(index))
        button->setChecked(true);
}

void TradioFrm::setGroupCaption(const QString &caption) { RadioGroup1->setTitle(caption); }

namespace {

// Moves window below other (centred under it), or beside it where the
// screen ends below; whole on the screen, with a gap the window frame's
// title fits in between them.
void placeClearOf(QWidget &window, const QWidget &other)
{
    constexpr int gap = 40;
    window.adjustSize();
    const QRect taken = other.frameGeometry();
    const QSize size = platform::expectedFrameSize(window, &other);
    // Centred on the other frame: with its centre at x 300 and a width of 200 here, the left edge
    // is wanted at 200.
    const QPoint wanted(taken.center().x() - size.width() / 2, taken.bottom() + gap);
    platform::placeWindow(window, &other, wanted, {taken});
}

}  // namespace

bool TradioFrm::radio_win(const QStringList &items, int &index, QWidget *parent, const QString &groupCaption,
                          const QWidget *clearOf)
{
    TradioFrm window(parent);
    window.setGroupCaption(groupCaption);
    window.setItems(items);
    window.setItemIndex(index);
    if (clearOf && clearOf->isVisible())
        placeClearOf(window, *clearOf);
    // The index is negative after OK when there were no items; that counts as no choice.
    if (platform::runModal(window) != QDialog::Accepted || window.itemIndex() < 0)
        return false;
    index = window.itemIndex();
    return true;
}
