#pragma once
// TqelInitParF, "Initialisér Qel-mappe": the choice of the folder template
// (qelinit.par) whose parameter files initialise a folder. It shows the
// target folder, the short names of the templates in initLines
// (params/qelinitpar.h), and the long name and source folder of the one
// chosen. It lives only while shown and opens centred on the main window.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TqelInitParF : public QDialog {
    Q_OBJECT
public:
    explicit TqelInitParF(QWidget *parent = nullptr);

    // Shows the target folder and fills the list with the templates of
    // initLines, the first one chosen.
    void setup(const QString &targetFolder);
    // The chosen template: its index in initLines (1 for the first), 0 when
    // there is none.
    int selectedTemplate() const;
    // The folder the parameter files are copied from.
    QString sourceFolder() const;

    QLineEdit *TargetEdit;  // "Par. kopieres til:"
    QComboBox *TypeCombo;   // "Opgave-type:"
    QLineEdit *LangEdit;
    QLineEdit *SourceEdit;  // "Par. kopieres fra: "
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTemplate(int index);
};
