#include "commands/mapevent.h"

#include "core/records.h"
#include "core/snaplinewindow.h"
#include "core/snappointwindow.h"
#include "engine/screentransform.h"

const SnapResult &MapEvent::snap() const
{
    if (!snapped) {
        if (snapper) {
            snapped = snapper();
        } else {
            snapped = SnapResult{};
            snapped->x = worldX;
            snapped->y = worldY;
        }
    }
    return *snapped;
}

MapEvent mapEventAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    MapEvent event;
    event.button = button;
    event.modifiers = modifiers;
    event.x = x;
    event.y = y;
    screenToWorldGrid(x, y, event.worldX, event.worldY);
    event.snapper = [x, y, wx = event.worldX, wy = event.worldY] {
        return snapAtPixel(x, y, wx, wy, snapWindowQuestions());
    };
    return event;
}

SnapQuestions snapWindowQuestions()
{
    SnapQuestions ask;
    ask.acceptPoint = [](const punkttype &point, int hx, int hy) {
        return TaccSPfrm::acceptSnapPkt(point.pktnr, point.pkode, point.zp, hx, hy);
    };
    ask.acceptLine = [](const punkttype &from, const punkttype &to, int hx, int hy) {
        return TaccSLFrm::acceptSnapLin(from.pktnr, to.pktnr, hx, hy);
    };
    return ask;
}
