#pragma once
// The per-user settings store. Keys keep their Windows-style paths
// ("Software\qel\tyx"); they are kept as groups of one INI file under the
// user's config folder, which both programs share. Key paths and value names
// are matched without regard to case, as the programs expect.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace platform {

class Registry {
public:
    // The INI file behind the store. Tests point it at a temporary folder.
    static void setStorageFile(const QString &iniPath);
    static QString storageFile();

    // Opens a key; it comes into being with its first value.
    explicit Registry(const QString &keyPath);

    static bool keyExists(const QString &keyPath);
    static void deleteKey(const QString &keyPath);
    // deleteKey, then the values written in turn as writeString writes
    // them, with the store saved once at the end instead of after each.
    static void replaceKey(const QString &keyPath, const QList<std::pair<QString, QString>> &values);

    const QString &keyPath() const { return m_keyPath; }
    bool valueExists(const QString &name) const;
    QStringList valueNames() const;
    QStringList subKeys() const;

    QString readString(const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &name, int defaultValue = 0) const;
    bool readBool(const QString &name, bool defaultValue = false) const;
    double readFloat(const QString &name, double defaultValue = 0.0) const;

    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    void writeFloat(const QString &name, double value);
    void deleteValue(const QString &name);

private:
    QVariant read(const QString &name) const;
    void write(const QString &name, const QVariant &value);

    QString m_keyPath;
};

}  // namespace platform
