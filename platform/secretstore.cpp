#include "platform/secretstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

// A keyring that neither answers nor asks for longer than this counts as
// unavailable, so that a keyring job can never hang the program. Unlock
// prompts are answered well within it.
constexpr int jobTimeoutMs = 120000;

// Runs a keyring job to its end. The local loop takes no user input, so no
// command of the program can start while the job runs. A job that times out
// may still be running: it is let go and deletes itself when it ends, and
// job is then empty.
SecretStatus runJob(std::unique_ptr<QKeychain::Job> &job, QString *error)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);

    bool done = false;
    QEventLoop loop;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);

    job->start();
    if (!done) {
        timeout.start(jobTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!done) {
        job->disconnect(&loop);
        QObject::connect(job.get(), &QKeychain::Job::finished, job.get(), &QObject::deleteLater);
        job.release();
        if (error)
            *error = QStringLiteral("nøgleringen svarer ikke");
        return SecretStatus::Unavailable;
    }

    switch (job->error()) {
    case QKeychain::NoError:
        return SecretStatus::Ok;
    case QKeychain::EntryNotFound:
        return SecretStatus::NotFound;
    default:
        if (error)
            *error = job->errorString();
        return SecretStatus::Unavailable;
    }
}

QString serviceName() { return QString::fromLatin1(secretServiceName); }

class KeyringSecretStore : public SecretStore {
public:
    SecretStatus read(const QString &key, QString &secret, QString *error) override
    {
        secret.clear();
        auto *reader = new QKeychain::ReadPasswordJob(serviceName());
        std::unique_ptr<QKeychain::Job> job(reader);
        job->setKey(key);
        const SecretStatus status = runJob(job, error);
        if (status == SecretStatus::Ok)
            secret = reader->textData();
        return status;
    }

    SecretStatus write(const QString &key, const QString &secret, QString *error) override
    {
        auto *writer = new QKeychain::WritePasswordJob(serviceName());
        std::unique_ptr<QKeychain::Job> job(writer);
        job->setKey(key);
        writer->setTextData(secret);
        const SecretStatus status = runJob(job, error);
        // A write has no "not found".
        return status == SecretStatus::NotFound ? SecretStatus::Unavailable : status;
    }

    SecretStatus remove(const QString &key, QString *error) override
    {
        std::unique_ptr<QKeychain::Job> job(new QKeychain::DeletePasswordJob(serviceName()));
        job->setKey(key);
        return runJob(job, error);
    }
};

KeyringSecretStore keyringStore;
SecretStore *installedStore = nullptr;

}  // namespace

SecretStore &keyringSecretStore() { return keyringStore; }

void setSecretStore(SecretStore *store) { installedStore = store; }

SecretStore &secretStore() { return installedStore ? *installedStore : keyringStore; }

}  // namespace platform
