/*
 * Asks how a snapped line segment is to be used and keeps the answers in the shared snap settings.
 * acceptSnapLin builds a window, fill loads the settings into the widgets and settles which form
 * is shown, and store writes them back once "&Ja" is pressed. The two flags set by fill tell store
 * which widgets count, so fill has to run first. snapLinExtended and snapLinAcceptOnly are
 * requests for the next segment only and are cleared as they are used up.
 */
#include "windows/snaplinewindow.h"

#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/snapchoices.h"
#include "core/snapnumberedit.h"
#include "core/texthelpers.h"
#include "core/yesnokeys.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/acceptpointwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

// Read-only and outside the focus chain, so the point numbers can be seen but neither edited nor
// reached with Tab.
QLineEdit *numberField(QWidget *parent, const char *name, int left)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(left, 8, 90, 21);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QCheckBox *snapLineCheckBox(QWidget *parent, const QString &text, const char *name, int top)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(8, top, 212, 19);
    return box;
}

TSnapNumberEdit *valueField(QWidget *parent, const char *name, TSnapNumberEdit::Kind kind, int top)
{
    auto *field = new TSnapNumberEdit(parent, kind);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(140, top, 56, 21);
    return field;
}

// Rounds to the nearest degree, halves away from zero: 44.5 is shown as 45.
QString wholeDegrees(double angle) { return QString::number(std::lround(angle)); }

}  // namespace

TaccSLFrm::TaccSLFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accSLFrm"));
    setWindowTitle(QStringLiteral("Snap Linie"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(228, 170);

    Edit1 = numberField(this, "Edit1", 8);
    DashLabel = new QLabel(QStringLiteral("-"), this);
    DashLabel->setObjectName(QStringLiteral("Label1"));
    DashLabel->setGeometry(104, 10, 10, 17);
    Edit2 = numberField(this, "Edit2", 118);
    DelLinieBox = snapLineCheckBox(this, QStringLiteral("Del linie"), "CheckBox1", 36);
    SnapKoteBox = snapLineCheckBox(this, QStringLiteral("Snap kote (interpoleret)"), "CheckBox2", 56);
    SnapMidtBox = snapLineCheckBox(this, QStringLiteral("Snap midtpunkt"), "CheckBox3", 76);
    SnapVinkelBox = snapLineCheckBox(this, QStringLiteral("Snap vinkel"), "CheckBox4", 96);
    SnapVinkelBox->setFixedWidth(120);
    Edit3 = valueField(this, "Edit3", TSnapNumberEdit::WholeNumber, 94);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("+90"));
    SpeedButton1->setGeometry(198, 94, 26, 21);
    OrtoAfstandBox = snapLineCheckBox(this, QStringLiteral("Ortogonal afstand"), "CheckBox5", 118);
    OrtoAfstandBox->setFixedWidth(128);
    Edit4 = valueField(this, "Edit4", TSnapNumberEdit::AnyNumber, 116);
    // Hidden explicitly, so that showing the dialog does not bring them up; fill shows the ones
    // the chosen form offers.
    for (QWidget *w : std::initializer_list<QWidget *>{SnapVinkelBox, Edit3, SpeedButton1, OrtoAfstandBox, Edit4})
        w->hide();

    const OkCancelButtons jaNej =
        addOkCancelButtons(*this, OkAccepts::No,
                           {.okCaption = "&Ja", .okName = "JaButton", .cancelName = "NejButton", .cancelCaption = "&Nej",
                            .inRow = false});
    JaButton = jaNej.ok;
    JaButton->setGeometry(36, 142, 75, 25);
    NejButton = jaNej.cancel;
    NejButton->setGeometry(118, 142, 75, 25);

    connect(SpeedButton1, &QToolButton::clicked, this, &TaccSLFrm::turnAngle);
    // The dialog closes as accepted only after store has taken the values; a refused number leaves
    // the window open for correction.
    connect(JaButton, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    answerYesNoByKeys(*this, JaButton, NejButton);
}

void TaccSLFrm::fill(const QString &pktnr1, const QString &pktnr2)
{
    // Both flags start out false, so the early return below leaves the direction marked as not
    // offered.
    m_acceptOnly = false;
    m_angleOffered = false;
    Edit1->setText(trimBlanks(pktnr1));
    Edit2->setText(trimBlanks(pktnr2));
    DelLinieBox->setChecked(splitLine);
    SnapMidtBox->setChecked(snapMid);
    SnapKoteBox->setChecked(snapZ);
    Edit3->setText(wholeDegrees(snapAngle));
    Edit4->setText(fmtReal9(orthoDist).trimmed());
    SnapVinkelBox->setChecked(snapAngleOn);
    OrtoAfstandBox->setChecked(orthoDistOn);
    // The extended form wins when both requests are set. The accept-only request is cleared as
    // soon as it is met, so that the next segment gets the ordinary form again.
    if (!snapLinExtended && snapLinAcceptOnly) {
        m_acceptOnly = true;
        snapLinAcceptOnly = false;
        setWindowTitle(QStringLiteral("Acceptér linje"));
        for (QWidget *w : std::initializer_list<QWidget *>{DelLinieBox, SnapKoteBox, SnapMidtBox, SnapVinkelBox,
                                                           Edit3, SpeedButton1, OrtoAfstandBox, Edit4})
            w->hide();
        return;
    }
    m_angleOffered = snapLinExtended || mainwin::snapAngleAllowed();
    for (QWidget *w : std::initializer_list<QWidget *>{SnapVinkelBox, Edit3, SpeedButton1})
        w->setVisible(m_angleOffered);
    OrtoAfstandBox->show();
    Edit4->show();
}

// All checks come before the first assignment, so a refusal leaves every setting as it was. The
// number fields are checked even when their boxes are unticked, because their values are stored
// either way.
bool TaccSLFrm::store()
{
    if (m_acceptOnly)
        return true;
    // A direction that was not offered is hidden and could not be corrected by the user, so it
    // must not block the answer.
    if (m_angleOffered && !Edit3->validateInput())
        return false;
    if (!Edit4->validateInput())
        return false;
    splitLine = DelLinieBox->isChecked();
    snapMid = SnapMidtBox->isChecked();
    snapZ = SnapKoteBox->isChecked();
    // Without an offered direction, snapAngleOn and snapAngle keep their values for the commands
    // that do use them.
    if (m_angleOffered) {
        snapAngleOn = SnapVinkelBox->isChecked();
        snapAngle = double(std::lround(Edit3->number()));
    }
    orthoDistOn = OrtoAfstandBox->isChecked();
    orthoDist = Edit4->number();
    // Called after snapZ has its new value, since the main window's menu item follows it.
    mainwin::snapZChanged();
    return true;
}

void TaccSLFrm::turnAngle()
{
    // Works on the setting itself, not on the field, so the turn stands even if the window is then
    // left with "&Nej".
    snapAngle += 90.0;
    // For whole degrees the result stays within 0 to 359: 270 becomes 360 and wraps to 0, and 300
    // becomes 390 and wraps to 30.
    if (snapAngle > 359.0)
        snapAngle -= 360.0;
    Edit3->setText(wholeDegrees(snapAngle));
}

bool TaccSLFrm::acceptSnapLin(const QString &pktnr1, const QString &pktnr2, int x1, int y1)
{
    if (mainwin::autoAcceptOn()) {
        // No window opens to use up the requests, so they are dropped here; otherwise they would
        // shape the window of a later segment.
        snapLinExtended = snapLinAcceptOnly = false;
        return true;
    }
    // Declared before the window, so it is destroyed after it and lasts for the whole modal run.
    const MapPixelMarker marker(x1, y1);
    TaccSLFrm window;
    window.fill(pktnr1, pktnr2);
    placeBesideMapPixel(window, x1, y1);
    const bool accepted = platform::runModal(window) == QDialog::Accepted;
    // Cleared after either answer, but only once the window has closed, because fill reads it to
    // choose the form.
    snapLinExtended = false;
    return accepted;
}
