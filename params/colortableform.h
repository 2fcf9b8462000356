#pragma once
// TedtcolF, "Redigér farver": the colour-table window. Nine pages of 30
// numbered swatches ("0 - 29" ... "240 - 255"), numbers page × 30 +
// position; numbers above 256 have no swatch.
//
// Edit mode (edt true): "&OK" and "&Afbryd" are shown. The colours 0 to 29
// cannot be changed ("Farverne 0 - 29 kan ikke ændres"); a click on another
// swatch asks for a colour. Leaving a page stores its colours in the colour
// table in memory (params/colortable.h); "&OK" stores the page shown and
// writes the colour-table file. "&Afbryd" writes nothing, but pages left
// before stay stored in memory.
//
// Pick mode (edt false): the buttons are hidden; a click on a swatch sets
// selCol to its number and closes the window; closing it otherwise leaves
// selCol at 0.
//
// The caller sets the caption and edt, runs it with platform::runModal and
// in pick mode reads selCol.

#include <QDialog>

#include <array>

class QPushButton;
class QTabBar;

class TedtcolF : public QDialog {
    Q_OBJECT
public:
    explicit TedtcolF(QWidget *parent = nullptr);

    bool edt = true;
    int selCol = 0;

    static constexpr int swatchesPerPage = 30;
    static constexpr int pageCount = 9;

    // The swatch of a position on the shown page, and its click.
    QPushButton *swatch(int position) const { return m_swatches[position]; }
    void swatchClick(int position);
    // The colour number of a position on the shown page.
    int numberAt(int position) const;
    // Shows another page (storing the one left, in edit mode).
    void showPage(int page);

    QTabBar *Pages;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillPage();
    void storePage();
    void okClick();

    std::array<QPushButton *, swatchesPerPage> m_swatches{};
    std::array<QRgb, swatchesPerPage> m_colors{};
    int m_page = 0;
};

// The colour a colour number is drawn in now, and its change in the colour
// table in memory (numbers 1 to 256).
QRgb colorTableColor(int nr);
void setColorTableColor(int nr, QRgb color);
