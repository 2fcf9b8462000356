#pragma once
// TdefCodeF, "Kode": the point code of one layer of the GIS import, typed
// or chosen from the code table ("kode | beskrivelse"), or taken from the
// code-table row whose theme is the source's file name.

#include <QDialog>

class QCheckBox;
class QComboBox;

class TdefCodeF : public QDialog {
    Q_OBJECT
public:
    explicit TdefCodeF(QWidget *parent = nullptr);
    QComboBox *ComboBox1;
    QCheckBox *CheckBox1;
};
