// "&Foto": the dialog "Foto Import" turns geotagged photos into points.
// The selected photo's position is marked on the map (marker 1) while the
// dialog is open; each "&Indlæs" is one undo step named "Foto", and the map
// is drawn anew when the dialog closes after an import.

#include "commands/imagery/photoimport.h"

#include "commands/commandcontext.h"
#include "engine/undo.h"
#include "pictures/photoimport.h"
#include "pictures/photoimportform.h"
#include "platform/dialogs.h"

namespace {

constexpr int photoMarker = 1;

void importPhotos(CommandContext &context)
{
    bool imported = false;
    PhotoImportHooks hooks;
    hooks.showMarker = [&context](double x, double y, const QString &hint) {
        context.showMarker(photoMarker, hint, x, y);
    };
    hooks.hideMarker = [&context] { context.hideMarker(photoMarker); };
    hooks.importPoints = [&imported](const QStringList &files, const QString &code) {
        UndoStepScope step(QStringLiteral("Foto"));
        const int made = importPhotoPoints(files, code);
        if (made > 0) {
            keepUndoStep();
            imported = true;
        }
        return made;
    };
    TFotoImportF dialog(std::move(hooks), context.dialogParent());
    platform::runModal(dialog);
    if (imported)
        context.redrawMap();
}

}  // namespace

void registerPhotoImport(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Foto1"), [&context] { importPhotos(context); });
}
