#pragma once
// TRegComboBox: an editable combo box that remembers the texts entered in
// it. Its item list is kept in the registry store under RegKey, loaded by
// loadHistory() once the holding window has set the properties, and written
// with the current text on top by Save(). While the user types it can
// complete the text from the list after a short delay.
//
// Store layout: the key RegKey holds one value per item, named by the item
// text. The store keeps names sorted, not in the order written, so each
// value's data is the item's position in the list (0 first), and a '/' or
// '%' in a text is kept as "%2F" or "%25" in the name because the store
// reads '/' as a key separator.

#include <QComboBox>
#include <QString>
#include <QStringList>

class QTimer;

enum class TRegLocation { CurrentUser, LocalMachine };

class TRegComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TRegComboBox(QWidget *parent = nullptr);

    // Registry key of the history ("\Software\Default"). An empty text and
    // the current key are ignored; one trailing '\' is dropped.
    QString RegKey() const { return m_regKey; }
    void setRegKey(const QString &key);
    // Root of the key. Changing it after loadHistory() moves the history:
    // the key is deleted under both roots and the items are written under
    // the new one; before, it only chooses the root.
    TRegLocation RegLocation() const { return m_regLocation; }
    void setRegLocation(TRegLocation location);
    // loadHistory() loads only while this is on (true).
    bool RegEnabled() const { return m_regEnabled; }
    void setRegEnabled(bool on) { m_regEnabled = on; }
    // At most this many items are written (20).
    int RegMaxCount() const { return m_regMaxCount; }
    void setRegMaxCount(int count) { m_regMaxCount = count; }
    // Save() when the box loses the focus (false).
    bool RegSaveOnExit() const { return m_regSaveOnExit; }
    void setRegSaveOnExit(bool on) { m_regSaveOnExit = on; }
    // Complete typed text from the list (true), after the delay in ms (500;
    // 0 or less completes at once), comparing with case or not (false).
    bool RegAutoFindValue() const { return m_regAutoFindValue; }
    void setRegAutoFindValue(bool on) { m_regAutoFindValue = on; }
    int RegAutoFindDelay() const { return m_regAutoFindDelay; }
    void setRegAutoFindDelay(int ms);
    bool RegAutoFindCaseSensitive() const { return m_regAutoFindCaseSensitive; }
    void setRegAutoFindCaseSensitive(bool on) { m_regAutoFindCaseSensitive = on; }

    // The key path in the store: RegKey under the root of RegLocation.
    QString storeKey() const { return storeKeyFor(m_regLocation); }

    // The loading step, called by the holding window once it has set the
    // properties: replaces the items by the stored history (when
    // RegEnabled). Without a stored key the items stay as they are.
    void loadHistory();
    // Puts the current text at the top of the list and writes the history.
    void Save();
    // Drops one item from the list and from the stored history.
    void removeHistoryItem(int index);
    // The drop-down list offers "&Remove item from history list" on a right
    // click on an item (removeHistoryItem); showHistoryMenu is that click.
    void offerHistoryRemoval();
    void showHistoryMenu(const QPoint &pos);
    // Completes the current text from the list (the timer's tick).
    void autoFind();

    QTimer *autoFindTimer() const { return m_timer; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString storeKeyFor(TRegLocation location) const;
    QStringList itemTexts() const;
    void writeHistory(const QString &key) const;

    QString m_regKey = QStringLiteral("\\Software\\Default");
    TRegLocation m_regLocation = TRegLocation::CurrentUser;
    bool m_regEnabled = true;
    int m_regMaxCount = 20;
    bool m_regSaveOnExit = false;
    bool m_regAutoFindValue = true;
    int m_regAutoFindDelay = 500;
    bool m_regAutoFindCaseSensitive = false;
    bool m_loaded = false;  // loadHistory() has run
    QTimer *m_timer;
};
