// The commands of "&Vis", "&Zoom" and "&Skærm", registered where the main
// window connects its commands.

#include "commands/commandfamilies.h"
#include "commands/view/findcommands.h"
#include "commands/view/magnifier.h"
#include "commands/view/refreshcommands.h"
#include "commands/view/storedviews.h"
#include "commands/view/viewcommands.h"
#include "commands/view/viewpicks.h"
#include "commands/view/viewscale.h"
#include "commands/view/zoomcommands.h"

// "Vis &Koordinater" > "&Punkt" (520), commands/view/showcoordinates.cpp.
void registerShowCoordinates(CommandContext &context);

void registerViewFamily(CommandContext &context)
{
    registerZoomCommands(context);
    registerFindCommands(context);
    registerShowCoordinates(context);
    registerMagnifier(context);
    registerRefreshCommands(context);
    registerViewPicks(context);
    registerViewScale(context);
    registerViewCommands(context);
    registerStoredViews(context);
}
