#pragma once
// Secrets of the programs (logins and passwords of web services) are kept in
// the desktop keyring, never in our own files. The keyring is reached through
// the freedesktop Secret Service (gnome-keyring, KWallet, KeePassXC, ...);
// every item of ours is filed under the service name "Qel" and a key that the
// caller chooses.
//
// The calls are synchronous: each runs its keyring job to completion in a
// local event loop that takes no user input, so they belong to the GUI thread
// (or another thread with an event loop). The keyring may ask the user to
// unlock it meanwhile. A secret is never traced, logged or shown here.
//
// Tests install a store of their own with setSecretStore.

#include <QString>

namespace platform {

enum class SecretStatus {
    Ok,
    NotFound,     // no item under the key (read, remove)
    Unavailable,  // no keyring, access refused, or the keyring failed
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // error (when given) gets a reason that may be traced; never the secret.
    virtual SecretStatus read(const QString &key, QString &secret, QString *error = nullptr) = 0;
    virtual SecretStatus write(const QString &key, const QString &secret, QString *error = nullptr) = 0;
    virtual SecretStatus remove(const QString &key, QString *error = nullptr) = 0;
};

// The service name of every keyring item of the programs.
inline constexpr char secretServiceName[] = "Qel";

// The desktop keyring. There is no fallback to a plain-text store.
SecretStore &keyringSecretStore();

// Installs a store (not owned); nullptr restores the desktop keyring.
void setSecretStore(SecretStore *store);
SecretStore &secretStore();

}  // namespace platform
