#include "platform/applicationfilters.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>

namespace platform {

namespace {

struct PlacedFilter {
    ApplicationFilter place;
    QPointer<QObject> filter;
};

// The one filter on the application: it hands each event to the filters
// installed here, place by place.
class FilterOrder : public QObject {
public:
    using QObject::QObject;

    void install(ApplicationFilter place, QObject &filter)
    {
        remove(filter);
        // Before the others of its place, after those of the places before.
        const auto at = std::find_if(m_filters.cbegin(), m_filters.cend(),
                                     [place](const PlacedFilter &f) { return f.place >= place; });
        m_filters.insert(at - m_filters.cbegin(), {place, &filter});
    }

    void remove(const QObject &filter)
    {
        m_filters.removeIf([&filter](const PlacedFilter &f) { return !f.filter || f.filter == &filter; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter may install or remove one as it sees the event: the
        // event goes on through those installed as it came, but one
        // removed or gone meanwhile sees it no more.
        const QList<PlacedFilter> filters = m_filters;
        for (const PlacedFilter &placed : filters) {
            QObject *filter = placed.filter.data();
            if (!filter || !stillInstalled(*filter))
                continue;
            if (filter->eventFilter(watched, event))
                return true;
        }
        return false;
    }

private:
    bool stillInstalled(const QObject &filter) const
    {
        return std::any_of(m_filters.cbegin(), m_filters.cend(),
                           [&filter](const PlacedFilter &f) { return f.filter == &filter; });
    }

    QList<PlacedFilter> m_filters;
};

QPointer<FilterOrder> order;

// The one native filter of the application: it hands each event of the
// window system to the filters installed here, place by place.
class NativeFilterOrder : public QAbstractNativeEventFilter {
public:
    void install(NativeFilter place, QAbstractNativeEventFilter &filter)
    {
        remove(filter);
        const auto at = std::find_if(m_filters.cbegin(), m_filters.cend(),
                                     [place](const Placed &f) { return f.place >= place; });
        m_filters.insert(at - m_filters.cbegin(), {place, &filter});
    }

    void remove(const QAbstractNativeEventFilter &filter)
    {
        m_filters.removeIf([&filter](const Placed &f) { return f.filter == &filter; });
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        // As above: one removed while the event goes through sees it no more.
        const QList<Placed> filters = m_filters;
        for (const Placed &placed : filters) {
            const bool stillInstalled = std::any_of(m_filters.cbegin(), m_filters.cend(),
                                                    [&placed](const Placed &f) { return f.filter == placed.filter; });
            if (stillInstalled && placed.filter->nativeEventFilter(eventType, message, result))
                return true;
        }
        return false;
    }

private:
    struct Placed {
        NativeFilter place;
        QAbstractNativeEventFilter *filter;
    };
    QList<Placed> m_filters;
};

// Lives as long as the program: the application hands it events until its
// event dispatcher is gone.
NativeFilterOrder *nativeOrder = nullptr;
QPointer<QCoreApplication> nativeOrderApplication;

}  // namespace

void installApplicationFilter(ApplicationFilter place, QObject &filter)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    if (!order) {
        order = new FilterOrder(application);
        application->installEventFilter(order);
    }
    order->install(place, filter);
}

void removeApplicationFilter(QObject &filter)
{
    if (order)
        order->remove(filter);
}

void installNativeFilter(NativeFilter place, QAbstractNativeEventFilter &filter)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    if (!nativeOrder)
        nativeOrder = new NativeFilterOrder;
    if (nativeOrderApplication != application) {
        // A new application (tests make one after another) gets the order
        // installed anew.
        application->installNativeEventFilter(nativeOrder);
        nativeOrderApplication = application;
    }
    nativeOrder->install(place, filter);
}

void removeNativeFilter(QAbstractNativeEventFilter &filter)
{
    if (nativeOrder)
        nativeOrder->remove(filter);
}

}  // namespace platform
