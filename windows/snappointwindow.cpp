/*
 * Asks how a snapped point is to be used and keeps the answers in the shared snap settings.
 * acceptSnapPkt creates the window, fill loads it with the point's data and the current choices,
 * and "&Ja" passes through store, which checks the offsets before it writes anything.
 * enableOffsets ties the three offset fields to the two check boxes, and store relies on that
 * enabled state to decide which fields must hold a number. Offsets start afresh for each point,
 * while the number and height choices carry over from the last one.
 */
#include "windows/snappointwindow.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "core/snapchoices.h"
#include "core/snapnumberedit.h"
#include "core/texthelpers.h"
#include "core/yesnokeys.h"
#include "engine/coordtexts.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "windows/acceptpointwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *heading(QWidget *parent, const char *name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(left, top, 80, 16);
    return label;
}

// Shows data of the snapped point; without focus it is skipped by Tab, which then moves only
// between the choices.
QLineEdit *snapReadOnlyField(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(left, top, width, 21);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Starts disabled to match the unticked "Forskydning" box; enableOffsets opens it later.
TSnapNumberEdit *offsetField(QWidget *parent, const char *name, int left)
{
    auto *field = new TSnapNumberEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(left, 33, 80, 21);
    field->setEnabled(false);
    return field;
}

QCheckBox *snapPointCheckBox(QWidget *parent, const QString &text, const char *name, int left, int top)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(left, top, 118, 19);
    return box;
}

}  // namespace

TaccSPfrm::TaccSPfrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accSPfrm"));
    setWindowTitle(QStringLiteral("Snap Punkt"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(304, 166);

    GroupBox1 = new QGroupBox(QStringLiteral("Punkt"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(4, 0, 296, 134);
    Label2 = heading(GroupBox1, "Label2", 8, 16);
    Label3 = heading(GroupBox1, "Label3", 90, 16);
    Edit1 = snapReadOnlyField(GroupBox1, "Edit1", 8, 32, 78);
    Edit2 = snapReadOnlyField(GroupBox1, "Edit2", 90, 32, 78);
    SammePktnrBox = snapPointCheckBox(GroupBox1, QStringLiteral("Samme Punktnr"), "CheckBox1", 174, 14);
    SnapKoteBox = snapPointCheckBox(GroupBox1, QStringLiteral("Snap Kote"), "CheckBox2", 174, 32);
    Edit6 = snapReadOnlyField(GroupBox1, "Edit6", 174, 52, 114);

    GroupBox2 = new QGroupBox(GroupBox1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(4, 76, 288, 56);
    ForskydningBox = snapPointCheckBox(GroupBox2, QStringLiteral("Forskydning"), "CheckBox3", 4, 0);
    Label1 = heading(GroupBox2, "Label1", 4, 17);
    Label4 = heading(GroupBox2, "Label4", 96, 17);
    Label5 = heading(GroupBox2, "Label5", 188, 17);
    Edit3 = offsetField(GroupBox2, "Edit3", 4);
    Edit4 = offsetField(GroupBox2, "Edit4", 96);
    Edit5 = offsetField(GroupBox2, "Edit5", 188);

    const OkCancelButtons jaNej =
        addOkCancelButtons(*this, OkAccepts::No,
                           {.okCaption = "&Ja", .okName = "JaButton", .cancelName = "NejButton", .cancelCaption = "&Nej",
                            .inRow = false});
    JaButton = jaNej.ok;
    JaButton->setGeometry(76, 138, 75, 25);
    NejButton = jaNej.cancel;
    NejButton->setGeometry(156, 138, 75, 25);

    connect(ForskydningBox, &QCheckBox::toggled, this, &TaccSPfrm::enableOffsets);
    // The height box matters here too, because the third offset field depends on both boxes.
    connect(SnapKoteBox, &QCheckBox::toggled, this, &TaccSPfrm::enableOffsets);
    // accept is reached only when store succeeds, so an offset that does not read keeps the window
    // open.
    connect(JaButton, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    answerYesNoByKeys(*this, JaButton, NejButton);
}

// The first two offsets need only "Forskydning"; the height offset also needs "Snap Kote". With
// "Forskydning" ticked and "Snap Kote" not, Edit3 and Edit4 are open and Edit5 is closed.
void TaccSPfrm::enableOffsets()
{
    const bool on = ForskydningBox->isChecked();
    Edit3->setEnabled(on);
    Edit4->setEnabled(on);
    Edit5->setEnabled(on && SnapKoteBox->isChecked());
}

void TaccSPfrm::fill(const QString &pktnr, const QString &pkode, double zp)
{
    Edit1->setText(trimBlanks(pktnr));
    Edit2->setText(trimBlanks(pkode));
    // The headings are read at each fill rather than fixed in the constructor, so they follow the
    // current settings.
    Label2->setText(headPktnr);
    Label3->setText(headKode);
    Label1->setText(headCoord1);
    Label4->setText(headCoord2);
    Label5->setText(headCoord3);
    // The casts give the list one common element type, the base class QLineEdit.
    for (QLineEdit *field : {static_cast<QLineEdit *>(Edit3), static_cast<QLineEdit *>(Edit4),
                             static_cast<QLineEdit *>(Edit5)})
        field->setText(QStringLiteral("0.0"));
    QString height;
    fmtKoord(height, zp, 3);
    Edit6->setText(height);
    SammePktnrBox->setChecked(snapSamePktnr);
    SnapKoteBox->setChecked(snapZ);
    ForskydningBox->setChecked(false);
    // Called directly because toggled is sent only when a box changes state; setting an already
    // unticked box to unticked would leave the fields as they were.
    enableOffsets();
}

// The checks run before the first assignment, so returning false leaves all the settings
// untouched.
bool TaccSPfrm::store()
{
    const bool offsets = ForskydningBox->isChecked();
    // Offsets are checked only when they are to be used, and a disabled field is passed over
    // because the user could not correct it.
    if (offsets)
        for (TSnapNumberEdit *field : {Edit3, Edit4, Edit5})
            if (field->isEnabled() && !field->validateInput())
                return false;
    snapSamePktnr = SammePktnrBox->isChecked();
    snapZ = SnapKoteBox->isChecked();
    mainwin::snapZChanged();
    // This flag says whether the offsets count. When it is false, snapOffY, snapOffX and snapOffZ
    // are not written and still hold earlier values, so read them only together with it.
    snapOffsetOn = offsets;
    if (offsets) {
        // Mind the order: the first coordinate field goes to Y and the second to X.
        snapOffY = Edit3->number();
        snapOffX = Edit4->number();
        // The height offset is disabled without "Snap Kote" and counts only
        // with it; a text it was left with that does not read counts as 0.
        snapOffZ = Edit5->holdsValidNumber() ? Edit5->number() : 0.0;
    }
    return true;
}

bool TaccSPfrm::acceptSnapPkt(const QString &pktnr, const QString &pkode, double zp, int x1, int y1)
{
    // Returns before any window or marker is made, and leaves the choices from the last window in
    // force.
    if (mainwin::autoAcceptOn())
        return true;
    // Must be a named local: it lives until the function returns, and so outlasts the window
    // declared after it.
    const MapPixelMarker marker(x1, y1);
    TaccSPfrm window;
    window.fill(pktnr, pkode, zp);
    // Placed after fill and before the modal run, so the window is already beside the pixel when
    // it appears.
    placeBesideMapPixel(window, x1, y1);
    return platform::runModal(window) == QDialog::Accepted;
}
