/*
 * Supplies what the construction windows share: reading number fields, showing points in rows,
 * finding points, and storing the constructed one. Saving runs from saveConstructedPoint to
 * insertNewPoint, which checks the row and adds the point inside an undo step, and then on to the
 * protocol, the next number and the redraw. Fields hold coordinates in the typed axis order, while
 * the point list and the map use the internal one, so values are converted when a row is written
 * or read. Closing is gathered in reject, which lets the window end its own steps before the
 * command ends.
 */
#include "windows/constructionwindow.h"

#include "commandfacets/commandfacets.h"
#include "core/colors.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/screentransform.h"
#include "engine/typedaxisorder.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/windowstate.h"
#include "render/pointmarkers.h"
#include "render/previews.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString constructionWindowStateRoot = QStringLiteral("\\Software\\qel\\winstate\\tyx\\");

}  // namespace

FieldValue readField(const QLineEdit &edit)
{
    const QString text = edit.text().trimmed();
    // A text of nothing but dashes counts as undefined, like an empty one: "---" has three dashes
    // in three characters. "-5" has one in two and goes on to be read as a number.
    if (text.isEmpty() || (text.count(QLatin1Char('-')) == text.size()))
        return {FieldState::Undefined, undefReal};
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(text, value, pos, err);
    // The whole text must be the number, as the number check reads it (a
    // decimal point, no comma).
    if (err != 0 || isUndef(value) || !numberInRange(text, NumberRange::any()))
        return {FieldState::Invalid, undefReal};
    return {FieldState::Number, value};
}

// Walks the list for an exact match and passes over deleted points, whose numbers therefore count
// as free. The pointer leads into the list itself, not to a copy.
punkttype *findLivePoint(const QString &pktnr)
{
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet == 0 && p->pktnr == pktnr)
            return p;
    }
    return nullptr;
}

// left does the cutting, since leftJustified only pads by default: for width 5 "ab" gets three
// blanks and "abcdefg" becomes "abcde".
QString padOrCut(const QString &text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

QString constructionValueText(double value, int decimals) { return fmtReal(value, 12, decimals).trimmed(); }

TConstructionWindow::TConstructionWindow(const QString &className, const QString &caption, CommandFacets &context,
                                         QWidget *parent)
    : QDialog(parent), m_context(context)
{
    // The name has to be set before the position is restored, because stateKey is built from it.
    setObjectName(className);
    setWindowTitle(caption);
    setModal(false);
    platform::restoreWindowState(*this, stateKey(), platform::WindowKeeps::Position);
}

TConstructionWindow::~TConstructionWindow()
{
    // A window destroyed while visible no longer reaches its own hideEvent from the base
    // destructors, so the position is stored here. A hidden one has stored it already.
    if (isVisible())
        platform::saveWindowState(*this, stateKey(), platform::WindowKeeps::Position);
}

QString TConstructionWindow::stateKey() const { return constructionWindowStateRoot + objectName(); }

void TConstructionWindow::writeRow(const PointRow &row, double x, double y, double z)
{
    // x and y are copies, so the caller's internal coordinates stay as they were.
    axisToIntern2(x, y);
    row.x->setText(fmtXY(x).trimmed());
    row.y->setText(fmtXY(y).trimmed());
    row.z->setText(fmtZ(z).trimmed());
}

void TConstructionWindow::clearRow(const PointRow &row) { writeRow(row, undefReal, undefReal, undefReal); }

std::vector<NumberField> TConstructionWindow::rowFields(const PointRow &row, const QString &rowName)
{
    const QString name = rowName + QLatin1Char(' ');
    return {{row.x, name + QStringLiteral("X"), coordinateRange, true},
            {row.y, name + QStringLiteral("Y"), coordinateRange, true},
            {row.z, name + QStringLiteral("Z"), coordinateRange, true}};
}

// Gives the position in internal axis order, and nothing unless both fields hold numbers. The
// height plays no part, so callers must read it themselves.
std::optional<QPointF> TConstructionWindow::readPlane(const PointRow &row)
{
    const FieldValue x = readField(*row.x);
    const FieldValue y = readField(*row.y);
    if (x.state != FieldState::Number || y.state != FieldState::Number)
        return std::nullopt;
    double a = x.value, b = y.value;
    axisToIntern(a, b);
    return QPointF(a, b);
}

void TConstructionWindow::setFound(QLineEdit &edit, bool found)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, found ? Qt::black : Qt::red);
    edit.setPalette(palette);
}

// Y stands before X in the line. The prefix, the number and the blank fill 15 characters, so Y
// starts at the 16th; a number longer than 12 characters is cut here only, not in its field.
QString TConstructionWindow::givenPointLine(const PointRow &row)
{
    return QStringLiteral("  ") + padOrCut(row.nr->text(), 12) + QLatin1Char(' ') + row.y->text() +
           QLatin1Char(' ') + row.x->text() + QLatin1Char(' ') + row.z->text();
}

// As givenPointLine, but the code fills 10 characters after the number, so Y starts at the 25th.
QString TConstructionWindow::newPointLine(const PointRow &row, const QLineEdit &code)
{
    return QStringLiteral("  ") + padOrCut(row.nr->text(), 12) + padOrCut(code.text(), 10) + row.y->text() +
           QLatin1Char(' ') + row.x->text() + QLatin1Char(' ') + row.z->text();
}

bool TConstructionWindow::insertNewPoint(const PointRow &row, const QLineEdit &code, const QString &oprind)
{
    const std::optional<QPointF> at = readPlane(row);
    const FieldValue z = readField(*row.z);
    // An undefined height is accepted and stored as undefReal; only a text that is no number is
    // refused. Both checks come before the undo step is opened, so a refused point leaves no step
    // behind.
    if (!at || z.state == FieldState::Invalid) {
        err_win(QStringLiteral("Nyt punkt: koordinaterne er ikke tal"));
        return false;
    }
    const QString nr = row.nr->text();
    if (findLivePoint(nr)) {
        err_win(QStringLiteral("Punktnr ") + nr + QStringLiteral(" findes allerede. Indtast et nyt"));
        return false;
    }
    if (const Outcome opened = beginUndoStep(windowTitle()); !opened)
        err_win(opened.why());
    // Starts from the active settings for a new point; what is not set below keeps their values.
    NewPoint point = activeNewPoint();
    point.pktnr = nr;
    point.kode = code.text();
    point.oprind = oprind;
    point.x = at->x();
    point.y = at->y();
    point.z = z.value;
    punkttype *after = pktLast;
    insertPkt(after, point);
    keepUndoStep();
    return true;
}

void TConstructionWindow::saveConstructedPoint(const PointRow &row, const QLineEdit &code, const QString &oprind,
                                               QPushButton &save, bool uniqueNext,
                                               const std::function<void()> &writeProtocol)
{
    // After a refusal the number, the button and the map stay as they are, so the user can correct
    // the row and save again.
    if (!insertNewPoint(row, code, oprind))
        return;
    const QString nr = row.nr->text();
    // The protocol must be written while the row still shows the number just saved; further down
    // it gets the next one.
    writeProtocol();
    // Keeps the same construction from being saved a second time under the next number.
    save.setEnabled(false);
    QString next;
    nextPktnr(next, nr, uniqueNext);
    row.nr->setText(next);
    redrawMap();
}

// Returns the field's value, or nothing when it is empty, dashed or not acceptable. With tell a
// bad text is reported once: "abc" is told the first time and then passed over until the text
// changes or a valid value has been read, after which "abc" is told again.
std::optional<double> TConstructionWindow::typedValue(const NumberField &field, bool tell)
{
    QLineEdit &edit = *field.edit;
    std::optional<double> value;
    if (readField(edit).state != FieldState::Undefined)
        value = numberFieldValue(field);
    if (value) {
        m_told.remove(&edit);
        return value;
    }
    if (!tell)
        return std::nullopt;
    const auto told = m_told.constFind(&edit);
    if (told == m_told.constEnd() || *told != edit.text()) {
        // Noted before the report, so that a call arriving meanwhile finds the text here and does
        // not report it twice.
        m_told.insert(&edit, edit.text());
        readNumberField(field);
    }
    return std::nullopt;
}

QLineEdit *TConstructionWindow::numericEdit(const QString &name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMinimumWidth(90);
    return edit;
}

QLineEdit *TConstructionWindow::numberEdit(const QString &name, std::function<void()> onLeft)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaximumWidth(110);
    // editingFinished comes after Enter and when the edit loses the focus;
    // only a text the user changed is looked up.
    auto typed = std::make_shared<bool>(false);
    // textEdited comes only from the user's typing, not from setText, so the next number put in by
    // saveConstructedPoint starts no lookup. Both connections share the flag, which lives as long
    // as they do.
    connect(edit, &QLineEdit::textEdited, edit, [typed] { *typed = true; });
    connect(edit, &QLineEdit::editingFinished, edit, [typed, onLeft = std::move(onLeft)] {
        if (!*typed)
            return;
        *typed = false;
        // The flag is already down here, so a further editingFinished, for instance when onLeft
        // takes the focus away, does not run it again.
        onLeft();
    });
    return edit;
}

QPushButton *TConstructionWindow::button(const QString &name, const QString &caption, std::function<void()> onClick)
{
    auto *pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(name);
    // Enter in a field should end the editing there and not click a button.
    pushButton->setAutoDefault(false);
    connect(pushButton, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return pushButton;
}

OkCancelButtons TConstructionWindow::saveCloseButtons(std::function<void()> onSave)
{
    // "&Gem" does not accept the dialog, so the window stays open for the next point.
    const OkCancelButtons buttons = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = "&Gem", .okName = "Button1", .cancelName = "Button2", .cancelCaption = "&Luk", .okDefault = false});
    for (QPushButton *pushButton : {buttons.ok, buttons.cancel})
        pushButton->setAutoDefault(false);
    connect(buttons.ok, &QPushButton::clicked, this, [onSave = std::move(onSave)] { onSave(); });
    return buttons;
}

void TConstructionWindow::addRowHeadings(QGridLayout &grid, int row, int firstColumn)
{
    int column = firstColumn;
    for (const char *heading : {"Pnr", "X", "Y", "Z"})
        grid.addWidget(new QLabel(QLatin1String(heading)), row, column++);
}

void TConstructionWindow::addPointRow(QGridLayout &grid, int gridRow, int firstColumn, const PointRow &row)
{
    grid.addWidget(row.nr, gridRow, firstColumn);
    grid.addWidget(row.x, gridRow, firstColumn + 1);
    grid.addWidget(row.y, gridRow, firstColumn + 2);
    grid.addWidget(row.z, gridRow, firstColumn + 3);
}

void TConstructionWindow::hideEvent(QHideEvent *event)
{
    platform::saveWindowState(*this, stateKey(), platform::WindowKeeps::Position);
    QDialog::hideEvent(event);
}

void TConstructionWindow::closeEvent(QCloseEvent *event)
{
    // The event is ignored so that Qt does not close the window itself; reject does it and runs
    // the closing steps. Escape reaches reject directly through QDialog.
    event->ignore();
    reject();
}

void TConstructionWindow::reject()
{
    // The window's own steps are ended first, while it is still visible and the command still
    // runs. QDialog::reject is not called, so no rejected or finished signal is sent. The redraw
    // comes last and clears what was drawn on the shown map.
    closeSteps();
    hide();
    endCommand();
    redrawMap();
}

void TConstructionWindow::startPick(const char *pick, const QString &prompt) const
{
    m_context.startPick(QLatin1String(pick), prompt);
}

void TConstructionWindow::endCommand() const
{
    m_context.endCommand();
}

void TConstructionWindow::redrawMap() const
{
    m_context.redrawMap();
}

void TConstructionWindow::showMarker(int k, const QString &hint, QPointF at) const
{
    m_context.showMarker(k, hint, at.x(), at.y());
}

void TConstructionWindow::hideMarker(int k) const
{
    m_context.hideMarker(k);
}

// The mark exists only on the shown picture and is stored nowhere, so it must be drawn again after
// a redraw. The position is expected in internal coordinates, as readPlane returns them.
void TConstructionWindow::markPosition(QPointF at)
{
    drawOnShownMap([at](DrawCanvas &canvas) {
        int px = 0, py = 0;
        worldToScreen(at.x(), at.y(), px, py);
        canvas.setPenMode(PenMode::Copy);
        canvas.setPenColor(getColor(highlightColor));
        show_selected(canvas, px, py);
    });
}
