/*
 * Shows the version, the names and counts of the open document, its coordinate extents and its DTM
 * grid in a dialog. The constructor builds the widgets without values; showEvent has FormShow fill
 * them from the program's globals at each showing, since showAboutBox reuses a box that exists.
 * Clicks on the OK button or the panels lead to close(), which closeEvent holds back until the box
 * has been up for a minimum time.
 */
#include "mainwindow/aboutbox.h"

#include "core/dialogbuttons.h"
#include "core/document.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "mainwindow/settingscommands.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/keyboardhandover.h"
#include "platform/process.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Least time from showEvent until closeEvent lets the box go.
constexpr int closeDelayMs = 500;

// Created without a parent: the grid layout it is added to hands it over to the info panel, which
// then owns it. Read-only text can still be selected and copied.
QLineEdit *aboutField()
{
    auto *edit = new QLineEdit;
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Om Tyx..."));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    m_topPanel = new QWidget;
    auto *top = new QVBoxLayout(m_topPanel);
    auto *title = new QLabel(QStringLiteral("Qel Grafisk Editor"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    VersionLabel = new QLabel;
    top->addWidget(title);
    top->addWidget(VersionLabel);
    layout->addWidget(m_topPanel);

    m_infoPanel = new QWidget;
    auto *grid = new QGridLayout(m_infoPanel);
    int row = 0;
    // Both the member pointer and row are taken by reference, so a call sets the member and moves
    // on a row. The field spans three columns to match the three extents columns below.
    const auto addRow = [&](const QString &caption, QLineEdit *&edit) {
        edit = aboutField();
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("Punktkatalog"), PunktkatalogEdit);
    addRow(QStringLiteral("Projektmappe"), ProjektEdit);
    addRow(QStringLiteral("Opgave"), OpgaveEdit);
    addRow(QStringLiteral("Antal punkter"), NumPktEdit);
    addRow(QStringLiteral("Tekster"), NumTxtEdit);
    addRow(QStringLiteral("Antal Info-linier"), NumInfoEdit);
    addRow(QStringLiteral("Valgte"), NumSelEdit);
    // row stands still in this loop: after the seven rows above it is 7, so the headings are in
    // row 7, Min in 8, Max in 9, and the DTM line follows in 10.
    for (int c = 0; c < 3; ++c) {
        Headings[c] = new QLabel;
        grid->addWidget(Headings[c], row, c + 1);
        MinEdits[c] = aboutField();
        MaxEdits[c] = aboutField();
        grid->addWidget(MinEdits[c], row + 1, c + 1);
        grid->addWidget(MaxEdits[c], row + 2, c + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Min")), row + 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Max")), row + 2, 0);
    row += 3;
    DtmLabel = new QLabel;
    DtmEdit = aboutField();
    grid->addWidget(DtmLabel, row, 0);
    grid->addWidget(DtmEdit, row, 1, 1, 3);
    layout->addWidget(m_infoPanel);

    auto *rights = new QLabel(QStringLiteral("© Qel. Alle rettigheder forbeholdes."));
    Label15 = new QLabel(QString::fromLatin1(qelHomePage));
    Label15->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    Label15->setCursor(Qt::PointingHandCursor);
    layout->addWidget(rights);
    layout->addWidget(Label15);
    const OkCancelButtons ok =
        addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelCaption = nullptr});
    OKButton = ok.ok;
    layout->addLayout(ok.row);

    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    // A plain QLabel passes mouse clicks on to its parent, so a click on a caption reaches the
    // panel's filter, while a QLineEdit keeps its clicks for selecting text.
    for (QObject *clickable : {static_cast<QObject *>(m_topPanel), static_cast<QObject *>(m_infoPanel),
                               static_cast<QObject *>(Label15)})
        clickable->installEventFilter(this);
    // restart() and elapsed() need a timer that has been started.
    m_shown.start();
}

void TAboutBox::FormShow()
{
    VersionLabel->setText(QStringLiteral("Qel Version 6.5.3 (2025.06.01) (64)"));
    PunktkatalogEdit->setText(upperDK(dataFileName));
    ProjektEdit->setText(upperDK(QelPrjDir));
    OpgaveEdit->setText(upperDK(trimBlanks(opgave)));
    NumPktEdit->setText(QString::number(numPkt));
    NumTxtEdit->setText(QString::number(numTxt));
    NumInfoEdit->setText(QString::number(numInfo));
    NumSelEdit->setText(QString::number(numSel));
    // Entries 39, 40 and 41 of zupoPar head the three columns.
    for (int c = 0; c < 3; ++c)
        Headings[c]->setText(zupoPar[size_t(39 + c)].value);
    if (numPkt > 0 || numTxt > 0) {
        double xmin = 0, ymin = 0, zmin = 0, xmax = 0, ymax = 0, zmax = 0;
        getExtents(xmin, ymin, zmin, xmax, ymax, zmax);
        std::array<double, 2> lo{ymin, xmin}, hi{ymax, xmax};
        // Without either order the columns are y, x. "NE" negates x, which swaps its ends: x from
        // 100 to 250 becomes -250 to -100, hence -xmax in lo. "EN" shows the same values with the
        // columns exchanged.
        if (axisOrder == u"NE") {
            lo = {ymin, -xmax};
            hi = {ymax, -xmin};
        } else if (axisOrder == u"EN") {
            lo = {-xmax, ymin};
            hi = {-xmin, ymax};
        }
        for (int c = 0; c < 2; ++c) {
            MinEdits[c]->setText(trimBlanks(fmtXY(lo[size_t(c)])));
            MaxEdits[c]->setText(trimBlanks(fmtXY(hi[size_t(c)])));
        }
        MinEdits[2]->setText(trimBlanks(fmtZ(zmin)));
        MaxEdits[2]->setText(trimBlanks(fmtZ(zmax)));
    } else {
        for (int c = 0; c < 3; ++c) {
            MinEdits[c]->setText(QStringLiteral("-"));
            MaxEdits[c]->setText(QStringLiteral("-"));
        }
    }
    if (dtmLoaded && dtmGrid) {
        DtmLabel->setText(QStringLiteral("Aktiv DTM-grid: "));
        DtmEdit->setText(upperDK(dtmGrid->fname));
        // Undoes the hide() of an earlier showing without a grid.
        DtmEdit->show();
    } else {
        DtmLabel->setText(QStringLiteral("DTM-grid ikke indlæst"));
        DtmEdit->hide();
    }
}

void TAboutBox::showEvent(QShowEvent *event)
{
    m_shown.restart();
    FormShow();
    QDialog::showEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent *event)
{
    const qint64 left = closeDelayMs - m_shown.elapsed();
    // Closed 120 ms after showing, 380 are left and the GUI thread sleeps 381. The test also keeps
    // a negative rest out of the unsigned cast.
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left) + 1);
    QDialog::closeEvent(event);
}

// close() sends a close event, so the click goes through the delay in closeEvent.
void TAboutBox::OKButtonClick() { close(); }

// Acts on the release of any mouse button; other events go on to QDialog.
bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label15)
            platform::openWithSystem(QString::fromLatin1(qelHomePage));
        else
            OKButtonClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The main window owns the box and is searched for it by type, so at most one is created here per
// window.
void showAboutBox(QWidget &mainWindow)
{
    auto *box = mainWindow.findChild<TAboutBox *>(QString(), Qt::FindDirectChildrenOnly);
    if (!box)
        box = new TAboutBox(&mainWindow);
    platform::showWithKeyboard(*box);
}
