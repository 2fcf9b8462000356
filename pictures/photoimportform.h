#pragma once
// TFotoImportF, "Foto Import": geotagged photos become survey points. The
// list of photo files (filled by "Åbn billeder" or read from a photo list
// file with "&Hent", written with "&Gem"), the preview of the selected photo
// with its EXIF facts and its position marked on the map, the code of the
// new points ("PIC"), and "&Indlæs", which appends a point for every photo
// that has a position. A double-click on the preview shows the photo in the
// viewer "Foto". What the dialog does to the map and the document goes
// through its hooks. Shown modally; GUI thread only.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class MapView;

class TFotoImportF : public QDialog {
    Q_OBJECT
public:
    // The selected photo's position is marked on the map (marker 1, with the
    // photo's name) while the dialog is open.
    explicit TFotoImportF(MapView &map, QWidget *parent = nullptr);
    // "&Indlæs" made points (each "&Indlæs" that makes some is one undo
    // step named "Foto").
    bool imported() const { return m_imported; }

    // The files of the list, in its order.
    QStringList files() const;
    // Appends the plain local file names of names to the list.
    void addFiles(const QStringList &names);
    // The row's photo in the preview and its EXIF facts in ListBox2.
    void selectRow(int row);
    // The photo of the selected row in the viewer.
    void showInViewer();
    // "&Indlæs", "&Hent" and "&Gem" (the last two ask for the list file).
    void importClick();
    void loadList();
    void saveList();

    QListWidget *ListBox1;
    QLabel *Image1;
    QListWidget *ListBox2;
    QLineEdit *Edit1;
    QPushButton *PngSpeedButton3;  // "Åbn billeder"
    QPushButton *ImportButton;     // "&Indlæs"
    QPushButton *CloseButton;      // "&Luk"
    QPushButton *LoadButton;       // "&Hent"
    QPushButton *SaveButton;       // "&Gem"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void openPhotos();
    void listMenu(const QPoint &at);

    MapView &m_map;
    bool m_imported = false;
};

// The filter of the photo list files.
QString photoListFilter();
