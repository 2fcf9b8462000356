#pragma once
// The logins and passwords of the web services of one list file, kept in the
// desktop keyring (platform/secretstore.h) instead of the list file.
//
// Each list file has one keyring item: service "Qel", key the absolute path
// of the list file (for example "/home/ann/projekter/vej/tyxwms.par"). The
// item holds a JSON array with one object per service of the list, in list
// order: {"Navn": ..., "loginString": ..., "passwordString": ...}. A list
// whose services have neither login nor password has no item. A service takes
// the entry with its Navn; when several services share a Navn, the n-th of
// them takes the n-th such entry.

#include <QList>
#include <QString>

struct ServiceSecret {
    QString Navn;
    QString loginString;
    QString passwordString;

    bool operator==(const ServiceSecret &) const = default;
};

// The keyring key of a list file.
QString serviceSecretKey(const QString &listFile);

// The entries stored for a list file; none when it has no item. False when
// the keyring could not be reached (entries are then empty).
bool loadServiceSecrets(const QString &listFile, QList<ServiceSecret> &entries);

// Replaces the item of a list file by these entries, or removes it when no
// entry holds a login or password. False when the keyring could not be
// reached; the item is then as it was.
bool storeServiceSecrets(const QString &listFile, const QList<ServiceSecret> &entries);

// Tells the user, the first time only, that logins and passwords could not
// be stored in the keyring and are kept only until the program closes.
void secretsNotStoredMessage();

// For tests: the message will be shown again.
void resetServiceSecrets();
