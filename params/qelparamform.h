#pragma once
// TQelParamForm, "Qel Indstillinger": the modal dialog over the maker-wide
// entries of zupo.par (params/zupopar.h) that all the survey programs
// share, plus the default project folder (registry "Defproj"), the outside
// text editor and the window theme of the running program.
//
// Pages: "Generelle", "Udskrifter", "Tekster", "Kataloger", "Katalog
// områder" (the folder and extension of each file kind), "Kode system",
// "Parameterfiler" and "Teknik". The fields are filled when the dialog is
// created (FormCreate); "&OK" (Button1Click) writes the entries, derives the
// working settings from them (paramsToGlobals), rewrites zupo.par at once
// and applies the chosen window theme to the running program only.
// "&Afbryd" changes nothing at all, the PROJ folder included.
//
// Yes/no entries are written "JA"/"NEJ". Entry 35 (printout header) is
// written as the result protocol reads it: "JA" a header on every page,
// "S1" on the first page only, "NEJ" none.
//
// A folder whose folder is not reachable when the dialog opens keeps its
// stored text, so that OK does not erase folders of a drive that is offline.
//
// An entry shown in a spin field (other than the UTM/NTM zone) that is not
// a whole number keeps the dialog from opening: loadError() names it, and
// the caller shows it instead of the dialog. A whole number outside the
// field's range shows as the nearest limit.

#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class PathField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TQelParamForm : public QDialog {
    Q_OBJECT
public:
    // withDefaultProject false leaves out the "Standard projekt-mappe" row
    // (Qeleditor).
    explicit TQelParamForm(bool withDefaultProject = true, QWidget *parent = nullptr);

    // Why the dialog cannot be shown; empty when it can.
    QString loadError() const { return m_loadError; }

    void Button1Click();  // "&OK"
    void ComboBox2Change();
    // The number fields as OK checks them: the earth radius, the page width
    // and, while it is shown, the scale of the local system.
    std::vector<NumberField> numberFields() const;
    // Page buttons.
    void chooseProjFolder();
    void chooseEditor();
    void chooseCodeTable(PathField *field, const QString &title);
    void editCodeTable(const PathField *field);
    void KatalogDirClick(int row, int column);
    void Button3Click();  // "&Ext"
    void Button5Click(int tag);
    void chooseDefaultProject();
    void Button4Click();  // "Skærme"

    QTabWidget *PageControl1;
    // Generelle
    QComboBox *angleCombo, *systemCombo, *heightCombo, *hemisphereCombo, *themeCombo;
    QLabel *scaleLabel;
    QLineEdit *scaleEdit, *earthRadiusEdit, *projEdit, *editorEdit;
    QSpinBox *zoneSpin;
    QPushButton *projBtn, *editorBtn;
    QCheckBox *qelEditorCheck, *warnOverwriteCheck;
    // Udskrifter
    QSpinBox *printDecimals[5];  // entries 5, 6, 7, 123, 4
    QCheckBox *rightJustifyCheck, *headerCheck, *headerFirstOnlyCheck, *startPageCheck, *endPageCheck;
    QComboBox *pageWidthCombo, *printerPortCombo;
    QSpinBox *pageLengthSpin;
    // Tekster: entries 37 to 41, 222 to 226
    QLineEdit *headings[10];
    // Kataloger
    QSpinBox *catDecimals[6];  // entries 46, 47, 48, 49, 124, 169
    QComboBox *pointCatCombo, *obsCatCombo;
    // Katalog områder
    QTableWidget *KatalogDir;
    QPushButton *extBtn;
    // Kode system
    QSpinBox *codeSystemSpin, *codeLengthSpin, *specialCodeSpin, *infoSystemSpin;
    PathField *stdKodeEdit, *dsflKodeEdit, *tyxKodeEdit;
    QPushButton *stdKodeBtn, *dsflKodeBtn, *tyxKodeBtn, *stdEditBtn, *dsflEditBtn, *tyxEditBtn;
    // Parameterfiler: zupo2.par, zupo3.par, tyx.par, the web-service lists
    QLineEdit *defProjEdit = nullptr;
    QPushButton *defProjBtn = nullptr, *defProjClearBtn = nullptr;
    QLineEdit *parFolderEdits[4];
    QPushButton *parFolderBtns[4];
    // Teknik
    QPushButton *screensBtn;
    QPlainTextEdit *techMemo;

    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void buildPages(bool withDefaultProject);
    void FormCreate();
    NumberField earthRadiusField() const;
    NumberField scaleField() const;
    NumberField pageWidthField() const;

    QString m_loadError;
};

// TParExtension, "Vælg extension (fil-type)": the extension(s) of a file
// kind, several separated by commas.
class TParExtension : public QDialog {
    Q_OBJECT
public:
    explicit TParExtension(QWidget *parent = nullptr);

    QLabel *KindLabel;
    QLineEdit *ExtEdit;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
