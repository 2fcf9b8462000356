/*
 * Keeps the list of picture files in a folder, stored in its pict.par, and uses it to find, show
 * and open pictures. A line is a bare name or a name followed by bottom, left, top and right;
 * pictureTileLine writes that order and pictureCoveringPoint relies on it. In the dialog FormShow
 * fills the list from the file, IndlaesClick adds and measures files found in the folder, and
 * GemClick writes the list back. m_changed records edits that are not yet saved, and LukClick asks
 * about them.
 */
#include "pictures/picturefolderdialog.h"

#include "commandfacets/commandstate.h"
#include "core/codetable.h"
#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/rasterfacts.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "pictures/gridfootprints.h"
#include "pictures/pictureopen.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The first comma field of a list line: the file name.
QString nameOf(const QString &line) { return line.section(QLatin1Char(','), 0, 0).trimmed(); }

}  // namespace

QString pictParFile(const QString &folder) { return QDir(folder).filePath(QStringLiteral("pict.par")); }

QString pictureTileLine(const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name);
    RasterFacts facts;
    // Whatever cannot be measured comes back unchanged, so a list can be run through here again
    // without harm to its lines.
    if (!QFileInfo(file).isFile() || !isPlainPictureName(file) ||
        !gdalRasterInfo(file, facts, pictureDriversOfName(file)))
        return name;
    // The raster gives its bottom left corner, so the other two sides are counted from there:
    // bottom 6200000 with 1000 rows of 0.5 gives top 6200500.
    const double top = facts.bottomY + facts.height * facts.cellHeight;
    const double right = facts.originX + facts.width * facts.cellSize;
    const QChar comma = QLatin1Char(',');
    return name + comma + fmtXY(facts.bottomY) + comma + fmtXY(facts.originX) + comma + fmtXY(top) + comma +
           fmtXY(right);
}

QString pictureCoveringPoint(const QString &folder, double east, double north)
{
    QStringList listed;
    // A folder without a readable list gives an empty string, just like a point that no picture
    // covers.
    if (!QFileInfo(pictParFile(folder)).isFile() || !platform::readTextLines(pictParFile(folder), listed))
        return {};
    for (const QString &line : std::as_const(listed)) {
        const QStringList fields = line.split(QLatin1Char(','));
        // A bare name has no box to test.
        if (fields.size() < 5)
            continue;
        double box[4] = {};  // bottom, left, top, right
        bool numbers = true;
        for (int i = 0; i < 4 && numbers; ++i) {
            // A box of "inf" would cover every point.
            const std::optional<double> value = finiteNumber(fields[i + 1]);
            numbers = value && isAcceptedCoordinate(*value);
            box[i] = value.value_or(0.0);
        }
        // The edges count as inside, and the first matching line wins, so a point on the border of
        // two neighbouring pictures goes to the one listed first. The file itself is not looked
        // for.
        if (numbers && north >= box[0] && north <= box[2] && east >= box[1] && east <= box[3])
            return QDir(folder).filePath(nameOf(line));
    }
    return {};
}

TpictFilesF::TpictFilesF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pictFilesF"));
    setWindowTitle(QStringLiteral("Billede-liste (PICT.PAR)"));
    Edit1 = new QLineEdit(QStringLiteral("/"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("*.tif"), QStringLiteral("*.png"), QStringLiteral("*.bmp"),
                         QStringLiteral("*.gif")});
    ListBox1 = new QListWidget(this);
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Visplacering1 = new QAction(QStringLiteral("&Vis placering"), ListBox1);
    Indlaesbillede1 = new QAction(QStringLiteral("&Indlæs billede"), ListBox1);
    Fjernfraliste1 = new QAction(QStringLiteral("&Fjern fra liste"), ListBox1);
    ListBox1->addActions({Visplacering1, Indlaesbillede1, Fjernfraliste1});
    Label1 = new QLabel(QStringLiteral("Filer fundet..."), this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(true);
    // Neither button closes the dialog by itself: saving leaves it open, and LukClick closes it
    // once the question about unsaved changes is settled.
    const OkCancelButtons gemLuk =
        addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Gem", CancelDoes::Nothing));
    GemButton = gemLuk.ok;
    LukButton = gemLuk.cancel;
    VisAlleButton = new QPushButton(QStringLiteral("&Vis alle"), this);
    VisAlleButton->setToolTip(QStringLiteral("Vis placering af billede-filer"));
    IndlaesButton = new QPushButton(QStringLiteral("&Indlæs"), this);
    // Enter in the folder field reads that folder's list; it presses no button.
    for (QPushButton *button : {GemButton, LukButton, VisAlleButton, IndlaesButton})
        button->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Mappe"), this), 0, 0);
    layout->addWidget(Edit1, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Fil-type"), this), 1, 0);
    layout->addWidget(ComboBox1, 1, 1);
    layout->addWidget(IndlaesButton, 1, 2);
    layout->addWidget(ListBox1, 2, 0, 1, 3);
    layout->addWidget(Label1, 3, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Kode for footprint"), this), 4, 0);
    layout->addWidget(ComboBox2, 4, 1);
    layout->addWidget(VisAlleButton, 4, 2);
    layout->addLayout(gemLuk.row, 5, 0, 1, 3);
    resize(560, 420);

    connect(IndlaesButton, &QPushButton::clicked, this, &TpictFilesF::IndlaesClick);
    connect(GemButton, &QPushButton::clicked, this, [this] { GemClick(); });
    connect(LukButton, &QPushButton::clicked, this, &TpictFilesF::LukClick);
    connect(VisAlleButton, &QPushButton::clicked, this, &TpictFilesF::VisAlleClick);
    connect(Visplacering1, &QAction::triggered, this, &TpictFilesF::VisPlaceringClick);
    connect(Indlaesbillede1, &QAction::triggered, this, &TpictFilesF::IndlaesBilledeClick);
    connect(Fjernfraliste1, &QAction::triggered, this, &TpictFilesF::FjernClick);
    connect(Edit1, &QLineEdit::editingFinished, this, &TpictFilesF::FormShow);
}

void TpictFilesF::setFolder(const QString &folder)
{
    Edit1->setText(folder);
    // setText does not emit editingFinished, so the list must be read here.
    FormShow();
}

// A folder typed bare lies in the project folder; a full path is kept.
QString TpictFilesF::folder() const { return projectFile(Edit1->text().trimmed()); }

QStringList TpictFilesF::lines() const
{
    QStringList all;
    for (int i = 0; i < ListBox1->count(); ++i)
        all << ListBox1->item(i)->text();
    return all;
}

QString TpictFilesF::selectedLine() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // The current item of a list widget need not be selected, so both are tested. An empty string
    // means no selection.
    return item && item->isSelected() ? item->text() : QString();
}

void TpictFilesF::FormShow()
{
    const QString file = pictParFile(folder());
    traceLog(QStringLiteral("TpictFilesF.FormShow ") + file);
    ListBox1->clear();
    QStringList listed;
    if (QFileInfo(file).isFile() && platform::readTextLines(file, listed))
        ListBox1->addItems(listed);
    ComboBox2->clear();
    // kodeTab counts from 1.
    for (int i = 1; i <= numKode; ++i)
        ComboBox2->addItem(kodeTab[i].kode);
    // This follows the filling, because the first item added to an empty combo box becomes its
    // text and would replace aktKode.
    ComboBox2->setEditText(aktKode);
    m_changed = false;
}

void TpictFilesF::IndlaesClick()
{
    m_found = platform::filesInFolder(folder(), ComboBox1->currentText());
    Label1->setText(countText(m_found.size(), QStringLiteral("fil"), QStringLiteral("filer")) + QStringLiteral(" fundet."));
    // Names are compared by the first field only, so a file that is already listed with
    // coordinates is not added again.
    QStringList listed;
    for (const QString &line : lines())
        listed << nameOf(line);
    for (const QString &name : std::as_const(m_found)) {
        if (!listed.contains(name))
            ListBox1->addItem(name);
    }
    // Bare names of existing files are measured; lines with coordinates
    // name no file and stay.
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem *item = ListBox1->item(i);
        // Lines that were in the list before are measured as well, so a bare name gets its box
        // once its file can be read.
        item->setText(pictureTileLine(folder(), item->text()));
    }
    m_changed = true;
}

bool TpictFilesF::GemClick()
{
    QString error;
    if (!platform::writeTextLines(pictParFile(folder()), lines(), &error)) {
        err_win(QStringLiteral("Kan ikke skrive %1: %2").arg(pictParFile(folder()), error));
        // m_changed stays set after a failed write, so closing still asks.
        return false;
    }
    m_changed = false;
    return true;
}

void TpictFilesF::LukClick()
{
    // The order of the tests matters: the question comes only with unsaved changes, and GemClick
    // runs only after a yes. A failed save keeps the dialog open, while a no closes it and drops
    // the changes.
    if (m_changed && TacceptForm::accept_win(QStringLiteral("Skal liste (pict.par) gemmes")) && !GemClick())
        return;
    accept();
}

void TpictFilesF::FjernClick()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    // Deleting the item also takes it out of the list widget. The picture file stays, and pict.par
    // changes only when the list is saved.
    delete item;
    m_changed = true;
}

void TpictFilesF::IndlaesBilledeClick()
{
    const QString line = selectedLine();
    if (line.isEmpty())
        return;
    const QString file = QDir(folder()).filePath(nameOf(line));
    // A line whose file is gone is passed over without a message; a failed opening is reported
    // below.
    if (!QFileInfo(file).isFile())
        return;
    PictureOpenOptions options;
    options.ask = true;
    bool geoLoc = false;
    const int result = openPicture(file, options, geoLoc);
    if (result != pictOk) {
        err_win(pictureOpenMessage(result, file));
        return;
    }
    // The hook may be unset; it is called only after a picture was opened.
    if (pictureOpened)
        pictureOpened();
}

void TpictFilesF::VisPlaceringClick()
{
    const QString line = selectedLine();
    if (line.isEmpty())
        return;
    // The scope opens after the test for a selection, so a click without one starts no undo step.
    // The whole line is passed on, since the footprint needs the coordinates after the name.
    UndoStepScope step(QStringLiteral("Vis placering af billede"));
    if (addBitmapFootprint(line, ComboBox2->currentText()) && redrawMap)
        redrawMap();
}

void TpictFilesF::VisAlleClick()
{
    runningCommand.act_funktion = QStringLiteral("Vis placeringer af billeder");
    // This takes the path of the saved list, not the lines in ListBox1, so edits count here only
    // after "&Gem". As above, the map is redrawn only when the call reports success and the hook
    // is set.
    if (gridfilPlacering2(pictParFile(folder()), ComboBox2->currentText()) && redrawMap)
        redrawMap();
}
