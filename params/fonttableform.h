#pragma once
// TedtFntF, "Redigér skrift-typer": the font table (core/fonttable.h) as a
// grid of 20 rows, "Nr." and "Font". A font name carries the suffixes
// " Italic" and " Bold" (in that order) for its style.
//
// "&Ret" chooses another font for the selected row (the font dialog starts
// with the row's font and style); "&Ny" fills the first row without a
// number: the number is asked for (suggesting the last filled row's number
// plus 1), then the font; "&Fjern" empties the selected row and moves the
// rows below it up. A double click is "&Ret" on a row with a font, else
// "&Ny". The caller copies the rows in and out (rows(), setRows()) and
// writes the table on OK.

#include <QDialog>
#include <QFont>

#include <array>

class QPushButton;
class QTableWidget;

class TedtFntF : public QDialog {
    Q_OBJECT
public:
    static constexpr int rowCount = 20;
    using Row = std::array<QString, 2>;  // number, font name

    explicit TedtFntF(QWidget *parent = nullptr);

    void setRows(const std::array<Row, rowCount> &rows);
    std::array<Row, rowCount> rows() const;

    void RetClick();
    void NyClick();
    void FjernClick();

    QTableWidget *Grid;
    QPushButton *NyBtn, *RetBtn, *FjernBtn, *OKBtn, *CancelBtn;

private:
    // The font dialog; false when cancelled.
    bool chooseFont(const QString &start, QString &chosen);
};

// A font name with its style suffixes, and back.
QString fontNameWithStyle(const QFont &font);
QFont fontFromStyledName(const QString &name);

// "Redigér fil" of the font table: the editor with the table's rows; on OK
// the rows are copied back, the table is written and true is returned. The
// table is read again in every case.
bool editFontTable(QWidget *parent);
