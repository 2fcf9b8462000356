/*
 * Lists GIS layers in a grid, one per row, and brings them into the open document as a single
 * undoable import run by a task. Layers come from picked files, a folder or a database through a
 * LayerListing, and the grid changes only once the listing has gone through. Choices made for a
 * row lie in hidden grid columns; the settings pages load them from the row in settingsRow and
 * write edits back there. Button1Click copies all choices into an ImportParameters, opens an undo
 * step and starts the task; onTerminated then settles that step, frees the document and tells the
 * outcome. gisImportRunning turns away listings and a second start meanwhile.
 */
#include "gisio/gisimportdialog.h"

#include "commandfacets/commandfacets.h"
#include "core/codetable.h"
#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/nothingread.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/coderows.h"
#include "engine/codevisibility.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "gisio/codechoicedialog.h"
#include "gisio/dbconnectdialog.h"
#include "gisio/layerchoicedialog.h"
#include "gisio/layerlisting.h"
#include "gisio/ogrsource.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "platform/tasks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Put behind a layer's name in the choice window when its geometry type is 3D Polygon, so
// "Bygning" is shown as "Bygning(3D P)". listOpenedSource turns the shown name back into the real
// one before it asks the source for it.
const QString threeDPolygonMark = QStringLiteral("(3D P)");
// Fills the operator box and is also the list SpeedButton3Click checks against, so a new operator
// needs to be added here only.
const QStringList filterOperators{"=", ">", ">=", "<", "<=", "LIKE"};

QCheckBox *check(const QString &caption, bool on = false)
{
    auto *box = new QCheckBox(caption);
    box->setChecked(on);
    return box;
}

// An area field as a number (checked before the import starts); 0 when
// it holds none.
double areaValue(const NumberField &field) { return numberFieldValue(field).value_or(0.0); }

// A name as a quoted SQL identifier: quotes inside it are doubled before the outer pair goes on,
// as they would otherwise be doubled too. The name a"b becomes "a""b".
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A text as an SQL string literal, by the same doubling with single quotes: it's becomes 'it''s'.
QString quotedString(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// "Vælg lag/tema" over names, asked under the listing's window: the dialog's
// result, and the names checked in chosen.
int chooseLayers(LayerListing &listing, QWidget *parent, const QStringList &names, QStringList &chosen)
{
    // The checked names are handed over whatever the answer was, so a caller must look at the
    // result before it uses chosen.
    return listing.ask([&] {
        TselLayerF choice(parent);
        choice.addNames(names);
        const int result = platform::runModal(choice);
        chosen = choice.checkedNames();
        return result;
    });
}

}  // namespace

namespace {

// Imports of more points than this rebuild the block numbers at the next redraw.
constexpr int importRebuildsBlocksAbove = 5000;

}  // namespace

Tqel3shpF::Tqel3shpF(CommandFacets &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("GIS --> Qel"));
    // The window is not modal and stays on top, so the map can be used while it is open, as when
    // the area is picked there.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);
    setMinimumSize(600, 260);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    layout->addWidget(PageControl1, 1);

    // "Data"
    auto *data = new QWidget;
    auto *dataLayout = new QVBoxLayout(data);
    auto *listButtons = new QHBoxLayout;
    auto button = [&](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        listButtons->addWidget(b);
        return b;
    };
    QPushButton *fileButton = button(QStringLiteral("Vælg fil"), QStringLiteral("OpenCadGISFile"));
    QPushButton *folderButton = button(QStringLiteral("Åbn Mappe med GIS-filer"), QStringLiteral("openFileDB"));
    QPushButton *dbButton = button(QStringLiteral("Åbn database"), QStringLiteral("OpenDb"));
    QPushButton *clearButton = button(QStringLiteral("Fjern alle"), QStringLiteral("SpeedButton2"));
    listButtons->addStretch();
    dataLayout->addLayout(listButtons);
    StringGrid1 = new QTableWidget(1, importColumns);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({"Kode", "Datakilde", "Datatype", "Lag", "Geom-type", "Antal"});
    // The columns from icOprOn on are storage for the row's own settings: showRowSettings reads
    // them back into the pages, and parameters() passes them to the import with the visible ones.
    for (int column = icOprOn; column < importColumns; ++column)
        StringGrid1->setColumnHidden(column, true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the code is edited in place (typing over it); a double click on it
    // opens the code dialog.
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    dataLayout->addWidget(StringGrid1, 1);
    // The order of the addTab calls matters, as pages are known by index: 1 and 2 load the
    // settings of the current row, and 1 to 3 are switched off while nothing is listed.
    PageControl1->addTab(data, QStringLiteral("Data"));

    // "Indstillinger"
    auto *settings = new QWidget;
    auto *grid = new QGridLayout(settings);
    // The doubled ampersand shows as one; a single one would be taken by Qt as the mark of a
    // shortcut key.
    SwapCheck = check(QStringLiteral("Ombyt 1. && 2. koord."), true);
    AttribCheck = check(QStringLiteral("Indlæs attrib-data"));
    InfoCheck = check(QStringLiteral("Attrib-data som info-linjer"));
    NegFirstCheck = check(QStringLiteral("Skift fortegn på 1. koord."));
    NegSecondCheck = check(QStringLiteral("Skift fortegn på 2. koord."));
    UpdateCodesCheck = check(QStringLiteral("Opdatér kodetabel"), true);
    EncodingBox = new QComboBox;
    EncodingBox->addItems({QStringLiteral("UTF-8"), QStringLiteral("ANSI")});
    int row = 0;
    for (QCheckBox *box : {SwapCheck, AttribCheck, InfoCheck, NegFirstCheck, NegSecondCheck, UpdateCodesCheck})
        grid->addWidget(box, row++, 0);
    grid->addWidget(new QLabel(QStringLiteral("Tegnsæt")), row, 0);
    grid->addWidget(EncodingBox, row, 1);
    OprCheck = check(QStringLiteral("Attribut til OPR"));
    ZCheck = check(QStringLiteral("Attribut til Z"));
    OprBox = new QComboBox;
    ZBox = new QComboBox;
    for (QComboBox *box : {OprBox, ZBox}) {
        box->setToolTip(QStringLiteral("Punktkode i database"));
        box->setEnabled(false);
    }
    grid->addWidget(OprCheck, 0, 2);
    grid->addWidget(OprBox, 0, 3);
    grid->addWidget(ZCheck, 1, 2);
    grid->addWidget(ZBox, 1, 3);
    PageControl1->addTab(settings, QStringLiteral("Indstillinger"));

    // "Filter"
    auto *filter = new QWidget;
    auto *filterLayout = new QGridLayout(filter);
    FilterCheck = check(QStringLiteral("Benyt filter"));
    FieldBox = new QComboBox;
    FieldBox->setToolTip(QStringLiteral("Attribut"));
    OperatorBox = new QComboBox;
    OperatorBox->addItems(filterOperators);
    JoinBox = new QComboBox;
    JoinBox->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    ValueBox = new QComboBox;
    // Editable, so that a value can be typed without first fetching the values found in the data.
    ValueBox->setEditable(true);
    ValueBox->setToolTip(QStringLiteral("Værdi"));
    auto *addButton = new QPushButton(QStringLiteral("Opret betingelse"));
    auto *deleteButton = new QPushButton(QStringLiteral("Slet"));
    auto *valuesButton = new QPushButton(QStringLiteral("Værdier"));
    Memo1 = new QPlainTextEdit;
    filterLayout->addWidget(FilterCheck, 0, 0);
    filterLayout->addWidget(FieldBox, 1, 0);
    filterLayout->addWidget(OperatorBox, 1, 1);
    filterLayout->addWidget(ValueBox, 1, 2);
    filterLayout->addWidget(valuesButton, 1, 3);
    filterLayout->addWidget(JoinBox, 2, 0);
    filterLayout->addWidget(addButton, 2, 1);
    filterLayout->addWidget(deleteButton, 2, 2);
    filterLayout->addWidget(Memo1, 3, 0, 1, 4);
    FilterNote = new QLabel(QStringLiteral("Filter kan kun vælges for 1. datakilde"));
    filterLayout->addWidget(FilterNote, 4, 0, 1, 4);
    PageControl1->addTab(filter, QStringLiteral("Filter"));
    const QList<QWidget *> filterControls{FieldBox, OperatorBox, JoinBox, ValueBox, Memo1,
                                          addButton, deleteButton, valuesButton};
    for (QWidget *w : filterControls)
        w->setEnabled(false);

    // "Område"
    auto *area = new QWidget;
    auto *areaLayout = new QGridLayout(area);
    AreaCheck = check(QStringLiteral("Benyt område-filter"));
    p1XEdit = new QLineEdit;
    p1YEdit = new QLineEdit;
    p2XEdit = new QLineEdit;
    p2YEdit = new QLineEdit;
    auto *mapButton = new QPushButton(QStringLiteral("Kortvindue"));
    auto *pickButton = new QPushButton(QStringLiteral("Udpeg"));
    auto *showButton = new QPushButton(QStringLiteral("Vis"));
    showButton->setToolTip(QStringLiteral("Vis udstrækning af data"));
    areaLayout->addWidget(AreaCheck, 0, 0, 1, 3);
    // The fields go by position, not by the letter in their names: p1XEdit and p2XEdit stand under
    // the first axis, headed Y when the parameter is empty, and take west and east from
    // Button3Click. The second column takes south and north.
    areaLayout->addWidget(new QLabel(zupoPar[39].value.isEmpty() ? QStringLiteral("   Y") : zupoPar[39].value), 1, 1);
    areaLayout->addWidget(new QLabel(zupoPar[40].value.isEmpty() ? QStringLiteral("   X") : zupoPar[40].value), 1, 2);
    areaLayout->addWidget(new QLabel(QStringLiteral("Min")), 2, 0);
    areaLayout->addWidget(p1XEdit, 2, 1);
    areaLayout->addWidget(p1YEdit, 2, 2);
    areaLayout->addWidget(new QLabel(QStringLiteral("Max")), 3, 0);
    areaLayout->addWidget(p2XEdit, 3, 1);
    areaLayout->addWidget(p2YEdit, 3, 2);
    areaLayout->addWidget(mapButton, 4, 0);
    areaLayout->addWidget(pickButton, 4, 1);
    areaLayout->addWidget(showButton, 4, 2);
    // "Vis" is left out of this list on purpose of its use: it draws the extent of the data and
    // works without the area filter.
    const QList<QWidget *> areaControls{p1XEdit, p1YEdit, p2XEdit, p2YEdit, mapButton, pickButton};
    for (QWidget *w : areaControls)
        w->setEnabled(false);
    PageControl1->addTab(area, QStringLiteral("Område"));

    // The helper is told not to close the window by itself; both buttons get their handlers
    // further down. "Start" must leave the window open for the import, and "Luk" only hides it, so
    // the listed rows are still there when it is shown again.
    const OkCancelButtons startLuk =
        addOkCancelButtons(*this, OkAccepts::No,
                           {.okCaption = "&Start", .okName = "Button1", .cancelName = "Button2", .cancelCaption = "&Luk",
                            .okDefault = false, .cancelDoes = CancelDoes::Nothing});
    StartButton = startLuk.ok;
    QPushButton *closeButton = startLuk.cancel;
    layout->addLayout(startLuk.row);

    connect(fileButton, &QPushButton::clicked, this, &Tqel3shpF::OpenCadGISFileClick);
    connect(folderButton, &QPushButton::clicked, this, &Tqel3shpF::openFileDBClick);
    connect(dbButton, &QPushButton::clicked, this, &Tqel3shpF::OpenDbClick);
    connect(clearButton, &QPushButton::clicked, this, &Tqel3shpF::SpeedButton2Click);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int column) {
        if (column == icCode)
            editRowCode(r);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // These two pages show values that belong to one row, so they are loaded again at each
        // visit. The area on page 3 is common to the whole import and needs no loading.
        if (page == 1 || page == 2)
            showRowSettings();
        // The note stands until the filter page is first shown for a data row.
        if (page == 2 && settingsRow < dataRows())
            FilterNote->hide();
    });
    // The box follows the check mark also while a row is being loaded; only the writing back to
    // the grid is held off by m_updatingSettings. The handlers below work the same way.
    connect(OprCheck, &QCheckBox::toggled, this, [this](bool on) {
        OprBox->setEnabled(on);
        if (!m_updatingSettings && settingsRow >= 0)
            setCell(settingsRow, icOprOn, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(ZCheck, &QCheckBox::toggled, this, [this](bool on) {
        ZBox->setEnabled(on);
        if (!m_updatingSettings && settingsRow >= 0)
            setCell(settingsRow, icZOn, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(OprBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_updatingSettings && settingsRow >= 0)
            setCell(settingsRow, icOprField, text);
    });
    connect(ZBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_updatingSettings && settingsRow >= 0)
            setCell(settingsRow, icZField, text);
    });
    // The encoding is one shared setting for the whole import, not a choice per row, so it goes to
    // importEncoding and not to a cell.
    connect(EncodingBox, &QComboBox::currentTextChanged, this, [](const QString &text) { importEncoding = text; });
    connect(FilterCheck, &QCheckBox::toggled, this, [this, filterControls](bool on) {
        for (QWidget *w : filterControls)
            w->setEnabled(on);
        if (!m_updatingSettings && settingsRow >= 0)
            setCell(settingsRow, icFilterOn, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_updatingSettings && settingsRow >= 0)
            setCell(settingsRow, icFilter, Memo1->toPlainText());
    });
    connect(addButton, &QPushButton::clicked, this, &Tqel3shpF::SpeedButton3Click);
    // Clearing the text sets off textChanged, which also empties the filter stored with the row.
    connect(deleteButton, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
    connect(valuesButton, &QPushButton::clicked, this, &Tqel3shpF::SpeedButton5Click);
    // The area's corners are checked as they are left or entered while the
    // filter is on, by the axis names of the project as it is then.
    // The area runs from its least corner to its greatest along each axis,
    // checked by "&Start".
    const auto watchArea = [this] {
        const std::vector<NumberField> corners = areaFields();
        watchNumberFields(corners);
        // areaFields gives the least corner as 0 and 1 and the greatest as 2 and 3, so 0 pairs
        // with 2 along the first axis and 1 with 3 along the second.
        orderNumberFields(corners[0], corners[2]);
        orderNumberFields(corners[1], corners[3]);
    };
    connect(AreaCheck, &QCheckBox::toggled, this, [areaControls, watchArea](bool on) {
        for (QWidget *w : areaControls)
            w->setEnabled(on);
        if (on)
            watchArea();
    });
    watchArea();
    checkOnlyWhileOn(*AreaCheck, {p1XEdit, p1YEdit, p2XEdit, p2YEdit});
    connect(mapButton, &QPushButton::clicked, this, &Tqel3shpF::Button3Click);
    connect(pickButton, &QPushButton::clicked, this,
            [this] { m_context.runMenuItem(QLatin1String(importAreaPickCommand)); });
    connect(showButton, &QPushButton::clicked, this, &Tqel3shpF::Button5Click);
    connect(StartButton, &QPushButton::clicked, this,
            [this] { m_context.runWithinMemory(QStringLiteral("GIS import"), [this] { Button1Click(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);

    // The box got its first entry before its handler was connected, so the shared value has to be
    // set here to agree with what the box shows.
    importEncoding = QStringLiteral("UTF-8");
    setSettingsTabsEnabled(false);
    resize(720, 360);
}

Tqel3shpF::~Tqel3shpF() = default;

// Pages 1 to 3 make sense only with a listed layer; the "Data" page at index 0 is left alone so
// that one can be listed.
void Tqel3shpF::setSettingsTabsEnabled(bool on)
{
    for (int page = 1; page <= 3; ++page)
        PageControl1->setTabEnabled(page, on);
}

// Counts the blank row that stands in an empty list too, so the result is 1 when nothing is
// listed. Code that needs a real layer must also check that the row's source is not empty.
int Tqel3shpF::dataRows() const { return StringGrid1->rowCount(); }

// A cell that was never filled and a row outside the grid both read as an empty text, so callers
// need no check of their own.
QString Tqel3shpF::cell(int row, int column) const
{
    const QTableWidgetItem *item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

// Rows outside the grid are ignored, which lets a handler write to settingsRow even after the list
// has become shorter.
void Tqel3shpF::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= StringGrid1->rowCount())
        return;
    if (QTableWidgetItem *item = StringGrid1->item(row, column)) {
        item->setText(text);
        return;
    }
    auto *item = new QTableWidgetItem(text);
    // The code is the one column that may be typed over; the others describe the source and would
    // no longer match it if edited.
    if (column != icCode)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    StringGrid1->setItem(row, column, item);
}

// Leaves one blank row instead of none, with the hidden settings emptied as well, so an old filter
// cannot pass to the next layer put there.
void Tqel3shpF::clearListCells()
{
    StringGrid1->setRowCount(1);
    for (int column = 0; column < importColumns; ++column)
        setCell(0, column, QString());
}

// Fills one row, counted from 0, and lengthens the grid when the row lies beyond its end. Columns
// past the six texts given here are emptied, so a row that is used again starts without field
// choices or filter.
void Tqel3shpF::fillRow(int row, const QString &code, const QString &source, const ListedLayer &layer)
{
    if (row >= StringGrid1->rowCount())
        StringGrid1->setRowCount(row + 1);
    lastDriver = layer.driver;
    // A count the format does not keep (GML) is not known before the import.
    const QString shownCount =
        layer.featureCount < 0 ? QStringLiteral("ukendt") : QString::number(layer.featureCount);
    const QStringList cells{code, source, layer.driver, layer.layer, layer.geomType, shownCount};
    for (int column = 0; column < importColumns; ++column)
        setCell(row, column, column < cells.size() ? cells[column] : QString());
}

// The codes are trimmed so that they compare equal to the bare numbers that freeCode tries.
QSet<QString> Tqel3shpF::listedCodes() const
{
    QSet<QString> codes;
    for (int r = 0; r < dataRows(); ++r)
        codes.insert(cell(r, icCode).trimmed());
    return codes;
}

// Finds a code for a layer and notes it in listed. The counter is raised before it is tried and
// keeps its value between calls: from 100, with 101 in the code table and 102 already listed, the
// result is 103, and the next search begins at 104.
QString Tqel3shpF::freeCode(int &counter, bool useFeatureRows, const QString &layer, QSet<QString> &listed)
{
    int idx = 0;
    bool found = false;
    if (useFeatureRows) {
        findFeatureKode(importFeatureName(layer), idx, found);
        // A code the table has for this feature is taken even when another row uses it already, so
        // layers of the same feature share one code.
        if (found) {
            listed.insert(kodeTab[idx].kode.trimmed());
            return kodeTab[idx].kode.trimmed();
        }
    }
    do {
        ++counter;
        findKode(QString::number(counter), idx, found);
    } while (found || listed.contains(QString::number(counter)));
    listed.insert(QString::number(counter));
    return QString::number(counter);
}

void Tqel3shpF::OpenCadGISFileClick()
{
    if (gisImportRunning)
        return;
    QString fileName;
    bool ok = false;
    file_win(fileName, QStringLiteral("*.*"), QStringLiteral("Åbn GIS/CAD-fil(er)"), 10, 2, 1, ok, 0, 1);
    if (!ok)
        return;
    // With several files picked the names are in fileWinFiles; fileName serves when that list is
    // empty.
    listFiles(fileWinFiles.isEmpty() ? QStringList{fileName} : fileWinFiles);
}

// Replaces the list by the layers of these files. Returns false when the user stops the listing or
// leaves the layer choice, and then the grid and the code table are as before. A file that does
// not open or has no layers is passed over, so true can also mean that nothing was listed.
bool Tqel3shpF::listFiles(const QStringList &files)
{
    traceLog(QStringLiteral("filelist.Count %1").arg(files.size()));
    // Each file is opened once, for its layers and their rows; the list
    // and the code table change only once every file is listed.
    QList<QPair<QString, ListedLayer>> listed;  // file, layer
    LayerListing listing(windowTitle(), int(files.size()), this);
    for (const QString &file : files) {
        QStringList layers;
        const bool opened = listing.openNext(file, layers);
        // Asked before opened is looked at: a stop ends the whole listing, while a file that
        // merely fails to open is skipped.
        if (listing.stopped())
            return false;
        traceLog(QStringLiteral("slist.Count %1").arg(layers.size()));
        if (!opened || layers.isEmpty())
            continue;
        if (layers.size() > 1) {
            layers.sort(Qt::CaseInsensitive);
            // layers takes the chosen names in the call below, so the names to choose from are
            // kept apart from it.
            const QStringList names = layers;
            if (chooseLayers(listing, this, names, layers) != QDialog::Accepted)
                return false;
        }
        QList<ListedLayer> rows;
        if (!listing.describe(layers, rows))
            return false;
        for (const ListedLayer &row : rows)
            listed.append({file, row});
    }
    StringGrid1->setRowCount(0);
    // nextRow counts from 1 and names the next row to fill, hence the nextRow - 1 given to
    // fillRow. Together with the emptied grid this starts a new list, where listOpenedSource adds
    // to the old one.
    nextRow = 1;
    int counter = firstLayerCode();
    QSet<QString> codes;
    bool fullTold = false;
    const CodeRowBatch codeRows;
    for (const auto &[file, layer] : listed) {
        int idx = 0;
        bool found = false;
        // The lookup is made here as well as in freeCode because found decides something else:
        // only a layer the code table does not know gets a new row in it.
        findFeatureKode(importFeatureName(layer.layer), idx, found);
        const QString code = freeCode(counter, true, layer.layer, codes);
        if (!found && UpdateCodesCheck->isChecked() && !addImportCodeRow(code, layer.layer, true)) {
            // A full table does not stop the listing: the layer keeps its code in the grid, and
            // the message comes once however many layers are affected.
            if (!fullTold) {
                err_win(QStringLiteral("Kodetabellen er fuld (%1 koder): nye koder kommer ikke i tabellen.")
                            .arg(maxKodeRows));
                fullTold = true;
            }
        }
        fillRow(nextRow - 1, code, file, layer);
        ++nextRow;
    }
    updateSymbology();
    m_context.updateCodeBox();
    if (!listed.isEmpty()) {
        setSettingsTabsEnabled(true);
        // The row listed last becomes the current one, so the settings pages open on it.
        StringGrid1->setCurrentCell(dataRows() - 1, 0);
    } else {
        clearListCells();
    }
    return true;
}

void Tqel3shpF::openFileDBClick()
{
    if (gisImportRunning)
        return;
    const QString folder = platform::getExistingDirectory(this, QStringLiteral("Åbn Mappe med GIS-filer"), QString());
    if (!folder.isEmpty())
        getDBLayers(folder);
}

void Tqel3shpF::OpenDbClick()
{
    if (gisImportRunning)
        return;
    TdbConnectF connect(this);
    if (platform::runModal(connect) != QDialog::Accepted)
        return;
    // The connection window opened the database, under the listing's
    // progress window: the listing goes on with it.
    QStringList layers;
    const std::unique_ptr<LayerListing> listing = connect.takeListing(layers);
    // Without a listing from the connection window there is nothing to go on with, and the grid
    // stays as it is.
    if (listing)
        listOpenedSource(*listing, pgDataSourceName(connect.connection()), layers);
}

void Tqel3shpF::getDBLayers(const QString &dsName)
{
    if (gisImportRunning)
        return;
    // The source is opened once, for its layers, their geometry types and
    // the rows of those chosen; the list changes only at the end.
    LayerListing listing(windowTitle(), 1, this);
    QStringList layers;
    if (listing.openNext(dsName, layers))
        listOpenedSource(listing, dsName, layers);
}

// Adds the chosen layers of an opened source below the rows already listed. A stop, a cancelled
// choice or an empty choice returns before the grid is touched. A single layer is taken without
// asking.
void Tqel3shpF::listOpenedSource(LayerListing &listing, const QString &dsName, QStringList layers)
{
    // Read before nextRow is worked out anew below. After three listed files nextRow is 4, the
    // counter starts at 105 and the first code tried is 106; codes already in use are then passed
    // over by freeCode.
    int counter = nextRow + 101;
    if (layers.isEmpty())
        return;
    if (layers.size() > 1) {
        layers.sort(Qt::CaseInsensitive);
        QStringList types;
        if (!listing.geometryTypes(layers, types))
            return;
        QStringList shown;
        QHash<QString, QString> layerOf;  // shown name -> layer
        for (int i = 0; i < layers.size(); ++i) {
            // types must run in step with layers, one type for each name; this is why the sorting
            // comes before geometryTypes is asked.
            shown << (types[i] == QLatin1String("3D Polygon") ? layers[i] + threeDPolygonMark : layers[i]);
            layerOf.insert(shown.last(), layers[i]);
        }
        QStringList chosen;
        if (chooseLayers(listing, this, shown, chosen) != QDialog::Accepted)
            return;
        layers.clear();
        for (const QString &name : chosen)
            layers << layerOf.value(name, name);
        if (layers.isEmpty())
            return;
    }
    QList<ListedLayer> rows;
    if (!listing.describe(layers, rows))
        return;
    // Below the listed rows; empty rows at the end are filled first.
    int row = dataRows();
    // Steps back over rows without a source. In an empty list the blank row gives row 0, so the
    // first layer lands there; after three filled rows it stays 3 and the next layer becomes the
    // fourth.
    while (row > 0 && cell(row - 1, icSource).trimmed().isEmpty())
        --row;
    nextRow = row + 1;
    QSet<QString> codes = listedCodes();
    for (const ListedLayer &layer : rows) {
        // The layer's name is not looked up among the features here, so the code is always a
        // counted one, and the code table gets no new row.
        fillRow(nextRow - 1, freeCode(counter, false, layer.layer, codes), dsName, layer);
        ++nextRow;
    }
    // nextRow is now one past the last filled row. Two layers put into an empty list leave it at
    // 3: the grid gets 2 rows, and row 1, the last, becomes current.
    StringGrid1->setRowCount(nextRow - 1);
    StringGrid1->setCurrentCell(nextRow - 2, 0);
    setSettingsTabsEnabled(true);
}

void Tqel3shpF::SpeedButton2Click()
{
    // This value matters only as the start of the code numbers in listOpenedSource; both ways of
    // listing set nextRow anew before they fill a row.
    nextRow = 0;
    clearListCells();
    for (QComboBox *box : {FieldBox, OprBox, ZBox, ValueBox})
        box->clear();
    // Switching these off can make their handlers write "0" into the blank row. That does no more
    // than an empty cell, since showRowSettings takes "1" alone as on.
    for (QCheckBox *box : {FilterCheck, AttribCheck, OprCheck, ZCheck, InfoCheck})
        box->setChecked(false);
    setSettingsTabsEnabled(false);
}

// Sets the code of one listed row through the code window; the blank row has no source and opens
// nothing.
void Tqel3shpF::editRowCode(int row)
{
    if (row < 0 || row >= dataRows() || cell(row, icSource).trimmed().isEmpty())
        return;
    TdefCodeF dialog(this);
    int idx = 0;
    bool found = false;
    // The feature is sought by the file's name without folder and last suffix: vej.ny.shp gives
    // vej.ny, which importFeatureName then works on.
    findFeatureKode(importFeatureName(QFileInfo(cell(row, icSource)).completeBaseName()), idx, found);
    const QString featureCode = found ? kodeTab[idx].kode.trimmed() : QString();
    dialog.CheckBox1->setText(QStringLiteral("Punktkode fra kodetabel (%1)")
                                  .arg(found ? featureCode : QStringLiteral("Ikke fundet")));
    dialog.CheckBox1->setEnabled(found);
    for (int i = 1; i <= numKode; ++i)
        dialog.ComboBox1->addItem(kodeTab[i].kode.trimmed() + QStringLiteral(" | ") + kodeTab[i].beskriv.trimmed());
    dialog.ComboBox1->setCurrentText(cell(row, icCode));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    // The entries read as code, bar, description, and the part before the first bar is the code:
    // "120 | Vej" gives 120. A text without a bar is taken whole.
    QString code = dialog.ComboBox1->currentText().section(QLatin1Char('|'), 0, 0).trimmed();
    // The check mark for the table's own code goes before whatever the box shows.
    if (dialog.CheckBox1->isChecked() && found)
        code = featureCode;
    setCell(row, icCode, code);
}

// Loads the field choices and the filter of the current row into the pages and remembers the row
// in settingsRow, where later edits are stored. With no current row the first one is used.
void Tqel3shpF::showRowSettings()
{
    settingsRow = std::max(0, StringGrid1->currentRow());
    // Filling the boxes sets off their change handlers. Without this flag, clear() would store an
    // empty field name in the row before the stored one had been read back below.
    m_updatingSettings = true;
    const QString source = cell(settingsRow, icSource);
    QStringList fields;
    if (!source.trimmed().isEmpty())
        getShapeFields(source, cell(settingsRow, icLayer), fields);
    for (QComboBox *box : {OprBox, ZBox, FieldBox}) {
        box->clear();
        // The fields must be in the boxes before a stored one is set, as a box that is not
        // editable takes only a text from its own list.
        box->addItems(fields);
    }
    OprBox->setCurrentText(cell(settingsRow, icOprField));
    ZBox->setCurrentText(cell(settingsRow, icZField));
    OprCheck->setChecked(cell(settingsRow, icOprOn) == QLatin1String("1"));
    ZCheck->setChecked(cell(settingsRow, icZOn) == QLatin1String("1"));
    Memo1->setPlainText(cell(settingsRow, icFilter));
    FilterCheck->setChecked(cell(settingsRow, icFilterOn) == QLatin1String("1"));
    m_updatingSettings = false;
}

// Puts the chosen condition on the first line of the filter text, and the text's handler stores it
// with the row. With "navn", = and Vej the line is ("navn" = 'Vej'); adding "bredde" > 5 with AND
// makes it ("navn" = 'Vej') AND ("bredde" > 5).
void Tqel3shpF::SpeedButton3Click()
{
    const int row = std::max(0, StringGrid1->currentRow());
    const QString field = FieldBox->currentText();
    const QString op = OperatorBox->currentText();
    if (field.isEmpty() || !filterOperators.contains(op)) {
        err_win(QStringLiteral("Vælg attribut"));
        return;
    }
    QString type;
    int width = 0, precision = 0;
    getShapeFieldType(cell(row, icSource), cell(row, icLayer), field, type, width, precision);
    QString value = ValueBox->currentText();
    // Texts and types beginning with Date, DateTime among them, are compared with a quoted value.
    // LIKE needs a text pattern, so its value is quoted whatever the field's type.
    if (type == QLatin1String("String") || type.startsWith(QLatin1String("Date")) || op == QLatin1String("LIKE")) {
        value = quotedString(value);
    } else {
        // "nan" and "inf" would be names to the database, not numbers.
        if (!finiteNumber(value)) {
            err_win(QStringLiteral("'%1' er ikke et tal").arg(value));
            return;
        }
        value = value.trimmed();
    }
    // Splitting an empty text still gives one empty line, so first() is valid in an empty filter.
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    // A closing bracket on the line is the sign of an earlier condition, and only then is AND or
    // OR put in between.
    if (lines.first().contains(QLatin1Char(')')))
        lines.first() += QLatin1Char(' ') + JoinBox->currentText() + QLatin1Char(' ');
    lines.first() += QLatin1Char('(') + quotedIdentifier(field) + QLatin1Char(' ') + op + QLatin1Char(' ') + value +
                     QLatin1Char(')');
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tqel3shpF::SpeedButton5Click()
{
    const int row = std::max(0, StringGrid1->currentRow());
    if (FieldBox->currentText().isEmpty()) {
        err_win(QStringLiteral("Vælg attribut"));
        return;
    }
    QStringList values;
    getShapeUniqValues(cell(row, icSource), cell(row, icLayer), FieldBox->currentText(), lastDriver, values);
    ValueBox->clear();
    ValueBox->addItems(values);
    if (!values.isEmpty())
        ValueBox->setCurrentIndex(0);
}

// Sets the area to what the map shows now: the corner pixels of the map are turned into world
// coordinates and these into west, south, east and north, which gives the least corner first.
void Tqel3shpF::Button3Click()
{
    const QSize map = m_context.mapSize();
    const WorldRect view = worldRectOfPixels({0, 0}, {map.width(), map.height()}, true);
    const EastNorthBox box = eastNorthBox(view.minX(), view.minY(), view.maxX(), view.maxY());
    p1XEdit->setText(fmtXY(box.west));
    p1YEdit->setText(fmtXY(box.south));
    p2XEdit->setText(fmtXY(box.east));
    p2YEdit->setText(fmtXY(box.north));
}

// Draws the extent of the current row's layer into the document as a rectangle of points. Nothing
// is changed when the row has no source or the extent cannot be read.
void Tqel3shpF::Button5Click()
{
    if (gisImportRunning)
        return;
    const int row = std::max(0, StringGrid1->currentRow());
    if (cell(row, icSource).trimmed().isEmpty())
        return;
    QString driver, type;
    qint64 count = -1;
    ShapeExtent e;
    if (!getShapeFileInfo(cell(row, icSource), cell(row, icLayer), driver, type, count, e))
        return;
    // The document's x is the first coordinate with its sign changed: an extent from 500 to 700
    // gives x from -500 to -700. The fifth point repeats the first, which closes the rectangle.
    const double corners[5][2] = {{-e.minX, e.minY}, {-e.maxX, e.minY}, {-e.maxX, e.maxY}, {-e.minX, e.maxY},
                                  {-e.minX, e.minY}};
    UndoStepScope step(importExtentUndoName);
    keepUndoStep();
    // The numbering goes on from the last point in the document, or starts at 1 in an empty one.
    QString number = QStringLiteral("1");
    if (numPkt > 0 && pktLast)
        nextPktnr(number, pktLast->pktnr, false);
    for (int i = 0; i < 5; ++i) {
        NewPoint corner = activeNewPoint();
        makeKode(corner.kode, aktKode, i < 4 ? QStringLiteral("1") : QStringLiteral("8"), QStringLiteral("0"));
        getOprind(curOprind);
        corner.oprind = curOprind;
        corner.z = defaultZ;
        corner.pktnr = number;
        corner.x = corners[i][0];
        corner.y = corners[i][1];
        // Read anew in each round, so that each corner goes behind the last point as it is then
        // and the rectangle keeps its order.
        insAfter = pktLast;
        insertPkt(insAfter, corner);
        nextPktnr(number, number, false);
    }
    dataChanged = true;
    m_context.redrawMap();
}

// Takes a copy of all choices, so that the task can work from it without touching the widgets,
// which belong to the GUI thread. The corners are filled in even with the area filter off; useArea
// tells whether they count.
ImportParameters Tqel3shpF::parameters() const
{
    ImportParameters p;
    p.swapXY = SwapCheck->isChecked();
    p.readAttributes = AttribCheck->isChecked();
    p.negateFirst = NegFirstCheck->isChecked();
    p.negateSecond = NegSecondCheck->isChecked();
    p.attributesAsInfo = InfoCheck->isChecked();
    p.encoding = EncodingBox->currentText();
    p.useArea = AreaCheck->isChecked();
    const std::vector<NumberField> corners = areaFields();
    p.area = {areaValue(corners[0]), areaValue(corners[1]), areaValue(corners[2]), areaValue(corners[3])};
    for (int r = 0; r < dataRows(); ++r) {
        QStringList row;
        // Hidden columns go along and the order is kept, so the same column indexes hold in the
        // copied rows as in the grid.
        for (int column = 0; column < importColumns; ++column)
            row << cell(r, column);
        p.rows << row;
    }
    return p;
}

// Built anew at each call, since the names follow the axis names in the parameters. The order is
// fixed: least first axis, least second axis, greatest first axis, greatest second axis;
// parameters() and the watching in the constructor rely on it.
std::vector<NumberField> Tqel3shpF::areaFields() const
{
    // Named by the column's axis and the row.
    const QString first = numberFieldName(zupoPar[39].value.isEmpty() ? QStringLiteral("Y") : zupoPar[39].value);
    const QString second = numberFieldName(zupoPar[40].value.isEmpty() ? QStringLiteral("X") : zupoPar[40].value);
    return {{p1XEdit, QStringLiteral("Min ") + first, coordinateRange},
            {p1YEdit, QStringLiteral("Min ") + second, coordinateRange},
            {p2XEdit, QStringLiteral("Max ") + first, coordinateRange},
            {p2YEdit, QStringLiteral("Max ") + second, coordinateRange}};
}

bool Tqel3shpF::areaFieldsTaken() { return checkNumberFieldsOn(*PageControl1, areaFields()); }

// Starts the import and returns while it runs. Everything that can refuse it comes before the undo
// step and the busy marks, so an early return leaves nothing to clean up; from there on
// onTerminated does the tidying.
void Tqel3shpF::Button1Click()
{
    if (gisImportRunning) {
        err_win(QStringLiteral("Der kører allerede en import"));
        return;
    }
    if (!areaFieldsTaken())  // the corners count only with the area filter on
        return;
    m_context.showStatus(QStringLiteral("Vent ... Henter data ..."));
    const ImportParameters p = parameters();
    importEncoding = p.encoding;
    // The import is one undo step of its own, taken before the task owns
    // the lists and kept when it brought objects.
    if (const Outcome opened = beginUndoStep(importUndoName); !opened)
        err_win(opened.why());  // the import goes on without a level
    // The counts must be taken before the task starts: onTerminated compares with them to see
    // whether the import brought anything.
    m_pointsBefore = numPkt;
    m_textsBefore = numTxt;
    gisImportRunning = true;
    m_context.setDocumentBusy(true);
    StartButton->setEnabled(false);
    m_monitor = std::make_unique<platform::TaskMonitor>();
    // Both handlers are connected before start, so that no message from the task and no early end
    // is missed.
    connect(m_monitor.get(), &platform::TaskMonitor::taskMessage, this,
            [this](int, int, const QVariant &data) {
                traceLog(QStringLiteral(">> HandleTaskMessage"));
                m_context.showStatus(data.toString());
            });
    connect(m_monitor.get(), &platform::TaskMonitor::taskTerminated, this,
            [this](int, const QVariant &result, const QString &error) {
                // The three texts come in the order the task packs them: refused, nothing read,
                // stopped. value() gives an empty text for a missing one, so a task that ended
                // without a result is handled too, and its own error then takes the place of the
                // third.
                const QStringList told = result.toStringList();
                onTerminated(told.value(0), told.value(1), error.isEmpty() ? told.value(2) : error);
            });
    traceLog(QStringLiteral("FMessageDispatch.Monitor"));
    // The parameters are captured by copy because the task goes on after this method and its local
    // p are gone.
    m_monitor->start(gisImportTaskName, {}, [p](platform::TaskContext &task) {
        QString nothingRead, stopped;
        const QString refused =
            importLayers(p, [&task](const QString &text) { task.postMessage(0, text); }, &nothingRead, &stopped);
        return QVariant(QStringList{refused, nothingRead, stopped});
    });
}

// Settles the undo step by what the import brought, then releases the document, and tells one
// outcome last.
void Tqel3shpF::onTerminated(const QString &refused, const QString &nothingRead, const QString &failed)
{
    traceLog(QStringLiteral(">> HandleTaskTerminated"));
    // An import that brought no object leaves the document as unchanged as
    // it found it; one that did changed it (keepUndoStep).
    bool stoppedAtTheEnd = false;
    if (numPkt != m_pointsBefore || numTxt != m_textsBefore) {
        // Its last step, under its progress window: the search index brought
        // up to what it brought, so that the first click after the import
        // finds it ready. A stop there takes the import back whole, where
        // its undo step holds the document as it was.
        platform::WorkProgress progress(windowTitle(), QString(), 0, this);
        // The index is brought up first, and a stop there counts only when an undo step is open.
        // If beginUndoStep failed there is nothing to go back to, so the imported objects stay.
        stoppedAtTheEnd = !finishWithSpatialIndex(progress) && undoStepOpen();
        if (stoppedAtTheEnd)
            takeBackUndoStep();
        else
            keepUndoStep();
    } else {
        // Nothing was added, and a kept step would give an undo that changes nothing.
        dropUndoStep();
    }
    // The marks come off before the closing messages, so that an open message window does not keep
    // the document busy.
    gisImportRunning = false;
    m_context.setDocumentBusy(false);
    StartButton->setEnabled(true);
    // This looks at all points in the document, not just the new ones: 4990 points before and 20
    // imported make 5010, and the block numbers are rebuilt.
    if (numPkt > importRebuildsBlocksAbove)
        rebuildBlocks = true;
    initBlockFrame();
    m_context.updateCodeBox();
    m_context.redrawMap();
    // Only the first outcome that fits is told, the gravest first; the closing "afsluttet" text is
    // reached only when none of the others applies.
    if (stoppedAtTheEnd)
        m_context.showStatus(loadStoppedMessage());
    else if (!refused.isEmpty())
        err_win(refused);  // nothing of the import is in the document
    else if (!failed.isEmpty())
        err_win_waiting(failed);  // what came before the failure stays
    else if (!nothingRead.isEmpty())
        tellNothingRead(nothingRead);
    else
        TinfoFrm::info_win(QStringLiteral("Konvertering afsluttet..."), false);
    traceLog(QStringLiteral("<< HandleTaskTerminated"));
}

// True at once when no import was ever started. The monitor is kept after an import ends, so
// asking again later is allowed.
bool Tqel3shpF::waitForImport(int timeoutMs) { return !m_monitor || m_monitor->waitForAll(timeoutMs); }
