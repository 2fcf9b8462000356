#include "platform/atomicfile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

AtomicFileWriter::AtomicFileWriter(const QString &path, LinkPolicy links)
    : m_file(links == FollowLink ? path : QString()), m_links(links), m_path(path)
{
}

AtomicFileWriter::~AtomicFileWriter() { dropBeside(); }

QFileDevice &AtomicFileWriter::device()
{
    if (m_links == ReplaceLink)
        return m_beside;
    return m_file;
}

bool AtomicFileWriter::open()
{
    errno = 0;
    if (m_links == ReplaceLink) {
        if (openBeside())
            return true;
        fail();
        return false;
    }
    // Unbuffered: each write reaches the system at once, so that a short
    // write is seen here and not lost in a buffer that commit() flushes.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    fail();
    return false;
}

// A new file of our own beside the target ("." + name + random letters),
// created exclusively, so that nothing already there is written through.
bool AtomicFileWriter::openBeside()
{
    const QFileInfo target(m_path);
    QByteArray pattern =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    m_besidePath = QFile::decodeName(pattern);
    if (!m_beside.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(pattern.constData());
        m_besidePath.clear();
        return false;
    }
    return true;
}

bool AtomicFileWriter::write(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    if (bytes.isEmpty())
        return true;
    errno = 0;
    if (device().write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    fail();
    return false;
}

void AtomicFileWriter::setPermissions(QFileDevice::Permissions permissions)
{
    if (m_failed)
        return;
    errno = 0;
    const bool set = m_links == ReplaceLink ? !m_besidePath.isEmpty() && QFile::setPermissions(m_besidePath, permissions)
                                            : m_file.setPermissions(permissions);
    if (!set)
        fail();
}

bool AtomicFileWriter::commit()
{
    if (m_failed) {
        cancel();
        return false;
    }
    errno = 0;
    if (m_links == ReplaceLink) {
        if (commitBeside())
            return true;
        fail();
        dropBeside();
        return false;
    }
    if (m_file.commit())
        return true;
    fail();
    return false;
}

// The bytes reach the disk before the new file takes the target's name;
// rename() replaces the name itself, a link included, never its target.
bool AtomicFileWriter::commitBeside()
{
    if (!m_beside.isOpen())
        return false;
    if (::fsync(m_beside.handle()) != 0)
        return false;
    m_beside.close();
    if (m_beside.error() != QFileDevice::NoError)
        return false;
    if (std::rename(QFile::encodeName(m_besidePath).constData(), QFile::encodeName(m_path).constData()) != 0)
        return false;
    m_besidePath.clear();
    return true;
}

void AtomicFileWriter::dropBeside()
{
    if (m_beside.isOpen())
        m_beside.close();
    if (!m_besidePath.isEmpty()) {
        ::unlink(QFile::encodeName(m_besidePath).constData());
        m_besidePath.clear();
    }
}

void AtomicFileWriter::cancel()
{
    if (m_links == ReplaceLink) {
        dropBeside();
        return;
    }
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
    m_error = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : device().errorString();
}

QString AtomicFileWriter::errorString() const
{
    if (!m_error.isEmpty())
        return m_error;
    return m_links == ReplaceLink ? m_beside.errorString() : m_file.errorString();
}

bool copyFileSafely(const QString &source, const QString &target, QString &reason)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
        return false;
    }
    AtomicFileWriter out(target);
    if (!out.open()) {
        reason = out.errorString();
        return false;
    }
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(piece.data(), piece.size());
        if (read < 0) {
            reason = in.errorString();
            out.cancel();
            return false;
        }
        if (read == 0)
            break;
        if (!out.write(QByteArrayView(piece.constData(), read))) {
            reason = out.errorString();
            out.cancel();
            return false;
        }
    }
    if (!out.commit()) {
        reason = out.errorString();
        return false;
    }
    return true;
}

}  // namespace platform
