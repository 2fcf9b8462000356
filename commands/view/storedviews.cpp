// The four stored views: the menu items and tool buttons of views 1 to 4
// show that view. The previews of "&Mini Vinduer" are the window's
// (mainwindow/storedviews.cpp).

#include "commands/view/storedviews.h"

#include "commands/commandcontext.h"

#include <QString>

void showStoredView(CommandContext &context, int number)
{
    if (number < 1 || number > numUserViews)
        return;
    viewIdx = number;
    context.markStoredView(number);
    context.redrawMap();
}

void registerStoredViews(CommandContext &context)
{
    for (int n = 1; n <= numUserViews; ++n) {
        context.connectMenuItem(QLatin1String(storedViewItems[n - 1]), [&context, n] { showStoredView(context, n); });
        context.connectToolButton(QLatin1String(storedViewButtons[n - 1]), [&context, n] {
            showStoredView(context, n);
            return true;
        });
    }
}
