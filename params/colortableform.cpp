/*
 * Looks up and changes the colour drawn for a colour number, and shows those colours as pages of
 * swatches on one reused set of buttons. Filling a page copies its colours from the table in
 * memory into m_colors; clicks in edit mode change only that copy. Storing the page copies it
 * back, and must happen while m_page still names the page the copy belongs to.
 */
#include "params/colortableform.h"

#include "core/dialogbuttons.h"
#include "core/colors.h"
#include "core/errorwindow.h"
#include "params/colortable.h"
#include "platform/dialogs.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The table position that holds a colour number: the position whose
// number it is, else the position of the same index; 0 outside 1 to 256.
int positionOf(int nr)
{
    if (nr < 1 || nr > numColorPositions)
        return 0;
    // The lowest position wins when a number is listed twice. With 40 listed at position 25 the
    // result is 25; with 40 listed nowhere it is 40.
    for (int k = 1; k <= numColorPositions; ++k)
        if (colorNr[k] == nr)
            return k;
    return nr;
}

// Palette positions keep their fixed colour.
constexpr int lastPaletteNr = 21;

}  // namespace

QRgb colorTableColor(int nr)
{
    const int k = positionOf(nr);
    // The test is on the position, not the number: number 50 listed at position 7 also gets its
    // plain colour. Number 0 and numbers above 256 come here as position 0.
    if (k <= lastPaletteNr)
        return getColorPlain(nr);
    return colorVal[k];
}

void setColorTableColor(int nr, QRgb color)
{
    const int k = positionOf(nr);
    if (k <= lastPaletteNr)
        return;
    // A number not yet listed takes over the position of its own index, replacing the number that
    // stood there.
    colorNr[k] = nr;
    colorVal[k] = color;
}

TedtcolF::TedtcolF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Redigér farver"));
    auto *layout = new QVBoxLayout(this);
    Pages = new QTabBar(this);
    for (int page = 0; page < pageCount; ++page) {
        const int first = page * swatchesPerPage;
        const int last = page == pageCount - 1 ? 255 : first + swatchesPerPage - 1;
        // The fifth caption is written without the blank before its dash.
        const QString caption = page == 4 ? QStringLiteral("%1 -%2").arg(first).arg(last)
                                          : QStringLiteral("%1 - %2").arg(first).arg(last);
        Pages->addTab(caption);
    }
    layout->addWidget(Pages);
    auto *grid = new QGridLayout;
    for (int i = 0; i < swatchesPerPage; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(48, 32);
        m_swatches[i] = button;
        // Six swatches to a row: position 13 lies in row 2, column 1, counted from 0.
        grid->addWidget(button, i / 6, i % 6);
        connect(button, &QPushButton::clicked, this, [this, i] { swatchClick(i); });
    }
    layout->addLayout(grid);
    const OkCancelButtons okCancel =
        addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr, .okDefault = false});
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    layout->addLayout(okCancel.row);
    connect(OKBtn, &QPushButton::clicked, this, &TedtcolF::okClick);
    connect(Pages, &QTabBar::currentChanged, this, [this](int page) {
        if (page == m_page)
            return;
        // Must precede the change of m_page, from which numberAt works out the numbers to store
        // under.
        if (edt)
            storePage();
        m_page = page;
        fillPage();
    });
    fillPage();
}

void TedtcolF::showEvent(QShowEvent *event)
{
    // Set here and not in the constructor, because the caller sets edt after construction.
    OKBtn->setVisible(edt);
    CancelBtn->setVisible(edt);
    showPage(0);
    QDialog::showEvent(event);
}

int TedtcolF::numberAt(int position) const { return m_page * swatchesPerPage + position; }

void TedtcolF::showPage(int page)
{
    // The tab bar sends no currentChanged for the page already current, so that page is refilled
    // directly.
    if (page == m_page) {
        fillPage();
        return;
    }
    Pages->setCurrentIndex(page);
}

void TedtcolF::fillPage()
{
    for (int i = 0; i < swatchesPerPage; ++i) {
        const int nr = numberAt(i);
        QPushButton *button = m_swatches[i];
        // On the last page position 16 is number 256; positions 17 to 29 are hidden.
        button->setVisible(nr <= numColorPositions);
        if (nr > numColorPositions)
            continue;
        m_colors[i] = colorTableColor(nr);
        const QColor color = QColor::fromRgb(m_colors[i]);
        const QString text = color.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black");
        button->setText(QString::number(nr));
        button->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border-radius: 8px;")
                                  .arg(color.name(), text));
    }
}

void TedtcolF::storePage()
{
    if (m_page == 0)
        return;
    for (int i = 0; i < swatchesPerPage; ++i)
        if (numberAt(i) <= numColorPositions)
            setColorTableColor(numberAt(i), m_colors[i]);
}

void TedtcolF::swatchClick(int position)
{
    const int nr = numberAt(position);
    if (!edt) {
        selCol = nr;
        accept();
        return;
    }
    if (m_page == 0) {
        err_win(QStringLiteral("Farverne 0 - 29 kan ikke ændres"));
        return;
    }
    QColorDialog dialog(QColor::fromRgb(m_colors[position]), this);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    // The table itself gets this colour when the page is left or OK is clicked.
    m_colors[position] = dialog.selectedColor().rgb();
    QPushButton *button = m_swatches[position];
    button->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 8px;").arg(dialog.selectedColor().name()));
}

void TedtcolF::okClick()
{
    // The file is written from the table in memory, so the shown page has to be stored first.
    storePage();
    write_color_table();
    accept();
}
