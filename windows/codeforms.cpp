/*
 * Dialogs for choosing the code system, loading the two-column conversion tables and editing the
 * point filter. The two table windows share a base class that builds the grid; each adds only its
 * own reader, which fills global arrays that are then copied into the grid. The filter window
 * works on global state too: reading a file replaces the filter in memory and shows the resulting
 * ranges in two memos, while saving writes the memo text to a file. The code system window reads
 * the global kodeSystem but leaves storing the choice to its caller.
 */
#include "windows/codeforms.h"

#include "core/conversiontables.h"
#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/filedialogs.h"
#include "core/pointcodes.h"
#include "editor/codeconversion.h"
#include "engine/filterfile.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// --- TkodsysFrm -------------------------------------------------------------

TkodsysFrm::TkodsysFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kodsysFrm"));
    setWindowTitle(QStringLiteral("Kodesystem"));
    RadioGroup1 = new QGroupBox(QStringLiteral("Ny kodesystem type"), this);
    systems = new QButtonGroup(this);
    auto *radios = new QVBoxLayout(RadioGroup1);
    const QStringList names = {QStringLiteral("1 - Qel"), QStringLiteral("2 - Alt"),
                               QStringLiteral("3 - Qel med \".\""), QStringLiteral("4 - DSB")};
    // The button ids are the system numbers 1 to 4, so kodeSystem can look up its button directly
    // and checkedId() gives a system number back.
    for (int i = 0; i < names.size(); ++i) {
        auto *radio = new QRadioButton(names[i], RadioGroup1);
        systems->addButton(radio, i + 1);
        radios->addWidget(radio);
    }
    // A kodeSystem outside 1 to 4 has no button; then no radio starts checked.
    if (QAbstractButton *current = systems->button(kodeSystem))
        current->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Ret koder i data"), this);
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    auto *column = new QVBoxLayout(this);
    column->addWidget(RadioGroup1);
    column->addWidget(CheckBox1);
    column->addLayout(okCancel.row);
}

int TkodsysFrm::chosenSystem() const
{
    // checkedId() is -1 while nothing is checked; the system in force is then returned, so the
    // caller gets no change rather than an invalid number.
    const int id = systems->checkedId();
    return id >= 1 && id <= 4 ? id : kodeSystem;
}

// --- The conversion-table windows -----------------------------------------------

TconversionTableForm::TconversionTableForm(const QString &caption, const QString &first, const QString &second,
                                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({first, second});
    // The grid only displays what was read from a file; its cells can't be edited.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    OpenButton = new QPushButton(QStringLiteral("&Åbn"), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    // Index 0 puts the open button ahead of the buttons already in the row.
    okCancel.row->insertWidget(0, OpenButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(StringGrid1, 1);
    column->addLayout(okCancel.row);
    resize(360, 320);
}

// The arrays count from 1: entry 0 is skipped, and both must hold at least count + 1 strings. Pair
// 1 lands in grid row 0. A count of 0 empties the grid, and a smaller count than before drops the
// surplus rows. The grid owns the new items and deletes those they replace.
void TconversionTableForm::showPairs(const QString *from, const QString *to, int count)
{
    StringGrid1->setRowCount(count);
    for (int i = 1; i <= count; ++i) {
        StringGrid1->setItem(i - 1, 0, new QTableWidgetItem(from[i]));
        StringGrid1->setItem(i - 1, 1, new QTableWidgetItem(to[i]));
    }
}

namespace {

// The table file chosen in the file dialog of code tables (kind 2, the
// second filter proposed); empty when none was chosen.
QString chosenConversionTable(const QString &title)
{
    QString name;
    bool ok = false;
    file_win(name, QString(), title, 2, 1, 0, ok, 0, 2);
    return ok ? name : QString();
}

}  // namespace

TedtConCodesF::TedtConCodesF(QWidget *parent)
    : TconversionTableForm(QStringLiteral("Konvertér koder"), QStringLiteral("Gl."), QStringLiteral("Ny"), parent)
{
    setObjectName(QStringLiteral("edtConCodesF"));
    connect(OpenButton, &QPushButton::clicked, this, [this] { openTable(); });
}

// The reader runs first because the grid is filled from the arrays and the count it leaves behind.
// This happens as soon as a file is chosen, before the dialog is answered. Cancelling the file
// dialog leaves both the arrays and the grid as they were.
void TedtConCodesF::openTable()
{
    const QString file = chosenConversionTable(QStringLiteral("Åbn Kode-konverteringstabel"));
    if (file.isEmpty())
        return;
    read_kode_conv_table(file);
    showPairs(kodeConvFrom.data(), kodeConvTo.data(), numKodeConv);
}

TedtCodeInfoF::TedtCodeInfoF(QWidget *parent)
    : TconversionTableForm(QStringLiteral("Info for koder"), QStringLiteral("Kode"), QStringLiteral("Info"), parent)
{
    setObjectName(QStringLiteral("edtCodeInfoF"));
    connect(OpenButton, &QPushButton::clicked, this, [this] { openTable(); });
}

// Works like the code table's openTable, but on the separate info arrays, so loading one table
// doesn't disturb the other's grid.
void TedtCodeInfoF::openTable()
{
    const QString file = chosenConversionTable(QStringLiteral("Åbn Info-konverteringstabel"));
    if (file.isEmpty())
        return;
    read_info_conv_table(file);
    showPairs(infoConvFrom.data(), infoConvTo.data(), numInfoConv);
}

// --- TFiltFrm ----------------------------------------------------------------------

QStringList memoLines(const QPlainTextEdit &memo)
{
    // Splitting "a\nb\n" gives "a", "b" and an empty string; the last is dropped so that a final
    // line break doesn't count as a line. An empty memo likewise gives an empty list. Just one
    // such entry goes: blank lines further up are kept.
    QStringList lines = memo.toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TFiltFrm::TFiltFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltFrm"));
    setWindowTitle(QStringLiteral("Filter"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    for (QPlainTextEdit *memo : {Memo1, Memo2}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without wrapping, each range keeps to one visible line, however long.
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    FileLabel = new QLabel(this);
    FetchButton = new QPushButton(QStringLiteral("&Hent"), this);
    FetchButton->setObjectName(QStringLiteral("FetchButton"));
    SaveButton = new QPushButton(QStringLiteral("&Gem"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    // Both go in at index 0, so the one inserted last, the fetch button, ends up leftmost,
    // followed by save.
    okCancel.row->insertWidget(0, SaveButton);
    okCancel.row->insertWidget(0, FetchButton);
    connect(FetchButton, &QPushButton::clicked, this, [this] { fetchFilter(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { storeFilter(); });

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Punktnr filter"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Punktkode filter"), this), 0, 1);
    lists->addWidget(Memo1, 1, 0);
    lists->addWidget(Memo2, 1, 1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(lists, 1);
    column->addWidget(FileLabel);
    column->addLayout(okCancel.row);
    resize(420, 360);
}

// Replaces the filter in memory with the file's ranges and returns whether the whole file was
// good. The old filter is cleared before the file is opened, so an unreadable file or a blank name
// leaves no filter at all.
bool TFiltFrm::readFilter(const QString &file)
{
    QStringList lines;
    clearFilter();
    filterActive = false;
    const QString found = platform::findFileNoCase(file);
    bool good = !file.trimmed().isEmpty() && platform::readTextLines(found, lines);
    for (const QString &line : lines) {
        // After a bad line good stays false, so the rest of the file is skipped. Blank lines are
        // passed over without being an error.
        if (!good || line.trimmed().isEmpty())
            continue;
        int type = 0;
        int pos = 0;
        int err = 0;
        // The leading integer says which kind of range the line holds, and pos marks where the
        // remaining text starts. For "1 100 200" the type is 1 and "100 200" is handed on.
        getInt(line, type, pos, err);
        if (err != 0)
            good = false;  // the ranges before the bad line stay
        else
            addFilterLine(type, line.mid(pos).trimmed());
    }
    // Ranges count even when the file turned out bad: two good lines followed by a faulty one
    // leave a filter of two ranges active, though the result is false.
    filterActive = numPnrFilter + numKodeFilter > 0;
    // The memos are filled from the stored ranges, not from the file's text, so they show what the
    // filter really holds.
    Memo1->setPlainText(filterRangeLines(pnrFilterFrom, pnrFilterTo, numPnrFilter).join(u'\n'));
    Memo2->setPlainText(filterRangeLines(kodeFilterFrom, kodeFilterTo, numKodeFilter).join(u'\n'));
    // Set even after a failure; storeFilter proposes this name when saving.
    FileLabel->setText(file);
    if (!good)
        err_win(QStringLiteral("Fejl ved filter-fil :") + file);
    return good;
}

void TFiltFrm::fetchFilter()
{
    QString name;
    bool ok = false;
    file_win(name, QString(), QStringLiteral("Indlæs filter"), 1, 1, 0, ok, 0, 1);
    // The result can be ignored, as readFilter has already reported any error to the user.
    if (ok)
        readFilter(name);
}

// Writes the memos as they stand, including edits made since the last fetch. The filter in memory
// is not touched here, and FileLabel keeps the name of the file last read.
void TFiltFrm::storeFilter()
{
    QString name;
    bool ok = false;
    file_win(name, FileLabel->text(), QStringLiteral("Gem filter"), 1, 2, 0, ok, 1, 1);
    if (!ok)
        return;
    if (saveFilterFile(memoLines(*Memo1), memoLines(*Memo2), name))
        msgBox(QStringLiteral("Filter-fil gemt !"));
}
