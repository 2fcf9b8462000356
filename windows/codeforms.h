#pragma once
// The small windows of the "K&oder" menu and of "Redigér filter":
// TkodsysFrm ("Kodesystem") chooses the code system and whether the codes
// of the data are rewritten; TedtConCodesF ("Konvertér koder") and
// TedtCodeInfoF ("Info for koder") open a conversion table and show its
// rows before the command runs; TFiltFrm ("Filter") shows a filter file as
// two lists of ranges, reads and writes it. Each is created for one use and
// shown through platform::runModal.

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TkodsysFrm : public QDialog {
public:
    // The radio group shows the current code system (kodeSystem).
    explicit TkodsysFrm(QWidget *parent = nullptr);

    // The chosen system, 1 to 4.
    int chosenSystem() const;

    QGroupBox *RadioGroup1;    // "Ny kodesystem type"
    QButtonGroup *systems;     // ids 1 to 4
    QCheckBox *CheckBox1;      // "Ret koder i data"
    QPushButton *OKButton;
    QPushButton *CancelButton;
};

// A conversion table's window: two read-only columns and "&Åbn".
class TconversionTableForm : public QDialog {
public:
    QTableWidget *StringGrid1;
    QPushButton *OpenButton;   // "&Åbn"
    QPushButton *OKButton;
    QPushButton *CancelButton;

    // The grid shows the pairs 1 to count below its header row.
    void showPairs(const QString *from, const QString *to, int count);

protected:
    TconversionTableForm(const QString &caption, const QString &first, const QString &second,
                         QWidget *parent);
};

// "Konvertér koder": "&Åbn" reads a code-conversion table ("Åbn
// Kode-konverteringstabel").
class TedtConCodesF : public TconversionTableForm {
public:
    explicit TedtConCodesF(QWidget *parent = nullptr);
    void openTable();
};

// "Info for koder": "&Åbn" reads an info table ("Åbn
// Info-konverteringstabel").
class TedtCodeInfoF : public TconversionTableForm {
public:
    explicit TedtCodeInfoF(QWidget *parent = nullptr);
    void openTable();
};

class TFiltFrm : public QDialog {
public:
    // Both lists and the file label empty.
    explicit TFiltFrm(QWidget *parent = nullptr);

    // Reads a filter file into the ranges in memory (they are replaced) and
    // the two lists; the label names the file. False, with "Fejl ved
    // filter-fil :" and the name, when it could not be read.
    bool readFilter(const QString &file);
    // "&Hent" and "&Gem" through the file dialog.
    void fetchFilter();
    void storeFilter();

    QPlainTextEdit *Memo1;     // "Punktnr filter"
    QPlainTextEdit *Memo2;     // "Punktkode filter"
    QLabel *FileLabel;
    QPushButton *FetchButton;  // "&Hent"
    QPushButton *SaveButton;   // "&Gem"
    QPushButton *OKButton;
    QPushButton *CancelButton;
};

// The lines of a text list (a line per range).
QStringList memoLines(const QPlainTextEdit &memo);
