#include "render/symbolpictures.h"

#include "core/picturecache.h"
#include "core/svgicons.h"
#include "params/tyxpar.h"
#include "platform/paths.h"
#include "render/symbolimages.h"

#include <QFileInfo>
#include <QStringList>

#include <unordered_map>
#include <vector>

namespace {

// More sizes than a redraw of every symbol at one zoom needs; when full,
// the store starts again.
constexpr std::size_t maxKeptPictures = 2048;

enum class SymbolKind : quint64 { Png = 1, Svg = 2 };

struct Store {
    std::unordered_map<quint64, QImage> pictures;
    // The lists the pictures were made from.
    QStringList pngNames;
    QString pngListFile;
    QStringList svgFiles;
    int svgCount = -1;
    std::vector<QString> pngFiles;  // resolved file of each PNG name
};
Store store;

quint64 pictureKey(SymbolKind kind, int index, int side)
{
    return (quint64(kind) << 62) | (quint64(quint32(index)) << 31) | quint64(quint32(side) & 0x7FFFFFFFu);
}

// Whether the list still holds what was kept. An equal list in other
// memory is shared again, so that the next comparison is a pointer test.
bool unchanged(QStringList &held, const QStringList &current)
{
    if (held.constData() == current.constData() && held.size() == current.size())
        return true;
    if (held != current)
        return false;
    held = current;
    return true;
}

// Drops everything kept when a symbol list has changed since.
void checkLists()
{
    const TSvgIconCollection &icons = SVGDM.SVGIconImageCollection1;
    if (unchanged(store.pngNames, symbolNames) && pictSymbListFile == store.pngListFile &&
        unchanged(store.svgFiles, svgSymbolFiles) && icons.count() == store.svgCount)
        return;
    resetSymbolPictures();
    store.pngNames = symbolNames;
    store.pngListFile = pictSymbListFile;
    store.svgFiles = svgSymbolFiles;
    store.svgCount = icons.count();
    const QString list = platform::findFileNoCase(pictSymbListFile);
    const QString folder = list.isEmpty() ? QString() : QFileInfo(list).absolutePath();
    for (const QString &name : symbolNames)
        store.pngFiles.push_back(symbolImageFile(name, folder));
}

template <typename Make>
const QImage *keptPicture(SymbolKind kind, int index, int side, Make make)
{
    const quint64 key = pictureKey(kind, index, side);
    auto found = store.pictures.find(key);
    if (found == store.pictures.end()) {
        if (store.pictures.size() >= maxKeptPictures)
            store.pictures.clear();
        found = store.pictures.emplace(key, make()).first;
    }
    return found->second.isNull() ? nullptr : &found->second;
}

}  // namespace

const QImage *pngSymbolPicture(int index, int side)
{
    checkLists();
    if (index < 0 || index >= int(store.pngFiles.size()) || side <= 0)
        return nullptr;
    return keptPicture(SymbolKind::Png, index, side, [&] {
        return cachedPicture(store.pngFiles[std::size_t(index)], QSize(side, side), Qt::IgnoreAspectRatio);
    });
}

const QImage *svgSymbolPicture(int index, int side)
{
    checkLists();
    if (index < 0 || index >= svgSymbolFiles.size() || side <= 0)
        return nullptr;
    return keptPicture(SymbolKind::Svg, index, side,
                       [&] { return SVGDM.SVGIconImageCollection1.image(index, QSize(side, side)); });
}

void resetSymbolPictures()
{
    store = Store{};
}
