/*
 * Maps backslash key paths and value names onto the groups and keys of one QSettings INI file
 * shared by the whole process. A Registry object holds just its path, so every access resolves
 * that path again, ignoring case, against what the store holds at that moment. The typed readers
 * and writers go through read and write, which lock storeMutex, resolve the group and then the
 * value name; changes are synced before the lock is released.
 */
#include "platform/registry.h"

#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace platform {

namespace {

// Not recursive: code that holds it must not call read, write or another method that locks it, or
// the thread waits for itself.
QMutex storeMutex;
QString storagePath;
std::unique_ptr<QSettings> store;

QString defaultStoragePath()
{
    const QString fromEnv = qEnvironmentVariable("QEL_REGISTRY_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/qel/registry.ini";
}

// Caller holds storeMutex.
QSettings &settings()
{
    // Opened at first use, so a setStorageFile called before that keeps the default file from
    // being opened.
    if (!store) {
        if (storagePath.isEmpty())
            storagePath = defaultStoragePath();
        QDir().mkpath(QFileInfo(storagePath).absolutePath());
        store = std::make_unique<QSettings>(storagePath, QSettings::IniFormat);
    }
    return *store;
}

QStringList pathParts(const QString &keyPath)
{
    QString path = keyPath;
    path.replace('\\', '/');
    // "Software\qel\tyx" gives Software, qel, tyx; leading, trailing and doubled separators leave
    // no empty parts.
    return path.split('/', Qt::SkipEmptyParts);
}

QString findNoCase(const QStringList &names, const QString &wanted)
{
    for (const QString &name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

// The stored group of a key path: each part takes the case of an existing
// group of that name, or its own case when there is none. Caller holds the
// mutex; the settings are left at the root group.
QString resolveGroup(QSettings &s, const QString &keyPath, bool *exists = nullptr)
{
    QStringList resolved;
    // A path without parts stays true and resolves to the empty string, the root group.
    bool found = true;
    for (const QString &part : pathParts(keyPath)) {
        QString existing;
        // Below a missing part nothing can exist, so the remaining parts keep the caller's case.
        // With Software/Qel stored, "software\qel\tyx" resolves to Software/Qel/tyx and exists is
        // false.
        if (found) {
            s.beginGroup(resolved.join('/'));
            existing = findNoCase(s.childGroups(), part);
            s.endGroup();
        }
        found = found && !existing.isEmpty();
        resolved << (found ? existing : part);
    }
    if (exists)
        *exists = found;
    return resolved.join('/');
}

QString resolveValue(QSettings &s, const QString &group, const QString &name)
{
    s.beginGroup(group);
    const QString existing = findNoCase(s.childKeys(), name);
    s.endGroup();
    // The stored spelling wins, so writing "Width" where "width" exists overwrites that value
    // instead of adding a second one. group must already be resolved.
    return existing.isEmpty() ? name : existing;
}

}  // namespace

void Registry::setStorageFile(const QString &iniPath)
{
    QMutexLocker lock(&storeMutex);
    // Pending changes go to the old file; the next access opens the new path, also for Registry
    // objects made earlier.
    if (store)
        store->sync();
    store.reset();
    storagePath = iniPath;
}

QString Registry::storageFile()
{
    QMutexLocker lock(&storeMutex);
    return settings().fileName();
}

Registry::Registry(const QString &keyPath) : m_keyPath(keyPath) {}

bool Registry::keyExists(const QString &keyPath)
{
    QMutexLocker lock(&storeMutex);
    bool exists = false;
    resolveGroup(settings(), keyPath, &exists);
    return exists;
}

void Registry::deleteKey(const QString &keyPath)
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    const QString group = resolveGroup(s, keyPath);
    // An empty group is the root, and QSettings::remove with an empty key there would clear the
    // whole store.
    if (group.isEmpty())
        return;
    s.remove(group);
    s.sync();
}

void Registry::replaceKey(const QString &keyPath, const QList<std::pair<QString, QString>> &values)
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    if (const QString old = resolveGroup(s, keyPath); !old.isEmpty())
        s.remove(old);
    // Resolved again because the removal may have emptied the parent groups too; a group without
    // values no longer exists, and the caller's case then applies.
    const QString group = resolveGroup(s, keyPath);
    // Of names that differ only in case, the later value wins under the first one's spelling.
    for (const auto &[name, value] : values)
        s.setValue(group + '/' + resolveValue(s, group, name), value);
    s.sync();
}

bool Registry::valueExists(const QString &name) const { return read(name).isValid(); }

QStringList Registry::valueNames() const
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    s.beginGroup(resolveGroup(s, m_keyPath));
    const QStringList names = s.childKeys();
    s.endGroup();
    return names;
}

QStringList Registry::subKeys() const
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    s.beginGroup(resolveGroup(s, m_keyPath));
    const QStringList names = s.childGroups();
    s.endGroup();
    return names;
}

QVariant Registry::read(const QString &name) const
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    const QString group = resolveGroup(s, m_keyPath);
    return s.value(group + '/' + resolveValue(s, group, name));
}

void Registry::write(const QString &name, const QVariant &value)
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    const QString group = resolveGroup(s, m_keyPath);
    s.setValue(group + '/' + resolveValue(s, group, name), value);
    // Besides saving, sync takes in what another process wrote to the file meanwhile.
    s.sync();
}

QString Registry::readString(const QString &name, const QString &defaultValue) const
{
    const QVariant v = read(name);
    return v.isValid() ? v.toString() : defaultValue;
}

int Registry::readInteger(const QString &name, int defaultValue) const
{
    bool ok = false;
    // A missing value is an invalid QVariant, which fails to convert just as unreadable text does,
    // so both give the default.
    const int value = read(name).toInt(&ok);
    return ok ? value : defaultValue;
}

bool Registry::readBool(const QString &name, bool defaultValue) const
{
    const QVariant v = read(name);
    if (!v.isValid())
        return defaultValue;
    // Going through text treats a bool still in memory and one read back from the file alike: "
    // TRUE " gives true, while "yes" gives the default.
    const QString text = v.toString().trimmed().toLower();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return defaultValue;
}

double Registry::readFloat(const QString &name, double defaultValue) const
{
    bool ok = false;
    // Text is read with a decimal point whatever the locale: "1.5" converts, "1,5" gives the
    // default.
    const double value = read(name).toDouble(&ok);
    return ok ? value : defaultValue;
}

void Registry::writeString(const QString &name, const QString &value) { write(name, value); }
void Registry::writeInteger(const QString &name, int value) { write(name, value); }
void Registry::writeBool(const QString &name, bool value) { write(name, value); }
void Registry::writeFloat(const QString &name, double value) { write(name, value); }

void Registry::deleteValue(const QString &name)
{
    QMutexLocker lock(&storeMutex);
    QSettings &s = settings();
    const QString group = resolveGroup(s, m_keyPath);
    s.remove(group + '/' + resolveValue(s, group, name));
    s.sync();
}

}  // namespace platform
