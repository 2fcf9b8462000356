#include "webservices/capabilities.h"

#include "platform/progress.h"
#include "platform/windowplace.h"

#include <QProgressDialog>

#include <atomic>
#include <memory>

Capabilities fetchCapabilitiesShowingProgress(HttpRequest request, CapabilitiesKind kind, QWidget *parent)
{
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    request.cancelled = [cancelled] { return cancelled->load(); };
    QProgressDialog progress(QStringLiteral("Henter tjenestens beskrivelse ..."), QStringLiteral("&Afbryd"), 0, 0,
                             parent);
    progress.setWindowTitle(QStringLiteral("GetCapabilities"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    platform::openInFront(progress, parent);
    QObject::connect(&progress, &QProgressDialog::canceled, [cancelled] { cancelled->store(true); });
    // The fetch on a thread of its own while the window answers; what it
    // throws (no memory for a large answer) comes out here once it ended.
    Capabilities result;
    platform::runServingEvents([&] { result = fetchCapabilities(request, kind); });
    progress.reset();
    if (cancelled->load() && !result.ok)
        result.error = QStringLiteral("Hentningen blev afbrudt");
    return result;
}
