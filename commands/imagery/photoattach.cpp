// "Tilkn&yt foto" (state 102, sub-state 8): each pick of an object (a
// point, else a line piece) asks for a photo file; the chosen file joins
// the photo list of the point file, and every live vertex of the object,
// its end included, names it. The photo list is saved beside the point file
// (".fli") with the next save. Esc, "&Afbryd" or a right click end it.


#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/filedialogs.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "pictures/picturetable.h"

namespace {

// The dialog kind of photo files (core/filedialogs.h).
constexpr int photoFileKind = 17;

const QString pickPrompt() { return QStringLiteral("Udpeg objekt"); }

void attachPhoto(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, true, true, true) || !link)
        return;
    const std::vector<punkttype *> vertices = objectPoints(objectStart(link));
    QString photo;
    bool chosen = false;
    file_win(photo, QString(), QStringLiteral("Vælg Foto"), photoFileKind, 1, 0, chosen, 0, 1);
    context.movePointer(click.pixel());
    if (!chosen || photo.isEmpty())
        return;
    keepUndoStep();
    fotoList.append(photo);
    photosLoaded = true;
    const int index = int(fotoList.size());
    for (punkttype *vertex : vertices)
        vertex->photoIdx = index;
    notePointListChanged();
    context.prompt(pickPrompt());
}

}  // namespace

void registerPhotoAttach(CommandContext &context)
{
    CommandRow row;
    row.state = editState;
    row.subState = editSub::attachPhoto;
    row.name = QStringLiteral("Tilknyt foto");
    row.prompt = pickPrompt();
    row.writesProtocol = true;
    row.cursor = 2;
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { attachPhoto(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("ilknytfoto1"), [&context] { context.startCommand(editState, editSub::attachPhoto); });
}
