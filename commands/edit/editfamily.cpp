// The commands of "&Editér", registered where the main window connects its
// commands.

#include "commands/commandfamilies.h"
#include "commands/edit/filecommands.h"
#include "commands/edit/texteditorcommand.h"

void registerEditFamily(CommandContext &context, std::function<void()> picturesChanged)
{
    registerTextEditorCommand(context);
    registerPasteCommand(context, std::move(picturesChanged));
    registerFileLoadCommands(context);
}
