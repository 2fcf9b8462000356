// A file dropped on the main window (commands/edit/filedrop.h).

#include "commands/edit/filedrop.h"

#include "core/errorwindow.h"
#include "core/filenames.h"
#include "params/zupopar.h"
#include "pictures/pictureopen.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// The dialog kind of point files (core/filedialogs.h), numbered from 1.
constexpr int droppedPointFileKind = 8;

// Works in two stages, because Qt delivers a drop only where the drag was accepted on entry: the
// enter event checks for a usable file, and the drop reads it again and hands it to dropFile.
// Events it does not consume go on to the widget's own handling.
class FileDropFilter : public QObject {
public:
    FileDropFilter(QObject *parent, FileDropActions actions) : QObject(parent), m_actions(std::move(actions)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DragEnter) {
            auto *enter = static_cast<QDragEnterEvent *>(event);
            if (!firstLocalFile(enter->mimeData()).isEmpty()) {
                enter->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QString file = firstLocalFile(drop->mimeData());
            if (!file.isEmpty()) {
                drop->acceptProposedAction();
                dropFile(file, m_actions);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static QString firstLocalFile(const QMimeData *data)
    {
        if (!data || !data->hasUrls() || data->urls().isEmpty())
            return {};
        // Only the first URL decides: a web link followed by a local file gives an empty name, and
        // the drag is not taken.
        const QUrl first = data->urls().constFirst();
        return first.isLocalFile() ? first.toLocalFile() : QString();
    }

    FileDropActions m_actions;
};

}  // namespace

DroppedKind droppedKind(const QString &fileName)
{
    // suffix() is what follows the last dot, so "plan.v2.pkt" gives "PKT".
    const QString ext = QFileInfo(fileName.trimmed()).suffix().toUpper();
    // Kinds count from 1 and the array from 0, so kind 8 is read at index 7.
    const QString pointExt = firstExt(fileExts[droppedPointFileKind - 1]);
    // Without the empty check, a file with no extension would match an empty point extension and
    // count as a point file.
    if (ext == QLatin1String("PKT") || (!pointExt.isEmpty() && ext == pointExt))
        return DroppedKind::PointFile;
    for (const char *picture : {"JPG", "PNG", "TIF", "BMP"}) {
        if (ext == QLatin1String(picture))
            return DroppedKind::Picture;
    }
    return DroppedKind::Ignored;
}

bool openDroppedPicture(const QString &fileName)
{
    PictureOpenOptions options;
    options.ask = true;
    options.TransP = true;
    bool geoLoc = false;
    if (openPicture(fileName, options, geoLoc) != pictOk) {
        err_win(QStringLiteral("Der er fejl i billedefil"));
        return false;
    }
    return true;
}

bool dropFile(const QString &fileName, const FileDropActions &actions)
{
    const QString file = fileName.trimmed();
    const DroppedKind kind = droppedKind(file);
    if (kind == DroppedKind::Ignored || !QFileInfo::exists(file))
        return false;
    // An unset callback counts as not loaded; calling an empty std::function would throw.
    if (kind == DroppedKind::PointFile)
        return actions.loadPointFile && actions.loadPointFile(file);
    if (!openDroppedPicture(file))
        return false;
    if (actions.picturesChanged)
        actions.picturesChanged();
    return true;
}

void acceptFileDrops(QWidget &widget, FileDropActions actions)
{
    widget.setAcceptDrops(true);
    // The filter keeps the callbacks for as long as the widget lives, so whatever they capture by
    // reference must last that long too.
    widget.installEventFilter(new FileDropFilter(&widget, std::move(actions)));
}
