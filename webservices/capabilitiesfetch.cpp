#include "webservices/capabilities.h"

#include "platform/progress.h"

#include <atomic>
#include <memory>

Capabilities fetchCapabilitiesShowingProgress(HttpRequest request, CapabilitiesKind kind, QWidget *parent)
{
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    request.cancelled = [cancelled] { return cancelled->load(); };
    // The fetch on a thread of its own while the window answers; what it
    // throws (no memory for a large answer) comes out here once it ended.
    platform::WorkProgress progress(QStringLiteral("GetCapabilities"), QStringLiteral("Henter tjenestens beskrivelse ..."),
                                    0, parent);
    Capabilities result;
    progress.runAside([&] { result = fetchCapabilities(request, kind); }, [cancelled] { cancelled->store(true); });
    progress.finish();
    if (cancelled->load() && !result.ok)
        result.error = QStringLiteral("Hentningen blev afbrudt");
    return result;
}
