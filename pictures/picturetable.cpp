/*
 * Holds the global picture table and the functions that keep its used slots packed from slot 1.
 * Removal closes the gap at once, which lets releasePictures stop at the first unused slot. Pixels
 * come from either the decoded Bitmap or the file's Reader, and the size and pixel functions hide
 * which.
 */
#include "pictures/picturetable.h"

#include "core/records.h"
#include "pictures/gdalpixels.h"

#include <algorithm>
#include <utility>

std::array<Picture_type, maxPictures + 2> pictures;
int numPict = maxPictures;
int curPict = -1;
bool pictFrameShown = false;
QStringList fotoList;

bool anyPictureUsed()
{
    for (int i = 1; i <= numPict; ++i)
        if (pictures[i].Used)
            return true;
    return false;
}

int firstFreePictureSlot()
{
    for (int i = 1; i <= numPict; ++i)
        if (!pictures[i].Used)
            return i;
    return -1;
}

void removePictureSlot(int index)
{
    if (index < 1 || index > numPict)
        return;
    // Removing slot 2 of A, B, C moves C to slot 2. Indexes held elsewhere for later slots are
    // then one too high.
    for (int i = index; i < numPict; ++i)
        pictures[i] = std::move(pictures[i + 1]);
    pictures[numPict] = Picture_type{};
}

void releasePictures(bool wmsOnly)
{
    int i = 1;
    while (i <= numPict && pictures[i].Used) {
        // After a removal the next picture stands in slot i, so i must not advance.
        if (!wmsOnly || pictures[i].wms)
            removePictureSlot(i);
        else
            ++i;
    }
    curPict = -1;
}

QList<view_type> usedPictureRects()
{
    QList<view_type> rects;
    for (int i = 1; i <= numPict; ++i)
        if (pictures[i].Used)
            rects.append(pictures[i].Rect);
    return rects;
}

void placePicture(Picture_type &entry, double x1, double y1, double x2, double y2)
{
    entry.Rect.xmin = std::min(x1, x2);
    entry.Rect.xmax = std::max(x1, x2);
    entry.Rect.ymin = std::min(y1, y2);
    entry.Rect.ymax = std::max(y1, y2);
    entry.RectOrig = entry.Rect;
    entry.located = true;
}

QSize pictureSize(const Picture_type &entry)
{
    return entry.Bitmap.isNull() && entry.Reader ? entry.Reader->size() : entry.Bitmap.size();
}

bool hasPicturePixels(const Picture_type &entry) { return !entry.Bitmap.isNull() || entry.Reader; }

QImage &wholeBitmap(Picture_type &entry)
{
    if (entry.Bitmap.isNull() && entry.Reader) {
        entry.Bitmap = entry.Reader->readAll();
        // The reader is given up once decoding has worked; after a failure it still serves the
        // views.
        if (!entry.Bitmap.isNull())
            entry.Reader.reset();
    }
    return entry.Bitmap;
}

void resetPictures()
{
    // Covers slot 0 and the spare slot too, which the ordinary walks skip.
    for (Picture_type &entry : pictures)
        entry = Picture_type{};
    numPict = maxPictures;
    curPict = -1;
    pictFrameShown = false;
    fotoList.clear();
}
