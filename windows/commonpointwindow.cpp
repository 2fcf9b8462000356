/*
 * Holds the pairs as cell text and lets the picking, the computation and the map drawing work on
 * that text. Numbers and coordinates come from a map pick, from typing, from the namesake search
 * or from the computation, and what the window writes itself goes through setCell, whose guard
 * m_writing keeps it from being taken for typing. The row numbers passed between the methods start
 * at 1 and are turned into the grid's rows from 0 at the widget calls. m_row and m_side follow the
 * grid's current cell and decide which half of which row a pick fills. Coordinates stand in the
 * grid in the project's axis order, so marks and Panorrtil1Click turn them back to internal ones
 * before drawing or moving the view.
 */
#include "windows/commonpointwindow.h"

#include "calc/commonpointtransform.h"
#include "commandfacets/commandfacets.h"
#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "params/zupopar.h"
#include "pictures/picturetable.h"
#include "render/labels.h"
#include "render/previews.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <unordered_map>
#include <vector>

namespace {

// The grid as the computation sees it.
class GridCells : public CommonPointCells {
public:
    explicit GridCells(TtransFrm &form) : m_form(form) {}
    QString text(int row, int column) const override { return m_form.cell(row, column); }
    // Results of the computation go through setCell too; written straight into the grid they could
    // start a point lookup in typedNumber.
    void setText(int row, int column, const QString &text) override { m_form.setCell(row, column, text); }

private:
    TtransFrm &m_form;
};

QPushButton *windowButton(QWidget *parent, const char *name, const QString &caption, const QString &hint = QString())
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the window could
    // then click one of them.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *resultField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

QCheckBox *windowCheckBox(QWidget *parent, const char *name, const QString &caption, const QString &hint = QString())
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    return box;
}

// Half the size in pixels of the symbol of a pair's point.
constexpr int markRadius = 4;

// Turns a side's number column into its slot in m_found: 1 gives 0 and 5 gives 1.
int sideIndex(int side) { return side == TtransFrm::localSide ? 0 : 1; }

// The first undeleted point of exactly this number; nullptr for none. The
// index of numbers spares the walk for a number that no point has, which
// is what most keystrokes give.
const punkttype *pointNumbered(const QString &number)
{
    // The index only answers whether the number is there, so a hit still needs the walk. The walk
    // passes over deleted points and can therefore end in nullptr even after a positive answer.
    if (number.isEmpty() || !pktnrExists(number))
        return nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet == 0 && p->pktnr == number)
            return p;
    }
    return nullptr;
}

}  // namespace

// m_found gets one entry more than the grid has rows, so that the row numbers from 1 index it
// directly; entry 0 stays unused.
TtransFrm::TtransFrm(CommandFrame &frame, MapView &map, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_map(map), m_found(std::size_t(commonPointRows) + 1, std::array<bool, 2>{false, false})
{
    setObjectName(QStringLiteral("transFrm"));
    setWindowTitle(QStringLiteral("Transformation"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    StringGrid1 = new QTableWidget(commonPointRows, commonPointColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setToolTip(QStringLiteral("Højreklik for menu"));
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(88);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Column 0 holds the row number, which a leading "*" marks as not to be used. The signals are
    // connected further down, so nothing reacts to this filling.
    for (int row = 1; row <= commonPointRows; ++row)
        setCell(row, 0, QString::number(row));

    Edit1 = resultField(this, "Edit1");
    Edit2 = resultField(this, "Edit2");
    Edit3 = resultField(this, "Edit3");
    MfakCheckBox = windowCheckBox(this, "MfakCheckBox", QStringLiteral("Skalering=1.0"));
    D3CheckBox = windowCheckBox(this, "D3CheckBox", QStringLiteral("3D"), QStringLiteral("Beregn 3D-transformation"));
    AffinCheckBox = windowCheckBox(this, "AffinCheckBox", QStringLiteral("Affin"));

    Button3 = windowButton(this, "Button3", QStringLiteral("&Beregn"),
                     QStringLiteral("Beregn transformation udfra udpegede punkter"));
    Button4 = windowButton(this, "Button4", QStringLiteral("&Slet alle"));
    UdpegButton = windowButton(this, "UdpegButton", QStringLiteral("&Udpeg"),
                         QStringLiteral("Peg først ovenfor i kolonne for lokal eller system-punkt"));
    Button5 = windowButton(this, "Button5", QStringLiteral("Benyt &ikke"));
    // Both buttons come without an action of their own, because their clicks are connected to
    // Button1Click and Button2Click below.
    const OkCancelButtons okLuk = addOkCancelButtons(*this, OkAccepts::No,
                                                     {.okName = "Button1", .cancelName = "Button2", .cancelCaption = "&Luk",
                                                      .okDefault = false, .cancelDoes = CancelDoes::Nothing, .inRow = false});
    Button1 = okLuk.ok;
    Button1->setToolTip(QStringLiteral("Transformér punkter og afslut"));
    Button2 = okLuk.cancel;
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    struct MenuItem {
        const char *name;
        QString caption;
        void (TtransFrm::*handler)();
    };
    const MenuItem items[] = {
        {"P3Udpeg", QStringLiteral("&Udpeg"), &TtransFrm::P3UdpegClick},
        {"Panorrtil1", QStringLiteral("Panorér til"), &TtransFrm::Panorrtil1Click},
        {"Vis1", QStringLiteral("&Vis alle"), &TtransFrm::Vis1Click},
        {"Slet1", QStringLiteral("&Slet"), &TtransFrm::Slet1Click},
        {"Benytikke1", QStringLiteral("&Benyt ikke"), &TtransFrm::Button5Click},
        {"Luk1", QStringLiteral("&Luk"), nullptr},
    };
    for (const MenuItem &item : items) {
        QAction *action = PopupMenu1->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        // "&Luk" carries no handler: choosing it closes the menu and leaves the window open.
        if (item.handler)
            connect(action, &QAction::triggered, this, item.handler);
    }

    // The position arrives in the coordinates of the grid's viewport, not of the grid with its
    // header, so it is mapped from the viewport.
    connect(StringGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
    // cellChanged comes for writes by the program and for a new text colour as well as for typing,
    // hence the test of m_writing. Only the two number columns start a lookup; a typed coordinate
    // is left as it stands. The signal counts rows from 0, typedNumber from 1.
    connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_writing && (column == localSide || column == systemSide))
            typedNumber(row + 1, column);
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { P3UdpegClick(); });
    // The target of a pick follows the current cell at once. If the user moves in the grid before
    // the map is clicked, the pick goes to the new cell.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { takeCurrentCell(); });
    connect(Button3, &QPushButton::clicked, this, &TtransFrm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TtransFrm::Button4Click);
    connect(UdpegButton, &QPushButton::clicked, this, &TtransFrm::P3UdpegClick);
    connect(Button5, &QPushButton::clicked, this, &TtransFrm::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TtransFrm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TtransFrm::Button2Click);
    // clicked is not emitted by setChecked, so code that sets the box itself must also call
    // D3CheckBoxClick to keep "Affin" in step.
    connect(D3CheckBox, &QCheckBox::clicked, this, &TtransFrm::D3CheckBoxClick);

    auto *pick = new QGroupBox(QStringLiteral("Transformationspunkt - Peg i tabel og tryk : Udpeg"), this);
    auto *pickRow = new QHBoxLayout(pick);
    pickRow->addWidget(UdpegButton);
    pickRow->addWidget(Button5);
    pickRow->addWidget(Button4);
    pickRow->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Middelfejl"), Edit1);
    fields->addRow(QStringLiteral("Skalering"), Edit2);
    fields->addRow(QStringLiteral("Antal punkter"), Edit3);
    auto *choices = new QVBoxLayout;
    for (QCheckBox *box : {MfakCheckBox, D3CheckBox, AffinCheckBox})
        choices->addWidget(box);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Button3, Button1, Button2})
        buttons->addWidget(b);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(fields);
    bottom->addLayout(choices);
    bottom->addStretch();
    bottom->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(pick);
    layout->addLayout(bottom);
    resize(1000, 420);
    setHeadings();
}

QString TtransFrm::cell(int row, int column) const
{
    // A cell that was never written has no item and reads as empty text.
    const QTableWidgetItem *item = StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

void TtransFrm::setCell(int row, int column, const QString &text)
{
    // The former value is put back at the end instead of false, so that a write made inside
    // another guarded write does not lift the outer guard.
    const bool writing = m_writing;
    m_writing = true;
    if (QTableWidgetItem *item = StringGrid1->item(row - 1, column))
        item->setText(text);
    else
        StringGrid1->setItem(row - 1, column, new QTableWidgetItem(text));
    m_writing = writing;
}

bool TtransFrm::found(int row, int side) const { return m_found[std::size_t(row)][std::size_t(sideIndex(side))]; }

void TtransFrm::setFound(int row, int side, bool value)
{
    m_found[std::size_t(row)][std::size_t(sideIndex(side))] = value;
    // A new colour is a change of the cell too, not a typed number.
    const bool writing = m_writing;
    m_writing = true;
    // The colour belongs to the item, so the cell must have been written once before this call;
    // without an item only the flag is kept. The colour also outlives a change of text, which is
    // why whoever writes a number has to call setFound after it.
    if (QTableWidgetItem *item = StringGrid1->item(row - 1, side))
        item->setForeground(value ? palette().text() : QBrush(Qt::red));
    m_writing = writing;
}

void TtransFrm::setCurrentCell(int row, int column) { StringGrid1->setCurrentCell(row - 1, column); }

void TtransFrm::takeCurrentCell()
{
    // With no current cell the grid answers -1, and the last row and side stay in force.
    if (StringGrid1->currentRow() < 0)
        return;
    m_row = StringGrid1->currentRow() + 1;
    // Columns 0 to 4 count as the local side and the rest as the system side, the difference
    // columns included. Grid row 2, column 7 thus gives m_row 3 and systemSide.
    m_side = StringGrid1->currentColumn() < systemSide ? localSide : systemSide;
}

// The order of the list is the column layout that the other methods rely on: 0 the row, 1 the
// local number, 2 to 4 its coordinates, 5 the system number, 6 to 8 its coordinates, 9 to 11 the
// differences.
void TtransFrm::setHeadings()
{
    const QString number = trimBlanks(headPktnr);
    const QStringList coords = {headCoord1, headCoord2, headCoord3};
    QStringList headings = {QStringLiteral("Punkt"), QStringLiteral("Lok-") + number};
    for (const QString &c : coords)
        headings << trimBlanks(c) + QStringLiteral("-lok");
    headings << QStringLiteral("Sys-") + number;
    for (const QString &c : coords)
        headings << trimBlanks(c) + QStringLiteral("-sys");
    for (const QString &c : coords)
        headings << QStringLiteral("dif-") + c;
    StringGrid1->setHorizontalHeaderLabels(headings);
}

void TtransFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The headings are built anew at each showing, so that a change in the names of the number or
    // the axes reaches a window that was made earlier.
    setHeadings();
    fillNamesakes();
}

// Works in two passes, so that the list is not searched once per selected point: the first
// collects the shown unselected points by number, the second looks up each shown selected point. A
// selected point 12 with two unselected namesakes gives two rows with the same local half. Writing
// starts at row 1 over what stands there, and rows after the last pair keep their contents.
void TtransFrm::fillNamesakes()
{
    // A standard map, not a QMultiHash: Qt grows its hash inside an
    // insertion that may not throw, so that where the memory runs out there
    // the program would end; this one throws std::bad_alloc.
    std::unordered_map<QString, std::vector<const punkttype *>> unselected;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->vis && !p->selected)
            unselected[p->pktnr].push_back(p);
    }
    int row = 0;
    for (const punkttype *p = pktFirst; p != nullptr && row < commonPointRows; p = p->next) {
        if (!p->vis || !p->selected)
            continue;
        const auto found = unselected.find(p->pktnr);
        if (found == unselected.end())
            continue;
        for (const punkttype *other : found->second) {  // in the list's order
            // The outer condition is only tested between points, so this one stops in the midst of
            // a point with several namesakes. After row 999 the count goes to 1000, the inner loop
            // breaks and the outer condition then ends the walk.
            if (++row > commonPointRows)
                break;
            // Writing the plain number also takes away a "*" left on the row, so the new pair
            // takes part again.
            setCell(row, 0, QString::number(row));
            setCell(row, localSide, p->pktnr);
            setCell(row, systemSide, other->pktnr);
            setFound(row, localSide, true);
            setFound(row, systemSide, true);
            UpdateXYZ(localSide, row, p->xp, p->yp, p->zp);
            UpdateXYZ(systemSide, row, other->xp, other->yp, other->zp);
        }
    }
}

// Fills the three cells right of the side's number column; for side 5 these are columns 6, 7 and
// 8. Only the formatted text is kept, so whatever reads the cells later works with the rounding of
// fmtXY and fmtZ.
void TtransFrm::UpdateXYZ(int side, int row, double x, double y, double z)
{
    double first = 0.0, second = 0.0;
    internToGrid(x, y, first, second);
    setCell(row, side + 1, fmtXY(first).trimmed());
    setCell(row, side + 2, fmtXY(second).trimmed());
    setCell(row, side + 3, fmtZ(z).trimmed());
    // This only adds to the shown picture: if the row had another position before, its old mark
    // stays visible until the map is redrawn.
    Vis1Click();
}

// The coordinates come from the arguments even when a point was hit, so the caller has to pass
// that point's own position. For row 7 without a hit the number cell gets "7S" or "7T", and it
// turns red without any lookup.
void TtransFrm::pointPicked(const punkttype *hit, double x, double y, double z)
{
    if (hit) {
        setCell(m_row, m_side, hit->pktnr);
        setFound(m_row, m_side, true);
    } else {
        setCell(m_row, m_side, QString::number(m_row) + (m_side == localSide ? QLatin1Char('S') : QLatin1Char('T')));
        setFound(m_row, m_side, false);
    }
    UpdateXYZ(m_side, m_row, x, y, z);
}

void TtransFrm::typedNumber(int row, int column)
{
    const punkttype *point = pointNumbered(cell(row, column));
    if (point) {
        UpdateXYZ(column, row, point->xp, point->yp, point->zp);
    } else {
        // An unknown or emptied number also loses its coordinates; left in place, those of the
        // former number would enter the next computation under the new one.
        const QString dashes = fmtXY(undefReal).trimmed();
        for (int c = column + 1; c <= column + 3; ++c)
            setCell(row, c, dashes);
    }
    setFound(row, column, point != nullptr);
}

// Lists the local points first and the system points after them, so that Vis1Click paints the
// system marks on top where two coincide.
std::vector<CommonPointMark> TtransFrm::marks() const
{
    std::vector<CommonPointMark> result;
    for (int side : {localSide, systemSide}) {
        for (int row = 1; row <= commonPointRows; ++row) {
            // A "*" anywhere in column 0 takes both halves of the row out.
            if (cell(row, 0).contains(QLatin1Char('*')))
                continue;
            double first = 0.0, second = 0.0;
            // Each half is judged by itself, so a row with only its local coordinates still gives
            // one mark. The height is not needed for drawing and is not read.
            if (!commonPointCellNumber(cell(row, side + 1), first) || !commonPointCellNumber(cell(row, side + 2), second))
                continue;
            CommonPointMark mark;
            gridToIntern(first, second, mark.x, mark.y);
            mark.label = cell(row, side);
            mark.systemSide = side == systemSide;
            result.push_back(mark);
        }
    }
    return result;
}

void TtransFrm::P3UdpegClick()
{
    takeCurrentCell();
    // Picking for a row that was set aside brings it back into use, since the plain number
    // replaces the one with "*". Row and side must be settled before the command runs, because
    // pointPicked fills m_row and m_side.
    setCell(m_row, 0, QString::number(m_row));
    m_frame.runMenuItem(QLatin1String(commonPointPickCommand));
}

// Empties the three result fields first, so that no figures of an earlier run stand there
// meanwhile. The computation reads and writes the grid through GridCells; its summary is shown
// whether or not it succeeded, while the pairs are drawn only on success.
void TtransFrm::Button3Click()
{
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        edit->clear();
    GridCells grid(*this);
    CommonPointChoice choice;
    choice.fixedScale = MfakCheckBox->isChecked();
    choice.use3D = D3CheckBox->isChecked();
    choice.affine = AffinCheckBox->isChecked();
    CommonPointSummary summary;
    const bool computed = computeCommonPointTransform(grid, choice, summary);
    Edit1->setText(summary.meanError);
    Edit2->setText(summary.scale);
    Edit3->setText(summary.pairs);
    if (computed)
        Vis1Click();
}

void TtransFrm::Button1Click()
{
    // For the selection any result from 0 upwards counts as applied, so 0 still asks for a redraw
    // and a negative one does not.
    const bool applied = m_pictureMode ? applyCommonPointToPicture(curPict) : applyCommonPointTransform() >= 0;
    if (applied)
        m_frame.redrawWhenIdle();
}

void TtransFrm::setPictureMode(bool on)
{
    m_pictureMode = on;
    setWindowTitle(on ? QStringLiteral("Transformation af billede") : QStringLiteral("Transformation"));
}

// Empties column 0 as well; a row gets its number back when it is picked for or filled with
// namesakes.
void TtransFrm::Button4Click()
{
    for (int row = 1; row <= commonPointRows; ++row) {
        for (int column = 0; column < commonPointColumns; ++column)
            setCell(row, column, QString());
        setFound(row, localSide, false);
        setFound(row, systemSide, false);
    }
    // Making this cell current also moves the target of the next pick to the local point of row 1.
    setCurrentCell(1, 1);
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        edit->clear();
    m_map.hidePointMarker();
    // Only a redraw removes the drawn pairs; Vis1Click adds marks and does nothing when there are
    // none.
    m_map.redrawMap();
}

void TtransFrm::Button5Click()
{
    takeCurrentCell();
    const QString number = cell(m_row, 0);
    // "7" becomes "*7" and the next click makes it "7" again. An empty cell becomes "*", which
    // sets the row aside just the same.
    setCell(m_row, 0, number.startsWith(QLatin1Char('*')) ? number.mid(1) : QStringLiteral("*") + number);
}

void TtransFrm::Button2Click()
{
    m_map.hidePointMarker();
    hide();
}

void TtransFrm::Vis1Click()
{
    const std::vector<CommonPointMark> shown = marks();
    if (shown.empty())
        return;
    // The list is captured by reference, so the drawing has to run before this method returns.
    drawOnShownMap([&shown](DrawCanvas &canvas) {
        QPainter &painter = canvas.painter();
        painter.save();
        painter.setFont(labelFont.font);
        for (const CommonPointMark &mark : shown) {
            int px = 0, py = 0;
            // Going over to pixels first keeps the circle, the cross and the text offset equally
            // large at every zoom.
            worldToScreen(mark.x, mark.y, px, py);
            const QColor colour = mark.systemSide ? QColor(Qt::red) : QColor(Qt::blue);
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPoint(px, py), markRadius, markRadius);
            painter.drawLine(px - markRadius, py, px + markRadius, py);
            painter.drawLine(px, py - markRadius, px, py + markRadius);
            // drawText takes the baseline, so the ascent is added to place the top of the text 5
            // pixels below the point. For a point at (100, 200) and an ascent of 10 the text
            // starts at (105, 215).
            painter.drawText(QPoint(px + 5, py + 5 + painter.fontMetrics().ascent()), mark.label);
        }
        painter.restore();
    });
}

void TtransFrm::Panorrtil1Click()
{
    takeCurrentCell();
    double first = 0.0, second = 0.0;
    // Without two readable coordinates neither the view nor the stored last view is touched.
    if (!commonPointCellNumber(cell(m_row, m_side + 1), first) || !commonPointCellNumber(cell(m_row, m_side + 2), second))
        return;
    double x = 0.0, y = 0.0;
    gridToIntern(first, second, x, y);
    // Must come before the change below: curView gives a reference, and the view to return to
    // would otherwise already be the new one.
    saveLastView();
    view_type &view = curView();
    // The present width is handed on, so a view from 1000 to 1400 asks for 400 about the new
    // centre as well.
    squareViewAbout(view, x, y, view.xmax - view.xmin);
    m_map.redrawMap();
    // Has to follow the redraw, which wipes the marks drawn before.
    Vis1Click();
}

void TtransFrm::Slet1Click()
{
    takeCurrentCell();
    // Starts at column 1, so the row number stays, and with it a "*" that sets the row aside.
    for (int column = 1; column < commonPointColumns; ++column)
        setCell(m_row, column, QString());
    setFound(m_row, localSide, false);
    setFound(m_row, systemSide, false);
}

// Keeps 3D and affine from being chosen together. Unticking "3D" makes "Affin" available again but
// does not bring back a tick it had.
void TtransFrm::D3CheckBoxClick()
{
    if (D3CheckBox->isChecked())
        AffinCheckBox->setChecked(false);
    AffinCheckBox->setEnabled(!D3CheckBox->isChecked());
}
