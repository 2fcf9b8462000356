#pragma once
// The folder browser of the folder dialogs (the project dialog Topenproj and
// the folder chooser TSelectDir): a drive box above a folder list. The drive
// box holds the mounted volumes; choosing one moves the list to its root.
// The list shows folders only; a move opens the branch down to the folder
// and scrolls it into view, again once the folders around it are loaded.
//
// folderChanged tells of every move the user makes: a folder picked in the
// list, a drive chosen, a new folder made. moveTo, the dialog's own move,
// does not signal.

#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QTreeView;

class FolderBrowser : public QWidget {
    Q_OBJECT
public:
    explicit FolderBrowser(QWidget *parent = nullptr);

    // The folder the list shows: absolute, without a closing '/' (but "/").
    QString folder() const { return m_folder; }
    // Moves the list (and the drive box) to an existing folder and returns
    // true; any other text leaves the list where it is and returns false.
    bool moveTo(const QString &folder);

    // Drive box changed: the list moves to the chosen volume's root.
    void DriveChange();

    enum class NewFolder { Cancelled, Created, Failed };
    // "&Ny mappe": asks for a name (TnewDirForm, centred on the browser's
    // window) and creates that folder in the list's folder; the list moves
    // to it. path receives the full name of the folder asked for, also when
    // it could not be created (a name that exists already, holds a '/', or
    // a folder without the right to write).
    NewFolder newFolder(QString *path = nullptr);

    QComboBox *DriveComboBox1;
    QTreeView *DirectoryListBox1;

signals:
    void folderChanged(const QString &folder);

private:
    QFileSystemModel *m_model;
    QString m_folder;
};
