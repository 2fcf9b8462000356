/*
 * Checks the keyring's secret store by writing, reading and removing secrets, and the choice of
 * the store that platform::secretStore() gives. The keyring cases take each key from key(), which
 * makes the name and notes it, and TearDown removes the noted ones. The choice of store is checked
 * by address alone, so it reads and writes no secret.
 */
#include "platform/secretstore.h"

#include "support/platformlayer.h"
#include "support/testkeyring.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using platform::SecretStatus;

// Every case works on keys of its own in the private keyring and removes them.
class KeyringStore : public qeltest::PlatformLayerTest {
protected:
    void SetUp() override { QEL_NEED_TEST_KEYRING(); }
    void TearDown() override
    {
        // Some keys are already removed or were never written, so the status of the removal is not
        // looked at.
        for (const QString &key : m_keys)
            store().remove(key);
    }

    static platform::SecretStore &store() { return platform::keyringSecretStore(); }

    QString key(const QString &name)
    {
        // The process id keeps the keys of test programs that run at the same time apart. The key
        // is noted before its first use, so it is removed even if the test fails midway.
        const QString full = QStringLiteral("qel-test-%1/%2").arg(QCoreApplication::applicationPid()).arg(name);
        m_keys << full;
        return full;
    }

    QStringList m_keys;
};

TEST_F(KeyringStore, WrittenSecretsReadBackAndRemove)
{
    // The secrets hold what a store could lose: separators and line ends, outer blanks, and
    // characters outside Latin-1, the last of which takes two UTF-16 units in a QString.
    const struct {
        const char *name;
        QString secret;
    } cases[] = {
        {"plain", QStringLiteral("hemmelig")},
        {"separators", QStringLiteral("a;b; c\r\nd")},
        {"danish and wide", QStringLiteral("Æblegrød ÅØ 東京 🔑")},
        {"blanks kept", QStringLiteral("  leading and trailing  ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString k = key(QString::fromLatin1(c.name));
        QString error;
        ASSERT_EQ(store().write(k, c.secret, &error), SecretStatus::Ok) << error.toStdString();
        QString back;
        ASSERT_EQ(store().read(k, back), SecretStatus::Ok);
        EXPECT_EQ(back, c.secret);

        EXPECT_EQ(store().remove(k), SecretStatus::Ok);
        // back still holds the secret from the read above, so this also shows that a read without
        // a result empties it.
        EXPECT_EQ(store().read(k, back), SecretStatus::NotFound);
        EXPECT_TRUE(back.isEmpty());
    }
}

TEST_F(KeyringStore, AWriteReplacesTheSecretUnderItsKeyOnly)
{
    const QString first = key(QStringLiteral("first"));
    const QString second = key(QStringLiteral("second"));
    ASSERT_EQ(store().write(first, QStringLiteral("one")), SecretStatus::Ok);
    ASSERT_EQ(store().write(second, QStringLiteral("two")), SecretStatus::Ok);
    ASSERT_EQ(store().write(first, QStringLiteral("three")), SecretStatus::Ok);

    QString back;
    ASSERT_EQ(store().read(first, back), SecretStatus::Ok);
    EXPECT_EQ(back, QStringLiteral("three"));
    ASSERT_EQ(store().read(second, back), SecretStatus::Ok);
    EXPECT_EQ(back, QStringLiteral("two"));
}

TEST_F(KeyringStore, AMissingKeyIsNotFound)
{
    // Filled beforehand, since an empty string would pass the last check even if read() left it
    // untouched.
    QString back = QStringLiteral("stale");
    EXPECT_EQ(store().read(key(QStringLiteral("never-written")), back), SecretStatus::NotFound);
    EXPECT_TRUE(back.isEmpty());
}

class SecretStoreChoice : public qeltest::PlatformLayerTest {};

TEST_F(SecretStoreChoice, AnInstalledStoreServesUntilRemoved)
{
    qeltest::MemorySecretStore memory;
    platform::setSecretStore(&memory);
    EXPECT_EQ(&platform::secretStore(), &memory);
    // Taken out before memory goes out of scope, as the store is installed by pointer. The check
    // above is an EXPECT, so this line is reached even if it fails.
    platform::setSecretStore(nullptr);
    EXPECT_EQ(&platform::secretStore(), &platform::keyringSecretStore());
}

}  // namespace
