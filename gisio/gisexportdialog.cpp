/*
 * Runs the GIS export dialog, which writes one layer for each row of a grid of codes.
 * fillFromSelection() copies the used codes into the grid, and Button1Click() later reads the rows
 * back from it, so what the grid shows is what is exported. Each row becomes a ShapeWriteRequest
 * with the settings of the second tab, is checked against layers that already exist and goes to
 * putShapeFile(). Skipped codes and the writer's notes are gathered over the whole run and told in
 * one message at the end.
 */
#include "gisio/gisexportdialog.h"

#include "commandfacets/commandfacets.h"
#include "core/codetable.h"
#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/projectdirs.h"
#include "core/radioform.h"
#include "engine/epsgcodes.h"
#include "engine/geoconversion.h"
#include "engine/usedcodes.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrwriter.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The codes of the EPSG register's coordinate systems: the bound of a
// code.
constexpr NumberRange epsgCodeRange = NumberRange::wholeFrom(1024, 32767);

constexpr int exportFolderKind = 9;

// The folder set for this kind of file, or the project folder when none is set. Both the start
// text of the folder field and the folder chooser use it.
QString outputFolder()
{
    return fileDirs[exportFolderKind].isEmpty() ? QelPrjDir : fileDirs[exportFolderKind];
}

// A name left blank, or of blanks only, becomes the fallback, so no empty field name reaches the
// writer.
QString fieldName(const QLineEdit *edit, const QString &fallback)
{
    const QString name = edit->text().trimmed();
    return name.isEmpty() ? fallback : name;
}

// item() is null for a cell that was never set; such a cell reads as empty text.
QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// The EPSG code the export starts at: the project's own system's, else
// 25832 (ETRS89 / UTM 32N) for a system without one (S34, KK, local).
int exportStartEpsg()
{
    std::int32_t code = 0;
    if (systemToEpsg(projectSystemKey(), code) && code > 0)
        return int(code);
    return 25832;
}

}  // namespace

// The handler of "&Start" keeps a reference to frame, so the frame must outlive the dialog. The
// grid starts without rows and stays so until fillFromSelection() is called.
Tqel2shpF::Tqel2shpF(CommandFrame &frame, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export - GIS"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    auto *files = new QWidget;
    auto *filesLayout = new QVBoxLayout(files);
    auto *formats = new QHBoxLayout;
    ShapeRadio = new QRadioButton(QStringLiteral("Shape"));
    GmlRadio = new QRadioButton(QStringLiteral("GML"));
    GpkgRadio = new QRadioButton(QStringLiteral("GeoPackage"));
    ShapeRadio->setChecked(true);
    for (QRadioButton *radio : {ShapeRadio, GmlRadio, GpkgRadio})
        formats->addWidget(radio);
    formats->addStretch();
    filesLayout->addLayout(formats);
    auto *folderGroup = new QGroupBox(QStringLiteral("Output mappe"));
    auto *folderRow = new QHBoxLayout(folderGroup);
    qelfil = new QLineEdit;
    qelfil->setObjectName(QStringLiteral("qelfil"));
    auto *folderButton = new QToolButton;
    folderButton->setText(QStringLiteral("..."));
    folderButton->setToolTip(QStringLiteral("Vælg katalog"));
    folderRow->addWidget(qelfil, 1);
    folderRow->addWidget(folderButton);
    filesLayout->addWidget(folderGroup);
    StringGrid1 = new QTableWidget(0, 4);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The first heading follows the parameter zupoPar[38], so the code column carries the user's
    // own word for it, and "Kode" when that is blank.
    StringGrid1->setHorizontalHeaderLabels({zupoPar[38].value.trimmed().isEmpty() ? QStringLiteral("Kode")
                                                                                  : zupoPar[38].value.trimmed(),
                                            QStringLiteral("Beskrivelse"), QStringLiteral("Tema"),
                                            QStringLiteral("Geometri")});
    StringGrid1->verticalHeader()->hide();
    filesLayout->addWidget(StringGrid1, 1);
    PageControl1->addTab(files, QStringLiteral("Filer"));

    auto *settings = new QWidget;
    auto *grid = new QGridLayout(settings);
    EpsgEdit = new QLineEdit(QString::number(exportStartEpsg()));
    // Checked as it is left or entered, as "&Start" checks it.
    m_epsgField = {EpsgEdit, QStringLiteral("EPSG-Kode"), epsgCodeRange};
    watchNumberField(m_epsgField);
    // Left empty on purpose of the run: Button1Click() puts in OBJNO when nothing is typed. The
    // other name fields start with their default already shown.
    IdEdit = new QLineEdit;
    grid->addWidget(new QLabel(QStringLiteral("EPSG-Kode")), 0, 0);
    grid->addWidget(EpsgEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Id (OBJNO)")), 1, 0);
    grid->addWidget(IdEdit, 1, 1);
    // The last two parameters are references to the member pointers, so each call both makes the
    // widgets and stores them in the class. The caption is the check box's text, while name is
    // only the start text of the field name.
    auto fieldRow = [&](int row, const QString &caption, const QString &name, QCheckBox *&check, QLineEdit *&edit) {
        check = new QCheckBox(caption);
        edit = new QLineEdit(name);
        grid->addWidget(check, row, 0);
        grid->addWidget(edit, row, 1);
    };
    fieldRow(2, QStringLiteral("Punktnr (PNR)"), QStringLiteral("PNR"), PnrCheck, PnrEdit);
    fieldRow(3, QStringLiteral("Kode (KODE)"), QStringLiteral("KODE"), KodeCheck, KodeEdit);
    fieldRow(4, QStringLiteral("Kodetekst (KTEXT)"), QStringLiteral("KTEXT"), KtextCheck, KtextEdit);
    fieldRow(5, QStringLiteral("Oprindelse (OPR)"), QStringLiteral("OPR"), OprCheck, OprEdit);
    fieldRow(6, QStringLiteral("Kote (Z)"), QStringLiteral("Z"), ZCheck, ZEdit);
    InfoCheck = new QCheckBox(QStringLiteral("Info (INFO)"));
    grid->addWidget(InfoCheck, 7, 0);
    SwapCheck = new QCheckBox(QStringLiteral("Ombyt 1. && 2. koord."));
    SwapCheck->setChecked(true);
    NegFirstCheck = new QCheckBox(QStringLiteral("Skift fortegn på 1. koord."));
    NegSecondCheck = new QCheckBox(QStringLiteral("Skift fortegn på 2. koord."));
    ThreeDCheck = new QCheckBox(QStringLiteral("3D"));
    ThreeDCheck->setToolTip(QStringLiteral("Konvertér 3D (inkl. Z)"));
    OverwriteCheck = new QCheckBox(QStringLiteral("Overskriv altid"));
    int row = 0;
    // These boxes fill column 2 from row 0 to row 4, beside the names in columns 0 and 1. The
    // order of the list is the order on the screen.
    for (QCheckBox *check : {SwapCheck, NegFirstCheck, NegSecondCheck, ThreeDCheck, OverwriteCheck})
        grid->addWidget(check, row++, 2);
    PageControl1->addTab(settings, QStringLiteral("Indstillinger"));

    // "&Start" is not to close the dialog: Button1Click() never calls accept(), so further exports
    // can be run with other settings until the user closes it.
    const OkCancelButtons startLuk = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = "&Start", .okName = "Button1", .cancelName = "Button2", .cancelCaption = "&Luk", .okDefault = false});
    layout->addLayout(startLuk.row);

    // Where memory runs short the export is refused by its name; a file it
    // was writing keeps its old contents (the safe save).
    connect(startLuk.ok, &QPushButton::clicked, this,
            [this, &frame] { frame.runWithinMemory(QStringLiteral("GIS eksport"), [this] { Button1Click(); }); });
    connect(folderButton, &QToolButton::clicked, this, &Tqel2shpF::nyqelfilClick);
    qelfil->setText(outputFolder());
    resize(620, 420);
}

// Rebuilds the grid from the global table that listUsedKoder() fills. The cells hold copies of the
// texts, so the table can be cleared at the end without touching the grid. Rows typed over by the
// user are lost when this is called again.
void Tqel2shpF::fillFromSelection()
{
    listUsedKoder(true);
    StringGrid1->setRowCount(numUsedKode);
    // The table counts from 1 and the grid from 0, so entry 1 goes into row 0 and entry
    // numUsedKode into the last row.
    for (int i = 1; i <= numUsedKode; ++i) {
        const table_type &used = usedKodeTab[i];
        const QStringList cells{used.kode.trimmed(), used.beskriv.trimmed(), used.feature.trimmed(),
                                QString::number(used.geomType)};
        for (int column = 0; column < 4; ++column)
            StringGrid1->setItem(i - 1, column, new QTableWidgetItem(cells[column]));
    }
    clearUsedKoder();
}

void Tqel2shpF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An eighth, a third, a third and an eighth of the grid, once it has its size.
    const int width = StringGrid1->viewport()->width();
    // The four parts add up to eleven twelfths: a width of 600 gives 75, 200, 200 and 75, leaving
    // 50 free. They are set at each show event, which replaces widths the user has dragged.
    StringGrid1->setColumnWidth(0, width / 8);
    StringGrid1->setColumnWidth(1, width / 3);
    StringGrid1->setColumnWidth(2, width / 3);
    StringGrid1->setColumnWidth(3, width / 8);
}

// The chooser starts in the configured folder, not in the one typed in the field. An empty answer
// leaves the field as it was.
void Tqel2shpF::nyqelfilClick()
{
    const QString folder = platform::getExistingDirectory(this, QStringLiteral("Vælg output mappe"), outputFolder());
    if (!folder.isEmpty())
        qelfil->setText(folder);
}

// Exports the rows one after another. A row that cannot be written is passed over and the run goes
// on; a bad EPSG code or the choice "Afbryd" ends it. Files finished before "Afbryd" stay, and no
// closing message is shown then.
void Tqel2shpF::Button1Click()
{
    const std::optional<double> typedEpsg = readNumberField(m_epsgField);
    if (!typedEpsg)
        return;
    const int epsg = int(*typedEpsg);
    // The driver and the extension below test the radio buttons in the same order and must be kept
    // in step. Shape is what remains when neither of the others is chosen.
    const QString driver = GmlRadio->isChecked()    ? QStringLiteral("GML")
                           : GpkgRadio->isChecked() ? QStringLiteral("GPKG")
                                                    : QStringLiteral("ESRI Shapefile");
    const QString extension = GmlRadio->isChecked()    ? QStringLiteral(".gml")
                              : GpkgRadio->isChecked() ? QStringLiteral(".gpkg")
                                                       : QStringLiteral(".shp");
    // A bare folder lies in the project folder; a full path is kept.
    const QString folder = projectFile(qelfil->text().trimmed());
    QStringList notes;
    // The codes whose geometry is none of those a layer holds, and how many
    // objects went into the files.
    QStringList skipped;
    int written = 0;
    // The request is made anew for each row, so a choice to append made for one layer does not
    // carry over to the next.
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        ShapeWriteRequest r;
        r.code = cell(StringGrid1, row, 0);
        // The grid's text decides, not the code table. Text that is no number gives 0.
        const int geometry = cell(StringGrid1, row, 3).toInt();
        r.kind = shapeLayerKind(geometry, ThreeDCheck->isChecked());
        // No layer kind fits this geometry, so the code is kept for the closing message, for
        // example as "200 (Geometri 7)". The cell's text is used there rather than the number, so
        // that the user sees what the grid holds.
        if (r.kind == 0) {
            skipped << QStringLiteral("%1 (Geometri %2)").arg(r.code, cell(StringGrid1, row, 3));
            continue;
        }
        // The same cleaned name goes into the path, the layer and the search for an existing layer
        // below, so that all three agree.
        r.layerName = safeFileNameComponent(cell(StringGrid1, row, 2), r.code);
        r.dsName = exportPath(folder, r.layerName, r.code, extension);
        // An empty path means that no file name could be made from the theme. The user is told at
        // once, and only this row is left out.
        if (r.dsName.isEmpty()) {
            err_win(QStringLiteral("Ugyldigt tema: ") + cell(StringGrid1, row, 2));
            continue;
        }
        r.driver = driver;
        r.epsg = epsg;
        r.swapXY = SwapCheck->isChecked();
        r.negateFirst = NegFirstCheck->isChecked();
        r.negateSecond = NegSecondCheck->isChecked();
        r.pnrField = PnrCheck->isChecked();
        r.codeField = KodeCheck->isChecked();
        r.codeTextField = KtextCheck->isChecked();
        r.oprField = OprCheck->isChecked();
        r.zField = ZCheck->isChecked();
        r.infoFields = InfoCheck->isChecked();
        r.idName = fieldName(IdEdit, QStringLiteral("OBJNO"));
        r.pnrName = fieldName(PnrEdit, QStringLiteral("PNR"));
        r.codeName = fieldName(KodeEdit, QStringLiteral("KODE"));
        r.codeTextName = fieldName(KtextEdit, QStringLiteral("KTEXT"));
        r.oprName = fieldName(OprEdit, QStringLiteral("OPR"));
        r.zName = fieldName(ZEdit, QStringLiteral("Z"));

        // With "Overskriv altid" ticked the source is not opened to look, and append keeps its
        // default. Otherwise the user is asked only if the source can be listed and holds a layer
        // of exactly this name; another layer in the same file raises no question.
        if (!OverwriteCheck->isChecked()) {
            QStringList layers;
            if (getShapeLayers(r.dsName, layers) && layers.contains(r.layerName)) {
                err_win(QStringLiteral("Laget ") + r.layerName + QStringLiteral(" findes allerede i ") + r.dsName + QLatin1Char('.'));
                // The choice is an index into the list of captions: 0 is "Afbryd", 1 "Overskriv"
                // and 2 "Append". It starts at 0, so an answer given without changing the
                // selection stops the export rather than overwriting.
                int choice = 0;
                if (!TradioFrm::radio_win({QStringLiteral("Afbryd"), QStringLiteral("Overskriv"),
                                           QStringLiteral("Append")},
                                          choice, this, QStringLiteral("Valg"), TerrFrm::current()))
                    continue;  // no choice: the layer stays as it is
                // Unlike closing the question without an answer, which skips one layer, this ends
                // the whole run.
                if (choice == 0)
                    return;
                // Only 2 appends; with 1 the flag is false and the layer is written over.
                r.append = choice == 2;
            }
        }
        // Only a successful write adds to the count and the notes. After a failure the loop goes
        // on with the next row.
        const ShapeWriteResult result = putShapeFile(r);
        if (result.ok)
            written += result.features;
        if (result.ok && !result.note.isEmpty())
            notes << r.layerName + QStringLiteral(": ") + result.note;
    }
    // Each code after the first gets its own "kode" from the separator, as in "kode 200 (Geometri
    // 7), kode 310 (Geometri 9)".
    if (!skipped.isEmpty())
        notes << QStringLiteral("Ikke eksporteret, da Geometri skal være 1 (punkt), 2 (linje), 3 (flade) eller 4 "
                                "(tekst): kode ") +
                     skipped.join(QStringLiteral(", kode "));
    // An export that put nothing into a file is no conversion: it is told
    // as such, with what was left out and why.
    if (written == 0) {
        // The count is of objects, not of files, so layers written without a single object also
        // end here. The notes follow the first line and give the reasons.
        err_win_list(QStringList{QStringLiteral("Der er ikke eksporteret noget.")} + notes, true);
        return;
    }
    QString text = QStringLiteral("Konvertering afsluttet...");
    // Every note is set off by a "#" in the one string handed to info_win(), so without notes the
    // text is just the first sentence.
    for (const QString &note : notes)
        text += QLatin1Char('#') + note;
    TinfoFrm::info_win(text, false);
}
