/*
 * Runs the modeless window that lists the open pictures and carries the commands on them. The
 * shared state is the global pictures table and curPict, the slot of the current picture; a list
 * row is turned into a slot through pictListIdx, which UpdateListBox rebuilds along with the rows.
 * Most commands first pass needCurrent, then change the slot or call a picture function, and end
 * with redraw. Those that add, remove or move slots must also call UpdateListBox, or the rows
 * point at the wrong pictures. Work that needs the map is handed to the command frame by name.
 */
#include "pictures/picturemanager.h"

#include "commandfacets/commandfacets.h"
#include "core/counttext.h"
#include "core/dialogbuttons.h"
#include "engine/extents.h"

#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "pictures/bitmapfiles.h"
#include "pictures/pictureedits.h"
#include "pictures/picturefolderdialog.h"
#include "pictures/picturelistfile.h"
#include "pictures/pictureobjects.h"
#include "pictures/picturescaledialog.h"
#include "pictures/picturesettingsdialog.h"
#include "pictures/picturesizedialog.h"
#include "platform/dialogs.h"
#include "platform/progress.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Becomes null by itself when the window is destroyed, so no destructor code has to clear it.
QPointer<TPictF> theManager;

const QString chooseFirst = QStringLiteral("Udpeg billede i liste først");
const QString listFilter = QStringLiteral("Billede lister (*.lis);;Alle filer (*)");

// A picture-list file chosen in a dialog; empty when cancelled. A name
// without extension gets ".lis".
QString chooseListFile(QWidget *parent, platform::FileDialogKind kind, const QString &caption)
{
    platform::FileDialogRequest request;
    request.kind = kind;
    request.caption = caption;
    // The dialog starts in the folder of the open document; with no document file the directory is
    // left empty.
    request.directory = dataFileName.isEmpty() ? QString() : QFileInfo(dataFileName).absolutePath();
    request.filter = listFilter;
    request.mustExist = kind == platform::FileDialogKind::Open;
    const platform::FileDialogAnswer answer = platform::fileDialog(request, parent);
    if (answer.files.isEmpty())
        return {};
    QString file = answer.files.first();
    // Only a name to be saved is completed: "kort" becomes "kort.lis", while "kort.txt" stays as
    // typed. A name to be opened must match the file that exists.
    if (kind == platform::FileDialogKind::Save && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".lis");
    return file;
}

}  // namespace

TPictF *pictureManager() { return theManager; }

// A hidden window is passed over because showEvent fills the list anyway when it is shown again.
void updatePictureManager()
{
    if (theManager && theManager->isVisible())
        theManager->UpdateListBox();
}

// Builds the widgets and menus, connects them and registers the window as the one pictureManager
// returns. The list stays empty until the first showEvent.
TPictF::TPictF(CommandFrame &frame, MapView &map, WindowChrome &chrome, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_map(map), m_chrome(chrome)
{
    setObjectName(QStringLiteral("PictF"));
    setWindowTitle(QStringLiteral("Billeder (Baggrundskort)"));
    setModal(false);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    PngSpeedButton3 = new QPushButton(QStringLiteral("Opdatér"), this);
    const OkCancelButtons luk = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Close});
    LukButton = luk.cancel;
    SpeedButton1 = new QPushButton(QStringLiteral("▲"), this);
    SpeedButton1->setToolTip(QStringLiteral("Ryk aktiv op i liste"));
    SpeedButton2 = new QPushButton(QStringLiteral("▼"), this);
    SpeedButton2->setToolTip(QStringLiteral("Ryk aktiv ned i liste"));
    MainMenu1 = new QMenuBar(this);
    buildMenus();

    // The three buttons go in at places 0, 1 and 2 of the row that addOkCancelButtons made, which
    // puts them ahead of what it already holds.
    QHBoxLayout *buttons = luk.row;
    int at = 0;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, PngSpeedButton3})
        buttons->insertWidget(at++, b);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(buttons);
    resize(360, 420);

    connect(CheckListBox1, &QListWidget::itemClicked, this, [this] { CheckListBox1Click(); });
    // itemChanged also fires when the program sets a check mark, not only on a click; m_filling
    // tells the two apart.
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TPictF::CheckListBox1ClickCheck);
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { CheckListBox1DblClick(); });
    connect(PngSpeedButton3, &QPushButton::clicked, this, [this] { redraw(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { moveSelected(+1); });

    // No picture is current until a row is clicked or a command sets one, so building the window
    // drops an earlier choice.
    curPict = -1;
    theManager = this;
}

TPictF::~TPictF() = default;

// The action is stored under name, which item() uses to find it, so a name changed in buildMenus
// must also be changed where item() is asked for it.
QAction *TPictF::addItem(QMenu *menu, const QString &name, const QString &text, std::function<void()> command,
                         const QString &hint)
{
    return m_menuItems.add(this, menu, name, text, std::move(command), hint);
}

QAction *TPictF::item(const QString &name) const { return m_menuItems.item(name); }

// Items either call a method here or start a named command of the frame. Where an item is only a
// line or two, the needCurrent test sits in its lambda and the item does nothing without a current
// picture.
void TPictF::buildMenus()
{
    QMenu *file = MainMenu1->addMenu(QStringLiteral("&Filer"));
    addItem(file, QStringLiteral("bnbillede1"), QStringLiteral("Å&bn ..."), [this] {
        // The list is filled again after the command, since a newly opened picture has no row yet.
        m_frame.runMenuItem(QLatin1String(pictureOpenCommand));
        UpdateListBox();
    });
    addItem(file, QStringLiteral("Luk1"), QStringLiteral("&Luk"), [this] { closeCurrent(); });
    addItem(file, QStringLiteral("Lukalle1"), QStringLiteral("Luk &alle"), [this] { closeAll(); });
    addItem(file, QStringLiteral("Gemsom1"), QStringLiteral("Gem &som"), [this] { saveAs(); },
            QStringLiteral("Gem Billede med georeference"));
    addItem(file, QStringLiteral("Slukalle1"), QStringLiteral("S&luk alle"), [this] { hideAll(); });
    addItem(file, QStringLiteral("Gemplaceringsdata1"), QStringLiteral("Gem &placeringsdata"),
            [this] { savePlacement(); });
    addItem(file, QStringLiteral("Gemliste1"), QStringLiteral("&Gem liste"), [this] { saveList(); });
    addItem(file, QStringLiteral("Hentliste1"), QStringLiteral("&Hent liste"), [this] { loadList(); });
    addItem(file, QStringLiteral("Visplaceringer1"), QStringLiteral("V&is placeringer"), [this] { showFootprints(); });
    addItem(file, QStringLiteral("Filadministration1"), QStringLiteral("&Fil administration"), [this] { folderList(); });
    addItem(file, QStringLiteral("Gemudsnit1"), QStringLiteral("Gem &udsnit"), [this] { cutOut(); });
    addItem(file, QStringLiteral("Visinfo1"), QStringLiteral("&Vis info"), [this] { showInfo(); });

    QMenu *edit = MainMenu1->addMenu(QStringLiteral("&Rediger"));
    addItem(edit, QStringLiteral("Skalr1"), QStringLiteral("&Skalér"), [this] { scale(); });
    addItem(edit, QStringLiteral("Flyt1"), QStringLiteral("&Flyt"), [this] {
        if (needCurrent(false))
            startMapCommand(pictureMoveCommand);
    });
    addItem(edit, QStringLiteral("Rotr1"), QStringLiteral("&Rotér"), [this] { rotate(); });
    addItem(edit, QStringLiteral("Transformr1"), QStringLiteral("Trans&formér"), [this] { transform(); });
    addItem(edit, QStringLiteral("Reset1"), QStringLiteral("R&eset"), [this] { resetPlacement(); });
    addItem(edit, QStringLiteral("Justr1"), QStringLiteral("&Justér"), [this] { adjustAspect(); },
            QStringLiteral("Justér bredde/højde-forhold"));
    addItem(edit, QStringLiteral("N8Bit1"), QStringLiteral("&8 Bit"), [this] { toggle8Bit(); });
    // Has no needCurrent test, unlike its neighbours: the command is there to choose the current
    // picture, so none need exist beforehand.
    addItem(edit, QStringLiteral("Udpeg1"), QStringLiteral("&Udpeg"), [this] { startMapCommand(pictureChooseCommand); },
            QStringLiteral("Gør billede aktivt ved udpegning i kort"));
    addItem(edit, QStringLiteral("Zoom1"), QStringLiteral("&Zoom"), [this] {
        if (needCurrent(false))
            m_frame.runMenuItem(QLatin1String(pictureZoomCommand));
    });
    addItem(edit, QStringLiteral("Tilpasvindue1"), QStringLiteral("&Tilpas vindue"), [this] {
        if (needCurrent(false))
            m_frame.runMenuItem(QLatin1String(pictureFitWindowCommand));
    });
    addItem(edit, QStringLiteral("Billedboks1"), QStringLiteral("&Billedboks"), [this] { pictureBox(); },
            QStringLiteral("Vis redigeringsboks for aktivt billede"));

    QMenu *view = MainMenu1->addMenu(QStringLiteral("&Vis"));
    addItem(view, QStringLiteral("Parametre1"), QStringLiteral("&Parametre"), [this] { settings(); });
    addItem(view, QStringLiteral("Sorthvid1"), QStringLiteral("&Sort/hvid"), [this] { toggleFlag(&Picture_type::Mono); });
    addItem(view, QStringLiteral("Transparent1"), QStringLiteral("&Transparent"),
            [this] { toggleFlag(&Picture_type::TransP); });
    addItem(view, QStringLiteral("verst1"), QStringLiteral("Ø&verst"), [this] { toggleFlag(&Picture_type::onTop); });
    addItem(view, QStringLiteral("Gennemsigtighed1"), QStringLiteral("&Gennemsigtighed"), [this] {
        askNumber(QStringLiteral("Gennemsigtighed (0-100): "), QStringLiteral("Gennemsigtighed"),
                  NumberRange::wholeFrom(0, 100), &Picture_type::AlphaPct);
    });
    addItem(view, QStringLiteral("Lys1"), QStringLiteral("&Lys"), [this] {
        askNumber(QStringLiteral("Lys (-255->255): "), QStringLiteral("Lys"), NumberRange::wholeFrom(-255, 255),
                  &Picture_type::Light);
    });
    addItem(view, QStringLiteral("Kontrast1"), QStringLiteral("&Kontrast"), [this] {
        askNumber(QStringLiteral("Kontrast (-255->255): "), QStringLiteral("Kontrast"),
                  NumberRange::wholeFrom(-255, 255), &Picture_type::Contrast);
    });
    addItem(view, QStringLiteral("Ramme1"), QStringLiteral("&Ramme"), [this] { toggleFrame(); });
    addItem(view, QStringLiteral("Test1"), QStringLiteral("Test"), [this] { pixelTest(); });

    QMenu *web = MainMenu1->addMenu(QStringLiteral("&Web"));
    addItem(web, QStringLiteral("ImageMap1"), QStringLiteral("&Image Map"), nullptr,
            QStringLiteral("Dan HTML Image Map"));
    QMenu *three = MainMenu1->addMenu(QStringLiteral("&3D"));
    addItem(three, QStringLiteral("Tekstur1"), QStringLiteral("&Tekstur"), nullptr,
            QStringLiteral("Dan kodetabel data udfra billedeudsnit defineret ved polygon."));
    addItem(three, QStringLiteral("N3DGrid1"), QStringLiteral("3D-Grid"), [this] { grid3D(); },
            QStringLiteral("Dan 3D-grid med punkter i billede område"));
}


void TPictF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    UpdateListBox();
}

void TPictF::redraw() { m_map.redrawMap(); }

// The command is started only when checkDrawing returns false; otherwise the call has no effect.
void TPictF::startMapCommand(const char *command)
{
    if (!m_frame.checkDrawing())
        m_frame.runMenuItem(QLatin1String(command));
}

// Guards the commands that index pictures with curPict, which may be -1 or name a slot no longer
// in use. With withMessage the user is told to choose a picture first; without it the command just
// ends.
bool TPictF::needCurrent(bool withMessage)
{
    if (isUsedPicture(curPict))
        return true;
    if (withMessage)
        err_win(chooseFirst);
    return false;
}

// --- The list --------------------------------------------------------------

void TPictF::UpdateListBox()
{
    // Setting the check marks below sends itemChanged, which would make each filled row the
    // current picture. The flag must stay set until the last row is done.
    m_filling = true;
    CheckListBox1->clear();
    pictListIdx.clear();
    int selected = -1;
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[std::size_t(i)];
        if (!p.Used)
            continue;
        // Giving the list as parent appends the row at once and lets the list own it, so clear()
        // deletes the old rows.
        auto *row = new QListWidgetItem(p.PictName, CheckListBox1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(p.Vis ? Qt::Checked : Qt::Unchecked);
        row->setToolTip(p.FileName);
        // The size before push_back is the row just added. With slots 1 and 3 in use, pictListIdx
        // becomes {1, 3}, and curPict 3 selects row 1.
        if (i == curPict)
            selected = int(pictListIdx.size());
        pictListIdx.push_back(i);
    }
    // When curPict has no row, selected is still -1 and the list ends with nothing selected.
    CheckListBox1->setCurrentRow(selected);
    m_filling = false;
}

// Gives -1 for a row outside the list, including the -1 Qt reports when no row is selected, so
// callers need only test the sign.
int TPictF::slotOfRow(int row) const
{
    return row >= 0 && row < int(pictListIdx.size()) ? pictListIdx[std::size_t(row)] : -1;
}

void TPictF::CheckListBox1Click()
{
    // Clicking a row makes its picture current for all the menu commands.
    curPict = slotOfRow(CheckListBox1->currentRow());
    if (curPict < 0)
        return;
    // The frame belongs to the current picture, so it is shown again for the new one.
    if (pictFrameShown)
        m_map.showPictureFrame(true);
    CheckListBox1->setToolTip(pictures[std::size_t(curPict)].FileName);
}

void TPictF::CheckListBox1ClickCheck(QListWidgetItem *row)
{
    if (m_filling || !row)
        return;
    const int slot = slotOfRow(CheckListBox1->row(row));
    if (!isUsedPicture(slot))
        return;
    // Ticking a box also makes that picture current, even if another row is selected.
    curPict = slot;
    // The picture shows or hides at the next redraw ("Opdatér").
    pictures[std::size_t(slot)].Vis = row->checkState() == Qt::Checked;
}

void TPictF::CheckListBox1DblClick()
{
    // The settings open for the row's slot, and each change made there can redraw the map through
    // the callback.
    const int slot = slotOfRow(CheckListBox1->currentRow());
    if (slot > 0)
        showPictureSettings(slot, [this] { redraw(); }, this);
}

// Swaps the picture with the one in the next listed row, not the next slot: with slots 1 and 3 in
// use, moving the first row down swaps 1 and 3. At either end of the list, or with no row
// selected, one of the two slots is -1 and nothing happens.
void TPictF::moveSelected(int step)
{
    const int row = CheckListBox1->currentRow();
    const int other = row + step;
    const int slot = slotOfRow(row), otherSlot = slotOfRow(other);
    if (slot < 0 || otherSlot < 0)
        return;
    swapPictureSlots(slot, otherSlot);
    // The picture now lies in the other slot; following it keeps it selected, so repeated clicks
    // carry the same picture further.
    curPict = otherSlot;
    UpdateListBox();
}

// --- Filer -----------------------------------------------------------------

void TPictF::closeCurrent()
{
    if (!needCurrent(false))
        return;
    closePicture(curPict);
    UpdateListBox();
    redraw();
}

void TPictF::closeAll()
{
    releasePictures(false);
    // The slot curPict named has been released, so no picture may stay current.
    curPict = -1;
    UpdateListBox();
    redraw();
}

void TPictF::saveAs()
{
    if (!needCurrent(true))
        return;
    // The picture is saved first because the placement file is named after the file the user
    // chose. An empty name means there is no saved picture to place, and no placement file is
    // written.
    const QString file = savePictureAs(wholeBitmap(pictures[std::size_t(curPict)]), QStringLiteral(".bmp"));
    if (file.isEmpty())
        return;
    QString error;
    if (!writePictureWorldFile(curPict, file, &error))
        err_win(QStringLiteral("Placeringsfilen kan ikke gemmes: ") + error);
}

void TPictF::hideAll()
{
    hideAllPictures();
    UpdateListBox();
    redraw();
}

void TPictF::savePlacement()
{
    if (!needCurrent(false))
        return;
    QString error;
    // Uses the picture's own file name, so the placement goes with the file it was opened from and
    // no name is asked for.
    if (!writePictureWorldFile(curPict, pictures[std::size_t(curPict)].FileName, &error))
        err_win(QStringLiteral("Placeringsfilen kan ikke gemmes: ") + error);
}

void TPictF::saveList()
{
    const QString file = chooseListFile(this, platform::FileDialogKind::Save, QStringLiteral("Gem Billedliste"));
    if (file.isEmpty())
        return;
    QString error;
    // An error does not always mean that no file was written: writePictlist also returns false
    // when it left out pictures with a semicolon in their names.
    if (!writePictlist(file, error))
        err_win(QStringLiteral("Billedlisten kan ikke gemmes: ") + error);
}

void TPictF::loadList()
{
    const QString file = chooseListFile(this, platform::FileDialogKind::Open, QStringLiteral("Hent Billedliste"));
    if (!file.isEmpty()) {
        // The release has to come before the reading, since getPictlist adds to what is open.
        // Cancelling the file dialog skips both and keeps the pictures, but the steps after this
        // block still run.
        releasePictures(false);
        getPictlist(file);
    }
    showPictures = true;
    // Picture display is switched on, and the main menu's check mark is set from the same variable
    // so that the two agree.
    m_chrome.setMenuChecked(QStringLiteral("Billeder1"), showPictures);
    m_frame.endCommand();
    redraw();
    UpdateListBox();
}

void TPictF::showFootprints()
{
    // With no footprint added the drawing is unchanged, so the view is left where it is.
    if (addPictureFootprints() == 0)
        return;
    zoomAll(false);
    rebuildBlocksIfLarge();
    redraw();
}

void TPictF::folderList()
{
    TpictFilesF dialog(this);
    // Both callbacks must be in place before the dialog runs, as it works on its own and reaches
    // the map and this list only through them. An opened picture needs a new row as well as a
    // redraw.
    dialog.redrawMap = [this] { redraw(); };
    dialog.pictureOpened = [this] {
        UpdateListBox();
        redraw();
    };
    dialog.setFolder(fileWinFolder(14));
    platform::runModal(dialog);
}

void TPictF::cutOut()
{
    if (needCurrent(false))
        startMapCommand(pictureCutOutCommand);
}

void TPictF::showInfo()
{
    // The size window opens only when a picture is current, and the map is redrawn only when
    // showPictureSize returns true.
    if (needCurrent(false) && showPictureSize(curPict, this))
        redraw();
}

// --- Rediger ---------------------------------------------------------------

void TPictF::scale()
{
    if (!needCurrent(false))
        return;
    // The window is made once and then reused as a direct child of this one, so a second call
    // brings up the same window instead of adding another. Its callbacks are therefore set only
    // when it is made.
    auto *dialog = findChild<TscalePictF *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new TscalePictF([this] { redraw(); }, this);
        dialog->setThreePointStarter([this] { startMapCommand(pictureScaleCommand); });
    }
    // The map command is started along with the window, which is shown without blocking so that
    // the user can work in the map meanwhile.
    startMapCommand(pictureScaleCommand);
    dialog->show();
    dialog->raise();
}

void TPictF::rotate()
{
    if (!needCurrent(false))
        return;
    const std::optional<double> angle =
        inputNumber(QStringLiteral(" Vinkel (0->360): "), 0, NumberRange::from(0, 360), 8, 3, QStringLiteral("Vinkel"));
    if (!angle)
        return;
    // Degrees are turned into radians with the sign reversed: 90 typed gives -pi/2, about -1.571.
    RotateBitmap32(curPict, -*angle * std::numbers::pi / 180);
    redraw();
}

void TPictF::transform()
{
    if (needCurrent(true))
        m_frame.runMenuItem(QLatin1String(pictureTransformCommand));
}

void TPictF::resetPlacement()
{
    if (!needCurrent(false))
        return;
    resetPicturePlacement(curPict);
    redraw();
}

void TPictF::adjustAspect()
{
    if (!needCurrent(false))
        return;
    adjustPictureAspect(pictures[std::size_t(curPict)]);
    redraw();
}

void TPictF::toggle8Bit()
{
    if (needCurrent(false))
        togglePicture8Bit(curPict);
}

void TPictF::pictureBox()
{
    if (!needCurrent(false))
        return;
    addPictureBox(curPict);
    redraw();
}

// --- Vis -------------------------------------------------------------------

void TPictF::settings()
{
    // Goes by the selected row, as a double click does, and not by curPict; the two can differ
    // after a check box is ticked in another row.
    const int slot = slotOfRow(CheckListBox1->currentRow());
    if (slot > 0)
        showPictureSettings(slot, [this] { redraw(); }, this);
}

// The member pointer lets one method serve the black-and-white, transparent and on-top items. None
// of these flags shows in the list, so a redraw is enough.
void TPictF::toggleFlag(bool Picture_type::*flag)
{
    if (!needCurrent(false))
        return;
    Picture_type &p = pictures[std::size_t(curPict)];
    p.*flag = !(p.*flag);
    redraw();
}

void TPictF::askNumber(const QString &prompt, const QString &name, const NumberRange &range, int Picture_type::*field)
{
    if (!needCurrent(false))
        return;
    // The present value is offered as the starting answer, and the field is written only when an
    // answer comes back, so a cancelled question leaves picture and map untouched.
    const std::optional<int> value = inputWholeNumber(prompt, pictures[std::size_t(curPict)].*field, range, name);
    if (!value)
        return;
    pictures[std::size_t(curPict)].*field = *value;
    redraw();
}

void TPictF::toggleFrame()
{
    // Only the map is told; pictFrameShown is read here and again in CheckListBox1Click to decide
    // whether the frame follows a newly chosen picture.
    m_map.showPictureFrame(!pictFrameShown);
}

void TPictF::pixelTest()
{
    if (!needCurrent(false))
        return;
    // The conversion gives every pixel 32 bits, the size of the float its bits are read as below.
    // If a pixel holds 0x3F800000, the box shows 1.
    const QImage bitmap = wholeBitmap(pictures[std::size_t(curPict)]).convertToFormat(QImage::Format_ARGB32);
    // One box per pixel, row by row; "Cancel" ends the walk.
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(bitmap.constScanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            float value = 0;
            // Copying the bytes reinterprets the bits without a pointer cast, which the aliasing
            // rules forbid. Infinite and NaN values are sorted out before llround, which has no
            // defined result for them.
            std::memcpy(&value, &row[x], sizeof value);
            const QString text = std::isfinite(value) ? QString::number(std::llround(double(value)))
                                                      : QStringLiteral("ikke et tal");
            if (platform::messageBox(QMessageBox::Information, QStringLiteral("Test"), text,
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                                     this) != QMessageBox::Ok)
                return;
        }
    }
}

// --- 3D --------------------------------------------------------------------

void TPictF::grid3D()
{
    if (!needCurrent(false))
        return;
    const QString field = QStringLiteral("Afstand mellem punkter i net");
    const std::optional<double> typedStep = inputNumber(field, 1, lengthRange);
    if (!typedStep)
        return;
    const double step = *typedStep;
    // No more points than one command may make: the least step within it
    // is named.
    if (!(pictureGridMostPoints(curPict, step) <= double(maxPointsPerCommand))) {
        err_win(numberFieldMessage(field, NumberRange::from(leastPictureGridStep(curPict, maxPointsPerCommand))) +
                QStringLiteral(" (der kan højst dannes %1 punkter ad gangen)").arg(maxPointsPerCommand));
        return;
    }
    const std::optional<double> minZ = inputNumber(QStringLiteral("Min Z"), 1, coordinateRange);
    if (!minZ)
        return;
    const std::optional<double> maxZ = inputNumber(QStringLiteral("Max Z"), 1, coordinateRange);
    if (!maxZ)
        return;
    // The number shown is a maximum, as the question says; the number of points really made is
    // known only from addPictureGrid and is reported at the end.
    const auto n = qint64(pictureGridPointCount(curPict, step));
    if (!TacceptForm::accept_win(QStringLiteral("Der dannes max. ")
                                 + countText(n, QStringLiteral("punkt"), QStringLiteral("punkter"))
                                 + QStringLiteral(". Acceptér J/N ?"))) {
        redraw();
        return;
    }
    int added = 0;
    {
        // The inner block ends the progress display before the result message opens. added is
        // declared outside it because the message needs the number.
        platform::WorkProgress progress(QStringLiteral("3D-Grid"), QStringLiteral("Danner punkter ..."), 0, this);
        added = addPictureGrid(curPict, step, *minZ, *maxZ, &progress);
        // After a cancel the map is still redrawn, but the closing count is left out.
        if (progress.cancelled()) {
            redraw();
            return;
        }
    }
    traceLog(QStringLiteral("end"));
    TinfoFrm::info_win(QStringLiteral("Antal punkter: %1").arg(added), false);
    redraw();
}
