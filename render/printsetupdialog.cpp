/*
 * Runs the page setup for printing: it turns a scale and a paper size into the print area on the
 * map and sets what the printed page carries. Most controls write straight to shared print state
 * as they change, so there is no accept step and closing undoes none of those choices. Changes of
 * scale, paper or frame type meet in Edit2Exit, which reads the paper fields, places the area anew
 * round its centre, drops a loaded user frame and asks for a redraw. Picks, redraws and the print
 * itself go out through the optional callbacks in m_actions. Closing, or else destruction,
 * switches the area and the user frame off.
 */
#include "render/printsetupdialog.h"

#include "core/dialogbuttons.h"
#include "core/filedialogs.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "platform/dialogs.h"
#include "platform/fontmap.h"
#include "render/labels.h"
#include "render/printarea.h"
#include "render/printerdevice.h"
#include "render/printframetexts.h"
#include "render/printframetextsdialog.h"
#include "render/printstate.h"
#include "render/printuserframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Turns null by itself when the closed dialog is deleted, so pageSetupDialog() does not hand out a
// dead pointer.
QPointer<TprintFrm1> openSetupDialog;

// The extra height a standard frame takes compared with a user frame, and so the difference of the
// two height margins: 70 - 14 = 56. Change the three together. On a page 297 mm high the standard
// frame leaves 227 mm and the user frame 283 mm, and switching type moves the field between just
// these two.
constexpr int titleBlockMm = 56;
// Taken off the printer's page width for both frame types: a page 210 mm wide gives a field of
// 204.
constexpr int widthMarginMm = 6;
constexpr int heightMarginMm = 14;
constexpr int titleFrameMarginMm = 70;

// The value of a paper field (an expression may be typed); undefined when
// it is none the field takes.
double setupFieldValue(const NumberField &field) { return numberFieldValue(field).value_or(undefReal); }

// What the scale and the paper's sides in millimetres may be: the scale
// the bound of a scale denominator, the sides the bound of a sheet.
constexpr NumberRange printScaleRange = NumberRange::wholeFrom(1, 100000000);
constexpr NumberRange paperSideRange = NumberRange::above(0, 10000);

// Rounds to the nearest whole millimetre, halves away from zero: 209.5 gives "210".
QString wholeMm(double value) { return QString::number(std::lround(value)); }

QPushButton *makeSetupButton(const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

}  // namespace

TprintFrm1 *pageSetupDialog() { return openSetupDialog.data(); }

// The state is reset before the tabs are built, because some controls take their start value from
// it, and the fields are filled after that, when the widgets exist. The area only gets its half
// sizes here; it is not placed on the map until it is picked or placed.
TprintFrm1::TprintFrm1(PrintSetupActions actions, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("printFrm1"));
    setWindowTitle(QStringLiteral("Print Sideopsætning"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    openSetupDialog = this;

    // Opening.
    printDlgOpen = true;
    userFrameOn = false;
    printTitle = opgave;
    readPrinterPage();
    // These choices start afresh at each opening, while the frame type, pen scale and background
    // setting carry over from the last one. buildSettingsTab reads the two flags for its check
    // boxes, so they have to be set before it runs.
    printNorthArrow = false;
    printScaleBar = false;
    printFrameBorder = true;
    frameTexts.fill(true);

    auto *layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    buildAreaTab();
    buildFrameTab();
    buildSettingsTab();
    printerLabel = new QLabel(this);
    orientationLabel = new QLabel(this);
    layout->addWidget(printerLabel);
    layout->addWidget(orientationLabel);
    setupButton = makeSetupButton(QStringLiteral("&Setup"), QStringLiteral("Vælg printer og papir-type"), this);
    const OkCancelButtons printLuk = addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Print"));
    printButton = printLuk.ok;
    closeButton = printLuk.cancel;
    printLuk.row->insertWidget(0, setupButton);
    layout->addLayout(printLuk.row);
    connect(setupButton, &QPushButton::clicked, this, [this] {
        // showPrinter renews the labels but leaves the paper fields alone; "&Tilpas" takes the new
        // page size into them.
        if (m_actions.printerSetup && m_actions.printerSetup())
            showPrinter();
    });
    connect(printButton, &QPushButton::clicked, this, [this] { printClick(); });

    tabs->setCurrentIndex(0);
    titleEdit->setText(printTitle);
    // setText does not emit editingFinished, so Edit2Exit does not run while the dialog is still
    // being filled.
    widthEdit->setText(QString::number(printerWidthMm - widthMarginMm));
    heightEdit->setText(QString::number(printerHeightMm - (standardFrame ? titleFrameMarginMm : heightMarginMm)));
    standardRadio->setChecked(standardFrame);
    userRadio->setChecked(!standardFrame);
    frameTextsButton->setEnabled(standardFrame);
    logoEdit->setEnabled(standardFrame);
    logoButton->setEnabled(standardFrame);
    loadFrameButton->setEnabled(!standardFrame);
    // Nothing to read again yet: loadFrameClick enables it once a frame file has been chosen.
    updateFrameButton->setEnabled(false);
    showPrinter();
    {
        // Without the blocker the new text would reach scaleChanged, and through Edit2Exit place
        // an area and redraw the map just because the dialog opened. printScale is therefore set
        // by hand below.
        const QSignalBlocker quiet(scaleCombo);
        scaleCombo->setEditText(QStringLiteral("1000"));
    }
    printScale = 1000;
    readPaperFields();
    // Millimetres of paper to half the metres on the ground: 204 mm at 1:1000 is 204 / 1000 x 1000
    // x 0.5 = 102 m to each side of the centre.
    printArea.halfWidth = paperW / 1000.0 * printScale * 0.5;
    printArea.halfHeight = paperH / 1000.0 * printScale * 0.5;
}

TprintFrm1::~TprintFrm1()
{
    // A field that has the focus as the dialog goes (with the main window
    // at the end of the program) would report its editing finished to a
    // main window that is no more: the dialog no longer listens.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->disconnect(this);
    // Each callback is tested before it is called, so with all of them emptied a late signal can
    // no longer reach the main window.
    m_actions = {};
    // Destroyed without having been closed: the same clearing as in closeEvent, but without the
    // redraw.
    if (!m_closed) {
        printAreaOn = false;
        if (userFrameOn)
            sletPlotramme();
        userFrameOn = false;
        printDlgOpen = false;
    }
}

void TprintFrm1::buildAreaTab()
{
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    scaleCombo = new QComboBox(page);
    scaleCombo->setObjectName(QStringLiteral("OvcComboBox1"));
    scaleCombo->setEditable(true);
    // Checked as it is left or entered, as the buttons that use it check it.
    m_scaleField = {scaleCombo->lineEdit(), QStringLiteral("Målestok"), printScaleRange, false, true};
    watchNumberField(m_scaleField);
    for (const char *item : {"10", "20", "50", "100", "200", "250", "500", "1000", "1500", "2000", "2500", "4000",
                             "5000", "10000", "20000", "25000", "50000", "100000", "500000", "1000000"})
        scaleCombo->addItem(QLatin1String(item));
    auto *scaleRow = new QFormLayout;
    scaleRow->addRow(QStringLiteral("Målestok 1:"), scaleCombo);
    layout->addLayout(scaleRow);
    // Connected after the items are in: filling an empty editable combo box selects its first
    // item, and scaleChanged would then run with "10" before the paper fields exist.
    connect(scaleCombo, &QComboBox::editTextChanged, this, [this](const QString &text) { scaleChanged(text); });

    auto *buttons = new QHBoxLayout;
    udpegButton = makeSetupButton(QStringLiteral("&Udpeg"), QStringLiteral("Udpeg område ved  2 hjørnepunkter"), page);
    flytButton = makeSetupButton(QStringLiteral("&Flyt"), QStringLiteral("Flyt område"), page);
    // Its letter is A: P is "&Print"'s.
    placeButton =
        makeSetupButton(QStringLiteral("Pl&acér"), QStringLiteral("Placér område udfra målestok og papir-størrelse"), page);
    for (QPushButton *b : {udpegButton, flytButton, placeButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(udpegButton, &QPushButton::clicked, this, [this] { udpegClick(); });
    connect(flytButton, &QPushButton::clicked, this, [this] {
        if (m_actions.startPick)
            m_actions.startPick(4, 3);
    });
    connect(placeButton, &QPushButton::clicked, this, [this] { placeClick(); });

    auto *paper = new QGroupBox(QStringLiteral("Papir-format"), page);
    auto *fields = new QFormLayout(paper);
    widthEdit = new QLineEdit(paper);
    heightEdit = new QLineEdit(paper);
    widthEdit->setObjectName(QStringLiteral("Edit2"));
    heightEdit->setObjectName(QStringLiteral("Edit3"));
    auto withUnit = [paper](QLineEdit *edit) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("mm"), paper));
        return row;
    };
    fields->addRow(QStringLiteral("Bredde"), withUnit(widthEdit));
    fields->addRow(QStringLiteral("Højde"), withUnit(heightEdit));
    fitButton = makeSetupButton(QStringLiteral("&Tilpas "), QStringLiteral("Tilpas område til valgt papir-størrelse"), paper);
    fields->addRow(fitButton);
    layout->addWidget(paper);
    layout->addStretch();
    // Checked as they are left or entered, by the one watch; a side it
    // takes places the area anew.
    m_widthField = {widthEdit, QStringLiteral("Bredde"), paperSideRange, false, true};
    m_heightField = {heightEdit, QStringLiteral("Højde"), paperSideRange, false, true};
    watchNumberFields({m_widthField, m_heightField});
    // editingFinished comes from the user leaving or entering the field, not from setText, so
    // Edit2Exit can write the rounded sides back without calling itself.
    for (QLineEdit *edit : {widthEdit, heightEdit})
        connect(edit, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
    // The picks of the area on the map size it by the scale and the paper
    // as last taken: not while a field of theirs holds a text it refuses
    // (left by the keyboard going to the map, which tells nothing).
    readLive(*this, &printScale, [this] {
        return checkNumberFieldsOn(*tabs, typableFields({m_scaleField, m_widthField, m_heightField}));
    });
    connect(fitButton, &QPushButton::clicked, this, [this] { fitClick(); });
    tabs->addTab(page, QStringLiteral("Område"));
}

// The title, border and logo controls write to their globals at each change. The radio buttons and
// the enabled states are set later by the constructor, since they depend on standardFrame.
void TprintFrm1::buildFrameTab()
{
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    auto *type = new QGroupBox(QStringLiteral("Ramme-type"), page);
    auto *typeLayout = new QVBoxLayout(type);
    standardRadio = new QRadioButton(QStringLiteral("Standard-ramme"), type);
    userRadio = new QRadioButton(QStringLiteral("Bruger-ramme"), type);
    typeLayout->addWidget(standardRadio);
    typeLayout->addWidget(userRadio);
    layout->addWidget(type);
    // clicked, unlike toggled, is not emitted by setChecked, so the constructor can set the
    // buttons without starting a change of frame type.
    connect(standardRadio, &QRadioButton::clicked, this, [this] { frameTypeClick(); });
    connect(userRadio, &QRadioButton::clicked, this, [this] { frameTypeClick(); });

    frameFileEdit = new QLineEdit(page);
    frameFileEdit->setReadOnly(true);
    loadFrameButton = makeSetupButton(QStringLiteral("Hent"), QStringLiteral("Hent plotramme fra katalog"), page);
    updateFrameButton = makeSetupButton(QStringLiteral("Opdatér"), QStringLiteral("Opdatér plotramme fra katalog"), page);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(frameFileEdit);
    fileRow->addWidget(loadFrameButton);
    fileRow->addWidget(updateFrameButton);
    layout->addLayout(fileRow);
    connect(loadFrameButton, &QPushButton::clicked, this, [this] { loadFrameClick(); });
    connect(updateFrameButton, &QPushButton::clicked, this, [this] { updateFrameClick(); });

    titleEdit = new QLineEdit(page);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Titel"), titleEdit);
    layout->addLayout(form);
    connect(titleEdit, &QLineEdit::textChanged, this, [](const QString &text) { printTitle = text; });

    borderCheck = new QCheckBox(QStringLiteral("Udskriv rammekant"), page);
    borderCheck->setChecked(true);
    layout->addWidget(borderCheck);
    connect(borderCheck, &QCheckBox::toggled, this, [](bool on) { printFrameBorder = on; });

    fontButton = makeSetupButton(QStringLiteral("Skrifttype for ramme-tekster"), QString(), page);
    fontSample = new QLabel(QStringLiteral("AaBbCc 123"), page);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(fontButton);
    fontRow->addWidget(fontSample);
    layout->addLayout(fontRow);
    connect(fontButton, &QPushButton::clicked, this, [this] { fontClick(); });

    frameTextsButton = makeSetupButton(QStringLiteral("Vælg ramme-tekster"), QString(), page);
    layout->addWidget(frameTextsButton);
    connect(frameTextsButton, &QPushButton::clicked, this, [this] {
        TprRammeFrm dialog(this);
        platform::runModal(dialog);
    });

    logoEdit = new QLineEdit(logoFile, page);
    logoButton = makeSetupButton(QStringLiteral("..."), QStringLiteral("Åbn Logo-billede"), page);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(new QLabel(QStringLiteral("Logo"), page));
    logoRow->addWidget(logoEdit);
    logoRow->addWidget(logoButton);
    layout->addLayout(logoRow);
    connect(logoEdit, &QLineEdit::textChanged, this, [](const QString &text) { logoFile = text; });
    connect(logoButton, &QPushButton::clicked, this, [this] {
        const QString file =
            platform::getOpenFileName(this, QStringLiteral("Åbn Bitmap"), logoEdit->text(),
                                      QStringLiteral("Bitmaps (*.bmp *.jpg *.gif *.tif)"));
        // A cancelled file dialog gives an empty name and keeps the present logo. A chosen one
        // reaches logoFile through the textChanged connection above.
        if (!file.isEmpty())
            logoEdit->setText(file);
    });

    replaceTextsButton =
        makeSetupButton(QStringLiteral("Udskift tekster"), QStringLiteral("Erstat TXT_xxxx med aktuelle værdier"), page);
    layout->addWidget(replaceTextsButton);
    connect(replaceTextsButton, &QPushButton::clicked, this, [this] {
        replace_title_texts();
        if (m_actions.redraw)
            m_actions.redraw();
    });
    layout->addStretch();
    tabs->addTab(page, QStringLiteral("Ramme"));
}

void TprintFrm1::buildSettingsTab()
{
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    northArrowCheck = new QCheckBox(QStringLiteral("Nordpil"), page);
    northArrowPlace = makeSetupButton(QStringLiteral("Placér"), QStringLiteral("Udpeg placering af nordpil"), page);
    scaleBarCheck = new QCheckBox(QStringLiteral("Målestok"), page);
    scaleBarPlace = makeSetupButton(QStringLiteral("Placér"), QStringLiteral("Udpeg placering af målestok"), page);
    // Ties each check box to its place button, the flag it switches and the sub-state its pick is
    // started with, so that both items share the wiring below.
    const struct {
        QCheckBox *check;
        QPushButton *place;
        bool *flag;
        int subState;
    } items[] = {{northArrowCheck, northArrowPlace, &printNorthArrow, 14},
                 {scaleBarCheck, scaleBarPlace, &printScaleBar, 21}};
    for (const auto &item : items) {
        auto *row = new QHBoxLayout;
        row->addWidget(item.check);
        row->addWidget(item.place);
        layout->addLayout(row);
        // Set before the connection is made, so building the tab causes no redraw.
        item.check->setChecked(*item.flag);
        // The table lives only as long as this function, so the pointer and the sub-state are
        // captured by value; a reference to item would dangle when the signal comes.
        connect(item.check, &QCheckBox::toggled, this, [this, flag = item.flag](bool on) {
            *flag = on;
            placeUnplacedItems();
            enableItemButtons();
            if (m_actions.redraw)
                m_actions.redraw();
        });
        connect(item.place, &QPushButton::clicked, this, [this, sub = item.subState] {
            if (m_actions.startPick)
                m_actions.startPick(12, sub);
        });
    }
    auto *legendRow = new QHBoxLayout;
    legendRow->addWidget(new QLabel(QStringLiteral("Signatur"), page));
    legendPlace = makeSetupButton(QStringLiteral("Placér"), QStringLiteral("Udpeg placering af signatur"), page);
    legendRow->addWidget(legendPlace);
    layout->addLayout(legendRow);
    connect(legendPlace, &QPushButton::clicked, this, [this] {
        if (m_actions.startPick)
            m_actions.startPick(12, 25);
    });
    penSpin = new QSpinBox(page);
    penSpin->setRange(1, 10);  // the bound of a line-width scale
    // A printPenBase outside 1 to 10 is shown as the nearest bound. The connection is made further
    // down, so this does not write it back.
    penSpin->setValue(std::clamp(printPenBase, 1, 10));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Liniebredde skalering"), penSpin);
    layout->addLayout(form);
    connect(penSpin, &QSpinBox::valueChanged, this, [](int value) { printPenBase = value; });
    backgroundCheck = new QCheckBox(QStringLiteral("Udskriv baggrundsfarve"), page);
    backgroundCheck->setChecked(printBackground);
    connect(backgroundCheck, &QCheckBox::toggled, this, [](bool on) { printBackground = on; });
    bitmapCheck = new QCheckBox(QStringLiteral("Optimér udskrift af bitmap"), page);
    bitmapCheck->setChecked(optimizeBitmapPrint);
    connect(bitmapCheck, &QCheckBox::toggled, this, [](bool on) { optimizeBitmapPrint = on; });
    layout->addWidget(backgroundCheck);
    layout->addWidget(bitmapCheck);
    layout->addStretch();
    tabs->addTab(page, QStringLiteral("Indstillinger"));
    connect(tabs, &QTabWidget::currentChanged, this, [this] { enableItemButtons(); });
    enableItemButtons();
}

// The place buttons need an area to place things in, and the arrow and the scale bar must be
// switched on as well. The legend has no check box, so the area alone decides. printAreaOn can
// change without a signal to the dialog, so this runs again at each tab change and each time the
// window becomes active.
void TprintFrm1::enableItemButtons()
{
    northArrowPlace->setEnabled(northArrowCheck->isChecked() && printAreaOn);
    scaleBarPlace->setEnabled(scaleBarCheck->isChecked() && printAreaOn);
    legendPlace->setEnabled(printAreaOn);
}

bool TprintFrm1::event(QEvent *event)
{
    // The printer, the label font and the print area can all change while another window is in
    // front, so what depends on them is read again on return. The event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate) {
        showPrinter();
        enableItemButtons();
    }
    return QDialog::event(event);
}

void TprintFrm1::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        // Keeps the destructor, and any second close event, from clearing the state again: by then
        // another dialog may have set it.
        m_closed = true;
        printAreaOn = false;
        if (userFrameOn)
            sletPlotramme();
        userFrameOn = false;
        printDlgOpen = false;
        // Comes last, so that the map is drawn without the area and the user frame.
        if (m_actions.redraw)
            m_actions.redraw();
    }
    QDialog::closeEvent(event);
}

void TprintFrm1::showPrinter()
{
    readPrinterPage();
    printerLabel->setText(printerNameText());
    orientationLabel->setText(printerOrientationText());
    QFont sample = labelFont.font;
    // Set on a copy: the sample is shown at 12 points whatever the size of the label font, which
    // keeps its own.
    sample.setPointSize(12);
    fontSample->setFont(sample);
}

// Only writes the texts: no editingFinished follows, so the area is not placed anew. paperW,
// paperH and the area are left to the caller.
void TprintFrm1::setPaperFields(int widthMm, int heightMm)
{
    widthEdit->setText(QStringLiteral("%1").arg(widthMm, 8).trimmed());
    heightEdit->setText(QStringLiteral("%1").arg(heightMm, 8).trimmed());
}

// Each side is taken on its own: one that is refused or not above 0 keeps its last value, so
// paperW and paperH are not overwritten with an undefined number.
void TprintFrm1::readPaperFields()
{
    const double w = setupFieldValue(m_widthField), h = setupFieldValue(m_heightField);
    if (!isUndef(w) && w > 0)
        paperW = w;
    if (!isUndef(h) && h > 0)
        paperH = h;
}

// Runs for each keystroke and each choice from the list: typing 500 places the area at 1:5, 1:50
// and 1:500 in turn. A text that is not a plain whole number, such as an empty one or an
// expression being typed, leaves printScale alone; 0 or less counts as 1000.
void TprintFrm1::scaleChanged(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    printScale = value <= 0 ? 1000 : value;
    Edit2Exit();
}

// Both or neither: readPaperFields takes the sides one by one, and would otherwise pair a new
// width with an old height.
bool TprintFrm1::paperSidesTaken() const
{
    return numberFieldTaken(m_widthField) && numberFieldTaken(m_heightField);
}

// The common end of a change of side, scale, page fit or frame type. The area keeps its centre and
// gets its size from the paper and printScale.
void TprintFrm1::Edit2Exit()
{
    // A side the field refuses (told by the watch) leaves the paper and
    // the area as they were, and its text as typed.
    if (!paperSidesTaken())
        return;
    // With the standard frame the sides are whole millimetres, and the rounded text is written
    // back before it is read: 204.4 becomes 204 in the field and in paperW. With a user frame the
    // decimals stay.
    if (standardFrame) {
        for (const NumberField &side : {m_widthField, m_heightField}) {
            const double v = setupFieldValue(side);
            if (!isUndef(v))
                side.edit->setText(wholeMm(v));
        }
    }
    readPaperFields();
    const double hw = paperW / 1000.0 * printScale * 0.5;
    const double hh = paperH / 1000.0 * printScale * 0.5;
    // Corners 0 and 3 are taken as opposite ones, so their middle is the centre: (100, 200) and
    // (300, 400) give (200, 300). This also holds for a turned area.
    const double cx = (printArea.corners[0].x + printArea.corners[3].x) / 2.0;
    const double cy = (printArea.corners[0].y + printArea.corners[3].y) / 2.0;
    // Takes the rotation of the current view, so an area placed under another rotation is turned
    // to follow the map as it is shown now.
    placePrintArea(cx, cy, hw, hh, curView().rot);
    // A user frame does not outlive a change of the area; "Opdatér" reads it again from the file
    // named in the field.
    removeUserFrame();
    if (m_actions.redraw)
        m_actions.redraw();
}

// May be called with no frame loaded: nothing is deleted then.
void TprintFrm1::removeUserFrame()
{
    if (userFrameOn)
        sletPlotramme();
    userFrameOn = false;
}

void TprintFrm1::udpegClick()
{
    if (m_actions.startPick)
        m_actions.startPick(1, 3);
    for (QWidget *w : std::initializer_list<QWidget *>{scaleCombo, flytButton, fitButton, widthEdit, heightEdit})
        w->setEnabled(true);
    // The pick makes a new area, so a frame loaded for the former one goes.
    removeUserFrame();
}

bool TprintFrm1::scaleAndPaperTaken()
{
    // The scale and the paper size as typed (a number or an expression).
    // The pen scale too, which the print is drawn with, on its page.
    return checkNumberFieldsOn(*tabs, {m_scaleField, m_widthField, m_heightField, spinBoxField(*penSpin)});
}

// Unlike scaleChanged, this takes the scale through the number field, so an expression counts as
// well. The field holds a value once the check has passed.
void TprintFrm1::placeClick()
{
    if (!scaleAndPaperTaken())
        return;
    printScale = int(std::lround(*numberFieldValue(m_scaleField)));
    readPaperFields();
    const double hw = paperW / 1000.0 * printScale * 0.5;
    const double hh = paperH / 1000.0 * printScale * 0.5;
    const view_type &v = curView();
    // The centre lies half a width and half a height in from the view's minimum corner, so an
    // unturned area starts in that corner: with xmin 5000 and hw 102 the centre is at 5102 and the
    // left edge at 5000.
    placePrintArea(v.xmin + hw, v.ymin + hh, hw, hh, v.rot);
    loadFrameButton->setEnabled(true);
    if (m_actions.blocksChanged)
        m_actions.blocksChanged();
    // Goes straight on to moving the new area: state 4 is the one "&Flyt" starts, here with a
    // sub-state of its own.
    if (m_actions.startPick)
        m_actions.startPick(4, 4);
}

void TprintFrm1::fitClick()
{
    widthEdit->setText(QString::number(printerWidthMm - widthMarginMm));
    heightEdit->setText(QString::number(printerHeightMm - (standardFrame ? titleFrameMarginMm : heightMarginMm)));
    // Called by hand, since setText does not report the fields as edited.
    Edit2Exit();
}

void TprintFrm1::frameTypeClick()
{
    const bool standard = standardRadio->isChecked();
    // A click on the type already chosen must stop here, or the height would be shifted by the
    // title block once more.
    if (standard == standardFrame)
        return;
    // Set before Edit2Exit, which looks at it to decide whether the sides are rounded.
    standardFrame = standard;
    frameTextsButton->setEnabled(standard);
    logoEdit->setEnabled(standard);
    logoButton->setEnabled(standard);
    loadFrameButton->setEnabled(!standard);
    const double h = setupFieldValue(m_heightField);
    // Keeps the use of the sheet when the type changes: 227 mm with the standard frame becomes 283
    // with a user frame, and back. An empty or refused height is left as it is.
    if (!heightEdit->text().trimmed().isEmpty() && !isUndef(h))
        heightEdit->setText(wholeMm(standard ? h - titleBlockMm : h + titleBlockMm));
    Edit2Exit();
}

void TprintFrm1::loadFrameClick()
{
    // Done before the file is asked for, so a cancelled choice also leaves the print without a
    // user frame.
    removeUserFrame();
    QString file;
    bool ok = false;
    file_win(file, QString(), QStringLiteral("Indlæs data"), 8, 1, 1, ok, 0, 1);
    if (!ok || file.isEmpty())
        return;
    // Must come before updateFrameClick, which takes the file name from this field.
    frameFileEdit->setText(file);
    updateFrameClick();
    updateFrameButton->setEnabled(true);
}

void TprintFrm1::updateFrameClick()
{
    if (!userRadio->isChecked())
        return;
    // The file is read whether or not a redraw callback is set; the map is redrawn only when the
    // reading succeeded.
    if (read_plotRamme(frameFileEdit->text()) && m_actions.redraw)
        m_actions.redraw();
}

void TprintFrm1::fontClick()
{
    QFontDialog dialog(platform::windowsFont(defaultFont), this);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    // Only the family is kept. The size picked in the font dialog is dropped, and the sample is
    // shown at 12 points.
    defaultFont = dialog.selectedFont().family();
    QFont sample = dialog.selectedFont();
    sample.setPointSize(12);
    fontSample->setFont(sample);
}

void TprintFrm1::printClick()
{
    // A scale or paper side that is no number is named before anything
    // else: the area may be unplaced because of it.
    if (!scaleAndPaperTaken())
        return;
    // The size check above says nothing about position: the fields can be in order while no area
    // has been picked or placed.
    if (!printAreaOn) {
        err_win(QStringLiteral("Udskriftsområdet er ikke placeret: udpeg eller placér det først"));
        return;
    }
    placeUnplacedItems();
    bool wOk = false, hOk = false;
    const int w = widthEdit->text().trimmed().toInt(&wOk);
    const int h = heightEdit->text().trimmed().toInt(&hOk);
    // A message only: with a page 210 mm wide and 250 in the field it is shown, and the print then
    // goes ahead. The sides are compared with the whole page, without the margins fitClick takes
    // off.
    if ((wOk && w > printerWidthMm) || (hOk && h > printerHeightMm))
        err_win(QStringLiteral("Valgt papir-størrelse er for lille"));
    if (m_actions.print)
        m_actions.print();
}
