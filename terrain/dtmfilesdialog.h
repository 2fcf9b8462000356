#pragma once
// TdtmFiles, "Opret DTM-liste (DTM.PAR)": builds and keeps the tile list
// dtm.par of a folder of elevation grids (terrain/dtmtilelist.h). The
// folder (Edit1) and the file mask (ComboBox1, "*.asc" or "*.tif") list the
// grid files; "&Opret" (or "Opdatér" when the list exists) turns every
// listed file into its tile line and writes dtm.par; "&Luk" does the same
// and closes; "&Vis" draws the footprints of the folder's tile list in the
// code of ComboBox3. "&Fjern fra liste" in the list's pop-up menu drops the
// selected names. Created by its opener for each use. GUI thread only.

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
