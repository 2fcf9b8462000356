/*
 * Edits the settings of zupo.par through a dialog of tabbed pages. The constructor builds the
 * widgets and connects them, then FormCreate brings the entries in memory up to date and loads the
 * fields from them. The choosers and small dialogs change fields of the form, not the settings.
 * Button1Click carries the fields back: it checks the numbers, stores the entries and folder
 * tables, derives the working settings from them and saves the file. Loading and storing are
 * mirror images, so a new field needs its line in both.
 */
#include "params/qelparamform.h"

#include "core/dialogbuttons.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/formatting.h"
#include "core/monitorinfo.h"
#include "core/numberfieldwatch.h"
#include "core/projectdirs.h"
#include "core/projectregistry.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "params/folderchooser.h"
#include "params/parfileio.h"
#include "params/settingsfields.h"
#include "params/startprogram.h"
#include "params/wintheme.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Entry numbers of zupo.par in the order of the captions in buildPages. Position i here, widget i
// and caption i belong together, both when FormCreate loads and when Button1Click stores:
// printDecimals[3], captioned "Koter", is entry 123. Reordering one list alone would put a value
// under the wrong caption. The loops over these tables use their lengths as plain numbers, so
// those must follow a change of length.
constexpr std::array<int, 5> printDecimalEntries = {5, 6, 7, 123, 4};
constexpr std::array<int, 6> catDecimalEntries = {46, 47, 48, 49, 124, 169};
constexpr std::array<int, 10> headingEntries = {37, 38, 39, 40, 41, 222, 223, 224, 225, 226};
constexpr std::array<int, 4> parFolderEntries = {228, 229, 230, 235};
constexpr int folderRows = numFileKinds;  // file kinds 0 to 18

QString jaNej(bool on) { return on ? QStringLiteral("JA") : QStringLiteral("NEJ"); }

QString zupoEntry(int n) { return zupoPar[n].value; }

// A folder text as the folder fields store it: ending with "/".
QString slashEnded(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// The box has no parent yet; the layout it is put in gives it one. Being editable by default, it
// can show a stored value that is not among its items.
QComboBox *combo(const QStringList &items, bool editable = true)
{
    auto *box = new QComboBox;
    box->addItems(items);
    box->setEditable(editable);
    return box;
}

QSpinBox *spin(int lo, int hi)
{
    auto *box = new QSpinBox;
    box->setRange(lo, hi);
    return box;
}

// Puts a field and its buttons in one row widget, so that they can fill a single form row. The
// stretch of 1 gives the spare width to the field.
QWidget *withButton(QWidget *field, QPushButton *button, QPushButton *second = nullptr)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(button);
    if (second)
        layout->addWidget(second);
    return row;
}

QPushButton *hintButton(const QString &hint, const QString &caption = QStringLiteral("…"))
{
    auto *button = new QPushButton(caption);
    button->setToolTip(hint);
    return button;
}

// An exact match, case included, selects the item. Otherwise an editable box shows the text as
// typed, so a page width of "100" survives although the list has 72, 80 and 132. A box that is not
// editable keeps the choice it had.
void setComboText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
}

}  // namespace

// Button3Click sets KindLabel and ExtEdit before showing this dialog and reads ExtEdit after OK;
// the dialog itself stores nothing.
TParExtension::TParExtension(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vælg extension (fil-type)"));
    auto *layout = new QVBoxLayout(this);
    KindLabel = new QLabel(this);
    ExtEdit = new QLineEdit(this);
    // The limit holds for a text set by code as well as for typing.
    ExtEdit->setMaxLength(40);
    ExtEdit->setToolTip(QStringLiteral("Benyt komma mellem flere extensions"));
    const OkCancelButtons buttons = addOkCancelButtons(*this);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    layout->addWidget(KindLabel);
    layout->addWidget(ExtEdit);
    layout->addLayout(buttons.row);
}

// The order matters: FormCreate writes into the widgets that buildPages creates.
TQelParamForm::TQelParamForm(bool withDefaultProject, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Qel Indstillinger"));
    setModal(true);
    buildPages(withDefaultProject);
    FormCreate();
}

// Creates the pages and makes the connections at the end, before FormCreate loads anything.
// Loading therefore already sets off the slots, such as ComboBox2Change. The default project row
// exists only when withDefaultProject is true, so code that uses defProjEdit outside that row's
// own slots has to test it first.
void TQelParamForm::buildPages(bool withDefaultProject)
{
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    // Generelle
    auto *general = new QWidget;
    auto *generalForm = new QFormLayout(general);
    angleCombo = combo({QStringLiteral("400 GON"), QStringLiteral("360 GRAD"), QStringLiteral("360 GMS"), QStringLiteral("RAD")});
    systemCombo = combo({"DKTM1", "DKTM2", "DKTM3", "DKTM4", "UTM", "S34J", "S34S", "S45B", "LOK", "LOKXY", "KP2000J",
                         "KP2000S", "KP2000B", "F54", "F89", "FOTM", "EPSG:32629", "EPSG:32624", "SBF", "SBBKP", "SITE",
                         "NTM", "SWEREF99", "PSEUDO-MERCATOR", "GEO"});
    systemCombo->view()->setMinimumWidth(250);
    scaleLabel = new QLabel(QStringLiteral("Målestok"));
    scaleEdit = new QLineEdit;
    zoneSpin = spin(1, 60);  // the bound of a zone, narrowed by the system below
    // Stays the zone when entry 240 does not hold an integer.
    zoneSpin->setValue(32);
    hemisphereCombo = combo({QStringLiteral("n"), QStringLiteral("s")});
    hemisphereCombo->setToolTip(QStringLiteral("Nord/Syd"));
    auto *systemRow = new QWidget;
    auto *systemLayout = new QHBoxLayout(systemRow);
    systemLayout->setContentsMargins(0, 0, 0, 0);
    systemLayout->addWidget(systemCombo, 1);
    systemLayout->addWidget(scaleLabel);
    systemLayout->addWidget(scaleEdit);
    systemLayout->addWidget(zoneSpin);
    systemLayout->addWidget(hemisphereCombo);
    heightCombo = combo({QStringLiteral("DVR90"), QStringLiteral("DNNGI"), QStringLiteral("DNNGM")});
    earthRadiusEdit = new QLineEdit;
    projEdit = new QLineEdit;
    projBtn = hintButton(QStringLiteral("Vælg mappe"));
    editorEdit = new QLineEdit;
    editorBtn = hintButton(QStringLiteral("Vælg fil"));
    qelEditorCheck = new QCheckBox(QStringLiteral("Benyt Qel Editor"));
    warnOverwriteCheck = new QCheckBox(QStringLiteral("Advarsel ved overskrivning af filer"));
    QStringList themes = winThemeNames();
    // This box cannot be typed in, so an empty theme name can be shown and chosen only if it is
    // one of the items.
    themes.append(QString());
    themeCombo = combo(themes, false);
    generalForm->addRow(QStringLiteral("Gradsystem"), angleCombo);
    generalForm->addRow(QStringLiteral("Koordinatsystem"), systemRow);
    generalForm->addRow(QStringLiteral("Højdesystem"), heightCombo);
    generalForm->addRow(QStringLiteral("Jordradius"), earthRadiusEdit);
    generalForm->addRow(QStringLiteral("PROJ mappe"), withButton(projEdit, projBtn));
    generalForm->addRow(QStringLiteral("Ekstern Editor"), withButton(editorEdit, editorBtn));
    generalForm->addRow(qelEditorCheck);
    generalForm->addRow(warnOverwriteCheck);
    generalForm->addRow(QStringLiteral("Windows tema"), themeCombo);
    PageControl1->addTab(general, QStringLiteral("Generelle"));

    // Udskrifter
    auto *prints = new QWidget;
    auto *printsForm = new QFormLayout(prints);
    auto *printDecGroup = new QGroupBox(QStringLiteral("Antal decimaler"));
    auto *printDecForm = new QFormLayout(printDecGroup);
    const char *const printDecCaptions[5] = {"Vinkler", "Afstande", "Koordinater", "Koter", "Instrument-/\nprismehøjde"};
    for (int i = 0; i < 5; ++i) {
        printDecimals[i] = spin(0, 6);  // the bound of the decimals printed
        printDecForm->addRow(QString::fromUtf8(printDecCaptions[i]), printDecimals[i]);
    }
    rightJustifyCheck = new QCheckBox(QStringLiteral("Højrejusteret punktnr og kode"));
    headerCheck = new QCheckBox(QStringLiteral("Udskriv hoved"));
    headerFirstOnlyCheck = new QCheckBox(QStringLiteral("Kun hoved på første side"));
    startPageCheck = new QCheckBox(QStringLiteral("Start med sideskift"));
    endPageCheck = new QCheckBox(QStringLiteral("Afslut med sideskift"));
    pageWidthCombo = combo({QStringLiteral("72"), QStringLiteral("80"), QStringLiteral("132")});
    pageLengthSpin = spin(1, 9999);  // the bound of a page, in lines
    // FormCreate still loads this box from entry 61 and OK stores it back, so the setting survives
    // a visit to the dialog.
    printerPortCombo = combo({QStringLiteral("Lpt1"), QStringLiteral("Lpt2"), QStringLiteral("Lpt3"), QStringLiteral("Lpt4")});
    // Kept for its setting only: never shown, owned by the page.
    printerPortCombo->setParent(prints);
    printerPortCombo->hide();
    printsForm->addRow(printDecGroup);
    for (QCheckBox *box : {rightJustifyCheck, headerCheck, headerFirstOnlyCheck, startPageCheck, endPageCheck})
        printsForm->addRow(box);
    printsForm->addRow(QStringLiteral("Sidebredde (tegn)"), pageWidthCombo);
    printsForm->addRow(QStringLiteral("Sidelængde (linier)"), pageLengthSpin);
    PageControl1->addTab(prints, QStringLiteral("Udskrifter"));

    // Tekster
    auto *texts = new QWidget;
    auto *textsForm = new QFormLayout(texts);
    const char *const headingCaptions[10] = {"Punktnummer", "Punktkode",  "1. Koordinat",   "2. Koordinat", "3. Koordinat",
                                             "Hz. vinkel",  "Zen vinkel", "Instrument hd.", "Prisme hd.",   "Afstand"};
    // Only the first five headings have a limit. The test on i below keeps the loop over ten
    // headings from reading past the end of this table.
    const int headingLengths[5] = {12, 10, 12, 12, 9};
    for (int i = 0; i < 10; ++i) {
        headings[i] = new QLineEdit;
        if (i < 5)
            headings[i]->setMaxLength(headingLengths[i]);
        textsForm->addRow(QString::fromUtf8(headingCaptions[i]), headings[i]);
    }
    PageControl1->addTab(texts, QStringLiteral("Tekster"));

    // Kataloger
    auto *cats = new QWidget;
    auto *catsForm = new QFormLayout(cats);
    auto *catDecGroup = new QGroupBox(QStringLiteral("Antal decimaler"));
    auto *catDecForm = new QFormLayout(catDecGroup);
    const char *const catDecCaptions[6] = {"Instrument-/\nprismehøjder", "Vinkler", "Afstande",
                                           "Koordinater",                "Koter",   "Geografiske\nkoordinater"};
    for (int i = 0; i < 6; ++i) {
        catDecimals[i] = spin(0, 6);  // the bound of the decimals of a catalogue
        catDecForm->addRow(QString::fromUtf8(catDecCaptions[i]), catDecimals[i]);
    }
    pointCatCombo = combo({QStringLiteral("2D"), QStringLiteral("3D"), QStringLiteral("OPR"), QStringLiteral("FULDT")});
    obsCatCombo = combo({QStringLiteral("AFS"), QStringLiteral("FT"), QStringLiteral("FULDT")});
    catsForm->addRow(catDecGroup);
    catsForm->addRow(QStringLiteral("Punktkatalog format"), pointCatCombo);
    catsForm->addRow(QStringLiteral("Observationskatalog format"), obsCatCombo);
    PageControl1->addTab(cats, QStringLiteral("Kataloger"));

    // Katalog områder
    auto *dirs = new QWidget;
    auto *dirsLayout = new QVBoxLayout(dirs);
    KatalogDir = new QTableWidget(folderRows, 3);
    KatalogDir->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Mappe"), QStringLiteral("Ext")});
    KatalogDir->verticalHeader()->hide();
    KatalogDir->horizontalHeader()->setStretchLastSection(true);
    KatalogDir->setColumnWidth(0, 200);
    KatalogDir->setColumnWidth(1, 300);
    // Every cell gets its item here, because FormCreate, Button1Click and the choosers use item(r,
    // 1) and item(r, 2) without a null test. The name in column 0 loses its editable flag, as it
    // is a caption and is not read back.
    for (int r = 0; r < folderRows; ++r) {
        auto *name = new QTableWidgetItem(fileKindName(r));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        KatalogDir->setItem(r, 0, name);
        KatalogDir->setItem(r, 1, new QTableWidgetItem);
        KatalogDir->setItem(r, 2, new QTableWidgetItem);
    }
    // Double click is left out of the triggers because it opens a chooser through KatalogDirClick;
    // with it, a cell editor would open at the same time. Typing, the edit key and a click on a
    // selected cell still edit in place.
    KatalogDir->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                | QAbstractItemView::SelectedClicked);
    extBtn = new QPushButton(QStringLiteral("&Ext"));
    dirsLayout->addWidget(KatalogDir);
    dirsLayout->addWidget(extBtn, 0, Qt::AlignLeft);
    PageControl1->addTab(dirs, QStringLiteral("Katalog områder"));

    // Kode system
    auto *codes = new QWidget;
    auto *codesForm = new QFormLayout(codes);
    codeSystemSpin = spin(1, 4);  // the bound of a code system: the four there are
    codeLengthSpin = spin(1, 10);  // the bound of a code's length
    stdKodeEdit = new PathField(PathField::Kind::File);
    dsflKodeEdit = new PathField(PathField::Kind::File);
    tyxKodeEdit = new PathField(PathField::Kind::File);
    stdKodeBtn = hintButton(QStringLiteral("Vælg katalog"));
    dsflKodeBtn = hintButton(QStringLiteral("Vælg katalog"));
    tyxKodeBtn = hintButton(QStringLiteral("Vælg katalog"));
    stdEditBtn = hintButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    dsflEditBtn = hintButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    tyxEditBtn = hintButton(QStringLiteral("Redigér fil"), QStringLiteral("Redigér"));
    stdKodeEdit->linkButton(stdEditBtn);
    dsflKodeEdit->linkButton(dsflEditBtn);
    tyxKodeEdit->linkButton(tyxEditBtn);
    auto *leicaGroup = new QGroupBox(QStringLiteral("Leica/Wild"));
    auto *leicaForm = new QFormLayout(leicaGroup);
    specialCodeSpin = spin(0, 100);  // the bound of a special code
    specialCodeSpin->setToolTip(QStringLiteral("Større værdier er kode."));
    infoSystemSpin = spin(1, 2);  // the bound of an INFO code system: the two there are
    leicaForm->addRow(QStringLiteral("Max. specialkode i konv."), specialCodeSpin);
    leicaForm->addRow(QStringLiteral("INFO kodesystem"), infoSystemSpin);
    codesForm->addRow(QStringLiteral("Kodesystem type"), codeSystemSpin);
    codesForm->addRow(QStringLiteral("Længde af koder"), codeLengthSpin);
    codesForm->addRow(QStringLiteral("Standard kodetabel "), withButton(stdKodeEdit, stdKodeBtn, stdEditBtn));
    codesForm->addRow(QStringLiteral("DSFL kodetabel"), withButton(dsflKodeEdit, dsflKodeBtn, dsflEditBtn));
    codesForm->addRow(QStringLiteral("Tyx kodetabel"), withButton(tyxKodeEdit, tyxKodeBtn, tyxEditBtn));
    codesForm->addRow(leicaGroup);
    PageControl1->addTab(codes, QStringLiteral("Kode system"));

    // Parameterfiler
    auto *pars = new QWidget;
    auto *parsForm = new QFormLayout(pars);
    // The widgets of this row and their connections are made together, so chooseDefaultProject can
    // run only when defProjEdit exists.
    if (withDefaultProject) {
        defProjEdit = new QLineEdit;
        defProjBtn = hintButton(QStringLiteral("Vælg mappe"));
        defProjClearBtn = hintButton(QStringLiteral("Fjern standard projekt-mappe"), QStringLiteral("✕"));
        defProjClearBtn->setStyleSheet(QStringLiteral("color: red;"));
        parsForm->addRow(QStringLiteral("Standard projekt-mappe"), withButton(defProjEdit, defProjBtn, defProjClearBtn));
        connect(defProjBtn, &QPushButton::clicked, this, &TQelParamForm::chooseDefaultProject);
        connect(defProjClearBtn, &QPushButton::clicked, defProjEdit, &QLineEdit::clear);
    }
    const char *const parCaptions[4] = {"Komm.par. (zupo2.par)", "Eksterne prog. (zupo3.par)",
                                        "Qel Grafisk Editor (tyx.par)",
                                        "Tyx OGC-paramterfiler\n(tyxwms.par/tyxwfs.par\n/tyxwcs.par))"};
    // The rows follow parFolderEntries. The lambda copies i, since the loop variable is gone when
    // the button is clicked, and passes a tag counted from 1: the third row, tyx.par, has i = 2,
    // sends tag 3 and is loaded from entry 230.
    for (int i = 0; i < 4; ++i) {
        parFolderEdits[i] = new QLineEdit;
        parFolderBtns[i] = hintButton(QStringLiteral("Vælg mappe"));
        parsForm->addRow(QString::fromUtf8(parCaptions[i]), withButton(parFolderEdits[i], parFolderBtns[i]));
        connect(parFolderBtns[i], &QPushButton::clicked, this, [this, i] { Button5Click(i + 1); });
    }
    PageControl1->addTab(pars, QStringLiteral("Parameterfiler"));

    // Teknik
    auto *tech = new QWidget;
    auto *techLayout = new QVBoxLayout(tech);
    screensBtn = new QPushButton(QStringLiteral("Skærme"));
    techMemo = new QPlainTextEdit;
    techMemo->setReadOnly(true);
    techLayout->addWidget(screensBtn, 0, Qt::AlignLeft);
    techLayout->addWidget(techMemo);
    PageControl1->addTab(tech, QStringLiteral("Teknik"));

    // OK must not close the dialog by itself: Button1Click calls accept() once the number fields
    // have passed, so a wrong number keeps the dialog open.
    const OkCancelButtons buttons = addOkCancelButtons(*this, OkAccepts::No);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    layout->addLayout(buttons.row);

    connect(OKBtn, &QPushButton::clicked, this, &TQelParamForm::Button1Click);
    // Every number field checked as it is left or entered, as OK checks it.
    watchNumberFields({earthRadiusField(), scaleField(), pageWidthField()});
    for (QComboBox *box : {systemCombo, heightCombo, hemisphereCombo})
        connect(box, &QComboBox::currentTextChanged, this, &TQelParamForm::ComboBox2Change);
    // The outside editor matters only while the Qel editor is off, so its field is disabled when
    // the box is ticked. The text stays and is stored all the same.
    connect(qelEditorCheck, &QCheckBox::toggled, this, [this](bool on) { editorEdit->setEnabled(!on); });
    connect(projBtn, &QPushButton::clicked, this, &TQelParamForm::chooseProjFolder);
    connect(editorBtn, &QPushButton::clicked, this, &TQelParamForm::chooseEditor);
    connect(stdKodeBtn, &QPushButton::clicked, this,
            [this] { chooseCodeTable(stdKodeEdit, QStringLiteral("Åbn standard kodefil")); });
    connect(dsflKodeBtn, &QPushButton::clicked, this,
            [this] { chooseCodeTable(dsflKodeEdit, QStringLiteral("Åbn DSFL kodefil")); });
    connect(tyxKodeBtn, &QPushButton::clicked, this,
            [this] { chooseCodeTable(tyxKodeEdit, QStringLiteral("Åbn Tyx kodefil")); });
    connect(stdEditBtn, &QPushButton::clicked, this, [this] { editCodeTable(stdKodeEdit); });
    connect(dsflEditBtn, &QPushButton::clicked, this, [this] { editCodeTable(dsflKodeEdit); });
    connect(tyxEditBtn, &QPushButton::clicked, this, [this] { editCodeTable(tyxKodeEdit); });
    connect(KatalogDir, &QTableWidget::cellDoubleClicked, this, &TQelParamForm::KatalogDirClick);
    connect(extBtn, &QPushButton::clicked, this, &TQelParamForm::Button3Click);
    connect(screensBtn, &QPushButton::clicked, this, &TQelParamForm::Button4Click);
}

// Loads the widgets from the entries of zupo.par. Values that a widget cannot take are left out or
// clamped rather than refused, so the dialog opens with an incomplete or damaged file too.
void TQelParamForm::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    // The working settings may have changed since the entries were last filled, so they are
    // written back first; otherwise the fields would show older values, and OK would make those
    // current again.
    globalsToParams();
    setComboText(angleCombo, zupoEntry(1));
    setComboText(systemCombo, zupoEntry(2));
    projEdit->setText(zupoEntry(260));
    setComboText(heightCombo, zupoEntry(114));
    earthRadiusEdit->setText(zupoEntry(19));
    scaleEdit->setText(zupoEntry(71));
    int zone = 0;
    // The system has been set above, and its signal has already given zoneSpin the range of that
    // system. The box holds the value to that range: a stored zone 40 becomes 30 under NTM.
    // Setting the zone before the system would let the wrong range decide.
    if (parseParInt(zupoEntry(240), zone))
        zoneSpin->setValue(zone);
    const QString hemisphereText = trimBlanks(zupoEntry(241));
    // The box is editable and would show whatever it was given, so other texts are stopped here
    // and the first item, "n", stays.
    if (hemisphereText == u"n" || hemisphereText == u"s")
        setComboText(hemisphereCombo, hemisphereText);
    traceLog(QStringLiteral("a2"));
    // Called directly because the box sends no signal when its text does not change, as when entry
    // 2 is "DKTM1", the item it starts with. The scale, zone and hemisphere fields would then keep
    // the visibility they were built with.
    ComboBox2Change();

    warnOverwriteCheck->setChecked(isJa(zupoEntry(75)));
    rightJustifyCheck->setChecked(isJa(zupoEntry(42)));
    // Entry 35 holds two check boxes in one text: "NEJ" for no heading, "S1" for the first page
    // only, and yes for a heading without that limit. "S1" therefore ticks both boxes. On the way
    // back an unticked headerCheck gives "NEJ" whatever the second box says.
    headerCheck->setChecked(isJa(zupoEntry(35)) || zupoEntry(35) == u"S1");
    headerFirstOnlyCheck->setChecked(zupoEntry(35) == u"S1");
    startPageCheck->setChecked(isJa(zupoEntry(220)));
    endPageCheck->setChecked(isJa(zupoEntry(221)));

    // Loads a spin box from entry n. A text that is not an integer leaves the box at its starting
    // value. A number outside the range is moved to the nearest bound: "9" in entry 5 shows as 6,
    // since the box runs from 0 to 6, and OK then stores 6.
    const auto fillSpin = [this](QSpinBox *box, int n) {
        int value = 0;
        if (!parseParInt(zupoEntry(n), value)) {
            // The first bad entry is the one reported; later ones do not replace its message.
            if (m_loadError.isEmpty())
                m_loadError = QStringLiteral("'%1' er ikke et heltal (zupo.par indstilling %2)").arg(zupoEntry(n)).arg(n);
            return;
        }
        box->setValue(std::clamp(value, box->minimum(), box->maximum()));
    };
    for (int i = 0; i < 5; ++i)
        fillSpin(printDecimals[i], printDecimalEntries[i]);
    fillSpin(pageLengthSpin, 10);
    for (int i = 0; i < 6; ++i)
        fillSpin(catDecimals[i], catDecimalEntries[i]);
    fillSpin(codeSystemSpin, 70);
    fillSpin(codeLengthSpin, 11);
    fillSpin(specialCodeSpin, 171);
    fillSpin(infoSystemSpin, 208);
    setComboText(printerPortCombo, zupoEntry(61));
    setComboText(pageWidthCombo, zupoEntry(9));
    setComboText(pointCatCombo, zupoEntry(121));
    setComboText(obsCatCombo, zupoEntry(122));
    for (int i = 0; i < 10; ++i)
        headings[i]->setText(zupoEntry(headingEntries[i]));

    traceLog(QStringLiteral("pre katalog"));
    // The table is loaded from fileDirs and fileExts, not from the entries, because its rows are
    // numbered by file kind while the entry numbers are scattered.
    for (int r = 0; r < folderRows; ++r) {
        KatalogDir->item(r, 1)->setText(fileDirs[r]);
        KatalogDir->item(r, 2)->setText(fileExts[r]);
    }
    traceLog(QStringLiteral("post katalog"));

    stdKodeEdit->setText(zupoEntry(87));
    dsflKodeEdit->setText(zupoEntry(160));
    tyxKodeEdit->setText(zupoEntry(161));

    for (int i = 0; i < 4; ++i)
        parFolderEdits[i]->setText(trimBlanks(zupoEntry(parFolderEntries[i])));
    editorEdit->setText(trimBlanks(zupoEntry(65)));
    // Whatever isNej does not take as a no turns the Qel editor on, whereas the boxes read with
    // isJa need a yes.
    qelEditorCheck->setChecked(!isNej(zupoEntry(233)));
    // toggled is sent only when the state changes, and a new check box starts unticked. Setting
    // the field here makes it right without relying on that signal.
    editorEdit->setEnabled(!qelEditorCheck->isChecked());

    // The theme comes from the one in use, not from an entry read here.
    setComboText(themeCombo, activeWinTheme());
    if (defProjEdit) {
        QString dir;
        getDefProj(dir);
        defProjEdit->setText(dir);
    }
}

// Shows the fields that belong to the chosen system: scale for LOK and LOKXY, zone for UTM and
// NTM, hemisphere for UTM. The comparison is exact, so a typed "utm" counts as another system.
// Hidden fields keep their contents. Narrowing the range changes the zone at once: 32 becomes 30
// on a move from UTM to NTM, and going back to UTM leaves it at 30.
void TQelParamForm::ComboBox2Change()
{
    const QString system = systemCombo->currentText();
    const bool local = system == u"LOK" || system == u"LOKXY";
    const bool utm = system == u"UTM";
    const bool ntm = system == u"NTM";
    scaleLabel->setVisible(local);
    scaleEdit->setVisible(local);
    zoneSpin->setVisible(utm || ntm);
    // The bound of a zone of the system: UTM's sixty, NTM's 5 to 30.
    if (utm)
        zoneSpin->setRange(1, 60);
    else if (ntm)
        zoneSpin->setRange(5, 30);
    hemisphereCombo->setVisible(utm);
}

// The three field functions pair a widget with its caption and range in one place, so that the
// check on leaving a field and the check at OK cannot drift apart.
NumberField TQelParamForm::earthRadiusField() const
{
    // Above 0, at most what the document can hold.
    return {earthRadiusEdit, QStringLiteral("Jordradius"), lengthRange};
}

NumberField TQelParamForm::scaleField() const
{
    // The bound of a scale factor: above 0, a million at most.
    return {scaleEdit, QStringLiteral("Målestok"), NumberRange::above(0.0, 1000000.0)};
}

// lineEdit() is null for a box that is not editable, so pageWidthCombo has to stay editable.
NumberField TQelParamForm::pageWidthField() const
{
    // The bound of a printed line, in characters.
    return {pageWidthCombo->lineEdit(), QStringLiteral("Sidebredde (tegn)"), NumberRange::wholeFrom(1, 1000)};
}

// Gathers what OK has to check, afresh at each call because the scale field counts only while the
// system uses it.
std::vector<NumberField> TQelParamForm::numberFields() const
{
    // isHidden() is true only for a field that was itself hidden, as ComboBox2Change does.
    // isVisible() would also be false while another tab is in front, and with LOK chosen a wrong
    // scale would then slip past when OK is pressed on the "Udskrifter" page.
    std::vector<NumberField> fields{earthRadiusField()};
    if (!scaleEdit->isHidden())
        fields.push_back(scaleField());
    fields.push_back(pageWidthField());
    // The spin boxes of every page: one holding a text it cannot take, on a
    // page out of sight as OK is pressed, would keep its value from before.
    for (const NumberField &spin : spinBoxFieldsOf(*this))
        fields.push_back(spin);
    return fields;
}

// Runs in a fixed order: check, store the entries and folder tables, derive the working settings,
// save, apply the theme, close. Nothing is stored before the check has passed, so returning early
// leaves the settings as they were.
void TQelParamForm::Button1Click()
{
    if (!checkNumberFieldsOn(*PageControl1, numberFields()))
        return;
    // Stores into the entries in memory only; the file is written further down, after the last of
    // them.
    const auto set = [](int n, const QString &value) { zupoPar[n].value = value; };
    set(1, angleCombo->currentText());
    set(2, systemCombo->currentText());
    set(260, projEdit->text());
    set(114, heightCombo->currentText());
    set(19, earthRadiusEdit->text());
    set(71, scaleEdit->text());
    set(240, fmtReal(zoneSpin->value(), 3, 0));
    set(241, hemisphereCombo->currentText());

    set(75, jaNej(warnOverwriteCheck->isChecked()));
    set(42, jaNej(rightJustifyCheck->isChecked()));
    // Uses the same index into printDecimalEntries as the loading loop, so a value returns to the
    // entry it came from.
    for (int i = 0; i < 5; ++i)
        set(printDecimalEntries[i], QString::number(printDecimals[i]->value()));
    set(9, pageWidthCombo->currentText());
    set(10, QString::number(pageLengthSpin->value()));
    set(35, !headerCheck->isChecked()           ? QStringLiteral("NEJ")
            : headerFirstOnlyCheck->isChecked() ? QStringLiteral("S1")
                                                : QStringLiteral("JA"));
    set(220, jaNej(startPageCheck->isChecked()));
    set(221, jaNej(endPageCheck->isChecked()));
    set(61, printerPortCombo->currentText());
    for (int i = 0; i < 10; ++i)
        set(headingEntries[i], headings[i]->text());
    for (int i = 0; i < 6; ++i)
        set(catDecimalEntries[i], QString::number(catDecimals[i]->value()));
    set(121, pointCatCombo->currentText());
    set(122, obsCatCombo->currentText());

    // The tables take the cells first, since the entries set further down are copied from fileDirs
    // and fileExts and would otherwise get the folders from before the edit.
    for (int r = 0; r < folderRows; ++r) {
        fileDirs[r] = KatalogDir->item(r, 1)->text();
        fileExts[r] = KatalogDir->item(r, 2)->text();
    }
    set(87, stdKodeEdit->text());
    set(160, dsflKodeEdit->text());
    set(161, tyxKodeEdit->text());
    set(70, QString::number(codeSystemSpin->value()));
    set(11, QString::number(codeLengthSpin->value()));
    set(171, QString::number(specialCodeSpin->value()));
    set(208, QString::number(infoSystemSpin->value()));

    // Rows 0 to 9 lie in sequence at entries 51 to 60, so row 3 goes to entry 54. The loop cannot
    // simply be made longer: row 10 would land on entry 61, the printer port. That is why the
    // later rows are named one by one.
    for (int r = 0; r <= 9; ++r)
        set(51 + r, fileDirs[r]);
    set(76, fileDirs[10]);
    set(77, fileDirs[11]);
    set(163, fileDirs[12]);
    set(227, fileDirs[13]);
    set(236, fileDirs[15]);
    set(238, fileDirs[16]);
    set(239, fileDirs[17]);
    set(248, fileDirs[18]);
    // Row 3 goes to entry 153. Here too 9 is the last row that fits, because 150 + 10 is entry
    // 160, the DSFL code table stored above.
    for (int r = 0; r <= 9; ++r)
        set(150 + r, fileExts[r]);

    // Trimmed, so that a field of nothing but blanks is stored as an empty text, that is, as no
    // other folder.
    for (int i = 0; i < 4; ++i)
        set(parFolderEntries[i], trimBlanks(parFolderEdits[i]->text()));
    set(65, editorEdit->text());
    set(233, jaNej(qelEditorCheck->isChecked()));
    // Without the default project row there is nothing to write, and the stored default stays as
    // it is.
    if (defProjEdit)
        writeDefProj(defProjEdit->text());

    // Must come before the save. A save first writes the working settings back into the entries,
    // so without this step the old settings would replace the values just stored.
    paramsToGlobals();
    write_zupo_par_file();
    // The theme changes only here, so cancelling the dialog leaves the look of the program alone.
    applyWinTheme(themeCombo->currentText());
    accept();
}

void TQelParamForm::chooseProjFolder()
{
    // An empty answer means that the user cancelled, and the field then keeps its text. A chosen
    // folder gets a closing "/" if it lacks one.
    const QString folder = platform::getExistingDirectory(this, QStringLiteral("PROJ mappe"), projEdit->text());
    if (!folder.isEmpty())
        projEdit->setText(slashEnded(folder));
}

void TQelParamForm::chooseEditor()
{
    // The search starts in the program folder, whatever the field holds. The answer names a file,
    // so no "/" is added.
    const QString file = platform::getOpenFileName(this, QStringLiteral("Redigeringsprogram"), qelProgramFolder(),
                                                   QStringLiteral("Alle filer (*)"));
    if (!file.isEmpty())
        editorEdit->setText(file);
}

void TQelParamForm::chooseCodeTable(PathField *field, const QString &title)
{
    // fileDirs[1] is the folder in force, not the text of row 1 in the table, which reaches
    // fileDirs only at OK. The filter names both spellings of the extension because matching can
    // depend on case.
    const QString file = platform::getOpenFileName(this, title, fileDirs[1],
                                                   QStringLiteral("Kodetabeller (*.kod *.KOD);;Alle filer (*)"));
    if (!file.isEmpty())
        field->setText(file);
}

// The editor started is the one in entry 65. A new path typed in editorEdit takes effect after OK,
// when that entry is set.
void TQelParamForm::editCodeTable(const PathField *field)
{
    // The program's own editor lives above this layer; the outside editor
    // is what the dialog can start itself.
    startProgram(trimBlanks(zupoEntry(65)), true, {field->resolved()});
}

// Handles a double click by column: 2 opens the extension dialog, 1 the folder chooser, and the
// caption column does nothing.
void TQelParamForm::KatalogDirClick(int row, int column)
{
    if (column == 2) {
        // Button3Click takes its row from the current cell, so the clicked cell is made current
        // first.
        KatalogDir->setCurrentCell(row, column);
        Button3Click();
        return;
    }
    if (column != 1)
        return;
    QTableWidgetItem *cell = KatalogDir->item(row, 1);
    const QString text = cell->text();
    // Three starting points: the cell's own folder when it exists, row 0's folder when the cell is
    // blank and that folder exists, otherwise the project folder. A cell naming a folder that is
    // gone therefore starts in the project folder, not in row 0's. Row 0 is read from the table,
    // so an edit not yet stored counts.
    QString start = QelPrjDir;
    if (!text.trimmed().isEmpty() && QFileInfo(text).isDir())
        start = text;
    else if (text.trimmed().isEmpty() && QFileInfo(KatalogDir->item(0, 1)->text()).isDir())
        start = KatalogDir->item(0, 1)->text();
    TSelectDir chooser(this);
    chooser.setWindowTitle(fileKindName(row));
    chooser.setDirectory(start);
    if (platform::runModal(chooser) == QDialog::Accepted)
        cell->setText(slashEnded(chooser.Directory()));
}

// Serves both the "&Ext" button and a double click in the extension column.
void TQelParamForm::Button3Click()
{
    // currentRow() is -1 while no cell has been chosen, and item() would then give null.
    const int row = KatalogDir->currentRow();
    if (row < 0)
        return;
    TParExtension dialog(this);
    dialog.KindLabel->setText(fileKindName(row));
    dialog.ExtEdit->setText(KatalogDir->item(row, 2)->text());
    if (platform::runModal(dialog) == QDialog::Accepted)
        KatalogDir->item(row, 2)->setText(dialog.ExtEdit->text());
}

// tag runs from 1 to 4 and picks the row of the parameter file folders; another value would index
// outside parFolderEdits.
void TQelParamForm::Button5Click(int tag)
{
    QLineEdit *field = parFolderEdits[tag - 1];
    TSelectDir chooser(this);
    // The caption shows the folder held so far. For a blank field the chooser is left at the
    // folder it opens with.
    chooser.setWindowTitle(field->text());
    if (!field->text().trimmed().isEmpty())
        chooser.setDirectory(field->text());
    if (platform::runModal(chooser) == QDialog::Accepted)
        field->setText(slashEnded(chooser.Directory()));
}

void TQelParamForm::chooseDefaultProject()
{
    TSelectDir chooser(this);
    chooser.setWindowTitle(defProjEdit->text());
    // isDir() is false for an empty text, a missing folder and a plain file alike; the chooser
    // then starts in the project folder.
    chooser.setDirectory(QFileInfo(defProjEdit->text()).isDir() ? defProjEdit->text() : QelPrjDir);
    // Changes the field alone; the default is written by Button1Click.
    if (platform::runModal(chooser) == QDialog::Accepted)
        defProjEdit->setText(slashEnded(chooser.Directory()));
}

// Lists the screens afresh at each click, so the text follows a screen that was connected or a
// mouse that was moved in between.
void TQelParamForm::Button4Click()
{
    techMemo->clear();
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QPoint mouse = QCursor::pos();
    QScreen *nearest = QGuiApplication::screenAt(mouse);
    // screenAt() gives null when the mouse lies on no screen, as in a gap between screens of
    // unequal height. Index 0 is shown then.
    const int nearestIndex = nearest ? int(screens.indexOf(nearest)) : 0;
    // Grows to the smallest rectangle around all the screens. Two screens of 1920 side by side
    // give a width of 3840, which is what "Screen.Width" shows under each of them, while "Width"
    // is the screen's own 1920.
    QRect whole;
    for (QScreen *screen : screens)
        whole = whole.united(screen->geometry());
    techMemo->appendPlainText(QStringLiteral("Antal skærme: %1").arg(screens.size()));
    for (int i = 0; i < screens.size(); ++i) {
        const QRect bounds = screens[i]->geometry();
        techMemo->appendPlainText(QStringLiteral("Screen.Width: %1").arg(whole.width()));
        techMemo->appendPlainText(QStringLiteral("Monitor: %1").arg(i));
        techMemo->appendPlainText(QStringLiteral("Top: %1").arg(bounds.top()));
        techMemo->appendPlainText(QStringLiteral("Left: %1").arg(bounds.left()));
        techMemo->appendPlainText(QStringLiteral("Width: %1").arg(bounds.width()));
        techMemo->appendPlainText(QStringLiteral("Height: %1").arg(bounds.height()));
        techMemo->appendPlainText(QStringLiteral("MonitorFromRect(mdNearest): %1").arg(nearestIndex));
        techMemo->appendPlainText(QStringLiteral("Mouse.CursorPos: %1 %2").arg(mouse.x()).arg(mouse.y()));
    }
}
