#pragma once
// TpktInfoFrm, the info-line window ("Info linier"; callers set their own
// caption): a grid of 25 editable rows with the columns "Navn" and "Data"
// whose rows can be moved, a hidden line list, a hidden check box "Gem
// eksisterende info" that a caller may show, "&OK" and "&Afbryd". The
// window neither fills nor reads the grid and the list: its callers do.

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTableWidget;

class TpktInfoFrm : public QDialog {
public:
    static constexpr int gridRows = 25;

    explicit TpktInfoFrm(QWidget *parent = nullptr);

    QTableWidget *StringGrid1;
    QListWidget *ListBox1;
    QCheckBox *CheckBox1;
    QPushButton *OKButton;
    QPushButton *CancelButton;
};
