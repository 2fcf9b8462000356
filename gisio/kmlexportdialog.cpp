/*
 * Builds the tabbed dialog for a KML export and turns its fields into the options that the writers
 * take. The constructor creates the pages first and then connects the signals and number checks,
 * which use widgets from several pages. After OK, readOptions collects and checks the fields; when
 * it returns true, blockExport tells whether the export is to be split, and blockRequest wraps the
 * same options for writeKmlBlocks. The list of block keys on the Region page is refreshed by
 * Button1Click from the current point list.
 */
#include "gisio/kmlexportdialog.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "engine/coordtexts.h"
#include "params/zupopar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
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

// Each button's id is its place in items, so checkedId gives the option's number directly and the
// order of the texts must follow the numbering the writer expects. A checked value outside the
// list leaves no button on, and checkedId is then -1. The box goes into the layout, while the
// group, which has no look of its own, belongs to owner.
QButtonGroup *kmlRadioGroup(QWidget *owner, QVBoxLayout *into, const QString &title, const QStringList &items,
                            int checked)
{
    auto *box = new QGroupBox(title, owner);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
        button->setChecked(i == checked);
    }
    into->addWidget(box);
    return group;
}

}  // namespace

// The pages are made without a parent and get one from addTab. Widgets take their starting values
// before their signals are connected, so none of the handlers here runs while the dialog is half
// built.
Tkml1Frm::Tkml1Frm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vis i Google Earth"));
    setMinimumWidth(420);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    outer->addWidget(PageControl1);

    // Generelle
    auto *general = new QWidget;
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(new QLabel(QStringLiteral("Stednavn (Places)")));
    Edit2 = new QLineEdit(general);
    generalLayout->addWidget(Edit2);
    generalLayout->addWidget(new QLabel(QStringLiteral("KML filnavn")));
    auto *fileRow = new QHBoxLayout;
    Edit1 = new QLineEdit(general);
    nyKmlFil = new QPushButton(QStringLiteral("..."), general);
    fileRow->addWidget(Edit1);
    fileRow->addWidget(nyKmlFil);
    generalLayout->addLayout(fileRow);
    CheckBox2 = new QCheckBox(QStringLiteral("Kode-mapper"), general);
    CheckBox2->setToolTip(QStringLiteral("Opret mappe (titel: Beskrivelse) for hver kode"));
    CheckBox2->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Billeder"), general);
    CheckBox1->setToolTip(QStringLiteral("Vis billeder (fx. ortofotos) som overlays"));
    CheckBox1->setChecked(true);
    CheckBox7 = new QCheckBox(QStringLiteral("Vis i Google Earth"), general);
    CheckBox7->setToolTip(QStringLiteral("Kræver at GE er installeret på PC"));
    CheckBox7->setChecked(true);
    CheckBox6 = new QCheckBox(QStringLiteral("Screen overlay"), general);
    CheckBox6->setToolTip(QStringLiteral("Logo, signaturforklaring mv."));
    auto *overlayRow = new QHBoxLayout;
    Edit7 = new QLineEdit(general);
    Edit7->setToolTip(QStringLiteral("Bitmap-fil"));
    SpeedButton1 = new QPushButton(QStringLiteral("..."), general);
    overlayRow->addWidget(Edit7);
    overlayRow->addWidget(SpeedButton1);
    // The casts give the braced list one element type, which the loop needs. The order is the
    // order on the page: CheckBox6 comes last so that it stands right above the row with its
    // picture file.
    for (QWidget *w : {static_cast<QWidget *>(CheckBox2), static_cast<QWidget *>(CheckBox1),
                       static_cast<QWidget *>(CheckBox7), static_cast<QWidget *>(CheckBox6)})
        generalLayout->addWidget(w);
    generalLayout->addLayout(overlayRow);
    generalLayout->addStretch();
    PageControl1->addTab(general, QStringLiteral("Generelle"));

    // Datatype
    auto *dataPage = new QWidget;
    auto *dataLayout = new QVBoxLayout(dataPage);
    RadioGroup1 = kmlRadioGroup(dataPage, dataLayout, QStringLiteral("Datatype"),
                                {QStringLiteral("2D"), QStringLiteral("3D"), QStringLiteral("Ekstrudér objekter")}, 0);
    auto *heightLabel = new QLabel(QStringLiteral("Objekt-højde"), dataPage);
    dataLayout->addWidget(heightLabel);
    RzSpinEdit1 = new QDoubleSpinBox(dataPage);
    heightLabel->setBuddy(RzSpinEdit1);  // the field's name in a message
    RzSpinEdit1->setDecimals(2);
    RzSpinEdit1->setRange(0.0, 100.0);  // the bound of an extrusion height
    RzSpinEdit1->setValue(3.5);
    // Shut from the start because the group above begins at id 0; the handler for RadioGroup1
    // opens it at id 2, the extruded objects.
    RzSpinEdit1->setEnabled(false);
    RzSpinEdit1->setToolTip(QStringLiteral("Ekstrudering af 2D-objekter"));
    dataLayout->addWidget(RzSpinEdit1);
    dataLayout->addWidget(new QLabel(QStringLiteral("Punkt-symbol Icon (URL)")));
    Edit8 = new QLineEdit(defaultKmlIconHref(), dataPage);
    dataLayout->addWidget(Edit8);
    dataLayout->addStretch();
    PageControl1->addTab(dataPage, QStringLiteral("Datatype"));

    // Tooltip
    auto *tipPage = new QWidget;
    auto *tipLayout = new QVBoxLayout(tipPage);
    RadioGroup2 = kmlRadioGroup(tipPage, tipLayout, QStringLiteral("Tooltip"),
                                {QStringLiteral("Ingen"), QStringLiteral("Punktnr"), QStringLiteral("Punktkode"),
                                 QStringLiteral("Oprindelse"), QStringLiteral("Kote")},
                                0);
    RadioGroup3 = kmlRadioGroup(tipPage, tipLayout, QStringLiteral("Beskrivelse (klik)"),
                                {QStringLiteral("Punktnr"), QStringLiteral("Punktkode"), QStringLiteral("Info-linier"),
                                 QStringLiteral("Info-linier (billede)")},
                                0);
    PageControl1->addTab(tipPage, QStringLiteral("Tooltip"));

    // Kamera
    auto *camPage = new QWidget;
    auto *camLayout = new QFormLayout(camPage);
    CheckBox3 = new QCheckBox(QStringLiteral("Kamera"), camPage);
    camLayout->addRow(CheckBox3);
    Label4 = new QLabel(headCoord1, camPage);
    Label5 = new QLabel(headCoord2, camPage);
    Label6 = new QLabel(headCoord3, camPage);
    Edit3 = new QLineEdit(camPage);
    Edit4 = new QLineEdit(camPage);
    Edit5 = new QLineEdit(camPage);
    camLayout->addRow(Label4, Edit3);
    camLayout->addRow(Label5, Edit4);
    camLayout->addRow(Label6, Edit5);
    RzSpinEdit2 = new QSpinBox(camPage);
    RzSpinEdit2->setRange(0, 360);  // the bound of a heading: a turn
    RzSpinEdit2->setSingleStep(5);
    RzSpinEdit3 = new QSpinBox(camPage);
    RzSpinEdit3->setRange(0, 90);  // the bound of a tilt: a quarter turn
    RzSpinEdit3->setSingleStep(5);
    RzSpinEdit4 = new QSpinBox(camPage);
    RzSpinEdit4->setRange(10, 5000);  // the bound of a camera's distance
    RzSpinEdit4->setSingleStep(50);
    RzSpinEdit4->setValue(1000);
    camLayout->addRow(QStringLiteral("Retning"), RzSpinEdit2);
    camLayout->addRow(QStringLiteral("Vipning"), RzSpinEdit3);
    camLayout->addRow(QStringLiteral("Afstand"), RzSpinEdit4);
    PageControl1->addTab(camPage, QStringLiteral("Kamera"));

    // Region
    auto *regionPage = new QWidget;
    auto *regionLayout = new QFormLayout(regionPage);
    CheckBox4 = new QCheckBox(QStringLiteral("Region"), regionPage);
    CheckBox4->setToolTip(QStringLiteral("Definér Region(er)"));
    regionLayout->addRow(CheckBox4);
    ComboBox3 = new QComboBox(regionPage);
    // Editable, so other sizes than the listed ones can be typed; numberFields therefore holds
    // this text to a whole number from 1 to 100000.
    ComboBox3->setEditable(true);
    ComboBox3->addItems({QStringLiteral("128"), QStringLiteral("256"), QStringLiteral("512"), QStringLiteral("1024"),
                         QStringLiteral("2048")});
    ComboBox3->setToolTip(QStringLiteral("Min. bredde af Region i pixels, før den vises i GE"));
    auto *lodRow = new QHBoxLayout;
    lodRow->addWidget(ComboBox3);
    lodRow->addWidget(new QLabel(QStringLiteral("pixel")));
    regionLayout->addRow(QStringLiteral("Minimum LOD"), lodRow);
    CheckBox5 = new QCheckBox(QStringLiteral("Network links"), regionPage);
    CheckBox5->setToolTip(QStringLiteral("Opdel store datamængder"));
    CheckBox8 = new QCheckBox(QStringLiteral("Vis mapper"), regionPage);
    CheckBox8->setToolTip(QStringLiteral("Opdel store datamængder"));
    CheckBox8->setChecked(true);
    regionLayout->addRow(CheckBox5);
    regionLayout->addRow(CheckBox8);
    Edit6 = new QLineEdit(regionPage);
    Edit6->setToolTip(QStringLiteral("Angiv URL, hvis data skal ligge på Web-server"));
    regionLayout->addRow(QStringLiteral("Evt. web-adresse for links"), Edit6);
    ComboBox2 = new QComboBox(regionPage);
    ComboBox2->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Index 3 is the text "4", the level where each bloknr is a block of its own. It is set before
    // the signal is connected: ComboBox1, which Button1Click fills, is not created until below.
    ComboBox2->setCurrentIndex(3);
    regionLayout->addRow(QStringLiteral("LOD-niveauer"), ComboBox2);
    ComboBox1 = new QComboBox(regionPage);
    ComboBox1->addItem(QStringLiteral("-1"));
    regionLayout->addRow(ComboBox1);
    // The keys are gathered when the links are switched on, not when the dialog opens, so the
    // point list is not walked for a user who never splits the export. Switching off leaves the
    // list as it is.
    connect(CheckBox5, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Button1Click();
    });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Button1Click(); });
    PageControl1->addTab(regionPage, QStringLiteral("Region"));

    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OkButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    outer->addLayout(okCancel.row);

    // Matches CheckBox6, which starts unchecked; toggled comes when the state changes, so the
    // starting state has to be set by hand.
    Edit7->setEnabled(false);
    SpeedButton1->setEnabled(false);
    connect(CheckBox6, &QCheckBox::toggled, this, [this](bool on) {
        Edit7->setEnabled(on);
        SpeedButton1->setEnabled(on);
    });
    // idClicked comes from the user's clicks, not from setChecked. Code that picks a datatype
    // itself must also set the enabled state of the height field.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { RzSpinEdit1->setEnabled(id == 2); });
    connect(nyKmlFil, &QPushButton::clicked, this, [this] { nyKmlFilClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    PageControl1->setCurrentIndex(0);
    // Must come after all the pages are built, since numberFields dereferences fields and labels
    // from the Datatype, Kamera and Region pages.
    watchNumberFields(numberFields());
    // Ties the camera fields to their switch, and below it the least pixel size to the Region
    // switch, so that a bad text in a part not in use does not stop the export.
    checkOnlyWhileOn(*CheckBox3, {Edit3, Edit4, Edit5, RzSpinEdit2, RzSpinEdit3, RzSpinEdit4});
    checkOnlyWhileOn(*CheckBox4, {ComboBox3->lineEdit()});
}

// The one list behind both the watch set up in the constructor and the check in readOptions, so a
// field added here gets both. The camera fields take their names from the labels, so a message
// uses the same coordinate headings as the page. The list is built anew at each call and holds
// pointers to the dialog's widgets, so it must not outlive the dialog.
std::vector<NumberField> Tkml1Frm::numberFields() const
{
    // The heights what the document can hold; the bound of a region's
    // least size in pixels.
    return {{Edit3, numberFieldName(Label4->text()), coordinateRange},
            {Edit4, numberFieldName(Label5->text()), coordinateRange},
            {Edit5, numberFieldName(Label6->text()), coordinateRange},
            {ComboBox3->lineEdit(), QStringLiteral("Minimum LOD"), NumberRange::wholeFrom(1, 100000)},
            spinBoxField(*RzSpinEdit1),
            spinBoxField(*RzSpinEdit2),
            spinBoxField(*RzSpinEdit3),
            spinBoxField(*RzSpinEdit4)};
}

void Tkml1Frm::nyKmlFilClick()
{
    QString answer;
    bool ok = false;
    // The present text is handed in as the starting value, and Edit1 is changed only when ok comes
    // back true.
    input_win(answer, Edit1->text(), QStringLiteral("KML-fil"), ok);
    if (ok)
        Edit1->setText(answer);
}

void Tkml1Frm::SpeedButton1Click()
{
    QString picture;
    bool ok = false;
    // The path goes to a local text first, so Edit7 keeps its old content unless ok is set.
    file_win(picture, Edit7->text(), QStringLiteral("Åbn Billede"), 14, 1, 0, ok, 0, 1);
    if (ok)
        Edit7->setText(picture);
}

// Fills options as it goes and checks afterwards, so on false they are partly filled and must not
// be used. The order matters: the file name is tested first, then the number fields, and the
// camera texts are parsed last, once they have passed the check.
bool Tkml1Frm::readOptions(KmlExportOptions &options) const
{
    options.fileName = trimBlanks(Edit1->text());
    options.docName = Edit2->text();
    options.codeFolders = CheckBox2->isChecked();
    options.groundOverlays = CheckBox1->isChecked();
    options.screenOverlay = CheckBox6->isChecked();
    options.screenOverlayHref = Edit7->text();
    // checkedId is -1 when no button is on; max turns that into 0, the first choice. The same goes
    // for the two groups on the Tooltip page.
    options.altitudeMode = std::max(0, RadioGroup1->checkedId());
    options.objectHeight = RzSpinEdit1->value();
    options.iconHref = Edit8->text();
    options.nameKind = std::max(0, RadioGroup2->checkedId());
    options.descriptionKind = std::max(0, RadioGroup3->checkedId());
    options.lookAt = CheckBox3->isChecked();
    options.camTilt = RzSpinEdit3->value();
    options.camHeading = RzSpinEdit2->value();
    options.camRange = RzSpinEdit4->value();
    options.region = CheckBox4->isChecked();
    options.minLodPixels = ComboBox3->currentText();
    // With a web address the overlay picture is looked for there by its bare name:
    // "C:/logo/firma.png" gives the address followed by "firma.png". No slash is added, so the
    // address must end in one. Without an address the path stays as typed.
    const QString web = trimBlanks(Edit6->text());
    if (!web.isEmpty() && options.screenOverlay)
        options.screenOverlayHref = web + QFileInfo(Edit7->text()).fileName();
    // The name was trimmed above, so one of blanks alone counts as empty too. The test comes
    // before projectFile, which works on the name given.
    if (options.fileName.isEmpty()) {
        err_win(QStringLiteral("Angiv et KML filnavn"));
        return false;
    }
    // A bare name lies in the project folder; a full path is kept.
    options.fileName = projectFile(options.fileName);
    // The fields of a page whose switch is off are not checked, nor the
    // object height while it is shut (not extruded).
    if (!checkNumberFieldsOn(*PageControl1, numberFields()))
        return false;
    // The fields cross over: Edit3, the first coordinate, goes to camY and Edit4, the second, to
    // camX. The number passed to parseKoord follows the heading of the field (1, 2, 3), not the
    // name of the target. With the camera off the three values in options are left untouched.
    if (options.lookAt) {
        options.camX = parseKoord(Edit4->text(), 2);
        options.camY = parseKoord(Edit3->text(), 1);
        options.camAltitude = parseKoord(Edit5->text(), 3);
    }
    return true;
}

bool Tkml1Frm::openAfterWriting() const { return CheckBox7->isChecked(); }

// The links lie under the Region switch: with CheckBox4 off, CheckBox5 has no effect, even if
// still checked.
bool Tkml1Frm::blockExport() const { return CheckBox4->isChecked() && CheckBox5->isChecked(); }

// Expects options that readOptions has filled and accepted, so that the file name is complete and
// the pixel size checked. The level is read from the item's text, "1" to "4", not from its index,
// which is one lower.
KmlBlockExportRequest Tkml1Frm::blockRequest(const KmlExportOptions &options) const
{
    KmlBlockExportRequest request;
    request.options = options;
    request.level = ComboBox2->currentText().toInt();
    request.webAddress = trimBlanks(Edit6->text());
    request.listFolders = CheckBox8->isChecked();
    return request;
}

void Tkml1Frm::Button1Click()
{
    // Cleared first, as addItems appends and the keys of the former level would stay. With bloknr
    // 1234 and 1238, level 4 lists both while level 3 lists the single key 123.
    ComboBox1->clear();
    ComboBox1->addItems(kmlBlockKeys(ComboBox2->currentText().toInt()));
}
