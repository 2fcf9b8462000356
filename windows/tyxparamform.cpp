/*
 * Runs the settings window: it shows the program's running settings on tabbed pages and stores
 * them when OK is pressed. buildPages makes and connects the controls, then FormCreate fills them
 * from the global settings and zupoPar. Button1Click goes the other way: it checks first, then
 * writes the zupo.par entries, rereads the tables if m_tablesChanged is set, and sets the tyx.par
 * entries. Some actions work at once without waiting for OK, such as reading a chosen colour table
 * or loading a symbol list. What belongs to the drawing is reached through the callbacks in
 * m_actions, which may be absent.
 */
#include "windows/tyxparamform.h"

#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/colors.h"
#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/fonttable.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/projectdirs.h"
#include "core/records.h"
#include "core/safesave.h"
#include "core/svgicons.h"
#include "core/texthelpers.h"
#include "engine/coderows.h"
#include "engine/codevisibility.h"
#include "engine/usedcodes.h"
#include "params/colortable.h"
#include "params/colortableform.h"
#include "params/folderchooser.h"
#include "params/fonttableform.h"
#include "params/settingsfields.h"
#include "params/startprogram.h"
#include "params/tyxpar.h"
#include "params/tyxparamgrid.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values of labelType in the order of labelButtons: "P" goes with Punktnummer, "K" with Kode,
// "L" with Løbenummer, "Z" with Kote and "I" with Ingen. FormCreate and Button1Click both index it
// by button number, so it must keep step with labelCaptions in buildPages.
const char *const settingsLabelLetters[5] = {"P", "K", "L", "Z", "I"};

// Without a caption the button shows an ellipsis, and the tooltip alone tells what it does. It has
// no parent yet; the layout it is put in takes it over.
QPushButton *smallButton(const QString &hint, const QString &caption = QString())
{
    auto *button = new QPushButton(caption);
    button->setToolTip(hint);
    if (caption.isEmpty())
        button->setText(QStringLiteral("…"));
    return button;
}

// Puts a path field and its buttons on one line. The stretch of 1 gives the field all the spare
// width while the buttons keep their own size. The returned widget has no parent until the caller
// adds it to a form.
QWidget *fieldRow(PathField *field, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    for (QPushButton *button : buttons)
        layout->addWidget(button);
    return row;
}

QCheckBox *settingsCheckBox(const QString &caption, QWidget *parent)
{
    return new QCheckBox(caption, parent);
}

}  // namespace

// The order matters: m_actions is needed by buildPages, which enables buttons by the callbacks
// present, and FormCreate needs the finished controls. The name of the colour table is saved
// before either, since the dialog may change colorTabFile while it is open and Button2Click has to
// find the old one.
TTyxParamForm::TTyxParamForm(TyxParamActions actions, QWidget *parent)
    : QDialog(parent), m_actions(std::move(actions))
{
    setWindowTitle(QStringLiteral("Tyx Indstillinger"));
    setModal(true);
    m_colorTabFileAtOpen = colorTabFile;
    buildPages();
    FormCreate();
}

// Creates the controls page by page and connects them; the values come later from FormCreate. The
// order of the pages counts, because Button1Click turns to the page "Vis" by its index, 2. A page
// inserted before it means changing that number too.
void TTyxParamForm::buildPages()
{
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    // Filer
    auto *filer = new QWidget;
    auto *filerForm = new QFormLayout(filer);
    kodetabelEdit = new PathField(PathField::Kind::File);
    kodeVaelgBtn = smallButton(QStringLiteral("Vælg katalog"));
    kodeRedigerBtn = smallButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    nyKodetabelBtn = smallButton(QStringLiteral("Ny kodetabel"), QStringLiteral("Ny"));
    kodetabelEdit->linkButton(kodeRedigerBtn);
    filerForm->addRow(QStringLiteral("Kodetabel"), fieldRow(kodetabelEdit, {kodeVaelgBtn, kodeRedigerBtn, nyKodetabelBtn}));
    farvetabelEdit = new PathField(PathField::Kind::File);
    farveVaelgBtn = smallButton(QStringLiteral("Vælg fil"));
    farveRedigerBtn = smallButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    farvetabelEdit->linkButton(farveRedigerBtn);
    filerForm->addRow(QStringLiteral("Farvetabel"), fieldRow(farvetabelEdit, {farveVaelgBtn, farveRedigerBtn}));
    skrifttypeEdit = new PathField(PathField::Kind::File);
    // The name of the font table is for display only. The button beside it edits the table, and
    // Button1Click does not read this field back.
    skrifttypeEdit->Edit->setEnabled(false);
    skrifttypeRedigerBtn = smallButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    skrifttypeEdit->linkButton(skrifttypeRedigerBtn);
    filerForm->addRow(QStringLiteral("Skrifttype-tabel"), fieldRow(skrifttypeEdit, {skrifttypeRedigerBtn}));
    PageControl1->addTab(filer, QStringLiteral("Filer"));

    // Skærm
    auto *skaerm = new QWidget;
    auto *skaermForm = new QFormLayout(skaerm);
    bgColorSpin = new ColorSpin;
    highlightSpin = new ColorSpin;
    crossSpin = new ColorSpin;
    snapDistSpin = new QSpinBox;
    snapDistSpin->setRange(0, 100);  // the bound of a snap distance, 0 (none) to 100 pixels
    snapDistSpin->setToolTip(QStringLiteral("Snap afstand i pixels"));
    farverCheck = settingsCheckBox(QStringLiteral("Farver"), skaerm);
    saveViewsCheck = settingsCheckBox(QStringLiteral("Gem vinduers udstrækning ved Gem"), skaerm);
    resetMenusBtn = new QPushButton(QStringLiteral("Reset menu'er"));
    resetMenusBtn->setToolTip(QStringLiteral("Gendan placering af menu'er"));
    // Without a resetMenus callback the button stays grey, and no click is connected to it further
    // down.
    resetMenusBtn->setEnabled(bool(m_actions.resetMenus));
    skaermForm->addRow(QStringLiteral("Baggrundsfarve"), bgColorSpin);
    skaermForm->addRow(QStringLiteral("Fremhæv farve"), highlightSpin);
    skaermForm->addRow(QStringLiteral("Krydsfarve"), crossSpin);
    skaermForm->addRow(QStringLiteral("Snap afstand"), snapDistSpin);
    skaermForm->addRow(farverCheck);
    skaermForm->addRow(saveViewsCheck);
    skaermForm->addRow(resetMenusBtn);
    PageControl1->addTab(skaerm, QStringLiteral("Skærm"));

    // Vis
    auto *vis = new QWidget;
    auto *visLayout = new QVBoxLayout(vis);
    auto *visGroup = new QGroupBox(QStringLiteral("Vis"));
    auto *visGrid = new QVBoxLayout(visGroup);
    linierCheck = settingsCheckBox(QStringLiteral("Linier"), visGroup);
    fladerCheck = settingsCheckBox(QStringLiteral("Flader"), visGroup);
    symbolerCheck = settingsCheckBox(QStringLiteral("Symboler"), visGroup);
    teksterCheck = settingsCheckBox(QStringLiteral("Tekster"), visGroup);
    for (QCheckBox *box : {linierCheck, fladerCheck, symbolerCheck, teksterCheck})
        visGrid->addWidget(box);
    auto *netGroup = new QGroupBox(QStringLiteral("Kvadrat-net"));
    auto *netLayout = new QVBoxLayout(netGroup);
    snapNetCheck = settingsCheckBox(QStringLiteral("Snap til net"), netGroup);
    visNetCheck = settingsCheckBox(QStringLiteral("Vis net"), netGroup);
    Netstr = new QComboBox(netGroup);
    Netstr->addItems(gridSizeItems());
    netLinjerCheck = settingsCheckBox(QStringLiteral("Vis som linjer"), netGroup);
    for (QWidget *w : std::initializer_list<QWidget *>{snapNetCheck, visNetCheck, Netstr, netLinjerCheck})
        netLayout->addWidget(w);
    auto *labelGroup = new QGroupBox(QStringLiteral("Punkttekster"));
    auto *labelLayout = new QVBoxLayout(labelGroup);
    // Same order as settingsLabelLetters. The texts go through fromUtf8 because "Løbenummer" is
    // not plain ASCII.
    const char *const labelCaptions[5] = {"Punktnummer", "Kode", "Løbenummer", "Kote", "Ingen"};
    for (int i = 0; i < 5; ++i) {
        // The five buttons share labelGroup as parent, and that is what makes Qt treat them as one
        // exclusive choice. The font and spline buttons get a group box each for the same reason;
        // under a common parent they would switch each other off.
        labelButtons[i] = new QRadioButton(QString::fromUtf8(labelCaptions[i]), labelGroup);
        labelLayout->addWidget(labelButtons[i]);
    }
    kodePrioCheck = settingsCheckBox(QStringLiteral("Vis data kodeprioriteret"), vis);
    visLayout->addWidget(visGroup);
    visLayout->addWidget(netGroup);
    visLayout->addWidget(labelGroup);
    visLayout->addWidget(kodePrioCheck);
    PageControl1->addTab(vis, QStringLiteral("Vis"));

    // Punkt
    auto *punkt = new QWidget;
    auto *punktLayout = new QVBoxLayout(punkt);
    auto *pointGroup = new QGroupBox(QStringLiteral("Punkter"));
    auto *pointForm = new QFormLayout(pointGroup);
    pointColorSpin = new ColorSpin;
    pointFilledCheck = settingsCheckBox(QStringLiteral("Udfyldt"), pointGroup);
    pointColorsCheck = settingsCheckBox(QStringLiteral("Vis punktfarver"), pointGroup);
    pointColorsCheck->setToolTip(QStringLiteral("Vis farve for punkt, hvor RGB er gemt."));
    pointForm->addRow(QStringLiteral("Farve"), pointColorSpin);
    pointForm->addRow(pointFilledCheck);
    pointForm->addRow(pointColorsCheck);
    auto *selGroup = new QGroupBox(QStringLiteral("Valgte"));
    auto *selForm = new QFormLayout(selGroup);
    selColorSpin = new ColorSpin;
    selFilledCheck = settingsCheckBox(QStringLiteral("Udfyldt"), selGroup);
    selForm->addRow(QStringLiteral("Farve"), selColorSpin);
    selForm->addRow(selFilledCheck);
    punktLayout->addWidget(pointGroup);
    punktLayout->addWidget(selGroup);
    PageControl1->addTab(punkt, QStringLiteral("Punkt"));

    // Tekster
    auto *tekster = new QWidget;
    auto *teksterForm = new QFormLayout(tekster);
    textSizeEdit = new QLineEdit;
    textRotEdit = new QLineEdit;
    textJustEdit = new QLineEdit;
    auto *fontGroup = new QGroupBox(QStringLiteral("Skrifttyper"));
    auto *fontLayout = new QHBoxLayout(fontGroup);
    tyxFontRadio = new QRadioButton(QStringLiteral("Tyx"), fontGroup);
    windowsFontRadio = new QRadioButton(QStringLiteral("Windows"), fontGroup);
    fontLayout->addWidget(tyxFontRadio);
    fontLayout->addWidget(windowsFontRadio);
    teksterForm->addRow(QStringLiteral("Tekststørrelse"), textSizeEdit);
    teksterForm->addRow(QStringLiteral("Tekstrotation"), textRotEdit);
    teksterForm->addRow(QStringLiteral("Tekstjustifikation"), textJustEdit);
    teksterForm->addRow(fontGroup);
    PageControl1->addTab(tekster, QStringLiteral("Tekster"));

    // Snap
    auto *snap = new QWidget;
    auto *snapLayout = new QVBoxLayout(snap);
    snapPktCheck = settingsCheckBox(QStringLiteral("Snap Punkt"), snap);
    snapLineCheck = settingsCheckBox(QStringLiteral("Snap Linie"), snap);
    snapMoveCheck = settingsCheckBox(QStringLiteral("Snap ved Flyt"), snap);
    snapZCheck = settingsCheckBox(QStringLiteral("Snap Z"), snap);
    for (QCheckBox *box : {snapPktCheck, snapLineCheck, snapMoveCheck, snapZCheck})
        snapLayout->addWidget(box);
    snapLayout->addStretch();
    PageControl1->addTab(snap, QStringLiteral("Snap"));

    // Standard
    auto *standard = new QWidget;
    auto *standardForm = new QFormLayout(standard);
    aktKodeEdit = new QLineEdit;
    aktKoteEdit = new QLineEdit;
    auto *splineGroup = new QGroupBox(QStringLiteral("Splines"));
    auto *splineLayout = new QHBoxLayout(splineGroup);
    splineNoneRadio = new QRadioButton(QStringLiteral("Ingen"), splineGroup);
    splinePolyRadio = new QRadioButton(QStringLiteral("Polynomie"), splineGroup);
    splineLayout->addWidget(splineNoneRadio);
    splineLayout->addWidget(splinePolyRadio);
    auto *arrowGroup = new QGroupBox(QStringLiteral("Pile/Dimensionering"));
    auto *arrowForm = new QFormLayout(arrowGroup);
    arrowLengthEdit = new QLineEdit;
    arrowWidthEdit = new QLineEdit;
    arrowFilledCheck = settingsCheckBox(QStringLiteral("Udfyldt"), arrowGroup);
    arrowDoubleCheck = settingsCheckBox(QStringLiteral("Dobbelt"), arrowGroup);
    dimLengthCheck = settingsCheckBox(QStringLiteral("Længde"), arrowGroup);
    arrowForm->addRow(QStringLiteral("Længde"), arrowLengthEdit);
    arrowForm->addRow(QStringLiteral("Bredde"), arrowWidthEdit);
    arrowForm->addRow(arrowFilledCheck);
    arrowForm->addRow(arrowDoubleCheck);
    arrowForm->addRow(dimLengthCheck);
    standardForm->addRow(QStringLiteral("Aktuel objektkode"), aktKodeEdit);
    standardForm->addRow(QStringLiteral("Aktuel kote"), aktKoteEdit);
    standardForm->addRow(splineGroup);
    standardForm->addRow(arrowGroup);
    // All the number edits and spin boxes of the dialog exist from here on. The watch set up next
    // takes its fields from numberFields(), which uses those pointers, so it cannot move above the
    // pages "Skærm", "Punkt", "Tekster" or "Standard".
    PageControl1->addTab(standard, QStringLiteral("Standard"));
    // Each number checked as it is left or entered, as "&OK" checks it.
    watchNumberFields(numberFields());

    // Symboler
    auto *symboler = new QWidget;
    auto *symbolerLayout = new QVBoxLayout(symboler);
    auto *tyxSymbGroup = new QGroupBox(QStringLiteral("Tyx symboler"));
    auto *tyxSymbForm = new QFormLayout(tyxSymbGroup);
    symbEdit = new PathField(PathField::Kind::File);
    symbVaelgBtn = smallButton(QStringLiteral("Vælg katalog"));
    symbRedigerBtn = smallButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    symbEdit->linkButton(symbRedigerBtn);
    tyxSymbForm->addRow(QStringLiteral("Symbolfil"), fieldRow(symbEdit, {symbVaelgBtn, symbRedigerBtn}));
    auto *pictGroup = new QGroupBox(QStringLiteral("Billede symboler"));
    auto *pictForm = new QFormLayout(pictGroup);
    billedeSymbEdit = new PathField(PathField::Kind::File);
    billedeSymbEdit->Edit->setToolTip(QStringLiteral("Liste med billede symboler"));
    transparentCheck = settingsCheckBox(QStringLiteral("Transparante"), pictGroup);
    pictForm->addRow(QStringLiteral("Liste:"), billedeSymbEdit);
    auto *pictButtons = new QWidget;
    auto *pictButtonsLayout = new QHBoxLayout(pictButtons);
    pictButtonsLayout->setContentsMargins(0, 0, 0, 0);
    pictHentListeBtn = new QPushButton(QStringLiteral("Hent Liste"));
    pictVisBtn = new QPushButton(QStringLiteral("Vis symboler"));
    pictHentBtn = new QPushButton(QStringLiteral("Hent symbol til liste"));
    pictGemBtn = new QPushButton(QStringLiteral("Gem Liste"));
    pictTomBtn = new QPushButton(QStringLiteral("Tøm liste"));
    for (QPushButton *button : {pictHentListeBtn, pictVisBtn, pictHentBtn, pictGemBtn, pictTomBtn}) {
        pictButtonsLayout->addWidget(button);
        // The collection belongs to the drawing: without it the buttons do nothing.
        button->setEnabled(bool(m_actions.pictureSymbolFiles));
    }
    pictForm->addRow(pictButtons);
    pictForm->addRow(transparentCheck);
    auto *svgGroup = new QGroupBox(QStringLiteral("SVG symboler"));
    auto *svgForm = new QFormLayout(svgGroup);
    svgSymbEdit = new PathField(PathField::Kind::File);
    svgSymbEdit->Edit->setToolTip(QStringLiteral("Liste med SVG symboler"));
    svgVaelgBtn = smallButton(QStringLiteral("Vælg katalog"));
    svgForm->addRow(QStringLiteral("Liste:"), fieldRow(svgSymbEdit, {svgVaelgBtn}));
    auto *svgButtons = new QWidget;
    auto *svgButtonsLayout = new QHBoxLayout(svgButtons);
    svgButtonsLayout->setContentsMargins(0, 0, 0, 0);
    svgVisBtn = new QPushButton(QStringLiteral("Vis symboler"));
    svgGemBtn = new QPushButton(QStringLiteral("Gem Liste"));
    svgHentBtn = new QPushButton(QStringLiteral("Hent symboler til liste"));
    svgTomBtn = new QPushButton(QStringLiteral("Tøm liste"));
    for (QPushButton *button : {svgVisBtn, svgGemBtn, svgHentBtn, svgTomBtn})
        svgButtonsLayout->addWidget(button);
    // Only showing needs a callback. Loading, adding, saving and clearing SVG symbols work on the
    // shared collection directly, so those buttons stay enabled.
    svgVisBtn->setEnabled(bool(m_actions.showSvgSymbols));
    svgForm->addRow(svgButtons);
    symbolerLayout->addWidget(tyxSymbGroup);
    symbolerLayout->addWidget(pictGroup);
    symbolerLayout->addWidget(svgGroup);
    PageControl1->addTab(symboler, QStringLiteral("Symboler"));

    // 3D
    auto *d3 = new QWidget;
    auto *d3Form = new QFormLayout(d3);
    matKodEdit = new PathField(PathField::Kind::File);
    matVaelgBtn = smallButton(QStringLiteral("Vælg fil"));
    matRedigerBtn = smallButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    matKodEdit->linkButton(matRedigerBtn);
    billedeMappeEdit = new PathField(PathField::Kind::Folder);
    symb3dMappe = new PathField(PathField::Kind::Folder);
    billedeMappeBtn = smallButton(QStringLiteral("Vælg mappe"));
    symb3dMappeBtn = smallButton(QStringLiteral("Vælg mappe"));
    d3Form->addRow(QStringLiteral("3D Kodetabel"), fieldRow(matKodEdit, {matVaelgBtn, matRedigerBtn}));
    d3Form->addRow(QStringLiteral("Mappe for billeder/teksturer"), fieldRow(billedeMappeEdit, {billedeMappeBtn}));
    d3Form->addRow(QStringLiteral("Mappe for 3D-symboler (3DS mv.)"), fieldRow(symb3dMappe, {symb3dMappeBtn}));
    PageControl1->addTab(d3, QStringLiteral("3D"));

    // DHM
    auto *dhm = new QWidget;
    auto *dhmForm = new QFormLayout(dhm);
    dtmMappeEdit = new PathField(PathField::Kind::Folder);
    dtmMappeBtn = smallButton(QStringLiteral("Vælg mappe"));
    dtmAdmBtn = smallButton(QStringLiteral("DHM-fil adm."));
    dtmAdmBtn->setToolTip(QStringLiteral("Opret/opdatér DHM.PAR"));
    dtmVisBtn = smallButton(QStringLiteral("Vis"));
    dhmForm->addRow(QStringLiteral("Mappe for DTM-filer"), fieldRow(dtmMappeEdit, {dtmMappeBtn, dtmAdmBtn, dtmVisBtn}));
    PageControl1->addTab(dhm, QStringLiteral("DHM"));

    // OkAccepts::No, because OK must not close the dialog by itself: Button1Click calls accept()
    // once the checks have passed and the settings are stored.
    const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    layout->addLayout(buttons.row);

    connect(OKBtn, &QPushButton::clicked, this, &TTyxParamForm::Button1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &TTyxParamForm::Button2Click);
    connect(farvetabelEdit, &PathField::changed, this, &TTyxParamForm::farvetabelEditChange);
    connect(kodeVaelgBtn, &QPushButton::clicked, this, &TTyxParamForm::chooseCodeTable);
    connect(kodeRedigerBtn, &QPushButton::clicked, this, [this] {
        // Set before the editor opens, because editFile reports nothing back. Any opening of the
        // code table therefore makes OK read the tables again.
        m_tablesChanged = true;
        editFile(kodetabelEdit);
    });
    connect(nyKodetabelBtn, &QPushButton::clicked, this, &TTyxParamForm::newCodeTable);
    connect(farveVaelgBtn, &QPushButton::clicked, this, &TTyxParamForm::chooseColorTable);
    connect(farveRedigerBtn, &QPushButton::clicked, this, &TTyxParamForm::editColorTable);
    connect(skrifttypeRedigerBtn, &QPushButton::clicked, this, [this] {
        // Here the editor does report back, so the tables count as changed only when it returns
        // true.
        if (editFontTable(this))
            m_tablesChanged = true;
    });
    connect(svgVaelgBtn, &QPushButton::clicked, this, &TTyxParamForm::loadSvgList);
    connect(svgHentBtn, &QPushButton::clicked, this, &TTyxParamForm::addSvgSymbols);
    connect(svgGemBtn, &QPushButton::clicked, this, &TTyxParamForm::saveSvgList);
    connect(svgTomBtn, &QPushButton::clicked, this, &TTyxParamForm::clearSvgList);
    connect(svgVisBtn, &QPushButton::clicked, this, &TTyxParamForm::showSvgSymbols);
    connect(pictHentListeBtn, &QPushButton::clicked, this, &TTyxParamForm::loadPictureList);
    connect(pictHentBtn, &QPushButton::clicked, this, &TTyxParamForm::addPictureSymbols);
    connect(pictGemBtn, &QPushButton::clicked, this, &TTyxParamForm::savePictureList);
    connect(pictTomBtn, &QPushButton::clicked, this, &TTyxParamForm::clearPictureList);
    connect(pictVisBtn, &QPushButton::clicked, this, &TTyxParamForm::showPictureSymbols);
    connect(symbVaelgBtn, &QPushButton::clicked, this, &TTyxParamForm::chooseSymbolFile);
    connect(symbRedigerBtn, &QPushButton::clicked, this, [this] { editFile(symbEdit); });
    connect(matVaelgBtn, &QPushButton::clicked, this, &TTyxParamForm::chooseMatCodeTable);
    connect(matRedigerBtn, &QPushButton::clicked, this, [this] { editFile(matKodEdit); });
    connect(billedeMappeBtn, &QPushButton::clicked, this,
            [this] { chooseFolder(billedeMappeEdit, QStringLiteral("Mappe for billeder/teksturer")); });
    connect(symb3dMappeBtn, &QPushButton::clicked, this,
            [this] { chooseFolder(symb3dMappe, QStringLiteral("Mappe for 3D-symboler")); });
    connect(dtmMappeBtn, &QPushButton::clicked, this,
            [this] { chooseFolder(dtmMappeEdit, QStringLiteral("Mappe for DTM-filer")); });
    // The tile list and its footprints only while the DTM folder exists.
    if (m_actions.manageDtmFiles) {
        dtmMappeEdit->linkButton(dtmAdmBtn);
        // The folder is read from the field at the click, so the callback gets what is shown then,
        // even if it has not been saved with OK.
        connect(dtmAdmBtn, &QPushButton::clicked, this, [this] { m_actions.manageDtmFiles(dtmMappeEdit->text()); });
    } else {
        dtmAdmBtn->setEnabled(false);
    }
    if (m_actions.showDtmTiles) {
        dtmMappeEdit->linkButton(dtmVisBtn);
        connect(dtmVisBtn, &QPushButton::clicked, this, [this] { m_actions.showDtmTiles(dtmMappeEdit->text()); });
    } else {
        dtmVisBtn->setEnabled(false);
    }
    if (m_actions.resetMenus)
        connect(resetMenusBtn, &QPushButton::clicked, this, [this] { m_actions.resetMenus(); });
    // One handler serves the five colour fields. Each connection captures its own spin pointer by
    // value, since the loop variable is gone when a circle is clicked.
    for (ColorSpin *spin : {bgColorSpin, highlightSpin, crossSpin, pointColorSpin, selColorSpin})
        connect(spin, &ColorSpin::circleClicked, this, [this, spin] { pickColor(spin); });
}

// Fills the controls from the settings in use. File entries are shown with their full names,
// folder entries as they are stored. A setting that matches none of its buttons leaves the group
// unchecked, and Button1Click relies on that to keep the old value.
void TTyxParamForm::FormCreate()
{
    m_filling = true;
    PageControl1->setCurrentIndex(0);
    // The second argument is the file kind used to complete the name. Button1Click compares with
    // the same call, so the kind given here for an entry and the kind there must agree: 2 for
    // entries 161, 237 and 127, and 8 for entry 80.
    const QString kodeName = fullFileName(zupoPar[161].value, 2);
    // Code table changes held in memory go to the file first. The file can be opened in an editor
    // from this dialog and is read again at OK, and without this step the changes would be missing
    // there.
    if (kodeTabChanged)
        write_code_table(kodeName, true);
    kodetabelEdit->setText(kodeName);
    // A missing code table is reported but does not stop the dialog, so the user can choose
    // another one here.
    if (!QFileInfo(kodeName).isFile())
        err_win(QStringLiteral("Kodetabel ") + kodeName + QStringLiteral(" eksisterer ikke !"));
    matKodEdit->setText(fullFileName(zupoPar[237].value, 2));
    symbEdit->setText(fullFileName(zupoPar[80].value, 8));
    m_tablesChanged = false;
    farvetabelEdit->setText(fullFileName(zupoPar[127].value, 2));

    bgColorSpin->setValue(bgColorNr);
    highlightSpin->setValue(highlightColor);
    crossSpin->setValue(crossColor);
    pointColorSpin->setValue(pointColor);
    selColorSpin->setValue(selColor);
    snapDistSpin->setValue(pickTolPix);
    // Some settings are kept as yes/no texts and go through isJa; others are plain bool and are
    // used directly.
    farverCheck->setChecked(isJa(colorsOn));
    saveViewsCheck->setChecked(saveViewExtents);
    linierCheck->setChecked(isJa(showLines));
    fladerCheck->setChecked(isJa(fillAreas));
    symbolerCheck->setChecked(showSymbols);
    teksterCheck->setChecked(showTexts);
    snapNetCheck->setChecked(isJa(gridSnap));
    visNetCheck->setChecked(gridShow);
    netLinjerCheck->setChecked(gridAsLines);
    pointFilledCheck->setChecked(pointFilled);
    selFilledCheck->setChecked(selFilled);
    snapPktCheck->setChecked(snapPkts);
    snapLineCheck->setChecked(snapLines);
    snapMoveCheck->setChecked(snapOnMove);
    snapZCheck->setChecked(snapZ);
    arrowFilledCheck->setChecked(arrowFilled);
    arrowDoubleCheck->setChecked(arrowDouble);
    dimLengthCheck->setChecked(dimLengthLabel);
    transparentCheck->setChecked(pictSymbTransparent);

    selectGridSize(*Netstr, gridDist);

    // A labelType outside the five letters checks no button. Button1Click notices that and stores
    // the label unchanged.
    for (int i = 0; i < 5; ++i)
        labelButtons[i]->setChecked(labelType == QLatin1String(settingsLabelLetters[i]));
    // Two separate tests instead of an either-or: a value other than "N" and "J" leaves both
    // buttons unchecked, and Button1Click then keeps it.
    splineNoneRadio->setChecked(showSplines == u"N");
    splinePolyRadio->setChecked(showSplines == u"J");
    (tyxFontOn ? tyxFontRadio : windowsFontRadio)->setChecked(true);

    textSizeEdit->setText(QString::number(textSize));
    textJustEdit->setText(QString::number(textJust));
    textRotEdit->setText(fmtReal(textRot, 12, 3));
    aktKodeEdit->setText(aktKode);
    aktKoteEdit->setText(trimBlanks(fmtZ(defaultZ)));
    arrowLengthEdit->setText(trimBlanks(fmtReal9(arrowLength)));
    arrowWidthEdit->setText(trimBlanks(fmtReal9(arrowWidth)));

    skrifttypeEdit->setText(fontTabFile);
    billedeSymbEdit->setText(pictSymbListFile);
    svgSymbEdit->setText(svgSymbListFile);
    billedeMappeEdit->setText(zupoPar[238].value);
    symb3dMappe->setText(zupoPar[239].value);
    dtmMappeEdit->setText(zupoPar[248].value);
    m_filling = false;
}

// Shows the effect of another colour table at once by making it the running one. The old name is
// in m_colorTabFileAtOpen, from which Button2Click brings the table back.
void TTyxParamForm::farvetabelEditChange()
{
    // A name that is still being typed mostly matches no file. Such states are passed over, so the
    // table in use stays until the name is complete.
    if (!farvetabelEdit->exists())
        return;
    m_tablesChanged = true;
    colorTabFile = farvetabelEdit->text();
    read_color_table();
}

// Lists the fields to check, with their captions and limits: a text size of 12.5 is refused
// because it must be whole, a rotation of 400 because it passes 360. Both the watch in buildPages
// and the check at OK use this list, so a new number field needs only one entry here.
std::vector<NumberField> TTyxParamForm::numberFields() const
{
    std::vector<NumberField> fields{
        // The bound of a text size: whole, as the parameter file keeps it.
        {textSizeEdit, QStringLiteral("Tekststørrelse"), NumberRange::wholeFrom(0, 1000000)},
        // The bound of a rotation: a turn either way, in degrees.
        {textRotEdit, QStringLiteral("Tekstrotation"), NumberRange::from(-360, 360)},
        // The bound of a justification: the sixteen there are.
        {textJustEdit, QStringLiteral("Tekstjustifikation"), NumberRange::wholeFrom(0, 15)},
        // What the document can hold.
        {aktKoteEdit, QStringLiteral("Aktuel kote"), coordinateRange, true},
        // The bound of an arrow head, drawn at a point without a check of
        // its own: ten kilometres keeps it within the coordinates.
        {arrowLengthEdit, QStringLiteral("Længde"), NumberRange::from(0, 10000)},
        {arrowWidthEdit, QStringLiteral("Bredde"), NumberRange::from(0, 10000)}};
    // The colour numbers and the snap distance, on pages that may be out of
    // sight as OK is pressed.
    for (const NumberField &spin : spinBoxFieldsOf(*this))
        fields.push_back(spin);
    return fields;
}

// The tab widget goes along with the fields because the one refused may be on a page that is not
// in front.
bool TTyxParamForm::numberFieldsTaken() { return checkNumberFieldsOn(*PageControl1, numberFields()); }

void TTyxParamForm::Button1Click()
{
    if (!numberFieldsTaken())
        return;
    // An index of -1 means that no grid size is chosen, so there would be nothing valid for entry
    // 6. Page 2 is "Vis", where the list stands; it is brought to the front before the message.
    if (Netstr->currentIndex() < 0) {
        PageControl1->setCurrentIndex(2);
        err_win(QStringLiteral("Vælg en netstørrelse under \"Kvadrat-net\" !"));
        return;
    }
    // zupo.par entries, saved at once.
    // A file field shows the full name of its entry; while it still does,
    // the entry keeps its own text (a bare name stays bare, so the project
    // folder can move).
    const auto fileEntry = [](int entry, int kind, const PathField *field) {
        // Example: an entry holding only a bare file name is shown with its folder in front. If
        // the user leaves the field alone, both sides are equal and the bare name stays; if
        // another file is chosen, its full name is stored.
        if (field->text() != fullFileName(zupoPar[entry].value, kind))
            zupoPar[entry].value = field->text();
    };
    // A code table that does not exist is reported and entry 161 keeps its former value. The other
    // settings are still saved and the dialog closes.
    const QString kodeName = kodetabelEdit->text();
    if (QFileInfo(kodeName).isFile())
        fileEntry(161, 2, kodetabelEdit);
    else
        err_win(QStringLiteral("Kodetabel ") + kodeName + QStringLiteral(" eksisterer ikke !"));
    fileEntry(127, 2, farvetabelEdit);
    fileEntry(237, 2, matKodEdit);
    fileEntry(80, 8, symbEdit);
    // Folder fields were filled with the entry text itself, so they can be written back without
    // the comparison the file fields need.
    zupoPar[238].value = billedeMappeEdit->text();
    zupoPar[239].value = symb3dMappe->text();
    zupoPar[248].value = dtmMappeEdit->text();
    // The working settings of those entries (colorTabFile, matKodeFile,
    // symbolFile, kodeTabFile, the folders of the three file kinds).
    paramsToGlobals();
    write_zupo_par_file();
    // The tables are read again only if one was chosen or opened for editing. This has to follow
    // the update of entry 161 above, because read_code_table gets its name from there; if the
    // field named a missing file, the former table is read.
    if (m_tablesChanged) {
        QApplication::processEvents();
        read_color_table();
        read_code_table(zupoPar[161].value);
        // Run after both tables are in place.
        updateSymbology();
    }

    // tyx.par entries from the controls, each with its running setting.
    const auto yesNo = [](int entry, const QAbstractButton *box) {
        // Buttons and check boxes both derive from QAbstractButton, so one helper serves the check
        // boxes and the choices made by a radio button.
        setTyxEntryFromField(entry, tyxYesNo(entry, box->isChecked()));
    };
    // The parameter is auto because two types are passed: ColorSpin for the colours and QSpinBox
    // for the snap distance. All it needs is value().
    const auto number = [](int entry, const auto *spin) {
        setTyxEntryFromField(entry, QString::number(spin->value()));
    };
    // Stores the text just as it stands in the field. The numbers among them were checked by
    // numberFieldsTaken() at the start; the object code, entry 18, is free text and not in that
    // list.
    const auto typed = [](int entry, const QLineEdit *edit) { setTyxEntryFromField(entry, edit->text()); };
    yesNo(1, linierCheck);
    yesNo(2, fladerCheck);
    // No point-label button checked (a label without a button of its own):
    // the label stays as it is.
    QString label = labelType;
    // At most one button is checked, so the label is replaced once or not at all. With "Kote"
    // checked, i is 3 and the label becomes "Z".
    for (int i = 0; i < 5; ++i)
        if (labelButtons[i]->isChecked())
            label = QLatin1String(settingsLabelLetters[i]);
    setTyxEntryFromField(3, label);
    yesNo(4, snapNetCheck);
    yesNo(5, visNetCheck);
    setTyxEntryFromField(6, Netstr->currentText());
    yesNo(7, farverCheck);
    number(8, bgColorSpin);
    typed(9, textSizeEdit);
    typed(10, textRotEdit);
    typed(11, textJustEdit);
    yesNo(12, snapPktCheck);
    yesNo(13, snapLineCheck);
    // With neither button checked, the stored value was none of the two. Writing the state of
    // splinePolyRadio would turn it into "no", so the running value is stored again instead.
    if (splineNoneRadio->isChecked() || splinePolyRadio->isChecked())
        yesNo(14, splinePolyRadio);  // "J" polynomial, "N" none
    else
        setTyxEntryFromField(14, showSplines);
    yesNo(15, symbolerCheck);
    yesNo(16, teksterCheck);
    typed(18, aktKodeEdit);
    typed(19, aktKoteEdit);
    number(20, highlightSpin);
    number(21, snapDistSpin);
    yesNo(22, snapMoveCheck);
    // One entry covers both font buttons: checked means Tyx fonts, and unchecked means the Windows
    // button is the one chosen.
    yesNo(28, tyxFontRadio);
    typed(53, arrowLengthEdit);
    typed(54, arrowWidthEdit);
    yesNo(55, arrowFilledCheck);
    yesNo(56, snapZCheck);
    number(57, pointColorSpin);
    yesNo(58, pointFilledCheck);
    number(59, selColorSpin);
    yesNo(60, selFilledCheck);

    // Settings without an entry of their own here.
    crossColor = crossSpin->value();
    gridAsLines = netLinjerCheck->isChecked();
    saveViewExtents = saveViewsCheck->isChecked();
    pictSymbListFile = billedeSymbEdit->text();
    svgSymbListFile = svgSymbEdit->text();
    pictSymbTransparent = transparentCheck->isChecked();
    arrowDouble = arrowDoubleCheck->isChecked();
    dimLengthLabel = dimLengthCheck->isChecked();
    accept();
}

// Puts the colour table back if it was changed while the dialog was open. The name is compared
// first, so an untouched table is not read again. colorTabFile must be restored before the read.
void TTyxParamForm::Button2Click()
{
    if (colorTabFile != m_colorTabFileAtOpen) {
        colorTabFile = m_colorTabFileAtOpen;
        read_color_table();
    }
    reject();
}

// The choice goes into the field only; entry 161 is written at OK. The flag makes OK read the
// tables again, and a cancelled file window changes nothing.
void TTyxParamForm::chooseCodeTable()
{
    QString name;
    bool ok = false;
    file_win(name, kodetabelEdit->text(), QStringLiteral("Åbn kodetabel"), 2, 1, 0, ok, 0, 1);
    if (!ok)
        return;
    kodetabelEdit->setText(name);
    m_tablesChanged = true;
}

// Creates a code table file and shows it in the field. The file is written first without codes
// from the data; if the user agrees, the codes used in the data replace the table in memory and
// the file is written again.
void TTyxParamForm::newCodeTable()
{
    QString name;
    bool ok = false;
    file_win(name, kodetabelEdit->text(), QStringLiteral("Ny kodetabel"), 2, 1, 0, ok, 1, 1);
    if (!ok || name.isEmpty())
        return;
    m_tablesChanged = true;
    // Only an existing file needs the question. A no ends the function before the file or the
    // field is touched.
    if (QFileInfo::exists(name) && !TacceptForm::accept_win(QStringLiteral("Skal eksisterende kodetabel overskrives ?")))
        return;
    // The signals of the inner edit are held back because the file of this name is not written
    // yet. The field is set again at the end, when the file is there.
    kodetabelEdit->Edit->blockSignals(true);
    kodetabelEdit->Edit->setText(name);
    kodetabelEdit->Edit->blockSignals(false);
    write_code_table(name, false);
    if (TacceptForm::accept_win(QStringLiteral("Skal koder i data skrives til kodetabel ?"))) {
        listUsedKoder(false);
        // The code table has a fixed number of rows; the used codes may be more.
        const int n = std::min(numUsedKode, maxKodeRows);
        // Says so before cutting the list: with maxKodeRows + 3 codes in the data, the last three
        // in the list are left out of the table.
        if (numUsedKode > n)
            err_win(QStringLiteral("Der er %1 koder i data; kodetabellen rummer højst %2 - de øvrige skrives ikke !")
                        .arg(numUsedKode)
                        .arg(maxKodeRows));
        // Both tables count from 1, so row 0 is left alone and row n is included. n is at most
        // maxKodeRows, which keeps the copying within the code table.
        for (int i = 1; i <= n; ++i)
            kodeTab[i] = usedKodeTab[i];
        // The row count has to be set before the sorting and the writing, since the table now
        // holds n rows instead of its former number.
        numKode = n;
        sortCodeRows();
        write_code_table(name, true);
        // The list of used codes was only needed for the copying, so it is emptied again.
        clearUsedKoder();
    }
    kodetabelEdit->setText(name);
}

// Makes the chosen table the running one at once, so the colour fields can show its colours while
// the dialog is still open. Button2Click undoes this by the name saved at the start.
void TTyxParamForm::chooseColorTable()
{
    m_tablesChanged = true;
    QString name;
    bool ok = false;
    file_win(name, farvetabelEdit->text(), QStringLiteral("Åbn Farvetabel"), 2, 1, 0, ok, 0, 2);
    if (!ok)
        return;
    colorTabFile = name;
    farvetabelEdit->setText(name);
    read_color_table();
}

// Opens the colour table window with edt on, for changing the colours themselves; pickColor uses
// the same window with edt off, for choosing a number.
void TTyxParamForm::editColorTable()
{
    m_tablesChanged = true;
    TedtcolF editor(this);
    editor.setWindowTitle(QStringLiteral("Redigér farver"));
    editor.edt = true;
    platform::runModal(editor);
    // The numbers in the fields are unchanged, so no signal asks for a repaint, though the colours
    // behind the numbers may be new. The circles are therefore repainted directly.
    for (ColorSpin *spin : {bgColorSpin, highlightSpin, crossSpin, pointColorSpin, selColorSpin})
        spin->Circle->update();
}

// Lets the user choose a colour by sight for one field. The number the window ends with, selCol,
// is put in the spin box whose circle was clicked, and it becomes a setting at OK.
void TTyxParamForm::pickColor(ColorSpin *target)
{
    TedtcolF picker(this);
    picker.setWindowTitle(QStringLiteral("Vælg farve"));
    picker.edt = false;
    platform::runModal(picker);
    target->setValue(picker.selCol);
}

// Fills the field only. The name reaches entry 80 at OK, and m_tablesChanged stays as it is
// because the symbol file is not among the tables read again there.
void TTyxParamForm::chooseSymbolFile()
{
    QString name;
    bool ok = false;
    file_win(name, symbEdit->text(), QStringLiteral("Åbn symbolfil"), 8, 1, 0, ok, 0, 1);
    if (ok)
        symbEdit->setText(name);
}

void TTyxParamForm::chooseMatCodeTable()
{
    QString name;
    bool ok = false;
    file_win(name, matKodEdit->text(), QStringLiteral("Åbn 3D kodetabel"), 2, 1, 0, ok, 0, 1);
    if (ok)
        matKodEdit->setText(name);
}

void TTyxParamForm::editFile(const PathField *field)
{
    // Both conditions are needed: without an openInEditor callback the file goes to the outside
    // program named in entry 65, even if the built-in editor is preferred. Either way the file
    // shown in the field is opened, saved as a setting or not.
    if (useQelEditor && m_actions.openInEditor)
        m_actions.openInEditor(field->text());
    else
        startProgram(trimBlanks(zupoPar[65].value), true, {field->text()});
}

void TTyxParamForm::chooseFolder(PathField *field, const QString &caption)
{
    TSelectDir chooser(this);
    chooser.setWindowTitle(caption);
    const bool fieldExists = QFileInfo(field->text()).isDir();
    // Starts in the folder of the field if it exists, otherwise in the project folder, so an empty
    // or outdated field still gives a usable starting point.
    chooser.setDirectory(fieldExists ? field->text() : QelPrjDir);
    if (platform::runModal(chooser) != QDialog::Accepted)
        return;
    QString folder = chooser.Directory();
    // Folder fields filled here always end in a slash: "billeder" becomes "billeder/", and a name
    // that already ends in one stays as it is.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    field->setText(folder);
}

namespace {

// Shared by the open and save windows of both symbol lists. Both spellings of the suffix are named
// because some systems distinguish capital letters in file names.
const QString settingsListFilter = QStringLiteral("Lister (*.lis *.LIS);;Alle filer (*)");

}  // namespace

// Takes effect at once: the list name becomes the running setting and the icons are loaded before
// OK is pressed. An empty answer means the file window was cancelled, and nothing changes.
void TTyxParamForm::loadSvgList()
{
    const QString file = platform::getOpenFileName(this, QStringLiteral("Hent SVG Liste: "), svgSymbEdit->text(), settingsListFilter);
    if (file.isEmpty())
        return;
    svgSymbEdit->setText(file);
    svgSymbListFile = file;
    loadSvgIcons(file);
}

void TTyxParamForm::addSvgSymbols()
{
    const QStringList files = platform::getOpenFileNames(this, QStringLiteral("Hent symboler til liste"), QString(),
                                                         QStringLiteral("SVG (*.svg *.SVG);;Alle filer (*)"));
    // A cancelled window gives an empty list. The list file on disk is not touched here; the
    // additions get there only through saveSvgList.
    if (!files.isEmpty())
        appendSvgIcons(files);
}

void TTyxParamForm::saveSvgList()
{
    // Only a notice: the saving goes on, so an empty SVG list can be written. savePictureList
    // differs and stops when it has no names.
    if (SVGDM.SVGIconImageCollection1.count() == 0)
        err_win(QStringLiteral("Bemærk: Listen er tom"));
    saveSymbolList(svgSymbolFiles, svgSymbEdit);
}

// Writes one symbol file name per line, for the SVG list and the picture list alike. The field
// takes the new name only after the writing has succeeded; on failure it still shows the former
// list.
void TTyxParamForm::saveSymbolList(const QStringList &names, PathField *field)
{
    QString file = platform::getSaveFileName(this, QStringLiteral("Gem Liste: "), field->text(), settingsListFilter);
    if (file.isEmpty())
        return;
    // A name typed without a suffix gets one, so "symboler" becomes "symboler.lis". Any suffix
    // already there is kept.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".lis");
    QString error;
    if (!platform::writeTextLines(file, names, &error)) {
        err_win(cannotSaveMessage(file, error));
        return;
    }
    field->setText(file);
}

// The collection and the file names belong together by index: the symbol browser looks up the file
// of icon 5 at position 5. They must be cleared together, or later icons would be shown with the
// wrong files.
void TTyxParamForm::clearSvgList()
{
    SVGDM.SVGIconImageCollection1.clear();
    svgSymbolFiles.clear();
}

void TTyxParamForm::showSvgSymbols()
{
    if (SVGDM.SVGIconImageCollection1.count() == 0) {
        err_win(QStringLiteral("Der er ikke indlæst SVG-symboler til liste"));
        return;
    }
    if (m_actions.showSvgSymbols)
        m_actions.showSvgSymbols();
}

void TTyxParamForm::loadPictureList()
{
    const QString file =
        platform::getOpenFileName(this, QStringLiteral("Hent Liste: "), billedeSymbEdit->text(), settingsListFilter);
    // The callback is tested before the field is set; otherwise the field would name a list that
    // was not loaded.
    if (file.isEmpty() || !m_actions.loadPictureSymbols)
        return;
    billedeSymbEdit->setText(file);
    m_actions.loadPictureSymbols(file);
}

void TTyxParamForm::addPictureSymbols()
{
    const QStringList files = platform::getOpenFileNames(
        this, QStringLiteral("Hent symbol til liste"), QString(),
        QStringLiteral("Billeder (*.png *.PNG *.bmp *.BMP *.jpg *.JPG *.jpeg *.gif *.tif *.svg);;Alle filer (*)"));
    if (!m_actions.addPictureSymbol)
        return;
    // The callback takes one file at a time. After a cancelled window the list is empty and the
    // loop does nothing.
    for (const QString &file : files)
        m_actions.addPictureSymbol(file);
}

void TTyxParamForm::savePictureList()
{
    // The names belong to the drawing and are fetched through the callback. A missing callback
    // counts as an empty list and ends in the same message.
    const QStringList names = m_actions.pictureSymbolFiles ? m_actions.pictureSymbolFiles() : QStringList();
    if (names.isEmpty()) {
        err_win(QStringLiteral("Listen er tom"));
        return;
    }
    saveSymbolList(names, billedeSymbEdit);
}

// Empties the collection and the field with the list name, so OK will store no list file.
// clearSvgList, in contrast, leaves its field as it is.
void TTyxParamForm::clearPictureList()
{
    if (m_actions.clearPictureSymbols)
        m_actions.clearPictureSymbols();
    billedeSymbEdit->setText(QString());
}

void TTyxParamForm::showPictureSymbols()
{
    // The callback must be tested first: the second half calls it, and the short-circuit keeps a
    // missing one from being called.
    if (!m_actions.pictureSymbolFiles || m_actions.pictureSymbolFiles().isEmpty()) {
        err_win(QStringLiteral("Der er ikke indlæst billede-symboler til liste"));
        return;
    }
    if (m_actions.showPictureSymbols)
        m_actions.showPictureSymbols();
}
