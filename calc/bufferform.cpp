/*
 * Lets the user choose a code, a distance and a shape of line ends, and makes buffer polygons from
 * them. The dialog is not modal, so the codes can change while it is closed or open; showEvent
 * therefore refills both lists through fillCodes. OK runs makeBuffer, which reads the fields,
 * hands them to buffer_polygons inside an undo step and then redraws through the callback given to
 * the constructor.
 */
#include "calc/bufferform.h"

#include "calc/bufferpolygons.h"
#include "calc/distancemeasure.h"
#include "core/codetable.h"
#include "core/mainwindowhooks.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/undo.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The box is editable, so a code that is not in the list can be typed; NoInsert keeps such a text
// from being added to the list.
QComboBox *bufferCodeBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(14);
    return box;
}

}  // namespace

TBufferFrm1::TBufferFrm1(std::function<void()> redraw, QWidget *parent)
    : QDialog(parent), m_redraw(std::move(redraw))
{
    setObjectName(QStringLiteral("BufferFrm1"));
    setWindowTitle(QStringLiteral("Buffer"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    ComboBox1 = bufferCodeBox(this, "ComboBox1");
    ComboBox2 = bufferCodeBox(this, "ComboBox2");
    AfstandEdit = new QLineEdit(QStringLiteral("1.00"), this);
    AfstandEdit->setObjectName(QStringLiteral("AfstandEdit"));
    LinjerBox = new QCheckBox(QStringLiteral("Linjer"), this);
    LinjerBox->setObjectName(QStringLiteral("LinjerBox"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kode "), ComboBox1);
    fields->addRow(QStringLiteral("Kode for ny polygon"), ComboBox2);
    fields->addRow(QStringLiteral("Afstand"), AfstandEdit);
    fields->addRow(QString(), LinjerBox);

    auto *endsGroup = new QGroupBox(QStringLiteral("Linje-ender"), this);
    auto *endsRow = new QHBoxLayout(endsGroup);
    // The order must follow the values of BufferEnds: the position of a button is cast to that
    // type in makeBuffer, and Rund is used as an index below.
    const QStringList ends = {QStringLiteral("Kantet"), QStringLiteral("Rund"), QStringLiteral("Miter")};
    for (int i = 0; i < 3; ++i) {
        auto *choice = new QRadioButton(ends[i], endsGroup);
        choice->setObjectName(QStringLiteral("End%1").arg(i));
        Ends[std::size_t(i)] = choice;
        endsRow->addWidget(choice);
    }
    Ends[std::size_t(BufferEnds::Rund)]->setChecked(true);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    LukButton = new QPushButton(QStringLiteral("&Luk"), this);
    LukButton->setObjectName(QStringLiteral("LukButton"));
    // Otherwise this button would become the default while it has the focus, and Enter would close
    // the dialog.
    LukButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, [this] { makeBuffer(); });
    connect(LukButton, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(LukButton);

    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(endsGroup);
    column->addLayout(buttons);
}

void TBufferFrm1::fillCodes()
{
    listUsedKoder(false);
    // The text is saved because clear() empties the edit field and the first item added then fills
    // it. Putting it back keeps the user's choice between showings, and leaves the box blank the
    // first time. ComboBox2 instead goes back to the active code each time.
    const QString used = ComboBox1->currentText();
    ComboBox1->clear();
    // Both code tables are read from index 1 up to and including their count.
    for (int i = 1; i <= numUsedKode; ++i)
        ComboBox1->addItem(trimBlanks(usedKodeTab[std::size_t(i)].kode));
    ComboBox1->setEditText(used);
    ComboBox2->clear();
    for (int i = 1; i <= numKode; ++i)
        ComboBox2->addItem(trimBlanks(kodeTab[std::size_t(i)].kode));
    ComboBox2->setEditText(trimBlanks(aktKode));
}

void TBufferFrm1::showEvent(QShowEvent *event)
{
    fillCodes();
    mainwin::centreOnMainWindow(*this);
    QDialog::showEvent(event);
}

void TBufferFrm1::makeBuffer()
{
    const std::optional<double> distance = typedNumber(AfstandEdit->text());
    // This asks whether there is a number at all, so a distance of 0 is not stopped by it. On a
    // refusal nothing has been changed yet and the dialog stays open.
    if (!distance) {
        err_win(QStringLiteral("Der skal indtastes et tal - Prøv igen!"));
        AfstandEdit->setFocus();
        return;
    }
    BufferEnds ends = BufferEnds::Kantet;
    for (std::size_t i = 0; i < Ends.size(); ++i) {
        if (Ends[i]->isChecked())
            ends = BufferEnds(i);
    }
    {
        // The inner block ends the undo step before the redraw. The step is kept only when
        // buffer_polygons returns more than 0.
        UndoStepScope step(QStringLiteral("Buffer"));
        if (buffer_polygons(ComboBox1->currentText(), ComboBox2->currentText(), ends, *distance,
                            LinjerBox->isChecked()) > 0)
            keepUndoStep();
    }
    // The callback may be empty; when given, it runs even if no polygon was made.
    if (m_redraw)
        m_redraw();
}
