/*
 * Keeps project folders as numbered registry values. A caller reads the list, passes it through
 * withRecentFolder, which stores nothing itself, and writes the result back.
 */
#include "params/recentfolders.h"

#include "platform/registry.h"

namespace {

const QString recentFoldersKey = QStringLiteral("\\Software\\qel\\openprj");
const QString countValue = QStringLiteral("openprj_Count");

QString itemValue(int index) { return QStringLiteral("openprj_Item") + QString::number(index); }

}  // namespace

QStringList readRecentFolders()
{
    const platform::Registry key(recentFoldersKey);
    const int count = key.readInteger(countValue, 0);
    QStringList folders;
    // Empty items don't use up the limit, so index 25 and beyond can still be read.
    for (int i = 0; i < count && folders.size() < maxRecentFolders; ++i) {
        const QString folder = key.readString(itemValue(i));
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
}

void writeRecentFolders(const QStringList &folders)
{
    // Drops the old items first: a list shrinking from 5 to 3 would otherwise leave openprj_Item3
    // and openprj_Item4.
    platform::Registry::deleteKey(recentFoldersKey);
    platform::Registry key(recentFoldersKey);
    const QStringList kept = folders.mid(0, maxRecentFolders);
    key.writeInteger(countValue, int(kept.size()));
    for (int i = 0; i < kept.size(); ++i)
        key.writeString(itemValue(i), kept[i]);
}

QStringList withRecentFolder(const QStringList &folders, const QString &folder)
{
    QStringList result = folders;
    // Case counts here: "/a" and "/A" stay two entries.
    result.removeAll(folder);
    result.prepend(folder);
    return result.mid(0, maxRecentFolders);
}
