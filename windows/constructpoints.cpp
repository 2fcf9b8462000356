#include "windows/constructpoints.h"

#include "calc/resultprotocol.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/numberfieldwatch.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/angleunits.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "engine/typedaxisorder.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "render/previews.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {


// The mode of one command; nullptr or Keep leaves a setting as an earlier
// command left it. The line captions, the line-pick buttons and the label of
// the parallel distances are set by every command of two lines, so that
// none shows what the forward intersection left ("Vinkel", "1.
// opstilling", no line picks).
enum class KonsShow { Keep, Hidden, Shown };
// One row of the table below, filled by position, so a new member must be added at the same place
// in every row. group2 is used only when group1 is set: a row gives both captions or neither.
struct KonsMode {
    int command;
    const char *caption;
    const char *group1, *group2;     // nullptr: keep
    KonsShow lineButtons;
    const char *paralLabel;          // nullptr: keep the text
    KonsShow paral;
    const char *valueLabel;          // Label7
    KonsShow value;
    KonsShow slope;                      // Label8, Edit8
    KonsShow modifyObject;               // CheckBox1
    KonsShow newPointGroup;              // GroupBox3
    KonsShow valueGroup;                 // GroupBox4
    bool saveEnabled;
    KonsShow computeEnabled;             // Keep, Hidden (disabled) or Shown (enabled)
    KonsShow shortest1, shortest2;       // CheckBox2, CheckBox3
};

// Keep, hidden, shown.
constexpr KonsShow Kk = KonsShow::Keep, Kh = KonsShow::Hidden, Ks = KonsShow::Shown;
// The first row doubles as the fallback of konsMode. Rows with saveEnabled false wait for
// showResult to enable "&Gem"; 810 and 811 have it enabled from the start, because "&Beregn" is
// disabled for them and no computed point would ever enable it.
constexpr KonsMode konsModes[] = {
    {801, "Skæring: linie/linie", "1. linie", "2. linie", Ks, "Parallelafstand", Ks, nullptr, Kh, Kk, Kk, Ks, Kh, false, Ks, Kh, Kh},
    {802, "Forlæng til skæring 1", "1. linie", "2. linie", Ks, "Parallelafstand", Ks, nullptr, Kh, Kk, Kh, Ks, Kh, false, Ks, Ks, Kh},
    {803, "Forlæng til skæring 2", "1. linie", "2. linie", Ks, "Parallelafstand", Ks, nullptr, Kh, Kk, Kh, Ks, Kh, false, Ks, Ks, Ks},
    {804, "Vinkel mellem 2 linier", "1. linie", "2. linie", Ks, nullptr, Kh, "Vinkel:", Ks, Ks, Kh, Kh, Ks, false, Kk, Kh, Kh},
    {810, "Hjørne Afskæring: Cirkelbue", "1. linie", "2. linie", Ks, nullptr, Kh, "Radius:", Ks, Kk, Ks, Kh, Ks, true, Kh, Kh, Kh},
    {811, "Hjørne Afskæring: Linie", "1. linie", "2. linie", Ks, nullptr, Kh, "Længde:", Ks, Kh, Ks, Kh, Ks, true, Kh, Kh, Kh},
    {812, "Fremskæring", "1. opstilling", "2. opstilling", Kh, "Vinkel", Ks, nullptr, Kh, Kk, Kh, Ks, Kh, false, Ks, Kh, Kh},
};

// The reference is into a static table, so callers may keep it.
const KonsMode &konsMode(int command)
{
    for (const KonsMode &mode : konsModes) {
        if (mode.command == command)
            return mode;
    }
    // An unknown command gets the mode of 801 instead of failing, so callers need no check of
    // their own.
    return konsModes[0];
}

// Keep must leave the widget untouched; treating it as "not Shown" would hide it.
void konsApply(QWidget *widget, KonsShow show)
{
    if (show != KonsShow::Keep)
        widget->setVisible(show == KonsShow::Shown);
}

// The line computations work in the plane, so the height is dropped here.
QPointF konsPlane(const XYZType &p) { return {p.x, p.y}; }

// Tells whether a remembered record may still be used. The pointer is only compared until it is
// met in the list, so one to a record already freed is never read through. nullptr matches nothing
// and gives false, and so does a record that is listed but marked in slettet.
bool konsListed(const punkttype *record)
{
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p == record)
            return p->slettet == 0;
    }
    return false;
}

// The edit red, and the error window names the field and what it takes.
void konsMarkRefused(const NumberField &field)
{
    TConstructionWindow::setFound(*field.edit, false);
    field.edit->setFocus();
    err_win(numberFieldMessage(field, field.edit->text()));
}

// What a line may be moved parallel by, either way, in metres: what the
// document can hold.
constexpr NumberRange konsParallelRange = signedLengthRange;

}  // namespace

// All edits and buttons are made first and placed in their groups afterwards, so the order of
// creation does not depend on the layout code. applyMode comes last because it reaches into nearly
// all of them.
TKonsPktForm::TKonsPktForm(CommandFacets &context, QWidget *parent)
    : TConstructionWindow(QStringLiteral("TKonsPktForm"), QStringLiteral("Konstruktions-punkter"), context, parent)
{
    // Each line's fields are made in the order they stand on the screen,
    // which is the order Tab and Enter go through them: its two points
    // with their picks, its parallel distance, then the line's pick.
    const auto pointRow = [this](int index) {
        // index counts from 1, as in the object names and captions, while the arrays count from 0.
        // The handlers capture it by value, since they run long after this call has returned.
        const QString n = QString::number(index);
        P[std::size_t(index - 1)] =
            PointRow{numberEdit(QStringLiteral("P%1PnrEdit").arg(n), [this, index] { lookUpNumber(index); }),
                     numericEdit(QStringLiteral("P%1XEdit").arg(n)), numericEdit(QStringLiteral("P%1YEdit").arg(n)),
                     numericEdit(QStringLiteral("P%1ZEdit").arg(n))};
        // Points 1 to 4 get the button numbers 2, 3, 5 and 6; 1 and 4 are left for the line picks,
        // which are made below.
        PointButton[std::size_t(index - 1)] = button(QStringLiteral("PngSpeedButton%1").arg(index <= 2 ? index + 1 : index + 2),
                                                     QStringLiteral("Pkt %1").arg(n), [this, index] { PointButtonClick(index); });
        PointButton[std::size_t(index - 1)]->setToolTip(QStringLiteral("Udpeg punkt"));
    };
    pointRow(1);
    pointRow(2);
    paralEdit1 = numericEdit(QStringLiteral("paralEdit1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Gem korteste segment"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    PngSpeedButton1 = button(QStringLiteral("PngSpeedButton1"), QStringLiteral("Linje"), [this] { L1UdpegClick(); });
    pointRow(3);
    pointRow(4);
    paralEdit2 = numericEdit(QStringLiteral("paralEdit2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Gem korteste segment"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    PngSpeedButton4 = button(QStringLiteral("PngSpeedButton4"), QStringLiteral("Linje"), [this] { L2UdpegClick(); });
    for (QPushButton *lineButton : {PngSpeedButton1, PngSpeedButton4})
        lineButton->setToolTip(QStringLiteral("Udpeg linje"));
    paralEdit1->setText(QStringLiteral("0.0"));
    paralEdit2->setText(QStringLiteral("0.0"));
    Label5 = new QLabel(QStringLiteral("Parallelafstand"), this);
    Label6 = new QLabel(QStringLiteral("Parallelafstand"), this);

    const auto lineGroup = [this](const char *name, const char *caption, int first, QLabel *label, QLineEdit *paral,
                                  QCheckBox *shortest, QPushButton *lineButton) {
        auto *group = new QGroupBox(QLatin1String(caption), this);
        group->setObjectName(QLatin1String(name));
        auto *grid = new QGridLayout(group);
        addRowHeadings(*grid, 0, 1);
        grid->addWidget(lineButton, 0, 5);
        for (int i = 0; i < 2; ++i) {
            grid->addWidget(new QLabel(QStringLiteral("Pkt %1").arg(first + i)), i + 1, 0);
            addPointRow(*grid, i + 1, 1, P[std::size_t(first - 1 + i)]);
            grid->addWidget(PointButton[std::size_t(first - 1 + i)], i + 1, 5);
        }
        grid->addWidget(label, 3, 0, 1, 2);
        grid->addWidget(paral, 3, 2);
        grid->addWidget(shortest, 3, 3, 1, 3);
        return group;
    };
    GroupBox1 = lineGroup("GroupBox1", "Linje 1", 1, Label5, paralEdit1, CheckBox2, PngSpeedButton1);
    GroupBox2 = lineGroup("GroupBox2", "Linje 2", 3, Label6, paralEdit2, CheckBox3, PngSpeedButton4);

    // The number edit is a plain QLineEdit without a look-up, since it names a point to be made,
    // not one to be found.
    Pn = PointRow{new QLineEdit(this), numericEdit(QStringLiteral("PnXEdit")), numericEdit(QStringLiteral("PnYEdit")),
                  numericEdit(QStringLiteral("PnZEdit"))};
    Pn.nr->setObjectName(QStringLiteral("PnPnrEdit"));
    PnKodEdit = new QLineEdit(this);
    PnKodEdit->setObjectName(QStringLiteral("PnKodEdit"));
    GroupBox3 = new QGroupBox(QStringLiteral("Nyt punkt"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *newGrid = new QGridLayout(GroupBox3);
    addRowHeadings(*newGrid, 0, 0);
    newGrid->addWidget(new QLabel(QStringLiteral("Kode")), 0, 4);
    addPointRow(*newGrid, 1, 0, Pn);
    newGrid->addWidget(PnKodEdit, 1, 4);

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    Label7 = new QLabel(QStringLiteral("Vinkel:"), this);
    VinkelEdit1 = numericEdit(QStringLiteral("VinkelEdit1"));
    Label8 = new QLabel(QStringLiteral("Z-vinkel"), this);
    Edit8 = new QLineEdit(this);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    // Filled by computeAngle only; a typed value would have no effect on any computation here.
    Edit8->setReadOnly(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Modif. objekt"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *valueGrid = new QGridLayout(GroupBox4);
    valueGrid->addWidget(Label7, 0, 0);
    valueGrid->addWidget(VinkelEdit1, 0, 1);
    valueGrid->addWidget(Label8, 1, 0);
    valueGrid->addWidget(Edit8, 1, 1);
    valueGrid->addWidget(CheckBox1, 0, 2);

    const OkCancelButtons saveClose = saveCloseButtons([this] { Button1Click(); });
    Button1 = saveClose.ok;
    Button2 = saveClose.cancel;
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("&Beregn"), [this] { Button3Click(); });
    QHBoxLayout *buttons = saveClose.row;
    buttons->insertWidget(0, Button3);
    auto *layout = new QVBoxLayout(this);
    for (QGroupBox *group : {GroupBox1, GroupBox2, GroupBox3, GroupBox4})
        layout->addWidget(group);
    layout->addLayout(buttons);
    // Each coordinate checked as it is left or entered, as "&Beregn" checks
    // it; the value fields by the mode (applyMode).
    for (int index = 1; index <= 4; ++index)
        watchNumberFields(rowFields(P[std::size_t(index - 1)], QStringLiteral("Pkt %1").arg(index)));
    watchNumberFields(rowFields(Pn, QStringLiteral("Nyt punkt")));
    applyMode();
}

// Built afresh at each call, because name and range follow m_command: the same edit holds an angle
// for 812 and a signed distance otherwise.
NumberField TKonsPktForm::lineValueField(int line) const
{
    const bool angles = m_command == 812;
    return {line == 1 ? paralEdit1 : paralEdit2,
            (angles ? QStringLiteral("Vinkel %1") : QStringLiteral("Parallelafstand %1")).arg(line),
            angles ? angleRange : konsParallelRange, true};
}

// The name is taken from the text of Label7, so the label must carry the caption of the mode
// before this is called.
NumberField TKonsPktForm::cornerValueField() const
{
    return {VinkelEdit1, numberFieldName(Label7->text()), m_command == 804 ? angleRange : lengthRange, true};
}

// Brings the widgets in line with m_command, which must be set beforehand. It changes no point row
// and no value, only what is shown, enabled and named.
void TKonsPktForm::applyMode()
{
    const KonsMode &mode = konsMode(m_command);
    setWindowTitle(QString::fromUtf8(mode.caption));
    if (mode.group1) {
        GroupBox1->setTitle(QString::fromUtf8(mode.group1));
        GroupBox2->setTitle(QString::fromUtf8(mode.group2));
    }
    konsApply(PngSpeedButton1, mode.lineButtons);
    konsApply(PngSpeedButton4, mode.lineButtons);
    if (mode.paralLabel) {
        Label5->setText(QString::fromUtf8(mode.paralLabel));
        Label6->setText(QString::fromUtf8(mode.paralLabel));
    }
    for (QWidget *widget : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label6),
                            static_cast<QWidget *>(paralEdit1), static_cast<QWidget *>(paralEdit2)})
        konsApply(widget, mode.paral);
    if (mode.valueLabel)
        Label7->setText(QString::fromUtf8(mode.valueLabel));
    konsApply(Label7, mode.value);
    konsApply(VinkelEdit1, mode.value);
    konsApply(Label8, mode.slope);
    konsApply(Edit8, mode.slope);
    konsApply(CheckBox1, mode.modifyObject);
    konsApply(GroupBox3, mode.newPointGroup);
    konsApply(GroupBox4, mode.valueGroup);
    // Set at every change of mode, so that a result computed under the previous command does not
    // leave "&Gem" enabled for 801 to 804 or 812.
    Button1->setEnabled(mode.saveEnabled);
    if (mode.computeEnabled != KonsShow::Keep)
        Button3->setEnabled(mode.computeEnabled == KonsShow::Shown);
    konsApply(CheckBox2, mode.shortest1);
    konsApply(CheckBox3, mode.shortest2);
    // The value fields go by the names and ranges of the mode.
    watchNumberFields({lineValueField(1), lineValueField(2), cornerValueField()});
    // Groups may have been hidden or shown, so the window is fitted to what is left.
    adjustSize();
}

void TKonsPktForm::start(int command)
{
    // Stores the command of the row found, not the argument, so an unknown one becomes 801 here
    // too and the later tests on m_command agree with the mode shown.
    m_command = konsMode(command).command;
    applyMode();
    show();
    raise();
    if (m_command == 812)
        PointButtonClick(1);
    else
        L1UdpegClick();
}

void TKonsPktForm::PointButtonClick(int index)
{
    // Set before the pick begins, because pointPicked reads it to know which row the answer
    // belongs to.
    m_pickStep = index;
    startPick(konsPointPick, QString());
}

void TKonsPktForm::L1UdpegClick() { startPick(konsLinePicks[0], QStringLiteral("Udpeg 1. linie")); }

void TKonsPktForm::L2UdpegClick() { startPick(konsLinePicks[1], QStringLiteral("Udpeg 2. linie")); }

// index must be 1 to 5; it is not checked, and 0 would run outside the array.
void TKonsPktForm::UpdateXYZ(int index, double x, double y, double z)
{
    writeRow(index == 5 ? Pn : P[std::size_t(index - 1)], x, y, z);
}

// The common end of picks and number look-ups. link is nullptr for a free position that belongs to
// no point record.
void TKonsPktForm::takePoint(int index, double x, double y, double z, punkttype *link)
{
    const PointRow &row = P[std::size_t(index - 1)];
    UpdateXYZ(index, x, y, z);
    for (QLineEdit *edit : {row.x, row.y, row.z})
        setFound(*edit, true);
    // The texts are read back after the row is written, so they are what the user sees, possibly
    // rounded. As long as they stand unchanged, readGivenPoints uses the exact x and y kept here
    // and no precision is lost by way of the display. The generation ties link to the document it
    // came from.
    m_taken[std::size_t(index - 1)] = TakenPoint{x, y, z, row.x->text(), row.y->text(), link, documentGeneration};
}

void TKonsPktForm::pointPicked(QPointF at, double z, punkttype *snapped)
{
    const int index = m_pickStep;
    if (index < 1 || index > 4)
        return;
    const PointRow &row = P[std::size_t(index - 1)];
    row.nr->setText(snapped ? snapped->pktnr : QStringLiteral("P%1").arg(index));
    setFound(*row.nr, true);
    takePoint(index, at.x(), at.y(), z, snapped);
    showMarker(index, row.nr->text(), at);
}

void TKonsPktForm::linePicked(int line, punkttype &first, punkttype &second)
{
    const int index = line == 1 ? 1 : 3;
    int k = index;
    for (punkttype *end : {&first, &second}) {
        const PointRow &row = P[std::size_t(k - 1)];
        row.nr->setText(end->pktnr);
        setFound(*row.nr, true);
        takePoint(k, end->xp, end->yp, end->zp, end);
        showMarker(k, end->pktnr, QPointF(end->xp, end->yp));
        ++k;
    }
    mark_line(first.xp, first.yp, second.xp, second.yp);
    // For 810 and 811 the call of Button3Click computes nothing, but it still reports missing or
    // coinciding points right after the pick.
    if (line == 1)
        L2UdpegClick();
    else
        Button3Click();
}

// The new point is cleared first, since it was computed from the point now being replaced.
void TKonsPktForm::lookUpNumber(int index)
{
    clearRow(Pn);
    const PointRow &row = P[std::size_t(index - 1)];
    punkttype *found = findLivePoint(row.nr->text());
    setFound(*row.nr, found != nullptr);
    if (!found) {
        clearRow(row);
        // Without this the record of the earlier number would stay behind and could still be
        // matched against the row.
        m_taken[std::size_t(index - 1)].reset();
        endCommand();
        return;
    }
    takePoint(index, found->xp, found->yp, found->zp, found);
    showMarker(index, found->pktnr, QPointF(found->xp, found->yp));
}

// Works in two passes: all four numbers must be filled in before any coordinate is judged, so an
// unfinished set gives one plain message instead of a complaint about a single field.
std::optional<std::array<TKonsPktForm::GivenPoint, 4>> TKonsPktForm::readGivenPoints()
{
    for (const PointRow &row : P) {
        if (row.nr->text().trimmed().isEmpty()) {
            err_win(QStringLiteral("Udpeg først udgangs-punkter"));
            return std::nullopt;
        }
    }
    std::array<GivenPoint, 4> points;
    for (std::size_t i = 0; i < 4; ++i) {
        const PointRow &row = P[i];
        // The plane coordinates must be there; the height may be none.
        std::vector<NumberField> fields = rowFields(row, QStringLiteral("Pkt %1").arg(i + 1));
        // The first two fields are x and y. A missing height is accepted and dealt with by the
        // computations that use it.
        fields[0].optional = false;
        fields[1].optional = false;
        for (const NumberField &field : fields) {
            if (!numberFieldTaken(field)) {
                konsMarkRefused(field);
                return std::nullopt;
            }
        }
        const FieldValue x = readField(*row.x);
        const FieldValue y = readField(*row.y);
        const FieldValue z = readField(*row.z);
        for (QLineEdit *edit : {row.x, row.y, row.z})
            setFound(*edit, true);
        const std::optional<TakenPoint> &taken = m_taken[i];
        // Both texts must be unchanged; editing just x or just y drops the exact position and the
        // record together, as the point is then another one. The height is not compared and is
        // read from its edit in either case.
        if (taken && taken->xText == row.x->text() && taken->yText == row.y->text()) {
            points[i].at = XYZType{taken->x, taken->y, z.value};
            // The generation is tested because a pointer from an earlier document could by chance
            // equal the address of a new record. If either test fails, the position is still used,
            // only without a record.
            if (taken->generation == documentGeneration && konsListed(taken->link))
                points[i].link = taken->link;
        } else {
            double a = x.value, b = y.value;
            // Typed coordinates stand in the axis order of the user and must be turned into the
            // internal one. Taken positions are internal already and skip this.
            axisToIntern(a, b);
            points[i].at = XYZType{a, b, z.value};
        }
    }
    return points;
}

// Distances are measured in the plane, so two points straight above each other count as the same.
// The lines may share one end, as A-B and B-C do at a corner.
bool TKonsPktForm::refuseCoinciding(const std::array<GivenPoint, 4> &points) const
{
    const auto same = [&points](int i, int j) {
        return dist2D(points[std::size_t(i)].at.x, points[std::size_t(i)].at.y, points[std::size_t(j)].at.x,
                      points[std::size_t(j)].at.y) < givenPointsTol;
    };
    if (same(0, 1)) {
        err_win(QStringLiteral("Punkter på linje 1 kan ikke være ens"));
        return true;
    }
    if (same(2, 3)) {
        err_win(QStringLiteral("Punkter på linje 2 kan ikke være ens"));
        return true;
    }
    // Compared in both directions: A-B against B-A is the same line and is refused too.
    if ((same(0, 2) && same(1, 3)) || (same(0, 3) && same(1, 2))) {
        err_win(QStringLiteral("Linjer kan ikke være ens"));
        return true;
    }
    return false;
}

// An empty edit gives 0.0, while nullopt means a refused text that has already been reported, so
// callers just return. Accepting a value also takes away the red mark of an earlier refusal.
std::optional<double> TKonsPktForm::readValue(const NumberField &field)
{
    if (!numberFieldTaken(field)) {
        konsMarkRefused(field);
        return std::nullopt;
    }
    setFound(*field.edit, true);
    return numberFieldValue(field).value_or(0.0);
}

void TKonsPktForm::Button3Click()
{
    // A computation that fails leaves no point of the one before.
    if (m_command >= 801 && m_command <= 803) {
        clearRow(Pn);
        Button1->setEnabled(false);
    }
    // Button3Click shows no message of its own here; both checks have told the user already when
    // they fail.
    const std::optional<std::array<GivenPoint, 4>> points = readGivenPoints();
    if (!points || refuseCoinciding(*points))
        return;
    // 801 to 803 share one computation and differ only in what is saved. 810 and 811 end in the
    // default branch with nothing but the checks above done.
    switch (m_command) {
    case 801:
    case 802:
    case 803: computeIntersection(*points); break;
    case 804: computeAngle(*points); break;
    case 812: computeForward(*points); break;
    default: break;
    }
}

// Counts on from the last point in the list, not from the highest number in use. A document
// without points starts at "1".
void TKonsPktForm::proposeNewPoint()
{
    QString nr = QStringLiteral("1");
    if (numPkt >= 1 && pktLast)
        nextPktnr(nr, pktLast->pktnr, false);
    QString kode;
    makeKode(kode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    Pn.nr->setText(nr);
    PnKodEdit->setText(kode);
}

// The cut is found in the plane, so the new point gets no height. Enabling "&Gem" belongs here
// because this is reached only with a point to save.
void TKonsPktForm::showResult(QPointF at)
{
    UpdateXYZ(5, at.x(), at.y(), undefReal);
    Button1->setEnabled(true);
    markPosition(at);
}

// Both distances are read before anything is written, so a refused one leaves number, code and
// m_lines as they were.
void TKonsPktForm::computeIntersection(const std::array<GivenPoint, 4> &points)
{
    const std::optional<double> d1 = readValue(lineValueField(1));
    if (!d1)
        return;
    const std::optional<double> d2 = readValue(lineValueField(2));
    if (!d2)
        return;
    proposeNewPoint();
    const LineEnds line1 = parallelLine({konsPlane(points[0].at), konsPlane(points[1].at)}, *d1);
    const LineEnds line2 = parallelLine({konsPlane(points[2].at), konsPlane(points[3].at)}, *d2);
    // Kept as moved by the distances, not as picked. This happens before the cut is known, so
    // m_lines being set does not prove that a cut was found.
    m_lines = std::array<LineEnds, 2>{line1, line2};
    const std::optional<QPointF> cut = linesIntersection(line1, line2);
    // Lines that are parallel have no cut; "&Gem" then stays disabled, as Button3Click left it.
    if (!cut) {
        err_win(QStringLiteral("Fejl i beregning"));
        return;
    }
    showResult(*cut);
}

void TKonsPktForm::writePointLines(const std::array<GivenPoint, 4> &points, bool withParallels) const
{
    static const char *const titles[] = {"1. linie 1. pkt.: ", "1. linie 2. pkt.: ", "2. linie 1. pkt.: ",
                                         "2. linie 2. pkt.: "};
    for (std::size_t i = 0; i < 4; ++i) {
        // y is passed before x, and the height is given as undefined because these constructions
        // lie in the plane.
        result_point(QLatin1String(titles[i]), P[i].nr->text(), points[i].at.y, points[i].at.x, undefReal);
        if (withParallels && i % 2 == 1)
            result_write(QStringLiteral("Paral : ") + (i == 1 ? paralEdit1 : paralEdit2)->text());
    }
}

// Yields no point, so "&Gem" stays disabled. The angle goes both to the result output and to
// VinkelEdit1, which serves as an output in this mode.
void TKonsPktForm::computeAngle(const std::array<GivenPoint, 4> &points)
{
    static const char *const titles[] = {"1. linie 1. pkt.: ", "1. linie 2. pkt.: ", "2. linie 1. pkt.: ",
                                         "2. linie 2. pkt.: "};
    for (std::size_t i = 0; i < 4; ++i)
        result_point(QLatin1String(titles[i]), P[i].nr->text(), points[i].at.y, points[i].at.x, points[i].at.z);
    const double angle =
        radToAngle(angleBetweenLines({konsPlane(points[0].at), konsPlane(points[1].at)}, {konsPlane(points[2].at), konsPlane(points[3].at)}));
    result_write(QStringLiteral("Vinkel = ") + fmtReal(angle, 11, angleDecimals).trimmed());
    VinkelEdit1->setText(fmtReal(angle, 12, angleDecimals).trimmed());
    // One missing height makes the difference of slopes meaningless, so the field is emptied
    // rather than left with the value of an earlier run.
    const bool heights = std::all_of(points.begin(), points.end(), [](const GivenPoint &p) { return !isUndef(p.at.z); });
    if (!heights) {
        Edit8->clear();
        return;
    }
    // Rise over length in space: a rise of 3 over 4 in the plane has length 5 and gives asin(0.6),
    // about 36.87 degrees. The length cannot be zero, since refuseCoinciding has turned away ends
    // that coincide in the plane.
    const auto slope = [](const XYZType &a, const XYZType &b) {
        return std::asin((b.z - a.z) / dist3D(a.x, a.y, a.z, b.x, b.y, b.z));
    };
    Edit8->setText(fmtReal(radToAngle(slope(points[2].at, points[3].at) - slope(points[0].at, points[1].at)), 12,
                           angleDecimals)
                       .trimmed());
}

// Points 1 and 3 are the stations, 2 and 4 what they sight at. Both angles are read first, so a
// refused one writes nothing to the result output.
void TKonsPktForm::computeForward(const std::array<GivenPoint, 4> &points)
{
    const std::optional<double> a1 = readValue(lineValueField(1));
    if (!a1)
        return;
    const std::optional<double> a2 = readValue(lineValueField(2));
    if (!a2)
        return;
    proposeNewPoint();
    static const char *const titles[] = {"1. Opstilling: ", "1. Sigte     : ", "2. Opstilling: ", "2. Sigte     : "};
    for (std::size_t i = 0; i < 4; ++i)
        result_point(QLatin1String(titles[i]), P[i].nr->text(), points[i].at.y, points[i].at.x, points[i].at.z);
    const bool ne = axisOrder == QLatin1String("NE");
    // The typed angles are in the user's unit and are converted to radians; the axis order goes
    // along because the positions passed are internal ones.
    const LineEnds ray1 = forwardRay(konsPlane(points[0].at), konsPlane(points[1].at), angleToRad(*a1), ne);
    const LineEnds ray2 = forwardRay(konsPlane(points[2].at), konsPlane(points[3].at), angleToRad(*a2), ne);
    m_lines = std::array<LineEnds, 2>{ray1, ray2};
    const std::optional<QPointF> cut = linesIntersection(ray1, ray2);
    if (!cut) {
        err_win(QStringLiteral("Fejl i beregning"));
        return;
    }
    showResult(*cut);
}

// Uses the same numbers 1 to 4 that pointPicked, linePicked and lookUpNumber give to showMarker.
void TKonsPktForm::closeSteps()
{
    for (int k = 1; k <= 4; ++k)
        hideMarker(k);
}
