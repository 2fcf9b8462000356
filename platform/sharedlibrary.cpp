#include "sharedlibrary.h"

namespace platform {

SharedLibrary::~SharedLibrary() { unload(); }

bool SharedLibrary::load(const QString &path)
{
    unload();
    m_error.clear();
    m_fileName = path;
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        m_error = library->errorString();
        return false;
    }
    m_library = std::move(library);
    return true;
}

void SharedLibrary::unload()
{
    // Not QLibrary::unload(): with Qt 6.4, one user unloading a file that a
    // second QLibrary loaded after it takes the code away from that second
    // user. Dropping our QLibrary only gives up our claim.
    m_library.reset();
}

QFunctionPointer SharedLibrary::resolveAddress(const char *symbol)
{
    // QLibrary::resolve would load a library on its own; here an unloaded
    // library stays unloaded.
    if (!m_library) {
        m_error = QStringLiteral("Cannot resolve \"%1\": no library is loaded").arg(QLatin1String(symbol));
        return nullptr;
    }
    const QFunctionPointer address = m_library->resolve(symbol);
    if (!address)
        m_error = QStringLiteral("Cannot resolve \"%1\" in %2").arg(QLatin1String(symbol), m_fileName);
    return address;
}

}  // namespace platform
