// The background picture, photo and sketch commands, registered where the
// main window connects its commands.

#include "commands/commandfamilies.h"
#include "commands/imagery/photoimport.h"
#include "commands/imagery/picturecommands.h"
#include "commands/imagery/picturepicks.h"
#include "commands/imagery/sketchcommands.h"

// "Tilkn&yt foto" (commands/imagery/photoattach.cpp).
void registerPhotoAttach(CommandContext &context);

void registerImageryFamily(CommandContext &context)
{
    registerPhotoAttach(context);
    registerPhotoImport(context);
    registerSketchCommands(context);
    registerPicturePicks(context);
    registerPictureCommands(context);
}
