/*
 * Watches one widget as an event filter and takes over the drags and drops that carry local files.
 * setTarget turns on the widget's drop acceptance and remembers its earlier setting, which detach
 * gives back. On a drop, FileList and DropPoint are filled before OnDrop is called, so the
 * callback can read them from its sender.
 */
#include "editor/filedroptarget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

bool holdsFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

}  // namespace

TDragFilesTrg::TDragFilesTrg(QObject *owner) : QObject(owner) {}

TDragFilesTrg::~TDragFilesTrg() { detach(); }

void TDragFilesTrg::setEnabled(bool enabled) { m_enabled = enabled; }

void TDragFilesTrg::setTarget(QWidget *target)
{
    if (target == m_target)
        return;
    // Must come before the new target's setting is stored, or the old widget would get the wrong
    // one back.
    detach();
    m_target = target;
    if (!target)
        return;
    m_targetAcceptedDrops = target->acceptDrops();
    target->installEventFilter(this);
    target->setAcceptDrops(true);
}

void TDragFilesTrg::detach()
{
    if (!m_target)
        return;
    m_target->removeEventFilter(this);
    m_target->setAcceptDrops(m_targetAcceptedDrops);
    m_target = nullptr;
}

bool TDragFilesTrg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!holdsFiles(drag->mimeData()))
            return false;
        if (m_enabled)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!holdsFiles(drop->mimeData()))
            return false;
        if (!m_enabled) {
            // A refused drop is still consumed and leaves the previous FileList and DropPoint in
            // place.
            drop->ignore();
            return true;
        }
        FileList.clear();
        DropPoint = drop->position().toPoint();
        // Links that are not local files are skipped in a mixed drop, and each path is cut to 4096
        // characters.
        for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile())
                FileList.append(url.toLocalFile().left(4096));
        drop->acceptProposedAction();
        if (OnDrop)
            OnDrop(this);
        return true;
    }
    default:
        return false;
    }
}
