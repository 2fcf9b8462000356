/*
 * Keeps the items of an editable combo box and one registry key in step, and completes typed text
 * from those items. The box itself is the working copy: Save and removeHistoryItem change it
 * first, and writeHistory then replaces the whole key from it. Until loadHistory has run, a change
 * of root touches nothing stored. Printable keys reach autoFind through one repeating timer, or
 * directly when there is no delay.
 */
#include "core/regcombobox.h"

#include "core/texthelpers.h"
#include "platform/registry.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

const QString localMachineRoot = QStringLiteral("HKEY_LOCAL_MACHINE");

// An item text as a value name of the store, and back.
QString encodeName(const QString &text)
{
    QString name = text;
    // '%' goes first, or the '%' of a fresh "%2F" would be encoded again: "5%/a" becomes "5%25/a"
    // and then "5%25%2Fa".
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return name;
}

QString decodeName(const QString &name)
{
    QString text;
    text.reserve(name.size());
    // One pass from left to right, so a decoded '%' is not read again: "%252F" gives "%2F", not
    // "/". Near the end mid() gives fewer than three characters, which match neither code.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QStringView code = QStringView(name).mid(i, 3);
        if (code.compare(QLatin1String("%25"), Qt::CaseInsensitive) == 0) {
            text += QLatin1Char('%');
            i += 2;
        } else if (code.compare(QLatin1String("%2F"), Qt::CaseInsensitive) == 0) {
            text += QLatin1Char('/');
            i += 2;
        } else {
            text += name[i];
        }
    }
    return text;
}

}  // namespace

TRegComboBox::TRegComboBox(QWidget *parent) : QComboBox(parent), m_timer(new QTimer(this))
{
    setEditable(true);
    setCompleter(nullptr);  // completion is ours
    setInsertPolicy(QComboBox::NoInsert);
    m_timer->setInterval(m_regAutoFindDelay);
    connect(m_timer, &QTimer::timeout, this, &TRegComboBox::autoFind);
}

void TRegComboBox::setRegKey(const QString &key)
{
    if (key.isEmpty() || key == m_regKey)
        return;
    // Only the path changes: unlike a change of root, this neither moves nor deletes stored
    // history.
    m_regKey = key.endsWith(QLatin1Char('\\')) ? key.chopped(1) : key;
}

void TRegComboBox::setRegLocation(TRegLocation location)
{
    if (location == m_regLocation)
        return;
    m_regLocation = location;
    if (!m_loaded)
        return;  // the holding window is still setting the box up
    platform::Registry::deleteKey(storeKeyFor(TRegLocation::CurrentUser));
    platform::Registry::deleteKey(storeKeyFor(TRegLocation::LocalMachine));
    writeHistory(storeKey());
}

void TRegComboBox::setRegAutoFindDelay(int ms)
{
    m_regAutoFindDelay = ms;
    m_timer->setInterval(std::max(ms, 0));
}

QString TRegComboBox::storeKeyFor(TRegLocation location) const
{
    if (location == TRegLocation::LocalMachine)
        return localMachineRoot + QLatin1Char('\\') + m_regKey;
    return m_regKey;
}

QStringList TRegComboBox::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void TRegComboBox::loadHistory()
{
    m_loaded = true;
    if (!m_regEnabled || !platform::Registry::keyExists(storeKey()))
        return;
    const platform::Registry key(storeKey());
    // Items in the order of their positions; values without one (not
    // written by us) after them, in the order the store gives.
    std::vector<std::pair<int, QString>> items;
    for (const QString &name : key.valueNames()) {
        bool numbered = false;
        // toInt gives 0 for data that is no number, which would sort the item first; the flag
        // sends it to INT_MAX instead.
        const int position = key.readString(name).toInt(&numbered);
        items.emplace_back(numbered ? position : INT_MAX, decodeName(name));
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // clear() and the first addItem change the edit text, so what the user has typed is kept here
    // and put back at the end.
    const QString text = currentText();
    clear();
    for (const auto &item : items)
        addItem(item.second);
    setEditText(text);
}

void TRegComboBox::Save()
{
    const QString text = currentText();
    if (text.isEmpty())
        return;
    // Backwards, because removeItem shifts the items after it. With A, B, C in the list and B as
    // the text, the result is B, A, C.
    for (int i = count() - 1; i >= 0; --i) {
        if (itemText(i) == text || itemText(i).isEmpty())
            removeItem(i);
    }
    insertItem(0, text);
    setCurrentIndex(0);
    writeHistory(storeKey());
}

void TRegComboBox::removeHistoryItem(int index)
{
    if (index < 0 || index >= count())
        return;
    removeItem(index);
    writeHistory(storeKey());
}

void TRegComboBox::offerHistoryRemoval()
{
    view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view(), &QWidget::customContextMenuRequested, this, &TRegComboBox::showHistoryMenu, Qt::UniqueConnection);
}

void TRegComboBox::showHistoryMenu(const QPoint &pos)
{
    QAbstractItemView *list = view();
    const QModelIndex index = list->indexAt(pos);
    if (!index.isValid())
        return;
    QMenu menu(list);
    const QAction *remove = menu.addAction(QStringLiteral("&Remove item from history list"));
    // exec() gives null when the menu is dismissed, so nothing is removed then.
    if (menu.exec(list->viewport()->mapToGlobal(pos)) == remove)
        removeHistoryItem(index.row());
}

void TRegComboBox::writeHistory(const QString &keyPath) const
{
    const QStringList items = itemTexts();
    QList<std::pair<QString, QString>> values;
    // i counts skipped blank items too: A, blank, B is stored with positions 0 and 2, which keeps
    // the order. Items past the maximum stay in the box but are not stored.
    for (int i = 0; i < items.size() && i < m_regMaxCount; ++i) {
        if (!trimBlanks(items[i]).isEmpty())
            values.emplaceBack(encodeName(items[i]), QString::number(i));
    }
    // One save of the store for the whole list.
    platform::Registry::replaceKey(keyPath, values);
}

void TRegComboBox::autoFind()
{
    const QString text = currentText();
    if (!m_regAutoFindValue || text.isEmpty() || count() == 0)
        return;
    const Qt::CaseSensitivity cs = m_regAutoFindCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype n = text.size();
    // Items of 999 characters or more are never taken.
    qsizetype bestLength = 999;
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        // The shortest match wins, the first among equals. With case ignored, "st" takes "Station
        // 1" before "Station 10" and becomes "station 1", with "ation 1" selected so that the next
        // key replaces it.
        if (item.size() < bestLength && item.size() >= n && item.startsWith(text, cs)) {
            bestLength = item.size();
            best = i;
        }
    }
    if (best < 0)
        return;  // the timer tries again at its next tick
    const QString completed = text + itemText(best).mid(n);
    m_timer->stop();
    lineEdit()->setText(completed);
    lineEdit()->setSelection(int(n), int(completed.size() - n));
}

void TRegComboBox::keyPressEvent(QKeyEvent *event)
{
    // The base class goes first, so that autoFind sees the new character.
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Backspace) {
        // A tick now would put back what was just deleted.
        m_timer->stop();
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return;
    if (m_regAutoFindValue && m_regAutoFindDelay > 0) {
        // A running timer is not restarted: with a delay of 500 ms, keys at 0 and 300 ms are both
        // in the text completed at 500.
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        autoFind();
    }
}

void TRegComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Opening the drop-down list also takes the focus, but the user has not left the box.
    if (m_regSaveOnExit && event->reason() != Qt::PopupFocusReason)
        Save();
}
