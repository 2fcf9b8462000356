#pragma once
// A file written as a whole or not at all: the bytes go to a temporary file
// beside the target, which replaces the target only when every byte was
// written. A write that fails (a full disk, a file-size limit) is noticed at
// once, the temporary file is dropped and the old file stays as it was;
// errorString() then gives the system's reason.
//
// A target that is a symbolic link is written where the link points, as an
// editor would (FollowLink). A backup is a copy of its own (ReplaceLink): the
// new file takes the place of the link itself, so that a link planted under
// the backup's name never makes a save write into another file.

#include <QByteArrayView>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace platform {

class AtomicFileWriter {
public:
    enum LinkPolicy { FollowLink, ReplaceLink };
    explicit AtomicFileWriter(const QString &path, LinkPolicy links = FollowLink);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;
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
    QFileDevice &device();
    bool openBeside();
    bool commitBeside();
    void dropBeside();

    QSaveFile m_file;
    // ReplaceLink: the temporary file beside the target, renamed over it.
    const LinkPolicy m_links;
    const QString m_path;
    QFile m_beside;
    QString m_besidePath;
    bool m_failed = false;
    QString m_error;
};

// Copies the file `source` over `target` through the safe save, a piece at a
// time; false, with the system's reason and the old target untouched, when
// it could not be read or written whole.
[[nodiscard]] bool copyFileSafely(const QString &source, const QString &target, QString &reason);

}  // namespace platform
