#pragma once
// Tests of the desktop keyring run only against the private Secret Service
// that ./test.sh starts: a gnome-keyring on a D-Bus session of its own, in a
// temporary home, announced by QEL_TEST_KEYRING=1. Without it they skip, so
// that a test program run by hand never touches the user's own keyring; with
// it, a keyring that does not answer fails them.
//
// To run one test program with its keyring tests by hand:
//   tools/with-test-keyring.sh build/bin/params_tests

#include "platform/secretstore.h"

#include <QHash>
#include <QString>
#include <gtest/gtest.h>

namespace qeltest {

enum class TestKeyring {
    Usable,        // the private keyring answers
    NotRequested,  // not under the private session: skip
    Broken,        // the private session is there but its keyring does not answer
};

// Checked once per test program with a write, read and removal of a probe
// item of this process. reason tells why it is not usable.
TestKeyring testKeyring(QString *reason = nullptr);

// A keyring held in memory, for tests that are about something else and
// must not depend on (or touch) a real one.
class MemorySecretStore : public platform::SecretStore {
public:
    platform::SecretStatus read(const QString &key, QString &secret, QString *error = nullptr) override;
    platform::SecretStatus write(const QString &key, const QString &secret, QString *error = nullptr) override;
    platform::SecretStatus remove(const QString &key, QString *error = nullptr) override;
    QHash<QString, QString> items;
};

// A keyring that cannot be reached.
class UnavailableSecretStore : public platform::SecretStore {
public:
    platform::SecretStatus read(const QString &key, QString &secret, QString *error = nullptr) override;
    platform::SecretStatus write(const QString &key, const QString &secret, QString *error = nullptr) override;
    platform::SecretStatus remove(const QString &key, QString *error = nullptr) override;
    int calls = 0;
};

}  // namespace qeltest

// In a test body or SetUp: skips without the private keyring, fails when it
// does not answer.
#define QEL_NEED_TEST_KEYRING()                                                          \
    do {                                                                                 \
        QString qelKeyringReason;                                                        \
        switch (qeltest::testKeyring(&qelKeyringReason)) {                               \
        case qeltest::TestKeyring::Usable:                                               \
            break;                                                                       \
        case qeltest::TestKeyring::NotRequested:                                         \
            GTEST_SKIP() << qelKeyringReason.toStdString();                              \
        case qeltest::TestKeyring::Broken:                                               \
            FAIL() << qelKeyringReason.toStdString();                                    \
        }                                                                                \
    } while (false)
