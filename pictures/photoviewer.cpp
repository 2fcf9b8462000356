/*
 * Shows a photo scaled to its window and passes it on to the desktop's program for editing.
 * photoViewer hands out the dialog, showPhoto loads the image and keeps it with its path, and
 * showScaled draws it again from that image whenever the window changes size. Path and image are
 * set together, so an empty path means that there is nothing to edit.
 */
#include "pictures/photoviewer.h"

#include "core/errorwindow.h"
#include "core/pictureload.h"
#include "pictures/pictureopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TImage32ViewF::TImage32ViewF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Image32ViewF"));
    setWindowTitle(QStringLiteral("Foto"));
    setModal(false);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    // The explicit minimum lets the window shrink again; without it the label would ask for at
    // least the size of its current pixmap.
    Image1->setMinimumSize(200, 150);
    RedigerButton = new QPushButton(QStringLiteral("Redigér"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RedigerButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 1);
    layout->addLayout(buttons);
    resize(640, 480);
    connect(RedigerButton, &QPushButton::clicked, this, [this] {
        if (!m_photoFile.isEmpty())
            openPhotoForEditing(m_photoFile);
    });
}

bool TImage32ViewF::showPhoto(const QString &file, const QString &caption)
{
    QImage photo;
    // A name that is not plain or names no existing file empties the viewer without a message;
    // only a failed read reaches err_win.
    if (isPlainPictureName(file) && QFileInfo(file).isFile() && !readPhoto(file, photo))
        err_win(QStringLiteral("Fejl i fil:\n\r") + file);
    m_photo = photo;
    m_photoFile = photo.isNull() ? QString() : file;
    setWindowTitle(caption);
    showScaled();
    return !photo.isNull();
}

void TImage32ViewF::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showScaled();
}

void TImage32ViewF::showScaled()
{
    if (m_photo.isNull()) {
        Image1->clear();
        return;
    }
    // Scaled from m_photo each time, so repeated resizing adds no loss: 4000 x 3000 pixels in a
    // 640 x 400 label become 533 x 400.
    Image1->setPixmap(QPixmap::fromImage(
        m_photo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

TImage32ViewF &photoViewer(QWidget *parent)
{
    // QPointer turns null when the parent deletes the dialog, so the next call makes a new one.
    static QPointer<TImage32ViewF> viewer;
    if (!viewer || viewer->parentWidget() != parent)
        viewer = new TImage32ViewF(parent);
    return *viewer;
}

bool readPhoto(const QString &file, QImage &photo)
{
    PictureReadOptions options;
    options.autoTransform = true;
    return readPicture(file, photo, nullptr, options);
}

bool hasPictureExtension(const QString &fileName)
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("bmp"), QStringLiteral("gif"),  QStringLiteral("tif"),
                                        QStringLiteral("tiff")};
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

bool openPhotoForEditing(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    // The extension is tested on the resolved path, so a link named a.jpg that leads to a .txt
    // file is refused.
    if (!isPlainPictureName(fileName) || canonical.isEmpty() || !QFileInfo(canonical).isFile() ||
        !hasPictureExtension(canonical)) {
        err_win(QStringLiteral("Kan ikke åbne ") + fileName + QStringLiteral(" til redigering: ikke en billedfil"));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(canonical))) {
        err_win(QStringLiteral("Kan ikke åbne ") + canonical + QStringLiteral(" til redigering"));
        return false;
    }
    return true;
}
