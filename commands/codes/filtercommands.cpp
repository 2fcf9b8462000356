#include "commands/codes/filtercommands.h"

#include "commands/commandcontext.h"
#include "engine/filterfile.h"

void connectFilterCommands(CommandContext &context)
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
    for (const FilterItem &item : items) {
        context.connectMenuItem(QLatin1String(item.name), [&context, item] {
            loadFilter(item.kind, item.vis);
            context.redrawMap();
        });
    }
}
