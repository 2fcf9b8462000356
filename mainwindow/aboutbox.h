#pragma once
// TAboutBox, "Om Tyx...": the version and the project's key figures (point
// file, project folder, task, counts, extents in the column order of the
// coordinate system, the active terrain grid). Shown, not modally, by
// "&Om Tyx..."; filled anew at every showing. A close request within half a
// second of the showing waits for the rest of that half second. "&OK" and
// a click on either panel close it; the web address opens in the browser.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Fills the fields from the document and the settings (FormShow).
    void FormShow();
    void OKButtonClick();

    QLabel *VersionLabel;
    QLineEdit *PunktkatalogEdit, *ProjektEdit, *OpgaveEdit;
    QLineEdit *NumPktEdit, *NumTxtEdit, *NumInfoEdit, *NumSelEdit;
    QLabel *Headings[3];
    QLineEdit *MinEdits[3];
    QLineEdit *MaxEdits[3];
    QLabel *DtmLabel;
    QLineEdit *DtmEdit;
    QLabel *Label15;  // the web address
    QPushButton *OKButton;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_topPanel = nullptr;
    QWidget *m_infoPanel = nullptr;
    QElapsedTimer m_shown;
};

// "&Om Tyx...": the about box of the main window (made at the first use).
void showAboutBox(QWidget &mainWindow);
