#pragma once
// Tred3DKodfrm, "Ret symbologi": one line of a 3D code table (a material,
// core/materialline.h) edited on the pages "&Generel", "Symbol" and
// "Billede". The geometry list opens disabled; a caller that lets the
// keyword change enables it. Which of the file, scale and cube-map fields
// can be edited follows the keyword.
//
// OK checks every field before it writes any: a colour that is not a
// whole number (decimal, or hexadecimal after "$") is named in the error
// window and the dialog stays open with the record as it was.

#include "core/materialline.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

class Tred3DKodfrm : public QDialog {
public:
    explicit Tred3DKodfrm(const table_data_3d &mat, QWidget *parent = nullptr);

    // The record as edited (after OK), or as given.
    table_data_3d mat3DRec;

    // The keyword of a label of the geometry list; "-" for any other text.
    static QString keywordOfLabel(const QString &label);
    // The fields set up for a keyword (also when a label is chosen).
    void setKeyword(const QString &keyword);
    // Writes the fields into mat3DRec; false when the colour is not a
    // number (nothing is written then).
    bool writeBack();

    QTabWidget *PageControl1;
    QLineEdit *CodeEdit;           // "Punktkode"
    QComboBox *GeomTypeBox;        // "Geometritype"
    QLineEdit *ColorEdit;          // "Farve"
    QToolButton *ColorSwatch;      // "Vælg farve": the colour dialog
    QSlider *TransparencyBar;      // "Gennemsigtighed"
    QCheckBox *PickableBox;        // "Lokalisérbar"
    QLineEdit *ThemeEdit;          // "Tema"
    QDoubleSpinBox *SizeSpin;      // "Størrelse"
    QLineEdit *SymbolFileEdit;     // "3D-symbol"
    QPushButton *SymbolFileButton, *SymbolClearButton;
    QDoubleSpinBox *SymbolScaleSpin;  // "Skalering / Størrelse"
    QLineEdit *TextureEdit;        // "Tekstur"
    QPushButton *TextureButton, *TextureClearButton;
    QCheckBox *CubemapBox;         // "Cubemap"
    QDoubleSpinBox *TileSpin;      // "Tile-størrelse (0.0 for fuldt billede)"

private:
    void paintColorSwatch();
    void chooseColor();
    QString m_keyword;
};

// The colour of a "Farve" text: decimal, or hexadecimal after "$"; false
// when it is neither.
bool colorOfText(const QString &text, int &color);
// "$" and eight upper-case hexadecimal digits.
QString colorText(int color);
