#pragma once
// Topenproj: the project dialog in which the user chooses the project folder
// (a folder that holds the parameter files zupo.par and zupo.adm) and,
// optionally, the point file to open. Start-up, the main window's project
// command and the text editor's project command show it.
//
// The caller creates it, sets the caption, the folder (setDirectory with
// QelPrjDir), shows "&Initialisér" when wanted (InitBtn->setVisible(true))
// and may hide the point-file row; then it shows it with run() and, after
// OK, reads Directory() and PointFileBox->currentText(). The dialog never
// sets loadFileName.
//
// Every move to a folder runs the folder check, which makes a folder that
// holds zupo.par the project folder at once (QelPrjDir, and zupo.par read),
// so that the point-file chooser uses its settings. run() restores the
// project folder and every parameter in memory when the dialog is not
// confirmed.
//
// "Redigér fil" edits the named file (taken from the folder when relative):
// with useQelEditor in a text-editor window of its own, shown modally
// (editFileInWindow, which the programs install at start-up; the button
// stays disabled without it), otherwise in the outside editor of zupo.par
// entry 65, waiting for it.

#include "params/folderbrowser.h"
#include "params/paramsnapshot.h"

#include <QDialog>
#include <QString>

#include <functional>

// Edits a file as the project's settings say: with useQelEditor in a
// text-editor window of its own (Topenproj::editFileInWindow, nothing
// without it), otherwise in the outside editor of zupo.par entry 65,
// waiting for it. Nothing for an empty name.
void editFileAsConfigured(const QString &file);

class QComboBox;
class QLabel;
class QPushButton;

class Topenproj : public QDialog {
    Q_OBJECT
public:
    explicit Topenproj(QWidget *parent = nullptr);

    // The folder the list shows ("the folder"), without a closing '/'.
    QString Directory() const { return Folders->folder(); }
    // Moves the folder list: to the folder when it exists, to the process's
    // current folder when it does not; an empty text leaves the list where
    // it is. Runs the folder check.
    void setDirectory(const QString &folder);
    // Hides the point-file field, its "Vælg katalog" button and its label.
    void hidePointFileRow();

    // Shows the dialog modally (platform::runModal) and returns its result.
    // Anything but OK puts the project folder and the parameters in memory
    // back as they were when the dialog was created.
    int run();

    // The folder check (status text, "&OK", "&Initialisér"), run whenever
    // the folder browser moves.
    void FolderCheck();
    // "&Ny mappe": asks for a name and creates that folder in the folder.
    void NyMappeClick();
    // "&Initialisér": copies the parameter files into the folder.
    void InitBtnClick();
    // "Vælg katalog": chooses the point file ("-" when cancelled).
    void VaelgKatalogClick();
    // "Redigér fil": nothing when the point-file field is empty.
    void RedigerFilClick();
    // Edits a file in a text-editor window of its own, modally.
    static std::function<void(const QString &fileName)> editFileInWindow;
    // The recent-folder box was picked from or typed in and left.
    void RecentFolderChange();
    // "&OK": the folder becomes the newest recent folder; closes with OK.
    void OKBtnClick();
    // "&Fjern fra liste" of the recent-folder box's list, for the entry in
    // that row: it leaves the box and the stored list.
    void removeRecentFolder(int row);

    FolderBrowser *Folders;
    QLabel *StatusLabel;
    QPushButton *NyMappeBtn;
    QPushButton *InitBtn;
    QComboBox *RecentFolderBox;
    QLabel *PunktLabel;
    QComboBox *PointFileBox;
    QPushButton *VaelgKatalogBtn;
    QPushButton *RedigerFilBtn;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void buildControls();
    void setStatus(const QString &text, bool okEnabled);
    void showRecentFolderMenu(const QPoint &pos);

    const ProjectParamsSnapshot m_before;
};
