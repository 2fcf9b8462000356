#pragma once
// TredKodfrm, "Redigér kode": one row of the code table edited page by page
// ("&Kode", "&Punkt", "&Linie", "&Flade", "&Tekst", "&CAD", "&DSFL" and,
// when the 3D code table has a line for the code, a read-only "3D" page).
// The dialog works on its own copy of the row (kodeRec): the caller gives
// the row, runs the dialog and after OK takes kodeRec back into the table.
//
// OK writes every field back into kodeRec; "Min. Skala" must be a number
// from 0 and "Max. Skala" one larger than it (the error window names the
// field, the "&Kode" page is shown and the dialog stays open); any other
// number the field readers reject is stored as the undefined value. A row that the code-table file
// could not give back as it is (a text too long for its column, a
// separator inside a cell or symbol, ...) is not taken: the error window
// names the code and the fields, and the dialog stays open.

#include "core/codetable.h"
#include "core/materialline.h"
#include "core/numberfield.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

class TredKodfrm : public QDialog {
public:
    // The page indexes a caller may open.
    enum Page { KodePage = 0, PunktPage, LiniePage, FladePage, TekstPage, CadPage, DsflPage, Page3D };

    explicit TredKodfrm(const table_type &row, QWidget *parent = nullptr);

    // The row as edited (after OK), or as given.
    table_type kodeRec;
    // The 3D line of the code, when the 3D page is shown.
    table_data_3d mat3DRec;

    void showPage(int page);
    // Writes the fields into kodeRec; false (the row named in the error
    // window) when the edited row would not survive a save.
    bool writeBack();

    QTabWidget *PageControl1;
    // "&Kode"
    QLineEdit *KodeEdit, *BeskrivEdit, *FeatureEdit;
    QComboBox *MinScaleBox, *MaxScaleBox, *GeomTypeBox;
    QCheckBox *SnapBox, *LockedBox;
    QSpinBox *PrioritySpin;
    // "&Punkt"
    QButtonGroup *SymbTypeGroup;  // ids 0 "Punkt" to 4 "SVG"
    QSpinBox *SymbColorSpin;
    QDoubleSpinBox *SymbSizeSpin;
    QLineEdit *SymbFontEdit, *SymbEdit;
    QLabel *SymbFontLabel, *ErrorLabel;
    QCheckBox *SymbolFontBox;
    QSpinBox *SymbNrSpin;
    QLabel *SymbCountLabel;
    QToolButton *SymbFontBtn, *SymbPickBtn, *TextFontBtn;
    QLabel *SymbPreview;  // the list symbol at its number
    QToolButton *SymbFirstBtn, *SymbPrevBtn, *SymbNextBtn, *SymbLastBtn;
    QComboBox *CellBox;
    QLabel *CellDescLabel;
    // "&Linie"
    QSpinBox *LineColorSpin, *LineWidthSpin;
    QComboBox *LineStyleBox;
    QLabel *LineWidthPreview;
    // "&Flade"
    QSpinBox *ShapeLineColorSpin, *ShapeLineWidthSpin, *ShapeFillColorSpin;
    QComboBox *ShapeLineStyleBox, *ShapeFillStyleBox;
    QLabel *ShapeLineWidthPreview, *ShapeFillSample;  // the pen preview, the pattern in the fill colour
    // "&Tekst"
    QLineEdit *TextFontEdit;
    QLabel *TextFontLabel;
    QSpinBox *TextColorSpin, *TextOutlineColorSpin;
    QComboBox *TextBoxBox;
    QCheckBox *TextOutlineBox;
    // "&CAD"
    QSpinBox *LevelSpin, *ColorSpin, *CadLineStyleSpin, *CadLineWidthSpin;
    QLineEdit *CadCellEdit, *TextHeightEdit, *TextWidthEdit, *CadFontEdit;
    // "&DSFL"
    QLineEdit *DsflKEdit, *DsflUEdit, *AccEdit;
    // "3D"
    QWidget *Page3DWidget;
    QComboBox *Type3DBox;
    QLineEdit *Color3DEdit, *File3DEdit, *Scale3DEdit;

private:
    QWidget *kodePage();
    QWidget *punktPage();
    QWidget *liniePage();
    QWidget *fladePage();
    QWidget *tekstPage();
    QWidget *cadPage();
    QWidget *dsflPage();
    QWidget *page3D();
    QSpinBox *colorSpin(QWidget *parent);
    void fill();
    void setSymbType(int type);
    void showSymbolFont();
    void showCellDescription();
    void showSymbolPreview();
    void pickSymbolFont();
    void pickTextFont();
    void pickSymbolChar();
    void fill3D();
    std::vector<QWidget *> m_typeFields[5];
    // The number fields, each described once: watched as they are left,
    // checked at OK and read back by the same description.
    NumberField m_minScaleField, m_maxScaleField;
    NumberField m_symbFontField, m_textFontField, m_textHeightField, m_textWidthField, m_cadFontField, m_accField;
};

// The seven drawn colours of a row from their colour numbers (userColor),
// as every caller does after the dialog's OK.
void deriveKodeColors(table_type &row);
