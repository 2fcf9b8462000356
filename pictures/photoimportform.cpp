/*
 * Builds and runs the photo import dialog. The rows of ListBox1 are the one store of the chosen
 * files: opening photos and loading a list add to it, and files() reads it back for import and
 * saving. Clicking a row goes through selectRow(), which shows the preview and the EXIF findings
 * and puts a marker on the map when the position can be used. Importing runs over the whole list,
 * not the selected row, inside one undo step. The marker belongs to the dialog and is taken away
 * when it closes.
 */
#include "pictures/photoimportform.h"

#include "commandfacets/commandfacets.h"
#include "core/confirmwindows.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/leftout.h"
#include "core/nothingread.h"
#include "core/texthelpers.h"
#include "engine/undo.h"
#include "pictures/photoimport.h"
#include "pictures/photoviewer.h"
#include "pictures/pictureopen.h"
#include "platform/dialogs.h"
#include "platform/messagetext.h"
#include "platform/textfile.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog kind of photo files (core/filedialogs.h).
constexpr int photoDialogKind = 17;

}  // namespace

QString photoListFilter() { return QStringLiteral("Foto lister (*.fli) (*.fli *.FLI);;Alle filer (*.*) (*)"); }

namespace {

// The map's marker of the selected photo.
constexpr int photoMarker = 1;

}  // namespace

TFotoImportF::TFotoImportF(MapView &map, QWidget *parent) : QDialog(parent), m_map(map)
{
    setWindowTitle(QStringLiteral("Foto Import"));
    ListBox1 = new QListWidget(this);
    // Makes the list emit customContextMenuRequested, which opens listMenu().
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    Image1 = new QLabel(this);
    Image1->setFixedSize(240, 180);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::Box);
    Image1->setToolTip(QStringLiteral("Dobbelt-klik for større billede"));
    // QLabel has no double-click signal, so the dialog watches the label's events in
    // eventFilter().
    Image1->installEventFilter(this);
    ListBox2 = new QListWidget(this);
    // What was found in the photo, a long finding wrapped rather than cut.
    platform::wrapListEntries(*ListBox2);
    Edit1 = new QLineEdit(QStringLiteral("PIC"), this);
    Edit1->setToolTip(QStringLiteral("Kode for indlæste punkter"));
    PngSpeedButton3 = new QPushButton(QStringLiteral("Åbn billeder"), this);
    // "&Luk" keeps what was imported: it closes as accepted.
    const OkCancelButtons importLuk =
        addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Indlæs", CancelDoes::Nothing));
    ImportButton = importLuk.ok;
    ImportButton->setToolTip(QStringLiteral("Indlæs billede-punkter"));
    CloseButton = importLuk.cancel;
    LoadButton = new QPushButton(QStringLiteral("&Hent"), this);
    LoadButton->setToolTip(QStringLiteral("Hent liste med billede-filer"));
    SaveButton = new QPushButton(QStringLiteral("&Gem"), this);
    SaveButton->setToolTip(QStringLiteral("Gem liste med billede-filer"));

    auto *code = new QHBoxLayout;
    code->addWidget(new QLabel(QStringLiteral("Kode"), this));
    code->addWidget(Edit1);
    auto *side = new QVBoxLayout;
    side->addWidget(Image1);
    side->addWidget(ListBox2, 1);
    side->addLayout(code);
    auto *lists = new QHBoxLayout;
    lists->addWidget(ListBox1, 1);
    lists->addLayout(side);
    QHBoxLayout *buttons = importLuk.row;
    int at = 0;
    // Counting up from 0 puts these three, in this order, before the buttons already in the row.
    for (QPushButton *button : {PngSpeedButton3, LoadButton, SaveButton})
        buttons->insertWidget(at++, button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(640, 400);

    connect(PngSpeedButton3, &QPushButton::clicked, this, [this] { openPhotos(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { importClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(LoadButton, &QPushButton::clicked, this, [this] { loadList(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { saveList(); });
    // itemClicked comes from the mouse and not from setCurrentRow(), so selectRow() can set the
    // row without calling itself.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectRow(ListBox1->row(item)); });
    connect(ListBox1, &QListWidget::customContextMenuRequested, this, [this](const QPoint &at) { listMenu(at); });
}

// Keeps the order of the rows, which decides the order and the origin numbers of the imported
// points.
QStringList TFotoImportF::files() const
{
    QStringList names;
    for (int i = 0; i < ListBox1->count(); ++i)
        names << ListBox1->item(i)->text();
    return names;
}

void TFotoImportF::addFiles(const QStringList &names)
{
    // Other names are passed over without a message. Duplicates are not looked for, so a photo
    // added twice gives two rows and two points.
    for (const QString &name : names)
        if (isPlainPictureName(name))
            ListBox1->addItem(name);
}

void TFotoImportF::selectRow(int row)
{
    // Guards against -1 and rows past the end, for which item() below would give null.
    if (row < 0 || row >= ListBox1->count())
        return;
    ListBox1->setCurrentRow(row);
    // The marker of the photo shown before goes; this one's comes with its position.
    m_map.hideMarker(photoMarker);
    const QString file = ListBox1->item(row)->text();
    // A loaded list may name photos that have since been moved or deleted.
    if (!QFileInfo(file).isFile()) {
        err_win(QStringLiteral("Filen findes ikke"));
        return;
    }
    QImage photo;
    // An unreadable picture does not end the function: the preview is emptied and the EXIF data is
    // still tried.
    if (!readPhoto(file, photo))
        err_win(QStringLiteral("Fejl i fil:\n\r") + file);
    // Scaled to fit inside the label with its proportions kept: 4000 x 2000 in a 240 x 180 label
    // becomes 240 x 120.
    Image1->setPixmap(photo.isNull() ? QPixmap()
                                     : QPixmap::fromImage(photo.scaled(Image1->size(), Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation)));
    ListBox2->clear();
    double a = 0.0, b = 0.0, z = 0.0;
    QString dato;
    bool heightLeftOut = false;
    const int outcome = getExifCoord(file, a, b, z, dato, &heightLeftOut);
    // Without EXIF data there is no date either, so the reason stands alone.
    if (outcome == photoNoExif) {
        ListBox2->addItem(photoPositionText(outcome));
        return;
    }
    // The date was filled although the position failed, and it keeps its place as the first entry.
    if (outcome != photoPositionOk) {
        ListBox2->addItems({dato, photoPositionText(outcome)});
        return;
    }
    // With the project's decimals, as every coordinate the program shows.
    ListBox2->addItems({dato, fmtXY(a).trimmed(), fmtXY(b).trimmed(),
                        isUndef(z) ? (heightLeftOut ? QStringLiteral("Højden kan ikke bruges") : QStringLiteral("Ingen højde"))
                                   : fmtZ(z).trimmed()});
    double x = 0.0, y = 0.0;
    // The list shows project coordinates, but the marker needs the internal map position.
    photoMapPosition(a, b, x, y);
    m_map.showMarker(photoMarker, QFileInfo(file).fileName(), x, y);
}

void TFotoImportF::showInViewer()
{
    // There is no current item before a row has been chosen, and a double-click on the empty
    // preview then does nothing.
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !QFileInfo(item->text()).isFile())
        return;
    // A child of this modal dialog, so that its "Redigér" can be used while
    // the dialog is open.
    TImage32ViewF &viewer = photoViewer(this);
    viewer.showPhoto(item->text(), item->text());
    viewer.show();
    viewer.raise();
}

void TFotoImportF::importClick()
{
    QString leftOut, nothingRead;
    {
        // The inner braces end the step before a message window opens. It is kept only when at
        // least one point was made; otherwise it is dropped and the user gets no empty undo step.
        UndoStepScope step(QStringLiteral("Foto"));
        if (importPhotoPoints(files(), Edit1->text().trimmed(), &leftOut, &nothingRead) > 0) {
            keepUndoStep();
            // Stays set once an import has made a point, even if a later one makes none.
            m_imported = true;
        }
    }
    // Filled just when no photo gave a point. That message already holds the reason for each
    // photo, so the closing messages below are skipped.
    if (!nothingRead.isEmpty()) {
        tellNothingRead(nothingRead);
        return;
    }
    reportLeftOut(QStringLiteral("Fotoimporten"), {leftOut});
    TinfoFrm::info_win(QStringLiteral("Indlæsning afsluttet..."), false);
}

void TFotoImportF::loadList()
{
    const QString file = platform::getOpenFileName(this, QStringLiteral("Hent liste med billede-filer"), QString(),
                                                   photoListFilter());
    if (file.isEmpty())
        return;
    QStringList lines;
    QString error;
    if (!platform::readTextLines(file, lines, &error)) {
        err_win(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke læses: ") + error);
        return;
    }
    // Cleared after the file has been read, so a list that cannot be read leaves the present rows
    // in place.
    ListBox1->clear();
    for (QString &line : lines)
        line = line.trimmed();
    // Blank lines, including those that held nothing but spaces, would otherwise reach addFiles()
    // as empty names.
    lines.removeAll(QString());
    addFiles(lines);
}

void TFotoImportF::saveList()
{
    QString file = platform::getSaveFileName(this, QStringLiteral("Gem liste med billede-filer"), QString(),
                                             photoListFilter());
    if (file.isEmpty())
        return;
    // "tur" is saved as "tur.fli", while "tur.txt" keeps its own ending.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".fli");
    QString error;
    if (!platform::writeTextLines(file, files(), &error))
        err_win(QStringLiteral("Filen ") + file + QStringLiteral(" kan ikke gemmes: ") + error);
}

bool TFotoImportF::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event here; other events, and those of other objects, go on to
    // QDialog.
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        showInViewer();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Qt sends accept() and reject() through done(), so hiding the marker here covers the close
// button, Escape and the window frame alike.
void TFotoImportF::done(int result)
{
    m_map.hideMarker(photoMarker);
    QDialog::done(result);
}

void TFotoImportF::openPhotos()
{
    QString first;
    bool chosen = false;
    file_win(first, QString(), QStringLiteral("Åbn Foto(s)"), photoDialogKind, 1, 1, chosen, 0, 1);
    if (!chosen)
        return;
    // Several chosen files arrive in the global fileWinFiles; when that is empty the single name
    // in first is used. New files are added after the present rows.
    addFiles(fileWinFiles.isEmpty() ? QStringList{first} : fileWinFiles);
}

void TFotoImportF::listMenu(const QPoint &at)
{
    QMenu menu(this);
    QAction *remove = menu.addAction(QStringLiteral("&Fjern"));
    QAction *removeAll = menu.addAction(QStringLiteral("Fjern &alle"));
    // The position is relative to the list's viewport, not to the dialog, and is mapped from
    // there. A menu closed without a choice gives null, which matches neither action.
    QAction *chosen = menu.exec(ListBox1->viewport()->mapToGlobal(at));
    // takeItem() hands the item over to the caller, so it has to be deleted here. Without a
    // current row it returns null, and deleting that does nothing.
    if (chosen == remove)
        delete ListBox1->takeItem(ListBox1->currentRow());
    else if (chosen == removeAll)
        ListBox1->clear();
}
