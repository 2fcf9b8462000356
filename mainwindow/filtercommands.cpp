/*
 * Connects six menu items to one shared handler, which loads a filter by the item's kind and vis
 * and then redraws the map.
 */
#include "mainwindow/filtercommands.h"

#include "engine/filterfile.h"
#include "mainwindow/tyxmainform.h"

#include <QPointer>

void connectFilterCommands(TTyxMainForm &form)
{
    struct FilterItem {
        const char *name;
        int kind;
        bool vis;
    };
    static constexpr FilterItem items[] = {
        {"Slukfilter1", 0, false},    {"Tndfilter1", 0, true},     {"SlukkoderGrp11", 1, false},
        {"TndkoderGrp11", 1, true},   {"SlukkoderGrp21", 2, false}, {"TndkoderGrp21", 2, true},
    };
    // Becomes null when the form is destroyed, so the redraw is skipped if the form is gone once
    // loadFilter returns.
    const QPointer<TTyxMainForm> window(&form);
    for (const FilterItem &item : items) {
        form.menus.connect(QLatin1String(item.name), &form, [window, item] {
            loadFilter(item.kind, item.vis);
            if (window)
                window->redrawMap();
        });
    }
}
