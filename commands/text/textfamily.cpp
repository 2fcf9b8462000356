// The commands of "&Tekst", registered where the main window connects its
// commands.

#include "commands/commandfamilies.h"
#include "commands/text/textcommands.h"

void registerTextFamily(CommandContext &context)
{
    registerNewText(context);
    registerTextPicks(context);
    registerTextFile(context);
    registerTextVectors(context);
    registerCurveText(context);
    registerTextCommands(context);
}
