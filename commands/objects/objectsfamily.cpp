// The commands of "&Rediger" and "Ob&jekt", registered where the main window
// connects its commands.

#include "commands/commandfamilies.h"
#include "commands/objects/infocommands.h"
#include "commands/objects/movecommands.h"
#include "commands/objects/objectcommands.h"
#include "commands/objects/objectpickcommands.h"
#include "commands/objects/strokecommands.h"

// "&Triangulér" (commands/objects/triangulatecommand.cpp).
void registerTriangulateCommand(CommandContext &context);
// The raster picture to vectors (commands/objects/rastertovector.cpp).
void registerRasterToVector(CommandContext &context);
// "&Kopiér parallel" 926 (commands/objects/selectionparallelcommand.cpp).
void registerParallelCopy(CommandContext &context);
// "&Nyt punkt" 503 on a line (commands/objects/selectionvertexonline.cpp).
void registerVertexOnLine(CommandContext &context);

void registerObjectsFamily(CommandContext &context)
{
    registerDeletePointText(context);
    registerMovePointText(context);
    registerMoveSelected(context);
    registerCopySelected(context);
    registerCopyObject(context);
    registerMoveObject(context);
    registerRotateObject(context);
    registerSplitCommand(context);
    registerTriangulateCommand(context);
    registerStrokeCommands(context);
    registerObject3D(context);
    registerRasterToVector(context);
    registerObjectCommands(context);
    registerObjectInfoCommands(context);
    registerObjectLineEntry(context);
    registerParallelCopy(context);
    registerVertexOnLine(context);
    registerInfoCommand(context);
}
