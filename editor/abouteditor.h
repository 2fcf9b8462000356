#pragma once
// TAboutBoxEditor, the text editor's about box "Om Tyx...": the project
// folder, the file, its number of lines, the task name and the encoding
// (left empty) in read-only fields, the product line and the version.
// "&OK" or a click on the box closes it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TAboutBoxEditor : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBoxEditor(QWidget *parent = nullptr);

    // Fills the fields: the file, its line count and the version text; the
    // project folder and task name come from the project.
    void fill(const QString &fileName, int lineCount, const QString &version);

    QLineEdit *Edit1;  // Projektmappe
    QLineEdit *Edit2;  // Fil
    QLineEdit *Edit3;  // Antal linjer
    QLineEdit *Edit6;  // Opgave
    QLineEdit *Edit4;  // Encoding
    QLabel *ProductLabel;
    QLabel *VersionLabel;
    QPushButton *OKButton;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
