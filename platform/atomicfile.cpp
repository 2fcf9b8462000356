#include "platform/atomicfile.h"

#include <cerrno>
#include <cstring>

namespace platform {

AtomicFileWriter::AtomicFileWriter(const QString &path) : m_file(path) {}

bool AtomicFileWriter::open()
{
    // Unbuffered: each write reaches the system at once, so that a short
    // write is seen here and not lost in a buffer that commit() flushes.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    fail();
    return false;
}

bool AtomicFileWriter::write(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    if (bytes.isEmpty())
        return true;
    errno = 0;
    if (m_file.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    fail();
    return false;
}

void AtomicFileWriter::setPermissions(QFileDevice::Permissions permissions)
{
    if (!m_failed && !m_file.setPermissions(permissions))
        fail();
}

bool AtomicFileWriter::commit()
{
    if (m_failed) {
        cancel();
        return false;
    }
    errno = 0;
    if (m_file.commit())
        return true;
    fail();
    return false;
}

void AtomicFileWriter::cancel()
{
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
}

// Keeps the first reason: cancelling afterwards must not replace it. Qt
// reports some write failures without a reason ("Unknown error"), so the
// system's own is taken when there is one.
void AtomicFileWriter::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    const int code = errno;
    m_error = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : m_file.errorString();
}

QString AtomicFileWriter::errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

}  // namespace platform
