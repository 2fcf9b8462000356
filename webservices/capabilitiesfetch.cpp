#include "webservices/capabilities.h"

#include "platform/windowplace.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

Capabilities fetchCapabilitiesShowingProgress(HttpRequest request, CapabilitiesKind kind, QWidget *parent)
{
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    auto done = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<Capabilities>();
    request.cancelled = [cancelled] { return cancelled->load(); };
    // What the fetch throws (no memory for a large answer) comes out of
    // this call once its thread has ended.
    auto failure = std::make_shared<std::exception_ptr>();
    std::thread worker([request, kind, result, done, failure] {
        try {
            *result = fetchCapabilities(request, kind);
        } catch (...) {
            *failure = std::current_exception();
        }
        done->store(true);
    });

    QProgressDialog progress(QStringLiteral("Henter tjenestens beskrivelse ..."), QStringLiteral("&Afbryd"), 0, 0,
                             parent);
    progress.setWindowTitle(QStringLiteral("GetCapabilities"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    platform::openInFront(progress, parent);
    QObject::connect(&progress, &QProgressDialog::canceled, [cancelled] { cancelled->store(true); });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, done] {
        if (done->load())
            loop.quit();
    });
    poll.start();
    if (!done->load())
        loop.exec();
    worker.join();
    progress.reset();
    if (*failure)
        std::rethrow_exception(*failure);
    if (cancelled->load() && !result->ok)
        result->error = QStringLiteral("Hentningen blev afbrudt");
    return *result;
}
