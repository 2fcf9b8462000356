/*
 * Runs a boolean operation between groups of objects from a window that stays open beside the map.
 * Showing the window fills the code lists; a pick button sends a command to the frame, and
 * setPickedCode() takes a picked code into its field. At OK, request() turns the widgets into the
 * operation's input, and runOperation() carries it out within an undo step and a rollback. The
 * check boxes disable fields but do not empty them, so request() passes on the text of a disabled
 * field too.
 */
#include "windows/polygonopsform.h"

#include "commandfacets/commandfacets.h"
#include "core/codetable.h"
#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "core/texthelpers.h"
#include "engine/longwork.h"
#include "engine/undo.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Codes outside the list may be typed, and NoInsert keeps Enter from adding them to it.
QComboBox *polygonCodeBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(14);
    return box;
}

// The box's items replaced, keeping its text.
void refillCodeBox(QComboBox *box, const QStringList &codes, const QString &text)
{
    // Clearing and refilling an editable box also changes its edit text, so the wanted text is set
    // last. It must be fetched before the call, as fillCodes() does with currentText().
    box->clear();
    box->addItems(codes);
    box->setEditText(text);
}

}  // namespace

TPolygonFrm1::TPolygonFrm1(CommandFrame &frame, MapView &map, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_map(map)
{
    setObjectName(QStringLiteral("PolygonFrm1"));
    setWindowTitle(QStringLiteral("Polygon operationer"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    ComboBox1 = polygonCodeBox(this, "ComboBox1");
    ComboBox2 = polygonCodeBox(this, "ComboBox2");
    ComboBox3 = polygonCodeBox(this, "ComboBox3");
    auto *codes = new QGridLayout;
    const std::array<QComboBox *, 3> boxes{ComboBox1, ComboBox2, ComboBox3};
    const QStringList captions = {QStringLiteral("Kode for 1. gruppe"), QStringLiteral("Kode for 2. gruppe"),
                                  QStringLiteral("Kode for nye objekter")};
    for (int i = 0; i < 3; ++i) {
        codes->addWidget(new QLabel(captions[i], this), i, 0);
        codes->addWidget(boxes[std::size_t(i)], i, 1);
        auto *pick = new QPushButton(QStringLiteral("Udpeg punkt"), this);
        pick->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        // Push buttons in a QDialog are auto-default, so Enter could set off a pick; this takes
        // the button out of that.
        pick->setAutoDefault(false);
        SpeedButtons[std::size_t(i)] = pick;
        codes->addWidget(pick, i, 2);
        // The index is captured by value because the click comes long after the loop has ended.
        // The second button (i = 1) runs "PolygonCodePick2".
        connect(pick, &QPushButton::clicked, this,
                [this, i] { m_frame.runMenuItem(QLatin1String(polygonCodePickCommands[std::size_t(i)])); });
    }

    ValgteBox = new QCheckBox(QStringLiteral("Benyt valgte"), this);
    ValgteBox->setObjectName(QStringLiteral("ValgteBox"));
    BevarBox = new QCheckBox(QStringLiteral("Bevar koder"), this);
    BevarBox->setObjectName(QStringLiteral("BevarBox"));
    FletBox = new QCheckBox(QStringLiteral("Flet resultat"), this);
    FletBox->setObjectName(QStringLiteral("FletBox"));
    connect(ValgteBox, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    connect(BevarBox, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    auto *options = new QHBoxLayout;
    for (QCheckBox *box : {ValgteBox, BevarBox, FletBox})
        options->addWidget(box);

    auto *operationGroup = new QGroupBox(QStringLiteral("Operation"), this);
    auto *operationRow = new QHBoxLayout(operationGroup);
    const QStringList operations = {QStringLiteral("Klip"), QStringLiteral("Fælles"), QStringLiteral("Ikke Fælles"),
                                    QStringLiteral("Samlet")};
    // The index of a button is the PolygonOperation value that request() casts it to, so the order
    // of the captions must follow that enum.
    for (int i = 0; i < 4; ++i) {
        auto *choice = new QRadioButton(operations[i], operationGroup);
        choice->setObjectName(QStringLiteral("Operation%1").arg(i));
        Operations[std::size_t(i)] = choice;
        operationRow->addWidget(choice);
    }
    // With one choice checked from the start, and a click only able to move the mark, request()
    // finds an operation.
    Operations[0]->setChecked(true);

    // OK does not close the window, so several operations can be run one after the other.
    const OkCancelButtons okLuk = addOkCancelButtons(
        *this, OkAccepts::No, {.cancelName = "LukButton", .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Close});
    OKButton = okLuk.ok;
    LukButton = okLuk.cancel;
    LukButton->setAutoDefault(false);
    // Where memory runs short the operation is refused by the window's
    // name, the document as before it.
    connect(OKButton, &QPushButton::clicked, this,
            [this] { m_frame.runWithinMemory(QStringLiteral("Polygon operationer"), [this] { runOperation(); }); });

    auto *column = new QVBoxLayout(this);
    column->addLayout(codes);
    column->addLayout(options);
    column->addWidget(operationGroup);
    column->addLayout(okLuk.row);
    // The toggled signals fire only on a change, so the starting state is set by hand once all the
    // widgets exist.
    updateEnabled();
}

void TPolygonFrm1::fillCodes()
{
    // This call must come before the loop, which reads the list of used codes and its count. Both
    // code tables are read from index 1 up to and including their count.
    listUsedKoder(false);
    QStringList used;
    for (int i = 1; i <= numUsedKode; ++i)
        used << trimBlanks(usedKodeTab[std::size_t(i)].kode);
    QStringList table;
    for (int i = 1; i <= numKode; ++i)
        table << trimBlanks(kodeTab[std::size_t(i)].kode);
    // The two group fields keep their text even when that code is no longer in the list. The third
    // drops its text for the active code at each refill.
    refillCodeBox(ComboBox1, used, ComboBox1->currentText());
    refillCodeBox(ComboBox2, used, ComboBox2->currentText());
    refillCodeBox(ComboBox3, table, trimBlanks(aktKode));
}

// Fields count from 1 and the array from 0, so field 2 is boxes[1]. Any number outside 1 to 3 is
// ignored.
void TPolygonFrm1::setPickedCode(int field, const QString &code)
{
    const std::array<QComboBox *, 3> boxes{ComboBox1, ComboBox2, ComboBox3};
    if (field >= 1 && field <= 3)
        boxes[std::size_t(field - 1)]->setEditText(trimBlanks(code));
}

PolygonGroupsRequest TPolygonFrm1::request() const
{
    PolygonGroupsRequest request;
    request.kode1 = ComboBox1->currentText();
    request.kode2 = ComboBox2->currentText();
    request.newKode = ComboBox3->currentText();
    request.merge = FletBox->isChecked();
    request.keepCodes = BevarBox->isChecked();
    request.useSelected = ValgteBox->isChecked();
    for (std::size_t i = 0; i < Operations.size(); ++i) {
        if (Operations[i]->isChecked())
            request.operation = PolygonOperation(i);
    }
    return request;
}

void TPolygonFrm1::showEvent(QShowEvent *event)
{
    fillCodes();
    mainwin::centreOnMainWindow(*this);
    QDialog::showEvent(event);
}

// The nested blocks set the order in which things end: the progress first, then the rollback, then
// the undo step, and the redraw after them all. An exception unwinds in the same order and skips
// the redraw.
void TPolygonFrm1::runOperation()
{
    {
        UndoStepScope step(QStringLiteral("Polygon operationer"));
        int made = 0;
        {
            // Stopped half-way, the document is as it was and no step stays.
            DocumentRollback rollback;
            platform::WorkProgress progress(QStringLiteral("Polygon operationer"),
                                            QStringLiteral("Beregner polygon operation ..."), 0, this);
            made = polygonOperationer(request(), &progress);
            // A stop may show only in finish(), after the operation has returned. With made = 3
            // and finish() false, the result still counts as stopped and the document is restored.
            if (made != polygonOpsStopped && !progress.finish())
                made = polygonOpsStopped;
            if (made == polygonOpsStopped)
                rollback.restore();
        }
        // The step is kept while its scope is still open, and only when the operation made
        // something; a result of 0 does not keep it.
        if (made > 0)
            keepUndoStep();
    }
    m_map.redrawMap();
}

// Only the enabled state changes, so a field has its old text when its box is unticked again. The
// second group's field and button stay enabled in every case.
void TPolygonFrm1::updateEnabled()
{
    ComboBox1->setEnabled(!ValgteBox->isChecked());
    SpeedButtons[0]->setEnabled(!ValgteBox->isChecked());
    ComboBox3->setEnabled(!BevarBox->isChecked());
    SpeedButtons[2]->setEnabled(!BevarBox->isChecked());
}
