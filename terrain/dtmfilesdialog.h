#pragma once
// TdtmFiles, "Opret DTM-liste (DTM.PAR)": builds and keeps the tile list
// dtm.par of a folder of elevation grids (terrain/dtmtilelist.h). The
// folder (Edit1) and the file mask (ComboBox1, "*.asc" or "*.tif") list the
// grid files; "&Opret" (or "Opdatér" when the list exists) turns every
// listed file into its tile line and writes dtm.par; "&Luk" does the same
// and closes; "&Vis" draws the footprints of the folder's tile list in the
// code of ComboBox3. "&Fjern fra liste" in the list's pop-up menu drops the
// selected names; a double click on a name shows the file's facts.
// Created by its opener for each use. GUI thread only.

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TdtmFiles : public QDialog {
    Q_OBJECT
public:
    explicit TdtmFiles(QWidget *parent = nullptr);

    // The folder whose files are listed (the opener sets the DTM folder).
    // A folder typed bare lies in the project folder.
    void setFolder(const QString &folder);

    // Lists the folder's files that match the mask, compares the count with
    // an existing dtm.par and names the create button.
    void ComboBox1Change();
    // Every listed name whose file exists becomes its tile line; the list
    // is written as dtm.par. False (with the error window) when it cannot
    // be written.
    bool opretButtonClick();
    void Button1Click();
    void Button4Click();
    void Fjernfraliste1Click();
    // A double click on a listed name: the file's facts in "Fil info"
    // (TfrFileInfo); nothing when the file is not there.
    void ListBox1DblClick(const QString &name);

    // Redraws the map after "&Vis" (set by the opener).
    std::function<void()> redrawMap;

    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QListWidget *ListBox1;
    QLabel *lblNumberFound;
    QComboBox *ComboBox3;
    QPushButton *opretButton;
    QPushButton *Button1;
    QPushButton *Button4;

private:
    QString folder() const;
    void showCount();
};

// TfrFileInfo: the facts of one file (name looked up, file name, size,
// last change and short name; the short name is the file name, as this
// system has no 8.3 names), with "&OK".
class TfrFileInfo : public QDialog {
public:
    explicit TfrFileInfo(const QString &file, QWidget *parent = nullptr);

    QLabel *lblFile, *lblName, *lblSize, *lblModified, *lblShortName;
};
