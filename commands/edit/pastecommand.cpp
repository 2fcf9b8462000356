// "&Sæt ind": what the clipboard holds comes into the document. A picture
// is saved as a picture file ("Gem Billede") and opened as a background
// picture that the user places; text is read, after the choice window
// "Valg", as survey record lines, as X, Y, Z lines or as a column of texts
// placed by a click ("Udpeg placering", state 12, sub-state 23). The
// pasted objects are selected, everything else deselected, and the paste
// is one undo step "Kopier fra udklipsholder". The text never lands in a
// shared file: it stays in memory, and the record-line reading passes it
// through a private temporary file (commands/edit/pastetext.h).

#include "commands/edit/filecommands.h"

#include "calc/textplacement.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/edit/pastetext.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/radioform.h"
#include "core/tracelog.h"
#include "engine/pointfileread.h"
#include "engine/undo.h"
#include "pictures/bitmapfiles.h"
#include "pictures/pictureopen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>

namespace {


const QString pasteName() { return QStringLiteral("Kopier fra udklipsholder"); }

// The clipboard's picture saved where the user says and opened as a
// background picture, placed by its world file or by two picks on the map.
void pastePicture(const QImage &image, const std::function<void()> &picturesChanged)
{
    TinfoFrm::info_win(QStringLiteral("1. Gem billede #2. Udpeg område"), false);
    const QString file = savePictureAs(image.convertToFormat(QImage::Format_RGB888), QStringLiteral(".bmp"));
    if (file.isEmpty())
        return;
    PictureOpenOptions options;
    options.ask = true;
    options.update = true;
    bool geoLoc = false;
    const int result = openPicture(file, options, geoLoc);
    if (result != pictOk) {
        err_win(QStringLiteral("Fejl i data fra udklipsholder"));
        return;
    }
    if (picturesChanged)
        picturesChanged();
}

// The choice window; its close box reads survey record lines.
PasteReading askReading(PasteReading proposed)
{
    int index = proposed;
    if (!TradioFrm::radio_win({QStringLiteral("Hent som Qel punkt-format"), QStringLiteral("Hent som X,Y,Z-format"),
                               QStringLiteral("Hent som tekst og placér")},
                              index))
        return pasteRecordLines;
    return index == pasteXyzLines || index == pasteTextObjects ? PasteReading(index) : pasteRecordLines;
}

void pasteText(CommandContext &context, const QString &text, QStringList &placing)
{
    // The lines are read from the text under the reading's own progress:
    // nothing waits before the choice window.
    const PasteReading reading = askReading(proposedPasteReading(text));
    if (reading == pasteTextObjects) {
        placing = pastedLines(text);
        context.startCommand(pickState, pickSub::paste);
        return;
    }
    UndoStepScope step(pasteName());
    const PasteEnd end = reading == pasteRecordLines ? pasteRecordLinesIntoDocument(text, context.dialogParent())
                                                     : pasteXyzLinesIntoDocument(text, context.dialogParent());
    if (end == PasteEnd::Pasted)
        keepUndoStep();
    else if (end == PasteEnd::Stopped)
        context.showMessage(loadStoppedMessage());
    context.redrawMap();
}

void paste(CommandContext &context, QStringList &placing, const std::function<void()> &picturesChanged)
{
    traceLog(QStringLiteral("Paste1Click"));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            err_win(QStringLiteral("Fejl i data fra udklipsholder"));
        else
            pastePicture(image, picturesChanged);
        return;
    }
    if (data && data->hasText() && !data->text().isEmpty()) {
        pasteText(context, data->text(), placing);
        return;
    }
    err_win(QStringLiteral("Ingen data i udklipsholder"));
}

void placeTexts(CommandContext &context, const MapEvent &click, QStringList &placing)
{
    if (placing.isEmpty())
        return;
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    double x = pick.x, y = pick.y;
    deselectEverything();
    importTextLines(placing, x, y);
    placing.clear();
    keepUndoStep();
    context.redrawMap();
    context.endCommand();
}

}  // namespace

void registerPasteCommand(CommandContext &context, std::function<void()> picturesChanged)
{
    // The lines waiting for their placing click.
    auto placing = std::make_shared<QStringList>();
    CommandRow row;
    row.state = pickState;
    row.subState = pickSub::paste;
    row.name = pasteName();
    row.prompt = QStringLiteral("Udpeg placering");
    row.undo = UndoStep::EachClick;
    row.popup = MapPopup::PopupMenu2;
    row.picks = std::make_shared<PickSequence>();
    row.leftClick = [&context, placing](const MapEvent &click) { placeTexts(context, click, *placing); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Paste1"), [&context, placing, picturesChanged] {
        paste(context, *placing, picturesChanged);
    });
}
