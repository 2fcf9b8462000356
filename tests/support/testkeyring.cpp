/*
 * Decides whether the keyring tests can run, and implements two substitute stores. The decision is
 * made on the first call and kept in function statics, so later calls return the same state and
 * reason without touching the keyring. The substitutes share the store interface: one works on a
 * hash, the other counts each call and refuses it.
 */
#include "testkeyring.h"

#include <QCoreApplication>

namespace qeltest {

TestKeyring testKeyring(QString *reason)
{
    static TestKeyring state = TestKeyring::NotRequested;
    static QString why;
    static bool checked = false;
    if (!checked) {
        checked = true;
        if (qEnvironmentVariable("QEL_TEST_KEYRING") != QLatin1String("1")) {
            why = QStringLiteral("no private Secret Service: the keyring tests run under ./test.sh "
                                 "(QEL_TEST_KEYRING=1 in a private D-Bus session)");
        } else {
            platform::SecretStore &store = platform::keyringSecretStore();
            // The process id keeps test programs running at the same time from using each other's
            // probe item.
            const QString key = QStringLiteral("qel-test-probe-%1").arg(QCoreApplication::applicationPid());
            QString back;
            QString error;
            // The chain stops at the first step that fails, so error holds what that step
            // reported.
            const bool ok = store.write(key, QStringLiteral("probe"), &error) == platform::SecretStatus::Ok &&
                            store.read(key, back, &error) == platform::SecretStatus::Ok &&
                            back == QLatin1String("probe") &&
                            store.remove(key, &error) == platform::SecretStatus::Ok;
            state = ok ? TestKeyring::Usable : TestKeyring::Broken;
            if (!ok)
                why = QStringLiteral("QEL_TEST_KEYRING=1, but the Secret Service does not answer: ") + error;
        }
    }
    // The reason stays empty when the keyring is usable.
    if (reason)
        *reason = why;
    return state;
}

platform::SecretStatus MemorySecretStore::read(const QString &key, QString &secret, QString *)
{
    // A missing key gives an empty string, so the caller's old value is overwritten even then.
    // Only the status tells a missing item from a stored empty secret.
    secret = items.value(key);
    return items.contains(key) ? platform::SecretStatus::Ok : platform::SecretStatus::NotFound;
}

platform::SecretStatus MemorySecretStore::write(const QString &key, const QString &secret, QString *)
{
    // Replaces an existing secret under the same key.
    items.insert(key, secret);
    return platform::SecretStatus::Ok;
}

platform::SecretStatus MemorySecretStore::remove(const QString &key, QString *)
{
    return items.remove(key) ? platform::SecretStatus::Ok : platform::SecretStatus::NotFound;
}

platform::SecretStatus UnavailableSecretStore::read(const QString &, QString &secret, QString *error)
{
    // One counter serves all three operations: a read and a write make 2.
    ++calls;
    secret.clear();
    if (error)
        *error = QStringLiteral("no keyring");
    return platform::SecretStatus::Unavailable;
}

platform::SecretStatus UnavailableSecretStore::write(const QString &, const QString &, QString *error)
{
    ++calls;
    if (error)
        *error = QStringLiteral("no keyring");
    return platform::SecretStatus::Unavailable;
}

platform::SecretStatus UnavailableSecretStore::remove(const QString &, QString *error)
{
    ++calls;
    if (error)
        *error = QStringLiteral("no keyring");
    return platform::SecretStatus::Unavailable;
}

}  // namespace qeltest
