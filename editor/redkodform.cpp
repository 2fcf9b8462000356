/*
 * Edits one row of the 2D code table in a tabbed dialog. The constructor builds the pages first,
 * then ties number checks to their line edits, and last lets fill() copy kodeRec into the widgets.
 * The symbol type steers the point page: setSymbType() shows the rows belonging to it and
 * refreshes the font, cell or picture preview. OK runs writeBack(), which checks the numbers,
 * builds a changed copy of the row and replaces kodeRec only when nothing was refused. The 3D page
 * is for viewing only: fill3D() looks the code up in the material file, and writeBack() does not
 * read that page.
 */
#include "editor/redkodform.h"

#include "core/codetablesavecheck.h"
#include "core/colors.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/filenames.h"
#include "core/fonttable.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/records.h"
#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "core/texthelpers.h"
#include "editor/charmapform.h"
#include "editor/fonttablepicker.h"
#include "editor/symbolpreview.h"
#include "params/colortableform.h"
#include "params/fonttableform.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "render/symbolimages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Suggestions for the two scale fields. The fields are read as text, so a scale that is not listed
// here can be typed as well.
const QStringList scaleItems = {"1", "100", "250", "500", "1000", "2500", "5000", "10000", "50000", "100000",
                                "500000", "1000000", "5000000", "10000000"};

// The text before the first space is the keyword fill3D() compares with a material's type, so each
// entry must begin with the keyword followed by a space. Whole words are compared: "3DSP -
// Punkt/proxy" gives "3DSP" and is not taken for "3DS".
const QStringList type3DItems = {
    "CUBE - Punkt/kasse",    "LINE - Linie",           "POLYGON - Flade",     "PLANE - Flade",
    "MESH - Flade",          "3DS - Punkt/symbol",     "3DSP - Punkt/proxy",  "SPHERE - Punkt/kugle",
    "SPRITE - Punkt/sprite", "SLINE - Linie/spline",   "PIPE - Linie/rør",    "SPIPE - Linie/Spline rør",
    "TEXT - Tekst",          "3DTEXT - 3D Tekst",      "HUDTEXT - Altid synlig", "POINT - Punktsky",
    "MESHGRP - Flade-gruppe", "ARROW - Linie/pil",     "FIRE - Punkt/Ild",    "SHPLANE - Skygge flade"};

// Fills a list in the order given. For the lists whose currentIndex() is written to the record the
// position is the stored value, so entries must not be reordered or inserted in the middle.
QComboBox *kodeFixedList(const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// The list must be editable: a QComboBox has a lineEdit() only then, and the constructor hands
// that line edit to the number checks.
QComboBox *kodeScaleList(QWidget *parent)
{
    auto *box = kodeFixedList(scaleItems, parent);
    box->setEditable(true);
    return box;
}

// What the number fields of the row take: font numbers and the accuracy
// as the three columns of their line hold them, text sizes from 0 as
// their columns of two decimals. Each may also be left as no value (empty
// or dashes), which the next read of the table completes. What the
// document (the code table's line) can hold.
constexpr NumberRange kodeFontRange = NumberRange::wholeFrom(0, 999);
constexpr NumberRange kodeAccuracyRange = NumberRange::wholeFrom(0, 999);
// The upper bound takes seven characters with its two decimals, the same width fill() formats the
// text sizes with.
constexpr NumberRange kodeTextSizeRange = NumberRange::from(0.0, 9999.99);

// A whole number of the row as its field shows it: dashes for none.
QString kodeWholeText(int value) { return isUndefInt(value) ? QStringLiteral("---") : QString::number(value); }

// The value of a field the check has taken, or the undefined value.
int kodeWholeOf(const NumberField &field)
{
    // The field yields a double, so it is rounded rather than cut: a value a hair below 12 still
    // becomes 12. An empty optional, from a field left blank or with dashes, turns into undefInt.
    const std::optional<double> value = numberFieldValue(field);
    return value ? int(std::lround(*value)) : undefInt;
}

// The counterpart of kodeWholeOf() for decimals: no value becomes undefReal instead of 0, which
// would be a valid text size.
double kodeRealOf(const NumberField &field) { return numberFieldValue(field).value_or(undefReal); }

// A swatch button beside a colour-number spin; a click picks a colour
// number from the colour table.
void attachSwatch(QSpinBox *spin, QHBoxLayout *row, QWidget *parent)
{
    auto *swatch = new QToolButton(parent);
    swatch->setToolTip(QStringLiteral("Vælg farve"));
    swatch->setFixedSize(20, 20);
    // The number is the user's colour number, not an RGB value; userColor() and getColor() turn it
    // into one. QColor::name() gives "#rrggbb", so an alpha part does not reach the style sheet.
    auto paint = [swatch](int nr) {
        const QColor colour = QColor::fromRgba(getColor(userColor(nr)));
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid black; border-radius: 9px; }")
                                  .arg(colour.name()));
    };
    QObject::connect(spin, &QSpinBox::valueChanged, swatch, paint);
    QObject::connect(swatch, &QToolButton::clicked, spin, [spin, parent] {
        TedtcolF picker(parent);
        picker.edt = false;
        picker.setWindowTitle(QStringLiteral("Vælg farve"));
        platform::runModal(picker);
        // Setting the spin is enough to recolour the button too, because valueChanged runs paint.
        spin->setValue(picker.selCol);
    });
    // The signal comes only when the value changes, so the first colour has to be painted by hand.
    paint(spin->value());
    // Relies on the stretch being the last item, as kodeFieldRow() leaves it. With a spin and the
    // stretch the count is 2, so the button goes in at index 1, between them.
    row->insertWidget(row->count() - 1, swatch);  // before the row's stretch
}

// The pen preview beside a "Liniebredde" spin, redrawn with each width.
QLabel *attachPenPreview(QSpinBox *spin, QHBoxLayout *row, QWidget *parent)
{
    auto *preview = new QLabel(parent);
    preview->setFixedSize(60, 20);
    // The button colour of the label's own palette is passed on as the background, so the picture
    // blends with the dialog.
    auto paint = [preview](int width) {
        preview->setPixmap(QPixmap::fromImage(
            kodePenPreview(width, preview->size(), preview->palette().color(QPalette::Button))));
    };
    QObject::connect(spin, &QSpinBox::valueChanged, preview, paint);
    // Draws the starting width, since no valueChanged has been sent yet.
    paint(spin->value());
    row->insertWidget(row->count() - 1, preview);  // before the row's stretch
    return preview;
}

// Puts widgets side by side in one box that can be placed, shown and hidden as a unit;
// setSymbType() depends on this to switch whole rows with their labels. The layout is a
// QHBoxLayout ending in a stretch, and callers both cast to that type and insert before the
// stretch, so neither may change alone.
QWidget *kodeFieldRow(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        row->addWidget(w);
    // Keeps the widgets together at the left when the dialog is widened.
    row->addStretch(1);
    return box;
}

// The font table's name of a font number text; empty when not there.
QString fontNameOfNumber(const QString &number)
{
    // The font table is counted from 1. Slots with a blank number are skipped, so a blank text
    // cannot match an unused slot. Numbers are compared as trimmed text, so "7" does not find
    // "07", and the first of two equal numbers wins.
    for (int i = 1; i <= maxFonts; ++i)
        if (!trimBlanks(fontNr[std::size_t(i)]).isEmpty() &&
            trimBlanks(fontNr[std::size_t(i)]) == trimBlanks(number))
            return trimBlanks(fontName[std::size_t(i)]);
    return QString();
}

}  // namespace

// The steps depend on each other: the pages create the widgets, the number fields point at line
// edits made by the pages, and fill() sets values whose signals update previews and labels, so it
// must come last.
TredKodfrm::TredKodfrm(const table_type &row, QWidget *parent) : QDialog(parent), kodeRec(row)
{
    setObjectName(QStringLiteral("redKodfrm"));
    setWindowTitle(QStringLiteral("Redigér kode"));
    // The order of the tabs is their index, which showPage(), KodePage and Page3D address them by;
    // a new tab in between shifts those that follow.
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(kodePage(), QStringLiteral("&Kode"));
    PageControl1->addTab(punktPage(), QStringLiteral("&Punkt"));
    PageControl1->addTab(liniePage(), QStringLiteral("&Linie"));
    PageControl1->addTab(fladePage(), QStringLiteral("&Flade"));
    PageControl1->addTab(tekstPage(), QStringLiteral("&Tekst"));
    PageControl1->addTab(cadPage(), QStringLiteral("&CAD"));
    PageControl1->addTab(dsflPage(), QStringLiteral("&DSFL"));
    PageControl1->addTab(page3D(), QStringLiteral("3D"));
    // Each number is checked as its field is left or entered, by the label
    // "OK" names it by; blank is no value.
    m_minScaleField = {MinScaleBox->lineEdit(), QStringLiteral("Min. Skala"), NumberRange::from(0.0)};
    // Zero is left out here but allowed for the smallest scale, so a code can be shown from 0 up
    // to some positive scale.
    m_maxScaleField = {MaxScaleBox->lineEdit(), QStringLiteral("Max. Skala"), NumberRange::above(0.0)};
    // The last argument lets a field stand without a value. The two scales do not have it, and
    // writeBack() counts on that when it dereferences them after the check.
    m_symbFontField = {SymbFontEdit, QStringLiteral("Symbol-font"), kodeFontRange, true};
    m_textFontField = {TextFontEdit, QStringLiteral("Skrift"), kodeFontRange, true};
    m_textHeightField = {TextHeightEdit, QStringLiteral("TH"), kodeTextSizeRange, true};
    m_textWidthField = {TextWidthEdit, QStringLiteral("TW"), kodeTextSizeRange, true};
    m_cadFontField = {CadFontEdit, QStringLiteral("Font"), kodeFontRange, true};
    m_accField = {AccEdit, QStringLiteral("Acc"), kodeAccuracyRange, true};
    watchNumberFields({m_minScaleField, m_maxScaleField, m_symbFontField, m_textFontField, m_textHeightField,
                       m_textWidthField, m_cadFontField, m_accField});
    // The code is shown from its smallest scale to its largest: Max. Skala
    // above Min. Skala, checked by OK.
    orderNumberFields(m_minScaleField, m_maxScaleField);
    // With OkAccepts::No the button does not close the dialog by itself. The handler below accepts
    // only when writeBack() succeeds, so after a refusal the dialog stays open with what was
    // typed.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No);
    connect(okCancel.ok, &QPushButton::clicked, this, [this] {
        if (writeBack())
            accept();
    });
    auto *column = new QVBoxLayout(this);
    column->addWidget(PageControl1, 1);
    column->addLayout(okCancel.row);
    // By now every widget and connection exists, so the values set here also bring swatches,
    // samples and font names up to date.
    fill();
}

// Holds a colour number as the user knows it, one of the record's _org fields, not a resolved
// colour. QSpinBox clamps what it is given, so values set by code stay within the bound too.
QSpinBox *TredKodfrm::colorSpin(QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    // The bound of a colour number of a code.
    spin->setRange(0, 255);
    return spin;
}

QWidget *TredKodfrm::kodePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    KodeEdit = new QLineEdit(page);
    // The code identifies the row and cannot be changed here. writeBack() still reads it from this
    // field.
    KodeEdit->setReadOnly(true);
    KodeEdit->setFocusPolicy(Qt::NoFocus);
    BeskrivEdit = new QLineEdit(page);
    MinScaleBox = kodeScaleList(page);
    MaxScaleBox = kodeScaleList(page);
    // The position is the geomType written to the record, 0 to 5 for the named ones. The empty
    // entry at index 6 is where fill() puts a value outside that range.
    GeomTypeBox = kodeFixedList({"Ingen", "Punkt", "Linie", "Flade", "Tekst", "Punktsky", ""}, page);
    FeatureEdit = new QLineEdit(page);
    SnapBox = new QCheckBox(QStringLiteral("Snap aktiv"), page);
    SnapBox->setToolTip(QStringLiteral("Der kan snappes til punkter"));
    LockedBox = new QCheckBox(QStringLiteral("Låst"), page);
    LockedBox->setToolTip(QStringLiteral("Punkter kan editeres"));
    // Never shown and not added to the form, but still needed: it carries the locked flag from
    // fill() to writeBack().
    LockedBox->hide();
    PrioritySpin = new QSpinBox(page);
    // The bound of the file's column, four digits: a priority read from a
    // code table is shown and kept whole, not cut to a narrower range.
    PrioritySpin->setRange(0, 9999);
    form->addRow(QStringLiteral("Kode"), KodeEdit);
    form->addRow(QStringLiteral("Beskrivelse"), BeskrivEdit);
    form->addRow(QStringLiteral("Min. Skala"), MinScaleBox);
    form->addRow(QStringLiteral("Max. Skala"), MaxScaleBox);
    form->addRow(QStringLiteral("Geometritype"), GeomTypeBox);
    form->addRow(QStringLiteral("Tema"), FeatureEdit);
    form->addRow(SnapBox);
    form->addRow(QStringLiteral("Prioritet"), PrioritySpin);
    return page;
}

// Builds the rows for all five symbol types at once and records in m_typeFields which of them each
// type uses. Nothing is hidden here; that waits for setSymbType(), which fill() calls.
QWidget *TredKodfrm::punktPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    SymbTypeGroup = new QButtonGroup(page);
    auto *types = new QHBoxLayout;
    types->addWidget(new QLabel(QStringLiteral("Symbol type"), page));
    const QStringList typeNames = {"Punkt", "Font", "Bitmap", "Tyx", "SVG"};
    for (int i = 0; i < typeNames.size(); ++i) {
        auto *radio = new QRadioButton(typeNames[i], page);
        // The button id is the symbType stored in the record and also the index into m_typeFields,
        // so the names above must stay in that order.
        SymbTypeGroup->addButton(radio, i);
        types->addWidget(radio);
    }
    column->addLayout(types);

    SymbColorSpin = colorSpin(page);
    auto *colorBox = kodeFieldRow(page, {new QLabel(QStringLiteral("Farve"), page), SymbColorSpin});
    attachSwatch(SymbColorSpin, static_cast<QHBoxLayout *>(colorBox->layout()), this);

    SymbFontEdit = new QLineEdit(page);
    // The number changes only through the font picker. That is why pickSymbolFont() must call
    // showSymbolFont() itself, with no textChanged handler here as the text page has.
    SymbFontEdit->setReadOnly(true);
    SymbFontEdit->setToolTip(QStringLiteral("Skrifttype Nummer"));
    SymbFontLabel = new QLabel(page);
    SymbolFontBox = new QCheckBox(QStringLiteral("Symbolfont"), page);
    SymbolFontBox->setChecked(true);
    SymbFontBtn = new QToolButton(page);
    SymbFontBtn->setText(QStringLiteral("..."));
    SymbFontBtn->setToolTip(QStringLiteral("Vælg skrifttype for symbol"));
    connect(SymbFontBtn, &QToolButton::clicked, this, [this] { pickSymbolFont(); });
    auto *fontBox = kodeFieldRow(page, {new QLabel(QStringLiteral("Symbol-font"), page), SymbFontEdit, SymbFontBtn,
                                   SymbFontLabel, SymbolFontBox});
    SymbEdit = new QLineEdit(page);
    QFont big = SymbEdit->font();
    // Large enough to judge the symbol by eye. showSymbolFont() later changes only the family and
    // so keeps this size.
    big.setPointSize(24);
    SymbEdit->setFont(big);
    SymbPickBtn = new QToolButton(page);
    SymbPickBtn->setText(QStringLiteral("Vælg symbol"));
    connect(SymbPickBtn, &QToolButton::clicked, this, [this] { pickSymbolChar(); });
    auto *symbBox = kodeFieldRow(page, {new QLabel(QStringLiteral("Symbol"), page), SymbEdit, SymbPickBtn});
    // The symbol character is drawn in the symbol colour.
    connect(SymbColorSpin, &QSpinBox::valueChanged, SymbEdit, [this](int nr) {
        // Only the text colour of the field's palette is replaced; the other roles stay as they
        // are.
        QPalette palette = SymbEdit->palette();
        palette.setColor(QPalette::Text, QColor::fromRgba(getColor(userColor(nr))));
        SymbEdit->setPalette(palette);
    });

    SymbNrSpin = new QSpinBox(page);
    // The bound of a symbol number; the symbols loaded lower it below.
    SymbNrSpin->setRange(0, 255);
    SymbNrSpin->setToolTip(QStringLiteral("Symbol nummer"));
    SymbCountLabel = new QLabel(page);
    auto stepButton = [page](const char *text) {
        auto *button = new QToolButton(page);
        button->setText(QString::fromUtf8(text));
        return button;
    };
    SymbFirstBtn = stepButton("|<");
    SymbPrevBtn = stepButton("<");
    SymbNextBtn = stepButton(">");
    SymbLastBtn = stepButton(">|");
    // The four step buttons only move the spin; its valueChanged then redraws the preview, whether
    // the number came from a button or was typed.
    connect(SymbFirstBtn, &QToolButton::clicked, this, [this] { SymbNrSpin->setValue(0); });
    connect(SymbPrevBtn, &QToolButton::clicked, this, [this] {
        if (SymbNrSpin->value() > 0)
            SymbNrSpin->setValue(SymbNrSpin->value() - 1);
    });
    connect(SymbNextBtn, &QToolButton::clicked, this, [this] {
        if (SymbNrSpin->value() < SymbNrSpin->maximum())
            SymbNrSpin->setValue(SymbNrSpin->value() + 1);
    });
    // Uses the current maximum, which setSymbType() lowers to the last loaded symbol, so it cannot
    // step past the list.
    connect(SymbLastBtn, &QToolButton::clicked, this, [this] { SymbNrSpin->setValue(SymbNrSpin->maximum()); });
    SymbPreview = new QLabel(page);
    SymbPreview->setFixedSize(48, 48);
    connect(SymbNrSpin, &QSpinBox::valueChanged, this, [this] { showSymbolPreview(); });
    auto *nrBox = kodeFieldRow(page, {new QLabel(QStringLiteral("Symbol-nr."), page), SymbFirstBtn, SymbPrevBtn,
                                  SymbNrSpin, SymbNextBtn, SymbLastBtn, SymbCountLabel, SymbPreview});

    CellBox = new QComboBox(page);
    // The cell name is read as text and never as an index, so names outside the single list entry
    // can be typed.
    CellBox->setEditable(true);
    CellBox->addItem(QStringLiteral("000"));
    CellDescLabel = new QLabel(page);
    auto *cellBox = kodeFieldRow(page, {new QLabel(QStringLiteral("Symbol-kode"), page), CellBox, CellDescLabel});
    // Follows the text letter by letter, so the description always belongs to what the field shows
    // now.
    connect(CellBox, &QComboBox::editTextChanged, this, [this] { showCellDescription(); });

    SymbSizeSpin = new QDoubleSpinBox(page);
    // The bound of a symbol size.
    SymbSizeSpin->setRange(0.0, 1000.0);
    SymbSizeSpin->setDecimals(2);
    SymbSizeSpin->setToolTip(QStringLiteral("Symbol Størrelse ( > 0.00)"));
    connect(SymbSizeSpin, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // With two decimals only 0.00 falls under the limit; the next step, 0.01, is shown in the
        // normal colour.
        SymbSizeSpin->setStyleSheet(v <= 0.001 ? QStringLiteral("color: red") : QString());
    });
    auto *sizeBox = kodeFieldRow(page, {new QLabel(QStringLiteral("Størrelse"), page), SymbSizeSpin});

    ErrorLabel = new QLabel(page);
    ErrorLabel->setStyleSheet(QStringLiteral("color: red"));
    // All entries of a braced list in a range-for must have the same type, hence the cast of the
    // QLabel among the QWidget pointers.
    for (QWidget *w : {colorBox, fontBox, symbBox, nrBox, cellBox, sizeBox, static_cast<QWidget *>(ErrorLabel)})
        column->addWidget(w);
    column->addStretch(1);

    // Rows are shared: the size row serves four types, and the number row both bitmap and SVG.
    // setSymbType() therefore hides every row before it shows those of the chosen type.
    m_typeFields[0] = {colorBox};
    m_typeFields[1] = {colorBox, fontBox, symbBox, sizeBox};
    m_typeFields[2] = {nrBox, sizeBox};
    m_typeFields[3] = {cellBox, sizeBox};
    m_typeFields[4] = {nrBox, sizeBox};
    // idClicked is sent for clicks by the user but not for setChecked(), so fill() has to call
    // setSymbType() itself after checking a button.
    connect(SymbTypeGroup, &QButtonGroup::idClicked, this, [this](int id) { setSymbType(id); });
    connect(SymbolFontBox, &QCheckBox::toggled, this, [this] { showSymbolFont(); });
    return page;
}

// Builds the line page, with a colour swatch and a pen preview that follow their spins.
QWidget *TredKodfrm::liniePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    LineColorSpin = colorSpin(page);
    auto *colorBox = kodeFieldRow(page, {LineColorSpin});
    attachSwatch(LineColorSpin, static_cast<QHBoxLayout *>(colorBox->layout()), this);
    // The digit in front of each entry equals its index, and that index is what goes into
    // lineStyle1; keep the two in step.
    LineStyleBox = kodeFixedList({"0 - Fuldt optrukket", "1 - streg streg", "2 - prik prik", "3 - streg prik",
                              "4 - streg prik prik", "5 - Ingen"},
                             page);
    LineWidthSpin = new QSpinBox(page);
    // The bound of a line width.
    LineWidthSpin->setRange(0, 99);
    auto *widthBox = kodeFieldRow(page, {LineWidthSpin});
    LineWidthPreview = attachPenPreview(LineWidthSpin, static_cast<QHBoxLayout *>(widthBox->layout()), this);
    form->addRow(QStringLiteral("Farve"), colorBox);
    form->addRow(QStringLiteral("Linietype"), LineStyleBox);
    form->addRow(QStringLiteral("Liniebredde"), widthBox);
    return page;
}

// Border and fill are set separately, and a small sample shows the fill colour and pattern
// together.
QWidget *TredKodfrm::fladePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    ShapeLineColorSpin = colorSpin(page);
    auto *borderBox = kodeFieldRow(page, {ShapeLineColorSpin});
    attachSwatch(ShapeLineColorSpin, static_cast<QHBoxLayout *>(borderBox->layout()), this);
    ShapeLineStyleBox = kodeFixedList(
        {"0 - Fuld", "1 - streg streg", "2 - prik prik", "3 - streg prik", "4 - streg prik prik", "5 - Ingen"}, page);
    ShapeLineWidthSpin = new QSpinBox(page);
    // The bound of a line width.
    ShapeLineWidthSpin->setRange(0, 99);
    auto *widthBox = kodeFieldRow(page, {ShapeLineWidthSpin});
    ShapeLineWidthPreview =
        attachPenPreview(ShapeLineWidthSpin, static_cast<QHBoxLayout *>(widthBox->layout()), this);
    ShapeFillColorSpin = colorSpin(page);
    auto *fillBox = kodeFieldRow(page, {ShapeFillColorSpin});
    attachSwatch(ShapeFillColorSpin, static_cast<QHBoxLayout *>(fillBox->layout()), this);
    ShapeFillStyleBox = kodeFixedList({"0 - Standard", "1 - Udfyldt", "2 - Diagonal kryds", "3 - Kryds", "4 - Diagonal",
                                   "5 - 20% gennemsigtig", "6 - 60% gennemsigtig", "7 - 75% gennemsigtig",
                                   "8 - 90% gennemsigtig", "9 - Ingen"},
                                  page);
    ShapeFillSample = new QLabel(page);
    ShapeFillSample->setFixedSize(40, 20);
    // Goes before the stretch and after the swatch: the row holds spin, swatch and stretch, so the
    // count is 3 and the sample lands at index 2.
    static_cast<QHBoxLayout *>(fillBox->layout())->insertWidget(fillBox->layout()->count() - 1, ShapeFillSample);
    // Reads both widgets afresh instead of using the signal's argument, so one function can serve
    // the colour and the pattern.
    auto paintSample = [this] {
        const QColor colour = QColor::fromRgba(getColor(userColor(ShapeFillColorSpin->value())));
        ShapeFillSample->setPixmap(QPixmap::fromImage(
            kodeFillSample(colour, ShapeFillStyleBox->currentIndex(), ShapeFillSample->size())));
    };
    connect(ShapeFillColorSpin, &QSpinBox::valueChanged, this, paintSample);
    connect(ShapeFillStyleBox, &QComboBox::currentIndexChanged, this, paintSample);
    // Needed once by hand, as the connections react only to later changes.
    paintSample();
    form->addRow(QStringLiteral("Kant: Farve"), borderBox);
    form->addRow(QStringLiteral("Kant: Linietype"), ShapeLineStyleBox);
    form->addRow(QStringLiteral("Kant: Liniebredde"), widthBox);
    form->addRow(QStringLiteral("Udfyldning: Farve"), fillBox);
    form->addRow(QStringLiteral("Udfyldning: Mønster"), ShapeFillStyleBox);
    return page;
}

QWidget *TredKodfrm::tekstPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    TextFontEdit = new QLineEdit(page);
    TextFontEdit->setToolTip(QStringLiteral("Skrifttype Nummer"));
    TextFontLabel = new QLabel(page);
    // Also runs when fill() or pickTextFont() sets the text, so neither has to update the label. A
    // number the font table does not know, or dashes, hides the label; otherwise the name is drawn
    // in its own font.
    connect(TextFontEdit, &QLineEdit::textChanged, this, [this] {
        const QString name = fontNameOfNumber(TextFontEdit->text());
        TextFontLabel->setText(name);
        TextFontLabel->setVisible(!name.isEmpty());
        if (!name.isEmpty())
            TextFontLabel->setFont(fontFromStyledName(name));
    });
    TextFontBtn = new QToolButton(page);
    TextFontBtn->setText(QStringLiteral("..."));
    TextFontBtn->setToolTip(QStringLiteral("Skrifttype Nummer"));
    connect(TextFontBtn, &QToolButton::clicked, this, [this] { pickTextFont(); });
    TextColorSpin = colorSpin(page);
    auto *colorBox = kodeFieldRow(page, {TextColorSpin});
    attachSwatch(TextColorSpin, static_cast<QHBoxLayout *>(colorBox->layout()), this);
    // The index is stored as textboks, matching the digit in front of each entry.
    TextBoxBox = kodeFixedList({"0 - Ingen", "1 - Rektangel", "2 - Rektangel - afrundet"}, page);
    TextBoxBox->setToolTip(QStringLiteral("Vises kun for tekstjust: 0,2,6,8,12,14"));
    TextOutlineBox = new QCheckBox(QStringLiteral("Kant"), page);
    TextOutlineBox->setToolTip(QStringLiteral("Fremhæv kant"));
    TextOutlineColorSpin = colorSpin(page);
    auto *outlineBox = kodeFieldRow(page, {TextOutlineColorSpin});
    attachSwatch(TextOutlineColorSpin, static_cast<QHBoxLayout *>(outlineBox->layout()), this);
    form->addRow(QStringLiteral("Skrift"), kodeFieldRow(page, {TextFontEdit, TextFontBtn, TextFontLabel}));
    form->addRow(QStringLiteral("Farve"), colorBox);
    form->addRow(QStringLiteral("Tekstboks"), TextBoxBox);
    form->addRow(TextOutlineBox);
    form->addRow(QStringLiteral("Kant farve"), outlineBox);
    return page;
}

QWidget *TredKodfrm::cadPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Makes a spin with its bounds and hint in one call. Its range also applies to values set from
    // the record, which QSpinBox clamps.
    auto spin = [page](int lo, int hi, const char *hint) {
        auto *s = new QSpinBox(page);
        s->setRange(lo, hi);
        s->setToolTip(QString::fromUtf8(hint));
        return s;
    };
    // The bounds of a CAD level, colour, line type and line width.
    LevelSpin = spin(-1, 63, "Microstation Level");
    // The colour starts at 0, while level, line type and line width also admit -1.
    ColorSpin = spin(0, 255, "");
    CadLineStyleSpin = spin(-1, 99, "Linie Type");
    CadLineWidthSpin = spin(-1, 99, "Linie Bredde");
    CadCellEdit = new QLineEdit(page);
    CadCellEdit->setToolTip(QStringLiteral("Symbol/Celle"));
    // The text sizes and the font are line edits rather than spins because they may be left empty
    // or as dashes, a state a spin box cannot show.
    TextHeightEdit = new QLineEdit(page);
    TextHeightEdit->setToolTip(QStringLiteral("Text/Symbol Skalering (Højde)"));
    TextWidthEdit = new QLineEdit(page);
    TextWidthEdit->setToolTip(QStringLiteral("Text/Symbol Skalering (Bredde)"));
    CadFontEdit = new QLineEdit(page);
    CadFontEdit->setToolTip(QStringLiteral("Skrifttype Nummer"));
    form->addRow(QStringLiteral("Level"), LevelSpin);
    form->addRow(QStringLiteral("Color"), ColorSpin);
    form->addRow(QStringLiteral("Linecode"), CadLineStyleSpin);
    form->addRow(QStringLiteral("Weight"), CadLineWidthSpin);
    form->addRow(QStringLiteral("Cell"), CadCellEdit);
    form->addRow(QStringLiteral("TH"), TextHeightEdit);
    form->addRow(QStringLiteral("TW"), TextWidthEdit);
    form->addRow(QStringLiteral("Font"), CadFontEdit);
    return page;
}

// The two DSFL codes are free text, trimmed when written back; only the accuracy is checked as a
// number.
QWidget *TredKodfrm::dsflPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    DsflKEdit = new QLineEdit(page);
    DsflKEdit->setToolTip(QStringLiteral("DSFL Kode"));
    DsflUEdit = new QLineEdit(page);
    DsflUEdit->setToolTip(QStringLiteral("DSFL Underkode"));
    AccEdit = new QLineEdit(page);
    form->addRow(QStringLiteral("%K"), DsflKEdit);
    form->addRow(QStringLiteral("%U"), DsflUEdit);
    form->addRow(QStringLiteral("Acc"), AccEdit);
    return page;
}

// Only creates the fields. fill3D() decides whether the tab is shown at all, and the page is kept
// as a member so that it can be disabled as a whole.
QWidget *TredKodfrm::page3D()
{
    Page3DWidget = new QWidget(this);
    auto *form = new QFormLayout(Page3DWidget);
    Type3DBox = kodeFixedList(type3DItems, Page3DWidget);
    Color3DEdit = new QLineEdit(Page3DWidget);
    File3DEdit = new QLineEdit(Page3DWidget);
    Scale3DEdit = new QLineEdit(Page3DWidget);
    form->addRow(QStringLiteral("Type"), Type3DBox);
    form->addRow(QStringLiteral("Farve"), Color3DEdit);
    form->addRow(QStringLiteral("Tekstur/3D-symbol"), File3DEdit);
    form->addRow(QStringLiteral("Skalering/Størrelse"), Scale3DEdit);
    return Page3DWidget;
}

// Copies the record into the widgets. The symbol type is applied near the end because
// setSymbType() reads the font, number and cell fields and may lower the number to the symbols
// that are loaded.
void TredKodfrm::fill()
{
    const table_type &r = kodeRec;
    setWindowTitle(QStringLiteral("Ret symbologi - Kode: ") + trimBlanks(r.kode));
    KodeEdit->setText(trimBlanks(r.kode));
    BeskrivEdit->setText(trimBlanks(r.beskriv));
    MinScaleBox->setEditText(fmtReal(r.minScale, 9, 0).trimmed());
    MaxScaleBox->setEditText(fmtReal(r.maxScale, 9, 0).trimmed());
    // A value outside 0 to 6 would leave the list without a selection, so it is shown as the empty
    // entry: 9 becomes index 6.
    GeomTypeBox->setCurrentIndex(r.geomType >= 0 && r.geomType <= 6 ? r.geomType : 6);
    FeatureEdit->setText(trimBlanks(r.feature));
    SnapBox->setChecked(r.snapActive == 1);
    LockedBox->setChecked(r.locked == 1);
    PrioritySpin->setValue(r.priority);

    // The number as entered by the user goes into the field, not the resolved symbColor.
    SymbColorSpin->setValue(r.symbColor_org);
    SymbSizeSpin->setValue(r.symbSize);
    SymbFontEdit->setText(kodeWholeText(r.symbFontNr));
    SymbEdit->setText(r.symb.trimmed());
    bool isNumber = false;
    // The same record field holds a character for a font symbol and a number for a bitmap or SVG
    // symbol. "12" sets the spin to 12, while "A" is no number and sets it to 0; the text itself
    // is kept in SymbEdit.
    const int nr = r.symb.trimmed().toInt(&isNumber);
    SymbNrSpin->setValue(isNumber ? nr : 0);
    CellBox->setEditText(trimBlanks(r.cell));

    LineColorSpin->setValue(r.lineColor1_org);
    LineStyleBox->setCurrentIndex(r.lineStyle1);
    LineWidthSpin->setValue(r.lineWidth1);
    ShapeLineColorSpin->setValue(r.shapeLineColor_org);
    ShapeLineStyleBox->setCurrentIndex(r.shapeLineStyle);
    ShapeLineWidthSpin->setValue(r.shapeLineWidth);
    ShapeFillColorSpin->setValue(r.shapeFillColor_org);
    ShapeFillStyleBox->setCurrentIndex(r.shapeFillStyle);

    TextFontEdit->setText(kodeWholeText(r.textFontNr));
    TextColorSpin->setValue(r.textColor_org);
    TextBoxBox->setCurrentIndex(r.textboks);
    TextOutlineBox->setChecked(r.textOutline == 1);
    TextOutlineColorSpin->setValue(r.textOutLineColor_org);

    LevelSpin->setValue(r.level);
    ColorSpin->setValue(r.color_org);
    CadLineStyleSpin->setValue(r.lineStyle);
    CadLineWidthSpin->setValue(r.lineWidth);
    CadCellEdit->setText(trimBlanks(r.cell));
    TextHeightEdit->setText(fmtReal(r.text_height, 7, 2).trimmed());
    TextWidthEdit->setText(fmtReal(r.text_width, 7, 2).trimmed());
    CadFontEdit->setText(kodeWholeText(r.fontNr));

    DsflKEdit->setText(trimBlanks(r.dsfl_k));
    DsflUEdit->setText(trimBlanks(r.dsfl_u));
    AccEdit->setText(kodeWholeText(r.accu));

    // button() returns null for a type without a radio button, and then none is checked.
    if (QAbstractButton *type = SymbTypeGroup->button(r.symbType))
        type->setChecked(true);
    // The type is used as an array index, so one outside 0 to 4 is replaced by 0 here. That also
    // puts 0 into kodeRec, where writeBack() finds it when no button is checked.
    setSymbType(r.symbType >= 0 && r.symbType <= 4 ? r.symbType : 0);
    fill3D();
    PageControl1->setCurrentIndex(KodePage);
}

// Switches the point page to a symbol type, which must be 0 to 4 because it indexes m_typeFields.
// The type goes into kodeRec at once, before OK, since showSymbolFont() and showSymbolPreview()
// consult it.
void TredKodfrm::setSymbType(int type)
{
    kodeRec.symbType = type;
    ErrorLabel->hide();
    SymbFontLabel->hide();
    // Hide everything first and show afterwards; in a single pass, a row shared with another type
    // could end up hidden.
    for (const auto &fields : m_typeFields)
        for (QWidget *w : fields)
            w->hide();
    for (QWidget *w : m_typeFields[type])
        w->show();
    auto listCount = [this](qsizetype n, const char *missing) {
        if (n > 0) {
            // Symbols are numbered from 0, so 30 of them give a maximum of 29. A higher number
            // already in the spin is pulled down to it by QSpinBox.
            SymbNrSpin->setMaximum(int(n) - 1);  // the bound of the symbols there are
            SymbCountLabel->setText(QStringLiteral("Antal: ") + QString::number(n));
        } else {
            // With nothing loaded there is no number to choose, so the rows are hidden and the
            // message takes their place. The bitmap rows also serve SVG, as both types list the
            // same widgets.
            SymbNrSpin->setValue(0);
            for (QWidget *w : m_typeFields[2])
                w->hide();
            ErrorLabel->setText(QString::fromUtf8(missing));
            ErrorLabel->show();
        }
    };
    switch (type) {
    case 1: showSymbolFont(); break;
    case 2:
        listCount(symbolImages.size(), "Bitmap symboler er ikke indlæst (Indstillinger)");
        // Called directly because switching between bitmap and SVG can leave the number unchanged,
        // and then no valueChanged would redraw the picture.
        showSymbolPreview();
        break;
    case 3:
        // Unlike the picture types, the cell row stays usable without loaded symbols, since the
        // cell name is plain text.
        if (!symbFileLoaded) {
            ErrorLabel->setText(QStringLiteral("Punkt symboler er ikke indlæst (Indstillinger)"));
            ErrorLabel->show();
        }
        showCellDescription();
        break;
    case 4:
        listCount(svgSymbolFiles.size(), "SVG symboler er ikke indlæst (Indstillinger)");
        showSymbolPreview();
        break;
    default: break;
    }
}

// Draws the symbol character in the family the font number stands for. An unknown number leaves
// the field's font alone and reports it. A success does not hide an earlier message, so
// setSymbType() and pickSymbolFont() hide ErrorLabel before calling.
void TredKodfrm::showSymbolFont()
{
    const QString name = fontNameOfNumber(SymbFontEdit->text());
    // Starts from the field's present font so that only the family changes and the size survives.
    QFont font = SymbEdit->font();
    if (name.isEmpty()) {
        ErrorLabel->setText(QStringLiteral("Symbol-font ikke fundet - vælg ny"));
        // The missing font concerns only the font type; for the other types the text is set but
        // stays hidden.
        ErrorLabel->setVisible(kodeRec.symbType == 1);
        SymbFontLabel->hide();
        return;
    }
    font.setFamily(name);
    SymbEdit->setFont(font);
    SymbFontLabel->setText(name);
    SymbFontLabel->show();
}

void TredKodfrm::showCellDescription()
{
    // Cleared first, so that an unknown or half-typed name does not keep the description of the
    // one before.
    CellDescLabel->clear();
    CellDescLabel->hide();
    int idx = 0;
    bool found = false;
    // The cell name is looked up as a code in the code table itself. idx is used only when found
    // says so.
    findKode(trimBlanks(CellBox->currentText()), idx, found);
    if (found) {
        CellDescLabel->setText(kodeTab[std::size_t(idx)].beskriv);
        CellDescLabel->show();
    }
}

void TredKodfrm::showSymbolPreview()
{
    // checkedId() is -1 while no radio button is checked; the type in kodeRec is used then.
    const int type = SymbTypeGroup->checkedId() >= 0 ? SymbTypeGroup->checkedId() : kodeRec.symbType;
    SymbPreview->setPixmap(QPixmap::fromImage(kodeSymbolPreview(type, SymbNrSpin->value(), SymbPreview->size())));
}

void TredKodfrm::pickSymbolFont()
{
    PickedFont picked;
    // Without a picked font the number, the message and the symbol stay as they were.
    if (!pickFontFromTable(this, picked))
        return;
    SymbFontEdit->setText(picked.number);
    ErrorLabel->hide();
    showSymbolFont();
}

void TredKodfrm::pickTextFont()
{
    PickedFont picked;
    // Setting the text is enough here: the field's textChanged handler finds the name and updates
    // the label.
    if (pickFontFromTable(this, picked))
        TextFontEdit->setText(picked.number);
}

void TredKodfrm::pickSymbolChar()
{
    // The picker is given the field's own font and colour, so the characters are offered as the
    // symbol will look on this page.
    const QString chosen =
        pickSymbolCharacter(SymbEdit->font(), QColor::fromRgba(getColor(userColor(SymbColorSpin->value()))), this);
    // An empty answer means nothing was chosen and must not wipe the present symbol.
    if (!chosen.isEmpty())
        SymbEdit->setText(chosen);
}

// Shows the material belonging to this code, if there is one. The tab is hidden first and shown
// only at the end of a successful search, so each early exit leaves it hidden.
void TredKodfrm::fill3D()
{
    PageControl1->setTabVisible(Page3D, false);
    const QString file = platform::findFileNoCase(fullFileName(zupoPar[237].value, 2));
    QStringList lines;
    // The checks run from cheap to costly: a file name in the settings, a file that exists, then
    // reading its lines.
    if (zupoPar[237].value.trimmed().isEmpty() || !QFileInfo(file).isFile() || !platform::readTextLines(file, lines))
        return;
    // Begins at index 1, so the first line of the file is not taken as a material.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        table_data_3d mat;
        bool ok = false;
        get3DKodeLine(lines[i], mat, ok);
        // The blank test keeps lines without a code from matching a row whose own code is blank.
        if (trimBlanks(mat.mat_code) != trimBlanks(kodeRec.kode) || trimBlanks(mat.mat_code).isEmpty())
            continue;
        mat3DRec = mat;
        // Stays -1 when the material's keyword is not in the list, which leaves the type box
        // without a selection.
        int selected = -1;
        for (int k = 0; k < type3DItems.size(); ++k)
            if (type3DItems[k].section(u' ', 0, 0) == mat.mat_type)
                selected = k;
        Type3DBox->setCurrentIndex(selected);
        // Eight hexadecimal digits after "$": 255 becomes "$000000FF". The unsigned cast makes a
        // negative colour come out as its bit pattern, -1 as "$FFFFFFFF", instead of with a minus
        // sign.
        Color3DEdit->setText(QStringLiteral("$%1").arg(quint32(mat.mat_color), 8, 16, QLatin1Char('0')).toUpper());
        File3DEdit->setText(mat.mat_filename);
        Scale3DEdit->setText(QString::number(double(mat.mat_scale)));
        Page3DWidget->setEnabled(false);
        PageControl1->setTabVisible(Page3D, true);
        // The first line with the code wins; later lines with the same code are not looked at.
        return;
    }
}

void TredKodfrm::showPage(int page) { PageControl1->setCurrentIndex(page); }

// Takes the fields into kodeRec, or returns false and leaves the record's other values as they
// were. The scales are checked first, then the remaining numbers, and last whether the code table
// can hold the result; the changes are gathered in a copy until all three have passed.
bool TredKodfrm::writeBack()
{
    // A scale that is no number would hide the code's objects at every
    // scale: refused by name, on its page.
    if (!checkNumberFieldsOn(*PageControl1, {m_minScaleField, m_maxScaleField}))
        return false;
    const std::optional<double> minScale = numberFieldValue(m_minScaleField);
    const std::optional<double> maxScale = numberFieldValue(m_maxScaleField);
    // Every other number field by its label, on its page, the spin boxes
    // too; nothing is taken while one is refused.
    std::vector<NumberField> fields{m_symbFontField, m_textFontField, m_textHeightField,
                                    m_textWidthField, m_cadFontField,  m_accField};
    // The dialog is searched for its spin boxes, so one added to a page later is checked without
    // being listed here.
    for (const NumberField &spin : spinBoxFieldsOf(*this))
        fields.push_back(spin);
    if (!checkNumberFieldsOn(*PageControl1, fields))
        return false;
    // Starting from the present row keeps what no widget edits, such as the symbol name of a point
    // and the resolved colours.
    table_type r = kodeRec;
    r.symbType = SymbTypeGroup->checkedId() >= 0 ? SymbTypeGroup->checkedId() : kodeRec.symbType;
    r.kode = trimBlanks(KodeEdit->text());
    r.dsfl_k = trimBlanks(DsflKEdit->text());
    r.dsfl_u = trimBlanks(DsflUEdit->text());
    r.accu = kodeWholeOf(m_accField);
    r.cell = trimBlanks(CellBox->currentText());
    r.level = LevelSpin->value();
    r.color_org = ColorSpin->value();
    r.lineStyle = CadLineStyleSpin->value();
    r.lineWidth = CadLineWidthSpin->value();
    r.fontNr = kodeWholeOf(m_cadFontField);
    r.text_height = kodeRealOf(m_textHeightField);
    r.text_width = kodeRealOf(m_textWidthField);
    r.beskriv = trimBlanks(BeskrivEdit->text());
    // Safe to dereference only because the check at the top has refused a scale without a value.
    r.minScale = *minScale;
    r.maxScale = *maxScale;
    // A point or Tyx symbol has no symbol of its own here: its name stays.
    if (r.symbType == 1)
        r.symb = SymbEdit->text().trimmed();
    else if (r.symbType == 2 || r.symbType == 4)
        r.symb = QString::number(SymbNrSpin->value());
    r.feature = trimBlanks(FeatureEdit->text());
    r.shapeFillStyle = ShapeFillStyleBox->currentIndex();
    r.shapeLineWidth = ShapeLineWidthSpin->value();
    r.shapeLineStyle = ShapeLineStyleBox->currentIndex();
    r.shapeLineColor_org = ShapeLineColorSpin->value();
    r.shapeFillColor_org = ShapeFillColorSpin->value();
    r.symbColor_org = SymbColorSpin->value();
    r.textColor_org = TextColorSpin->value();
    r.lineColor1_org = LineColorSpin->value();
    r.textboks = TextBoxBox->currentIndex();
    r.symbFontNr = kodeWholeOf(m_symbFontField);
    r.textFontNr = kodeWholeOf(m_textFontField);
    r.symbSize = SymbSizeSpin->value();
    r.lineStyle1 = LineStyleBox->currentIndex();
    r.lineWidth1 = LineWidthSpin->value();
    r.textOutLineColor_org = TextOutlineColorSpin->value();
    // The flags are stored as 1 or 0; fill() in turn treats only 1 as set.
    r.textOutline = TextOutlineBox->isChecked() ? 1 : 0;
    r.geomType = GeomTypeBox->currentIndex();
    r.snapActive = SnapBox->isChecked() ? 1 : 0;
    r.locked = LockedBox->isChecked() ? 1 : 0;
    r.priority = PrioritySpin->value();
    // Some values fit their field but not the columns of the code table. They are listed by name
    // in the error window, and returning here keeps kodeRec from taking a row that could not be
    // saved whole.
    const QStringList lost = lostKodeFields(r);
    if (!lost.isEmpty()) {
        err_win(QStringLiteral("Kode ") + shownKode(r.kode) + QStringLiteral(" kan ikke gemmes i kodetabellen: ") +
                lost.join(QStringLiteral(", ")));
        return false;
    }
    kodeRec = r;
    // Marks the code table as changed after every accepted OK, also when no field was altered.
    kodeTabChanged = true;
    return true;
}

// Works out the colours used for drawing from the user's colour numbers. writeBack() changes only
// the _org fields, so a row taken from the dialog keeps its former resolved colours until this has
// run on it.
void deriveKodeColors(table_type &row)
{
    row.color = userColor(row.color_org);
    row.shapeLineColor = userColor(row.shapeLineColor_org);
    row.lineColor1 = userColor(row.lineColor1_org);
    row.symbColor = userColor(row.symbColor_org);
    row.shapeFillColor = userColor(row.shapeFillColor_org);
    row.textColor = userColor(row.textColor_org);
    row.textOutLineColor = userColor(row.textOutLineColor_org);
}
