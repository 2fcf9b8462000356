// The picture list (".lis"): any file opens the pictures it names that
// exist (the project folder holds "a.png" and "b.png", which have no world
// file) and applies the listed placement and settings; the lines of those
// it cannot open are kept for the list written. What was read is
// written, read again and written again: both lists must be the same.

#include "support/fuzzsession.h"

#include "pictures/picturelistfile.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"

#include <QDir>
#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    static const bool pictures = [&session] {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 40));
        return picture.save(session.path(QStringLiteral("a.png"))) && picture.save(session.path(QStringLiteral("b.png")));
    }();
    if (!pictures)
        qelfuzz::fuzzFinding(QStringLiteral("the pictures of the project folder could not be made"));
    // Names without a folder are found in the project folder, the current
    // folder while the list is read; libFuzzer's own folder names are
    // relative to the folder it was started in.
    struct InProjectFolder {
        explicit InProjectFolder(const QString &folder) { QDir::setCurrent(folder); }
        ~InProjectFolder() { QDir::setCurrent(started); }
        QString started = QDir::currentPath();
    } inProjectFolder(session.projectDir);
    resetPictures();
    forgetUnopenedListLines();
    resetPictureOpen();
    getPictlist(session.writeInput(QStringLiteral("fuzz.lis"), data, size));
    const QString written = session.path(QStringLiteral("written.lis"));
    QString error;
    if (!writePictlist(written, error)) {
        // A name holding ";" cannot be listed: the rest is written with a
        // message, which is no finding.
        if (error.isEmpty())
            qelfuzz::fuzzFinding(QStringLiteral("the list was refused without a message"));
        resetPictures();
        return 0;
    }
    const QByteArray first = qelfuzz::fileBytes(written);
    resetPictures();
    forgetUnopenedListLines();
    resetPictureOpen();
    getPictlist(written);
    if (!writePictlist(written, error))
        qelfuzz::fuzzFinding(QStringLiteral("the written list could not be written again: ") + error);
    const QByteArray second = qelfuzz::fileBytes(written);
    if (first != second)
        qelfuzz::fuzzFinding(QStringLiteral("the written list reads back otherwise, ") +
                             qelfuzz::firstDifference(first, second));
    resetPictures();
    return 0;
}
