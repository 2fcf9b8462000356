#pragma once
// "Vælg symbol": the characters of one font in a grid, each drawn in the
// font at 32 pixels in the symbol colour on white. A click selects a
// character, a double click or OK takes it; the dialog's text is then that
// one character (empty after "&Afbryd" or without a selection).

#include <QColor>
#include <QDialog>
#include <QFont>

class QTableWidget;
class QPushButton;

class TCharMapFrm : public QDialog {
public:
    TCharMapFrm(const QFont &font, const QColor &colour, QWidget *parent = nullptr);

    // The selected character, or empty.
    QString selectedText() const;
    // Selects the cell of a character; false when the grid does not hold it.
    bool selectCharacter(QChar c);

    QTableWidget *Grid;
    QPushButton *OKBtn, *CancelBtn;
};

// Opens the character map for the font; the chosen character, or empty
// when nothing was chosen.
QString pickSymbolCharacter(const QFont &font, const QColor &colour, QWidget *parent);
