/*
 * Turns the login entries of one list file into compact JSON text and back, and moves that text in
 * and out of the keyring under a key made from the file's path. Loading and storing both build the
 * key with serviceSecretKey, so they meet at the same item. Both report only an unreachable
 * keyring as failure, and trace it. The one piece of state is the flag that limits the user's
 * warning to one showing.
 */
#include "params/servicesecrets.h"

#include "core/tracelog.h"
#include "params/parfileio.h"
#include "platform/secretstore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

bool notStoredShown = false;

const QString navnKey = QStringLiteral("Navn");
const QString loginKey = QStringLiteral("loginString");
const QString passwordKey = QStringLiteral("passwordString");

bool holdsSecret(const ServiceSecret &entry)
{
    return !entry.loginString.isEmpty() || !entry.passwordString.isEmpty();
}

QString encodeEntries(const QList<ServiceSecret> &entries)
{
    QJsonArray array;
    for (const ServiceSecret &entry : entries)
        array.append(QJsonObject{{navnKey, entry.Navn},
                                 {loginKey, entry.loginString},
                                 {passwordKey, entry.passwordString}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// An item that is not such an array (written by something else) gives no entries.
QList<ServiceSecret> decodeEntries(const QString &text)
{
    // An array element that is not an object still gives an entry, with three empty texts, so the
    // entries after it keep their places.
    QList<ServiceSecret> entries;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray()) {
        traceLog(QStringLiteral("Nøglering: ukendt indhold"));
        return entries;
    }
    const QJsonArray array = document.array();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        entries.append({object.value(navnKey).toString(), object.value(loginKey).toString(),
                        object.value(passwordKey).toString()});
    }
    return entries;
}

void traceFailure(const QString &what, const QString &listFile, const QString &error)
{
    traceLog(QStringLiteral("Nøglering: ") + what + QLatin1Char(' ') + listFile + QStringLiteral(": ") + error);
}

}  // namespace

QString serviceSecretKey(const QString &listFile)
{
    // A relative name is resolved against the current folder, and "." and ".." are then removed:
    // "/home/ann/vej/../bro/tyxwms.par" gives "/home/ann/bro/tyxwms.par". Changing this form would
    // leave items already stored under keys that are no longer looked up.
    return QDir::cleanPath(QFileInfo(listFile).absoluteFilePath());
}

bool loadServiceSecrets(const QString &listFile, QList<ServiceSecret> &entries)
{
    entries.clear();
    QString text;
    QString error;
    switch (platform::secretStore().read(serviceSecretKey(listFile), text, &error)) {
    case platform::SecretStatus::Ok:
        entries = decodeEntries(text);
        return true;
    // A list without an item is a normal case: the result is true and the entries stay empty from
    // the clear above.
    case platform::SecretStatus::NotFound:
        return true;
    case platform::SecretStatus::Unavailable:
        break;
    }
    traceFailure(QStringLiteral("kan ikke læse"), listFile, error);
    return false;
}

bool storeServiceSecrets(const QString &listFile, const QList<ServiceSecret> &entries)
{
    const QString key = serviceSecretKey(listFile);
    QString error;
    platform::SecretStatus status;
    // One login or password is enough to write the whole list, empty entries included. If two
    // services are both called "Kort" and only the second has a login, the second must still find
    // its data in the second "Kort" entry. An empty list goes to remove.
    if (std::any_of(entries.begin(), entries.end(), holdsSecret))
        status = platform::secretStore().write(key, encodeEntries(entries), &error);
    else
        status = platform::secretStore().remove(key, &error);
    // NotFound from remove counts as success, since the item is gone either way.
    if (status != platform::SecretStatus::Unavailable)
        return true;
    traceFailure(QStringLiteral("kan ikke gemme"), listFile, error);
    return false;
}

void secretsNotStoredMessage()
{
    if (notStoredShown)
        return;
    // Set before the message is shown, so that a call arriving while it is open returns at once.
    notStoredShown = true;
    parFileMessage(QStringLiteral("Login og password til web-tjenester kan ikke gemmes i systemets nøglering !\n\n"
                                  "De huskes kun, til programmet lukkes."));
}

void resetServiceSecrets() { notStoredShown = false; }
