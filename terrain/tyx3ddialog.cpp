/*
 * Builds the dialog that collects files and choices for the 3D viewer and keeps them consistent
 * while it is open. Small helpers make the history boxes and their button rows; the constructor
 * then wires each button and check box to a handler. File buttons go through openInto(), and the
 * check boxes enable or disable the inputs they replace. OK first saves the four histories and
 * then accepts, so cancelling records nothing.
 */
#include "terrain/tyx3ddialog.h"

#include "core/dialogbuttons.h"
#include "core/filedialogs.h"
#include "core/regcombobox.h"
#include "params/openprojform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each box has its own history, kept under a common key with the given name as its last part:
// "3dgridfil" for the grid, "3dbmpfil" for the picture.
TRegComboBox *tyx3dHistoryBox(const QString &name, QWidget *parent)
{
    auto *box = new TRegComboBox(parent);
    box->setEditable(true);
    box->setMinimumWidth(320);
    // The key is set before loadHistory(), which depends on it to find the box's own names.
    box->setRegKey(QStringLiteral("\\Software\\qel\\tyx\\hist\\") + name);
    box->loadHistory();
    // Cleared after loading, so the dialog opens with no file chosen while the earlier names can
    // still be picked from the list.
    box->setCurrentText(QString());
    return box;
}

QToolButton *tyx3dFileButton(const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    return button;
}

// Puts a box and its buttons in one widget, so that the form can treat them as a single field. The
// layout makes them children of the row; the buttons stand in the order given.
QWidget *tyx3dFileRow(TRegComboBox *box, std::initializer_list<QToolButton *> buttons, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // Without this the layout's own margins would indent the box against the plain fields of the
    // form.
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the box all spare width; the buttons keep their natural size.
    layout->addWidget(box, 1);
    for (QToolButton *button : buttons)
        layout->addWidget(button);
    return row;
}

}  // namespace

Ttyx3dF::Ttyx3dF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tyx 3D"));
    RzMRUComboBox1 = tyx3dHistoryBox(QStringLiteral("3dgridfil"), this);
    RzMRUComboBox2 = tyx3dHistoryBox(QStringLiteral("3dbmpfil"), this);
    RzMRUComboBox3 = tyx3dHistoryBox(QStringLiteral("3dpktfil"), this);
    RzMRUComboBox4 = tyx3dHistoryBox(QStringLiteral("3dkodfil"), this);
    GridButton = tyx3dFileButton(QStringLiteral("Åbn 3D gridfil"), this);
    PictureButton = tyx3dFileButton(QStringLiteral("Åbn Billede (drapering)"), this);
    PointsButton = tyx3dFileButton(QStringLiteral("Åbn 3D punktkatalog"), this);
    CodeTableButton = tyx3dFileButton(QStringLiteral("Åbn 3D kodetabel"), this);
    PngSpeedButton11 = new QToolButton(this);
    PngSpeedButton11->setText(QStringLiteral("Redigér fil"));
    PngSpeedButton11->setToolTip(QStringLiteral("Redigér fil"));
    CheckBox1 = new QCheckBox(QStringLiteral("Valgte data"), this);
    CheckBox6 = new QCheckBox(QStringLiteral("Alle data"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("WMS ikke aktiv"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Aktuelt udsnit"), this);
    CheckBox4 = new QCheckBox(QStringLiteral("Vindue"), this);
    CheckBox5 = new QCheckBox(QStringLiteral("Gem opsætning"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("DHM fil"), tyx3dFileRow(RzMRUComboBox1, {GridButton}, this));
    form->addRow(QString(), CheckBox3);
    form->addRow(QStringLiteral("Billede (drapering)"), tyx3dFileRow(RzMRUComboBox2, {PictureButton}, this));
    auto *pictureChoices = new QHBoxLayout;
    pictureChoices->addWidget(CheckBox2);
    pictureChoices->addWidget(CheckBox4);
    pictureChoices->addStretch();
    form->addRow(QString(), pictureChoices);
    form->addRow(QStringLiteral("3D punktkatalog"), tyx3dFileRow(RzMRUComboBox3, {PointsButton}, this));
    auto *dataChoices = new QHBoxLayout;
    dataChoices->addWidget(CheckBox1);
    dataChoices->addWidget(CheckBox6);
    dataChoices->addStretch();
    form->addRow(QString(), dataChoices);
    form->addRow(QStringLiteral("3D kodetabel"),
                 tyx3dFileRow(RzMRUComboBox4, {CodeTableButton, PngSpeedButton11}, this));
    form->addRow(QString(), CheckBox5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // OkAccepts::No leaves the closing to the handler connected to Button1 below, which has to
    // save the histories first.
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = nullptr, .cancelName = nullptr});
    Button1 = okCancel.ok;
    CancelButton = okCancel.cancel;
    layout->addLayout(okCancel.row);

    // The last argument says what a celled file choice does: the grid, picture and point boxes are
    // set to "-", while the code table box keeps its text.
    connect(GridButton, &QToolButton::clicked, this, [this] {
        openInto(RzMRUComboBox1, QStringLiteral("Åbn 3D gridfil"), 19, true);
    });
    connect(PictureButton, &QToolButton::clicked, this,
            [this] { openInto(RzMRUComboBox2, QStringLiteral("Åbn Billede (drapering)"), 14, true); });
    connect(PointsButton, &QToolButton::clicked, this,
            [this] { openInto(RzMRUComboBox3, QStringLiteral("Åbn 3D punktkatalog"), 8, true); });
    connect(CodeTableButton, &QToolButton::clicked, this,
            [this] { openInto(RzMRUComboBox4, QStringLiteral("Åbn 3D kodetabel"), 2, false); });
    // The name is read at the click, so a path just typed or picked is the one edited.
    connect(PngSpeedButton11, &QToolButton::clicked, this,
            [this] { editFileAsConfigured(RzMRUComboBox4->currentText().trimmed()); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { dataChoiceChanged(CheckBox1); });
    connect(CheckBox6, &QCheckBox::toggled, this, [this] { dataChoiceChanged(CheckBox6); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { pictureChoiceChanged(); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { pictureChoiceChanged(); });
    // "Vindue" can be chosen only while "Aktuelt udsnit" is ticked.
    connect(CheckBox3, &QCheckBox::toggled, CheckBox4, &QCheckBox::setEnabled);
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        accept();
    });
    // The connection above acts only on a change, and CheckBox3 starts clear, so the matching
    // first state is set by hand.
    CheckBox4->setEnabled(false);
}

// Saves only; closing is left to the click handler that calls it.
void Ttyx3dF::Button1Click()
{
    for (TRegComboBox *box : {RzMRUComboBox1, RzMRUComboBox2, RzMRUComboBox3, RzMRUComboBox4})
        box->Save();
}

// The box's present text goes to the file dialog as its starting name, and the box is changed only
// after the dialog has answered.
void Ttyx3dF::openInto(TRegComboBox *box, const QString &title, int kind, bool dashWhenCancelled)
{
    QString file;
    bool ok = false;
    // file and ok are filled in by the call; ok starts false, so only an explicit success puts the
    // name in the box.
    file_win(file, box->currentText().trimmed(), title, kind, 1, 0, ok, 0, 1);
    if (ok)
        box->setCurrentText(file);
    else if (dashWhenCancelled)
        box->setCurrentText(QStringLiteral("-"));
}

// "Valgte data" and "Alle data" exclude each other; while either is
// ticked the point catalogue is not used.
void Ttyx3dF::dataChoiceChanged(QCheckBox *changed)
{
    // Only ticking clears the other box. Clearing it calls this method again, but that inner call
    // finds its box unticked and goes no further. With "Valgte data" ticked, ticking "Alle data"
    // thus ends with only "Alle data" set.
    if (changed->isChecked())
        (changed == CheckBox1 ? CheckBox6 : CheckBox1)->setChecked(false);
    // Worked out from both boxes rather than from the changed one, so the inner and outer calls
    // reach the same result. The catalogue returns only when both are clear.
    const bool data = CheckBox1->isChecked() || CheckBox6->isChecked();
    RzMRUComboBox3->setEnabled(!data);
    PointsButton->setEnabled(!data);
}

// A WMS map or the map window replaces the picture file.
void Ttyx3dF::pictureChoiceChanged()
{
    // These two may be ticked together, so clearing one must not bring the picture file back while
    // the other still replaces it.
    const bool other = CheckBox2->isChecked() || CheckBox4->isChecked();
    RzMRUComboBox2->setEnabled(!other);
    PictureButton->setEnabled(!other);
}
