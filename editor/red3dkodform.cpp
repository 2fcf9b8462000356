/*
 * Edits one 3D material record in a tabbed dialog. The constructor copies the record into
 * mat3DRec, builds the pages and fills them; setKeyword then turns fields on or off by the
 * material's geometry type. On OK writeBack checks the fields, puts them into mat3DRec and lets
 * the dialog close, so the result is found there after acceptance. Which fields are enabled also
 * decides what writeBack stores, so the two methods must be kept in step.
 */
#include "editor/red3dkodform.h"

#include "core/colors.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Ties a label of the geometry type list to the keyword kept in the record; the labels are UTF-8
// and must be read with fromUtf8.
struct MaterialLabel {
    const char *label;
    const char *keyword;
};

// The list box is filled in this order. Neither column holds a duplicate, which keeps the search
// in either direction unambiguous.
const MaterialLabel materialLabels[] = {
    {"Punkt(Kasse)", "CUBE"},    {"Punkt(Symbol)", "3DS"},   {"Punkt(Proxy)", "3DSP"},   {"Punkt(Sprite)", "SPRITE"},
    {"Kugle", "SPHERE"},         {"Linje", "LINE"},          {"Linje(Spline)", "SLINE"}, {"Linje(Pil)", "ARROW"},
    {"Rør", "PIPE"},             {"Rør(Spline)", "SPIPE"},   {"Flade", "POLYGON"},       {"Flade(Plane)", "PLANE"},
    {"Flade(Multi)", "MPOLYGON"}, {"Flade(Mesh)", "MESH"},   {"Flade-gruppe", "MESHGRP"}, {"Flade(Skygge)", "SHPLANE"},
    {"Tekst(Plan)", "TEXT"},     {"Tekst(Synlig)", "HUDTEXT"}, {"Tekst(3D)", "3DTEXT"},  {"Punktsky", "POINT"},
    {"Punkt(Ild)", "FIRE"},
};

bool keywordIn(const QString &keyword, std::initializer_list<const char *> keywords)
{
    for (const char *k : keywords)
        if (keyword == QLatin1String(k))
            return true;
    return false;
}

QDoubleSpinBox *materialSpin(double lo, double hi, double step, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setRange(lo, hi);
    // setValue rounds to two decimals and clamps to the range, so a 1.234 from the record is shown
    // and stored as 1.23.
    spin->setDecimals(2);
    spin->setSingleStep(step);
    return spin;
}

// A file field with its folder and clear buttons; the folder button asks
// through the file dialog of kind.
QWidget *materialFileRow(QLineEdit *&edit, QPushButton *&browse, QPushButton *&clear, int kind, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(box);
    browse = new QPushButton(QStringLiteral("..."), box);
    browse->setToolTip(QStringLiteral("Vælg katalog"));
    clear = new QPushButton(QStringLiteral("X"), box);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    row->addWidget(clear);
    // The handlers run long after this function has returned, so they hold a copy of the pointer
    // instead of the reference parameter.
    QLineEdit *field = edit;
    QObject::connect(browse, &QPushButton::clicked, box, [field, kind] {
        QString name;
        bool ok = false;
        file_win(name, field->text(), QStringLiteral("Åbn"), kind, 1, 0, ok, 0, 1);
        if (ok)
            field->setText(name);
    });
    // A dash stands for no file, as in setKeyword.
    QObject::connect(clear, &QPushButton::clicked, box, [field] { field->setText(QStringLiteral("-")); });
    return box;
}

}  // namespace

bool colorOfText(const QString &text, int &color)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong value = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // The signed and the unsigned spelling of a 32-bit pattern are both taken: -1 and $FFFFFFFF
    // pass this test and end as the same int. On false, color is left untouched.
    if (!ok || value < -2147483648LL || value > 0xFFFFFFFFLL)
        return false;
    color = int(quint32(value));
    return true;
}

QString colorText(int color)
{
    // Eight digits of the unsigned pattern, so 255 gives $000000FF and -1 gives $FFFFFFFF;
    // colorOfText reads either back to the same int.
    return u'$' + QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

// Looks for an exact match in the table; a label not in it gives a dash, the mark writeBack also
// stores when no type is selected.
QString Tred3DKodfrm::keywordOfLabel(const QString &label)
{
    for (const MaterialLabel &m : materialLabels)
        if (label == QString::fromUtf8(m.label))
            return QLatin1String(m.keyword);
    return QStringLiteral("-");
}

Tred3DKodfrm::Tred3DKodfrm(const table_data_3d &mat, QWidget *parent) : QDialog(parent), mat3DRec(mat)
{
    setObjectName(QStringLiteral("red3DKodfrm"));
    PageControl1 = new QTabWidget(this);

    auto *general = new QWidget(this);
    auto *generalForm = new QFormLayout(general);
    CodeEdit = new QLineEdit(general);
    CodeEdit->setReadOnly(true);
    GeomTypeBox = new QComboBox(general);
    for (const MaterialLabel &m : materialLabels)
        GeomTypeBox->addItem(QString::fromUtf8(m.label));
    ColorEdit = new QLineEdit(general);
    ColorSwatch = new QToolButton(general);
    ColorSwatch->setToolTip(QStringLiteral("Vælg farve"));
    ColorSwatch->setFixedSize(20, 20);
    // Connected before the colour is first set, so that the setText further down also paints the
    // swatch.
    connect(ColorEdit, &QLineEdit::textChanged, this, [this] { paintColorSwatch(); });
    connect(ColorSwatch, &QToolButton::clicked, this, [this] { chooseColor(); });
    auto *colorRow = new QWidget(general);
    auto *colorLayout = new QHBoxLayout(colorRow);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->addWidget(ColorEdit);
    colorLayout->addWidget(ColorSwatch);
    TransparencyBar = new QSlider(Qt::Horizontal, general);
    TransparencyBar->setRange(0, 100);
    PickableBox = new QCheckBox(QStringLiteral("Lokalisérbar"), general);
    ThemeEdit = new QLineEdit(general);
    // The bound of a material's size; the scale and tile below, the bound of
    // a scale, 0 included.
    SizeSpin = materialSpin(0.01, 100.0, 1.0, general);
    generalForm->addRow(QStringLiteral("Punktkode"), CodeEdit);
    generalForm->addRow(QStringLiteral("Geometritype"), GeomTypeBox);
    generalForm->addRow(QStringLiteral("Farve"), colorRow);
    generalForm->addRow(QStringLiteral("Gennemsigtighed"), TransparencyBar);
    generalForm->addRow(PickableBox);
    generalForm->addRow(QStringLiteral("Tema"), ThemeEdit);
    generalForm->addRow(QStringLiteral("Størrelse"), SizeSpin);

    auto *symbol = new QWidget(this);
    auto *symbolForm = new QFormLayout(symbol);
    symbolForm->addRow(QStringLiteral("3D-symbol"),
                       materialFileRow(SymbolFileEdit, SymbolFileButton, SymbolClearButton, 18, symbol));
    SymbolScaleSpin = materialSpin(0.0, 100.0, 0.5, symbol);
    symbolForm->addRow(QStringLiteral("Skalering / Størrelse"), SymbolScaleSpin);

    auto *picture = new QWidget(this);
    auto *pictureForm = new QFormLayout(picture);
    pictureForm->addRow(QStringLiteral("Tekstur"),
                        materialFileRow(TextureEdit, TextureButton, TextureClearButton, 17, picture));
    CubemapBox = new QCheckBox(QStringLiteral("Cubemap"), picture);
    pictureForm->addRow(CubemapBox);
    TileSpin = materialSpin(0.0, 100.0, 0.5, picture);
    pictureForm->addRow(QStringLiteral("Tile-størrelse (0.0 for fuldt billede)"), TileSpin);

    PageControl1->addTab(general, QStringLiteral("&Generel"));
    PageControl1->addTab(symbol, QStringLiteral("Symbol"));
    PageControl1->addTab(picture, QStringLiteral("Billede"));
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No);
    connect(okCancel.ok, &QPushButton::clicked, this, [this] {
        if (writeBack())
            accept();
    });
    auto *column = new QVBoxLayout(this);
    column->addWidget(PageControl1, 1);
    column->addLayout(okCancel.row);

    setWindowTitle(QStringLiteral("Ret symbologi - Kode: ") + mat.mat_code.trimmed());
    ThemeEdit->setText(mat.mat_theme);
    CodeEdit->setText(mat.mat_code.trimmed());
    ColorEdit->setText(colorText(mat.mat_color));
    // A record type that no label stands for leaves the list without a selection and gives
    // setKeyword an empty keyword, which turns off the file, size, scale and cubemap fields.
    int selected = -1;
    for (int i = 0; i < GeomTypeBox->count(); ++i)
        if (keywordOfLabel(GeomTypeBox->itemText(i)) == mat.mat_type) {
            selected = i;
            break;
        }
    GeomTypeBox->setCurrentIndex(selected);
    GeomTypeBox->setEnabled(false);
    // Called directly, since the list's signal is connected only after the index has been set.
    setKeyword(selected >= 0 ? keywordOfLabel(GeomTypeBox->itemText(selected)) : QString());
    connect(GeomTypeBox, &QComboBox::currentTextChanged, this,
            [this](const QString &label) { setKeyword(keywordOfLabel(label)); });
    PickableBox->setChecked(mat.mat_pickable);
    // Held as a fraction and shown in percent. 0.29 as a float times 100 is just under 29, so a
    // plain cast would show 28; lround gives 29.
    TransparencyBar->setValue(int(std::lround(mat.mat_direction[0] * 100.0)));
    CubemapBox->setChecked(mat.mat_direction[2] > 0.01f);
}

// Works from mat3DRec and not from what the fields hold, so another call replaces what was typed
// in the file fields and in the enabled size or scale box.
void Tred3DKodfrm::setKeyword(const QString &keyword)
{
    m_keyword = keyword;
    const bool texture = keywordIn(keyword, {"MESH", "MESHGRP", "PLANE", "SHPLANE", "CUBE", "POLYGON", "MPOLYGON",
                                             "SPHERE", "SPRITE"});
    const bool model = keywordIn(keyword, {"3DS", "3DSP"});
    // The two keyword groups share no member, so at most one file field shows mat_filename and the
    // other gets a dash. For LINE both show a dash.
    TextureEdit->setText(texture ? mat3DRec.mat_filename : QStringLiteral("-"));
    SymbolFileEdit->setText(model ? mat3DRec.mat_filename : QStringLiteral("-"));
    for (QWidget *w : {static_cast<QWidget *>(TextureEdit), static_cast<QWidget *>(TextureButton),
                       static_cast<QWidget *>(TextureClearButton)})
        w->setEnabled(texture);
    for (QWidget *w : {static_cast<QWidget *>(SymbolFileEdit), static_cast<QWidget *>(SymbolFileButton),
                       static_cast<QWidget *>(SymbolClearButton)})
        w->setEnabled(model);
    SymbolScaleSpin->setEnabled(model);
    SizeSpin->setEnabled(keywordIn(keyword, {"SPHERE", "3DTEXT", "HUDTEXT", "TEXT", "POINT", "CUBE", "PIPE", "SPIPE",
                                             "ARROW", "LINE", "SLINE", "SPRITE"}));
    TileSpin->setEnabled(keywordIn(keyword, {"PLANE", "SHPLANE", "POLYGON"}));
    // mat_scale serves all three boxes, and the keyword lists let at most one of them be enabled:
    // PLANE fills TileSpin, CUBE fills SizeSpin, FIRE none.
    for (QDoubleSpinBox *spin : {SymbolScaleSpin, SizeSpin, TileSpin})
        if (spin->isEnabled())
            spin->setValue(double(mat3DRec.mat_scale));
    CubemapBox->setEnabled(keywordIn(keyword, {"CUBE", "SPHERE"}));
}

void Tred3DKodfrm::paintColorSwatch()
{
    // Text that is no number yet, as while typing, makes the swatch transparent instead of keeping
    // the old colour.
    int color = 0;
    const QString fill = colorOfText(ColorEdit->text(), color) ? QColor::fromRgb(rgbFromColorValue(color)).name()
                                                               : QStringLiteral("transparent");
    ColorSwatch->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid black; border-radius: 9px; }").arg(fill));
}

void Tred3DKodfrm::chooseColor()
{
    int color = 0;
    QColorDialog dialog(this);
    if (colorOfText(ColorEdit->text(), color))
        dialog.setCurrentColor(QColor::fromRgb(rgbFromColorValue(color)));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    // Only the text is set; its change signal repaints the swatch.
    ColorEdit->setText(colorText(colorValueFromRgb(dialog.selectedColor().rgb())));
}

bool Tred3DKodfrm::writeBack()
{
    // The size and scale spin boxes, on their pages.
    if (!checkNumberFieldsOn(*PageControl1, spinBoxFieldsOf(*this)))
        return false;
    int color = 0;
    if (!colorOfText(ColorEdit->text(), color)) {
        err_win(QStringLiteral("Farve: '") + ColorEdit->text().trimmed() + QStringLiteral("' er ikke et tal"));
        return false;
    }
    // Filled as a copy and assigned at the end, after the checks, so a refused OK leaves mat3DRec
    // as it was.
    table_data_3d m = mat3DRec;
    m.mat_code = CodeEdit->text().trimmed();
    m.mat_type = GeomTypeBox->currentIndex() >= 0 ? keywordOfLabel(GeomTypeBox->currentText()) : QStringLiteral("-");
    m.mat_theme = ThemeEdit->text();
    m.mat_color = color;
    // With neither field enabled the name in the record stays, not the dash on the screen.
    if (TextureEdit->isEnabled())
        m.mat_filename = TextureEdit->text();
    else if (SymbolFileEdit->isEnabled())
        m.mat_filename = SymbolFileEdit->text();
    // The box that setKeyword enabled is the source; for MESH, MESHGRP, MPOLYGON and FIRE there is
    // none and mat_scale stays.
    for (QDoubleSpinBox *spin : {SymbolScaleSpin, SizeSpin, TileSpin})
        if (spin->isEnabled()) {
            m.mat_scale = float(spin->value());
            break;
        }
    // Transparency is taken only with a non-blank file name, and a dash counts as one; otherwise
    // the fraction loaded stays.
    if (!m.mat_filename.trimmed().isEmpty())
        m.mat_direction[0] = float(TransparencyBar->value()) * 0.01f;
    // Written as 1 or 0, well clear of the 0.01 limit the constructor reads it with, and also when
    // the box is disabled.
    m.mat_direction[2] = CubemapBox->isChecked() ? 1.0f : 0.0f;
    m.mat_pickable = PickableBox->isChecked();
    mat3DRec = m;
    return true;
}
