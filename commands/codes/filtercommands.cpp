/*
 * Connects six filter menu items from one table, whose rows give the menu name, the filter kind
 * and whether codes are switched on or off.
 */
#include "commands/codes/filtercommands.h"

#include "commands/commandcontext.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "engine/filterfile.h"
#include "params/startup.h"

namespace {

// Kind 0 asks for the file ("Indlæs filter"), through loadFileName; 1 and 2
// read the standard files. A cancelled choice reads no file.
Outcome loadChosenFilter(int kind, bool vis)
{
    if (kind != 0)
        return loadFilter(kind, vis);
    // Cleared so that the dialog does not start from the name of an earlier choice.
    loadFileName.clear();
    bool ok = false;
    file_win(loadFileName, QString(), QStringLiteral("Indlæs filter"), 0, 1, 0, ok, 0, 1);
    return loadFilterFile(ok ? loadFileName : QString(), vis);
}

}  // namespace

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
        // The row is captured by value, the context by reference.
        context.connectMenuItem(QLatin1String(item.name), [&context, item] {
            // A failed load shows its reason, and the redraw follows either way. For example,
            // TndkoderGrp21 calls loadFilter with kind 2 and vis true.
            if (const Outcome loaded = loadChosenFilter(item.kind, item.vis); !loaded)
                err_win(loaded.why());
            context.redrawMap();
        });
    }
}
