#pragma once
// "Billedstørrelse" (TPictSizeF): the size of a background picture in
// pixels and on the map. The map width and height may be changed; with
// "Lås" the other follows in the bitmap's proportions. "&OK" sets the
// rectangle from its lower-left corner (xmin, ymin), which stays.

#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;

class TPictSizeF : public QDialog {
    Q_OBJECT
public:
    explicit TPictSizeF(int index, QWidget *parent = nullptr);

    QLineEdit *Edit4;  // width in pixels
    QLineEdit *Edit1;  // height in pixels
    QLineEdit *Edit2;  // "Bredde" in metres
    QLineEdit *Edit3;  // "Højde" in metres
    QCheckBox *LockBox;  // "Lås"

    void Edit2Exit();  // leaving the width: the height follows when locked
    void Edit3Exit();  // leaving the height: the width follows when locked
    void OKClick();
    // "Bredde" and "Højde" as OK reads them.
    std::vector<NumberField> numberFields() const;

private:
    bool readMetres(double &width, double &height) const;
    int m_index;
};

// Runs the dialog for the picture; true when "&OK" changed it.
bool showPictureSize(int index, QWidget *parent = nullptr);
