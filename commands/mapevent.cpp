/*
 * Turns a press or release at a pixel into a map position and, on request, into a pick with
 * height, node and pixel. mapEventAt stores a snapper without running it; snap() runs it once and
 * keeps the answer, and pick() builds on that answer or, for a hovered point, goes round it.
 */
#include "commands/mapevent.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"
#include "windows/snaplinewindow.h"
#include "windows/snappointwindow.h"

// A line snap sets node too, so onPoint is tested before the number is read.
QString MapPick::pktnr() const { return onPoint && node ? node->pktnr.trimmed() : QString(); }

const SnapResult &MapEvent::snap() const
{
    if (!snapped) {
        if (snapper) {
            snapped = snapper();
        } else {
            // pick() copies x and y even when nothing was snapped to, so the click's own position
            // must stand here.
            snapped = SnapResult{};
            snapped->x = worldX;
            snapped->y = worldY;
        }
    }
    return *snapped;
}

MapPick MapEvent::pick(PickRules rules) const
{
    MapPick picked;
    picked.x = worldX;
    picked.y = worldY;
    picked.z = defaultZ;
    picked.pixel = pixel();
    if (rules.hovered) {
        punkttype *hovered = nullptr;
        if (findPktAtPixel(x, y, pktFirst, hovered) && hovered) {
            picked.x = hovered->xp;
            picked.y = hovered->yp;
            picked.z = hovered->zp;
            picked.snapped = picked.onPoint = true;
            picked.node = hovered;
        }
    } else {
        const SnapResult &snapResult = snap();
        picked.x = snapResult.x;
        picked.y = snapResult.y;
        if (snapResult.ok) {
            picked.snapZ = snapResult.z;
            // A snap height of 12.5 goes into both z and snapZ; without one, snapZ stays empty and
            // z is defaultZ.
            picked.z = snapResult.z.value_or(defaultZ);
            picked.snapped = true;
            picked.onPoint = snapResult.onPoint;
            picked.node = snapResult.node;
        }
    }
    // The snapped position can lie some pixels from the click, so its pixel is worked out anew.
    if (picked.snapped) {
        int px = 0, py = 0;
        worldToScreen(picked.x, picked.y, px, py);
        picked.pixel = QPoint(px, py);
    } else if (rules.terrainHeight) {
        double terrain = 0;
        int err = terrainHeightMissing;
        // Takes y before x, unlike worldToScreen above.
        getTerrainHeight(picked.y, picked.x, terrain, err);
        if (err == terrainHeightFound)
            picked.z = terrain;
    }
    return picked;
}

MapEvent mapEventAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    MapEvent event;
    event.button = button;
    event.modifiers = modifiers;
    event.x = x;
    event.y = y;
    screenToWorldGrid(x, y, event.worldX, event.worldY);
    // Captures values, not the event, because the snapper runs after this function has returned.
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
