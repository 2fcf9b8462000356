#pragma once
// TImage32ViewF, "Foto": the photo viewer. It shows one photo scaled to the
// window; "Redigér" hands the photo to the program the desktop opens such
// files with. One viewer serves the main window (photoViewer); its size and
// place are kept with the other windows' states. GUI thread only.

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;

class TImage32ViewF : public QDialog {
    Q_OBJECT
public:
    explicit TImage32ViewF(QWidget *parent = nullptr);

    // Loads and shows the photo (photoFile), with its name as the caption;
    // false, showing nothing, when it cannot be read: a file that exists
    // then shows "Fejl i fil:" and its name in the error window.
    bool showPhoto(const QString &file, const QString &caption);
    const QString &photoFile() const { return m_photoFile; }
    const QImage &photo() const { return m_photo; }

    QLabel *Image1;
    QPushButton *RedigerButton;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showScaled();

    QString m_photoFile;
    QImage m_photo;
};

// The viewer of the main window, made at the first call as a child of
// parent (the main window).
TImage32ViewF &photoViewer(QWidget *parent);

// Reads a photo turned as its EXIF orientation says, as the format its
// name says (core/pictureload.h); false when it cannot be read.
bool readPhoto(const QString &file, QImage &photo);

// Whether a name ends in the extension of a picture file (.jpg, .jpeg,
// .png, .bmp, .gif, .tif, .tiff; any case).
bool hasPictureExtension(const QString &fileName);

// Opens an existing regular picture file with the desktop's program for
// it, by the URL of its canonical path (never through a shell). False with
// the reason shown in the error window when the name is not a plain local
// picture file that exists.
bool openPhotoForEditing(const QString &fileName);
