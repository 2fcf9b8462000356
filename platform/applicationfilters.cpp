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

// Filters in the order of their places: one installed goes before the
// others of its place and after those of the places before; one installed
// again moves. Pointer holds a filter (a QPointer where a filter may be
// deleted without being removed first).
template <class Place, class Filter, class Pointer>
class PlacedFilters {
public:
    void install(Place place, Filter &filter)
    {
        remove(filter);
        const auto at = std::find_if(m_filters.cbegin(), m_filters.cend(),
                                     [place](const Placed &f) { return f.place >= place; });
        m_filters.insert(at - m_filters.cbegin(), {place, &filter});
    }

    void remove(const Filter &filter)
    {
        m_filters.removeIf([&filter](const Placed &f) { return !f.filter || f.filter == &filter; });
    }

    // take(filter) for each filter in order until one takes the event
    // (true). A filter may install or remove one as it sees the event: the
    // event goes on through those installed as it came, but one removed or
    // gone meanwhile sees it no more.
    template <class Take>
    bool offer(Take take) const
    {
        const QList<Placed> filters = m_filters;
        for (const Placed &placed : filters) {
            Filter *filter = placed.filter;
            if (filter && stillInstalled(*filter) && take(*filter))
                return true;
        }
        return false;
    }

private:
    struct Placed {
        Place place;
        Pointer filter;
    };
    bool stillInstalled(const Filter &filter) const
    {
        return std::any_of(m_filters.cbegin(), m_filters.cend(), [&filter](const Placed &f) { return f.filter == &filter; });
    }
    QList<Placed> m_filters;
};

// The one filter on the application: it hands each event to the filters
// installed here, place by place.
class FilterOrder : public QObject {
public:
    using QObject::QObject;
    PlacedFilters<ApplicationFilter, QObject, QPointer<QObject>> filters;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return filters.offer([&](QObject &filter) { return filter.eventFilter(watched, event); });
    }
};

QPointer<FilterOrder> order;

// The one native filter of the application: it hands each event of the
// window system to the filters installed here, place by place.
class NativeFilterOrder : public QAbstractNativeEventFilter {
public:
    PlacedFilters<NativeFilter, QAbstractNativeEventFilter, QAbstractNativeEventFilter *> filters;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        return filters.offer(
            [&](QAbstractNativeEventFilter &filter) { return filter.nativeEventFilter(eventType, message, result); });
    }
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
    order->filters.install(place, filter);
}

void removeApplicationFilter(QObject &filter)
{
    if (order)
        order->filters.remove(filter);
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
    nativeOrder->filters.install(place, filter);
}

void removeNativeFilter(QAbstractNativeEventFilter &filter)
{
    if (nativeOrder)
        nativeOrder->filters.remove(filter);
}

}  // namespace platform
