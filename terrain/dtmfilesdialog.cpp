/*
 * Fills a list with the grid files of a folder, rewrites its rows as tile lines and saves them as
 * the folder's dtm.par. ComboBox1Change starts each round: it lists afresh, checks for an existing
 * dtm.par and resets the code choice. After that the rows of ListBox1 are the only copy of the
 * list, so removing a row or rewriting its text decides what opretButtonClick saves. Button4Click
 * works from the saved file instead, so rows changed since the last save do not show there.
 */
#include "terrain/dtmfilesdialog.h"

#include "core/codetable.h"
#include "core/counttext.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "params/tyxpar.h"
#include "pictures/gridfootprints.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "terrain/dtmtilelist.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

TdtmFiles::TdtmFiles(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opret DTM-liste (DTM.PAR)"));
    Edit1 = new QLineEdit(QStringLiteral("/"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("*.asc"), QStringLiteral("*.tif")});
    ComboBox1->setCurrentIndex(1);
    ListBox1 = new QListWidget(this);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy Qt builds the pop-up menu from the list's own actions, so adding the action
    // is enough.
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *remove = new QAction(QStringLiteral("&Fjern fra liste"), ListBox1);
    ListBox1->addAction(remove);
    lblNumberFound = new QLabel(this);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setEditable(true);
    // Neither button should close the dialog by itself: Button1 has to save first, and closes only
    // when that succeeds.
    const OkCancelButtons opretLuk =
        addOkCancelButtons(*this, OkAccepts::No, workAndCloseStyle("&Opret", CancelDoes::Nothing));
    opretButton = opretLuk.ok;
    Button1 = opretLuk.cancel;
    Button4 = new QPushButton(QStringLiteral("&Vis"), this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Mappe"), this), 0, 0);
    layout->addWidget(Edit1, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Filer"), this), 1, 0);
    layout->addWidget(ComboBox1, 1, 1);
    layout->addWidget(lblNumberFound, 1, 2);
    layout->addWidget(ListBox1, 2, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Kode"), this), 3, 0);
    layout->addWidget(ComboBox3, 3, 1);
    layout->addWidget(Button4, 3, 2);
    layout->addLayout(opretLuk.row, 4, 0, 1, 3);

    // Connected after the boxes have their first contents, so building the dialog lists no folder.
    // The mask acts on every change of its text, the folder only when its editing is finished.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { ComboBox1Change(); });
    connect(opretButton, &QPushButton::clicked, this, [this] { opretButtonClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(remove, &QAction::triggered, this, [this] { Fjernfraliste1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ListBox1DblClick(item->text()); });
}

void TdtmFiles::ListBox1DblClick(const QString &name)
{
    QString file = folder();
    if (!file.isEmpty() && !file.endsWith(QLatin1Char('/')))
        file += QLatin1Char('/');
    file += name;
    if (!QFileInfo(file).isFile())
        return;
    // Lives on the stack: runModal holds this method until the window is closed.
    TfrFileInfo info(file, this);
    platform::runModal(info);
}

TfrFileInfo::TfrFileInfo(const QString &file, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fil info"));
    // Read once here; a change to the file while the window is open is not shown.
    const QFileInfo facts(file);
    lblFile = new QLabel(file, this);
    lblName = new QLabel(facts.fileName(), this);
    lblSize = new QLabel(countText(facts.size(), QStringLiteral("byte"), QStringLiteral("bytes")), this);
    lblModified = new QLabel(QLocale().toString(facts.lastModified(), QLocale::ShortFormat), this);
    lblShortName = new QLabel(facts.fileName(), this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Fil"), lblFile);
    form->addRow(QStringLiteral("Navn"), lblName);
    form->addRow(QStringLiteral("Størrelse"), lblSize);
    form->addRow(QStringLiteral("Ændret"), lblModified);
    form->addRow(QStringLiteral("Kort navn"), lblShortName);
    form->addRow(addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelCaption = nullptr}).row);
}

void TdtmFiles::setFolder(const QString &folder)
{
    // setText does not emit editingFinished, so the listing has to be started by hand.
    Edit1->setText(folder);
    ComboBox1Change();
}

// A folder typed bare lies in the project folder; a full path is kept.
QString TdtmFiles::folder() const { return projectFile(Edit1->text().trimmed()); }

void TdtmFiles::showCount() { lblNumberFound->setText(countText(ListBox1->count(), QStringLiteral("fil"), QStringLiteral("filer")) + QLatin1Char('.')); }

void TdtmFiles::ComboBox1Change()
{
    // Rows already turned into tile lines, and removals not yet saved, are lost here; the list
    // starts again from bare file names.
    ListBox1->clear();
    lblNumberFound->setText(QStringLiteral("Ingen filer."));
    ListBox1->addItems(platform::filesInFolder(folder(), ComboBox1->currentText().trimmed()));
    showCount();
    QStringList existing;
    if (QFileInfo(dtmParFile(folder())).isFile() && platform::readTextLines(dtmParFile(folder()), existing)) {
        // Only the numbers are compared: 12 lines against 11 listed files gives the message, 12
        // against 12 does not, whatever the names are.
        if (existing.size() != ListBox1->count())
            err_win(QStringLiteral("DTM parameter-fil bør opdateres."));
        opretButton->setText(QStringLiteral("Opdatér"));
    } else {
        err_win(QStringLiteral("Tryk Opret for danne DTM parameter-fil."));
        opretButton->setText(QStringLiteral("&Opret"));
    }
    ComboBox3->clear();
    // The code table is counted from 1, with numKode as its last entry.
    for (int i = 1; i <= numKode; ++i)
        ComboBox3->addItem(kodeTab[i].kode);
    // Set last, because the first item added to an empty box becomes its current text; aktKode
    // need not be in the table.
    ComboBox3->setEditText(aktKode);
}

bool TdtmFiles::opretButtonClick()
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem *item = ListBox1->item(i);
        // The row itself takes the tile line, so a later press hands that line in again.
        item->setText(dtmTileLine(folder(), item->text()));
        lines.append(item->text());
    }
    QString error;
    // When saving fails the rows keep their tile lines and the button its caption, so the user can
    // simply try again.
    if (!saveDtmTileList(folder(), lines, &error)) {
        err_win(QStringLiteral("Kan ikke skrive %1: %2").arg(dtmParFile(folder()), error));
        return false;
    }
    opretButton->setText(QStringLiteral("Opdatér"));
    return true;
}

void TdtmFiles::Button1Click()
{
    if (opretButtonClick())
        accept();
}

void TdtmFiles::Button4Click()
{
    // An empty std::function throws when called, so an opener that set no redrawMap is allowed
    // for.
    if (gridfilPlacering2(dtmParFile(folder()), ComboBox3->currentText()) && redrawMap)
        redrawMap();
}

void TdtmFiles::Fjernfraliste1Click()
{
    // Deleting an item also takes it out of the list widget; dtm.par keeps its line until the next
    // save.
    qDeleteAll(ListBox1->selectedItems());
    showCount();
}
