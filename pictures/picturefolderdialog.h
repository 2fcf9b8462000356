#pragma once
// "Billede-liste (PICT.PAR)" (TpictFilesF): the list "pict.par" of the
// georeferenced pictures of a folder. One line per picture file, the name
// relative to the folder, then bottom, left, top and right of the raster
// (easting and northing as the file gives them, each in the coordinate
// format); a line may hold only a name (not yet measured).
//
// "&Indlæs" searches the folder for the chosen file type, adds the names
// not yet listed and measures every listed file that GDAL reads; "&Gem"
// writes pict.par; "&Luk" asks to save a changed list and closes. The
// list's pop-up menu shows a line's footprint, opens its picture or drops
// it; "&Vis alle" shows the footprints of the folder's pict.par. GUI
// thread only.

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The list file of a folder: "pict.par" inside it.
QString pictParFile(const QString &folder);

// The list line of a picture file of the folder: name,bottom,left,top,right
// when GDAL reads the file, else the name as it is.
QString pictureTileLine(const QString &folder, const QString &name);

// The file (with folder) of the first line of the folder's pict.par whose
// box holds the point (easting, northing); empty when none does or there
// is no list.
QString pictureCoveringPoint(const QString &folder, double east, double north);

class TpictFilesF : public QDialog {
    Q_OBJECT
public:
    explicit TpictFilesF(QWidget *parent = nullptr);

    // The folder whose list is shown; the list is read again. A folder
    // typed bare lies in the project folder.
    void setFolder(const QString &folder);

    QLineEdit *Edit1;        // "Mappe"
    QComboBox *ComboBox1;    // "Fil-type"
    QListWidget *ListBox1;
    QLabel *Label1;          // "Filer fundet..."
    QComboBox *ComboBox2;    // "Kode for footprint"
    QPushButton *GemButton;
    QPushButton *LukButton;
    QPushButton *VisAlleButton;
    QPushButton *IndlaesButton;
    QAction *Visplacering1;
    QAction *Indlaesbillede1;
    QAction *Fjernfraliste1;

    // The map redrawn (footprints added, a picture opened).
    std::function<void()> redrawMap;
    // A picture was opened into the table.
    std::function<void()> pictureOpened;

    bool changed() const { return m_changed; }
    QStringList lines() const;

    void FormShow();
    void IndlaesClick();
    bool GemClick();
    void LukClick();
    void FjernClick();
    void IndlaesBilledeClick();
    void VisPlaceringClick();
    void VisAlleClick();

private:
    QString folder() const;
    QString selectedLine() const;

    QStringList m_found;  // the names the last search found
    bool m_changed = false;
};
