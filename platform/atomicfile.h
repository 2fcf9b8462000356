#pragma once
// A file written as a whole or not at all: the bytes go to a temporary file
// beside the target, which replaces the target only when every byte was
// written. A write that fails (a full disk, a file-size limit) is noticed at
// once, the temporary file is dropped and the old file stays as it was;
// errorString() then gives the system's reason.

#include <QByteArrayView>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace platform {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString &path);
    bool open();
    // False once any write has failed; later writes do nothing.
    bool write(QByteArrayView bytes);
    // The permissions the file gets when it replaces the old one.
    void setPermissions(QFileDevice::Permissions permissions);
    // Replaces the old file; false (old file untouched) when anything failed.
    bool commit();
    void cancel();
    bool failed() const { return m_failed; }
    QString errorString() const;

private:
    void fail();

    QSaveFile m_file;
    bool m_failed = false;
    QString m_error;
};

}  // namespace platform
