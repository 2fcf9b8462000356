#include "core/taborder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QTabBar>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

const char *const tabOrderedProperty = "qelTabOrdered";
const char *const keepsTabOrderProperty = "qelKeepsTabOrder";

// A control Tab stops at as one: what it holds (the edit of a spin box or
// combo box, the cells of a list) is its own.
bool wholeControl(const QWidget &widget)
{
    return qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QComboBox *>(&widget) ||
           qobject_cast<const QAbstractItemView *>(&widget) || qobject_cast<const QLineEdit *>(&widget) ||
           qobject_cast<const QAbstractButton *>(&widget) || qobject_cast<const QAbstractSlider *>(&widget) ||
           qobject_cast<const QTabBar *>(&widget) || qobject_cast<const QTextEdit *>(&widget) ||
           qobject_cast<const QPlainTextEdit *>(&widget);
}

bool takesTab(const QWidget &widget) { return !widget.isWindow() && (widget.focusPolicy() & Qt::TabFocus); }

// Whether a widget of holder's own (not a window of its own) takes Tab.
bool holdsTabStops(const QWidget &holder)
{
    for (const QObject *child : holder.children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && !widget->isWindow() && (takesTab(*widget) || (!wholeControl(*widget) && holdsTabStops(*widget))))
            return true;
    }
    return false;
}

// Two places stand in one row when they share at least half the height of
// the lower of them.
bool inOneRow(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared * 2 >= std::min(a.height(), b.height());
}

// The places of holder in the order they stand, each control and each
// widget holding controls ordered within it, appended to order.
void appendInScreenOrder(QWidget &holder, std::vector<QWidget *> &order)
{
    // A page out of sight is placed as it will be shown.
    if (QLayout *layout = holder.layout())
        layout->activate();
    struct Place {
        QWidget *widget;
        QRect rect;
        bool control;
    };
    std::vector<Place> places;
    for (QObject *child : holder.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        const bool control = takesTab(*widget) && (wholeControl(*widget) || !holdsTabStops(*widget));
        if (control || (!wholeControl(*widget) && holdsTabStops(*widget)))
            places.push_back({widget, widget->geometry(), control});
    }
    // A place the window hides (a row it does not use now) has no place
    // on the screen: it goes after those shown, in the order it was made,
    // so that it never comes first (a dialog would then give the keyboard
    // to its default button).
    const auto hidden = std::stable_partition(places.begin(), places.end(),
                                              [](const Place &place) { return !place.widget->isHidden(); });
    std::vector<Place> hiddenPlaces(hidden, places.end());
    places.erase(hidden, places.end());
    std::stable_sort(places.begin(), places.end(),
                     [](const Place &a, const Place &b) { return a.rect.top() < b.rect.top(); });
    std::vector<std::vector<Place>> rows;
    for (const Place &place : places) {
        if (!rows.empty() && inOneRow(rows.back().front().rect, place.rect))
            rows.back().push_back(place);
        else
            rows.push_back({place});
    }
    if (!hiddenPlaces.empty())
        rows.push_back(hiddenPlaces);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<Place> &row = rows[r];
        if (r < rows.size() - (hiddenPlaces.empty() ? 0 : 1))
            std::stable_sort(row.begin(), row.end(),
                             [](const Place &a, const Place &b) { return a.rect.left() < b.rect.left(); });
        for (const Place &place : row) {
            if (place.control)
                order.push_back(place.widget);
            else
                appendInScreenOrder(*place.widget, order);
        }
    }
}

}  // namespace

void orderTabByScreen(QWidget &window)
{
    if (window.property(tabOrderedProperty).toBool() || window.property(keepsTabOrderProperty).toBool())
        return;
    window.setProperty(tabOrderedProperty, true);
    std::vector<QWidget *> order;
    appendInScreenOrder(window, order);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void keepTabOrder(QWidget &window) { window.setProperty(keepsTabOrderProperty, true); }
