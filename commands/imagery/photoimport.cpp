// "&Foto": the dialog "Foto Import" turns geotagged photos into points.
// The selected photo's position is marked on the map (marker 1) while the
// dialog is open; each "&Indlæs" is one undo step named "Foto", and the map
// is drawn anew when the dialog closes after an import.

#include "commands/imagery/photoimport.h"

#include "commands/commandcontext.h"
#include "pictures/photoimportform.h"
#include "platform/dialogs.h"

namespace {

void importPhotos(CommandContext &context)
{
    TFotoImportF dialog(context, context.dialogParent());
    platform::runModal(dialog);
    if (dialog.imported())
        context.redrawMap();
}

}  // namespace

void registerPhotoImport(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Foto1"), [&context] { importPhotos(context); });
}
