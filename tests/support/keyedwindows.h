#pragma once
// The real windows of the default dialog handler, answered by keys typed
// where the keyboard is, as a user would.

#include "platform/dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <deque>

namespace qeltest {

// The default handler's real windows; each modal window that opens gets the
// next key of the queue, typed into its focus widget, and its title and
// texts are kept.
class KeyedWindows {
public:
    explicit KeyedWindows(std::deque<Qt::Key> keys) : m_previous(platform::dialogHandler()), m_keys(std::move(keys))
    {
        platform::setDialogHandler(nullptr);
        m_typist.setInterval(20);
        QObject::connect(&m_typist, &QTimer::timeout, [this] { typeInto(QApplication::activeModalWidget()); });
        m_typist.start();
    }
    ~KeyedWindows() { platform::setDialogHandler(&m_previous); }
    KeyedWindows(const KeyedWindows &) = delete;
    KeyedWindows &operator=(const KeyedWindows &) = delete;

    QStringList seen;  // title and texts of each window, "|"-separated
    bool allTyped() const { return m_keys.empty(); }

private:
    void typeInto(QWidget *modal)
    {
        if (!modal || modal == m_last || m_keys.empty())
            return;
        m_last = modal;
        QStringList texts{modal->windowTitle()};
        for (const QObject *child : modal->findChildren<QObject *>())
            if (const QVariant text = child->property("text"); text.isValid() && !text.toString().isEmpty())
                texts << text.toString();
        seen << texts.join(QLatin1Char('|'));
        const Qt::Key key = m_keys.front();
        m_keys.pop_front();
        QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, key);
    }

    platform::DialogHandler &m_previous;
    std::deque<Qt::Key> m_keys;
    QPointer<QWidget> m_last;
    QTimer m_typist;
};

}  // namespace qeltest
