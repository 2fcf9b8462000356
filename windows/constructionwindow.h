#pragma once
// What the three construction windows share ("Nyt Punkt" TaddPktFrm, the
// trilateration window TaddPkt4Frm and "Konstruktions-punkter"
// TKonsPktForm): the rows of a given or new point (number and coordinate
// edits), reading and writing coordinates in the user's axis order, the
// look-up of a typed number, the lines of their protocol blocks, and the
// window itself: not modal, above the main window, its place kept in the
// window-state store under "\Software\qel\winstate\tyx\" + its class name.
//
// Enter moves to the next field, as in every window
// (core/numberfieldwatch.h); a number has a
// decimal point, and a comma is refused by the number check. A typed point number is looked up when its edit is left
// (Enter or another field), not at every key, so that typing "1001" never
// fetches the points "1", "10" and "100" on the way.
//
// The windows hand their picks to the map by name through the command
// context the construction commands give them, which register a row for
// each name (commands/construction/constructionpicks.h). GUI thread only.

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/records.h"

#include <QDialog>
#include <QPointF>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CommandFacets;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
struct punkttype;

// A point row: number and coordinates, the X edit first as the user reads
// them.
struct PointRow {
    QLineEdit *nr = nullptr;
    QLineEdit *x = nullptr;
    QLineEdit *y = nullptr;
    QLineEdit *z = nullptr;
};

// What a numeric edit holds.
enum class FieldState { Number, Undefined, Invalid };
struct FieldValue {
    FieldState state = FieldState::Invalid;
    double value = undefReal;
};
// A number (the first field, getReal), nothing (empty, or dashes as an
// undefined value shows) or something else.
FieldValue readField(const QLineEdit &edit);

// The live point whose number is exactly the text, searched from the head
// of the point list; nullptr when none.
punkttype *findLivePoint(const QString &pktnr);

// text padded with blanks or cut to width.
QString padOrCut(const QString &text, int width);

// A distance value as the windows show it: 12 wide with the decimals,
// blanks trimmed.
QString constructionValueText(double value, int decimals);

class TConstructionWindow : public QDialog {
    Q_OBJECT
public:
    // The window's picks are handed to the command context's frame, with
    // their prompt; the map's markers and redraw are its map view's.
    TConstructionWindow(const QString &className, const QString &caption, CommandFacets &context, QWidget *parent);
    ~TConstructionWindow() override;

    // Writes an internal position into a row, in the user's axis order
    // (coordinates with fmtXY, the height with fmtZ, blanks trimmed; an
    // undefined value as dashes).
    static void writeRow(const PointRow &row, double x, double y, double z);
    static void clearRow(const PointRow &row);
    // The coordinate and height edits of a point row as number fields: a
    // coordinate each, or nothing yet (empty, or dashes as an undefined
    // value shows), named by the row and the heading ("Pkt 1 X"). Each
    // window watches them, so a text that is no coordinate is told as it is
    // left or entered.
    static std::vector<NumberField> rowFields(const PointRow &row, const QString &rowName);
    // The row's plane position in the internal frame; none when X or Y is
    // not a number.
    static std::optional<QPointF> readPlane(const PointRow &row);
    // The number edit red (no such point) or black.
    static void setFound(QLineEdit &edit, bool found);
    // "  " + number (12) + " " + Y + " " + X + " " + Z, the edit texts as
    // shown: a given point's line in the protocol blocks.
    static QString givenPointLine(const PointRow &row);
    // "  " + number (12) + code (10) + Y + " " + X + " " + Z: the new point's.
    static QString newPointLine(const PointRow &row, const QLineEdit &code);
    // "&Gem" of a window with a new-point row: the row's point with the code
    // and origin given, at the end of the point list, as one undo step named
    // by the window's title. False, with a message and nothing changed,
    // when its coordinates are not numbers or its number is taken.
    bool insertNewPoint(const PointRow &row, const QLineEdit &code, const QString &oprind);
    // The whole "&Gem" of such a window: the point inserted
    // (insertNewPoint); once it is in, its protocol block (writeProtocol),
    // save disabled until the next construction, the row's number edit on
    // the number after the saved one (nextPktnr, unique as given) and the
    // map drawn again.
    void saveConstructedPoint(const PointRow &row, const QLineEdit &code, const QString &oprind, QPushButton &save,
                              bool uniqueNext, const std::function<void()> &writeProtocol);

protected:
    // A numeric edit; onLeft runs when the user leaves
    // it after changing it (for the number look-ups).
    QLineEdit *numericEdit(const QString &name);
    QLineEdit *numberEdit(const QString &name, std::function<void()> onLeft);
    QPushButton *button(const QString &name, const QString &caption, std::function<void()> onClick);
    // The window's "&Gem" (Button1, runs onSave) and "&Luk" (Button2,
    // closes), from the shared row; Enter presses neither.
    OkCancelButtons saveCloseButtons(std::function<void()> onSave);
    // The number a value edit holds within range, or none. While the value
    // is typed (tell false) a text that is none is passed over quietly: "-"
    // on the way to "-45" is no mistake. Once it is entered (Enter, the
    // focus gone, or the result asked for: tell true) the error window
    // names the field and what it takes, for an empty field too; each text
    // is told once, so a value entered and then computed is not told twice.
    std::optional<double> typedValue(const NumberField &field, bool tell = false);
    // A group of point rows: a heading row "Pnr", "X", "Y", "Z" and the rows.
    static void addRowHeadings(QGridLayout &grid, int row, int firstColumn);
    static void addPointRow(QGridLayout &grid, int gridRow, int firstColumn, const PointRow &row);

    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // "&Luk" and every other close: the window's own steps, then hidden.
    virtual void closeSteps() = 0;

    // The window's pick of that name (its header's) handed to the map, with
    // its prompt.
    void startPick(const char *pick, const QString &prompt) const;
    void endCommand() const;
    void redrawMap() const;
    void showMarker(int k, const QString &hint, QPointF at) const;
    void hideMarker(int k) const;
    // A selection square at an internal position on the shown map.
    static void markPosition(QPointF at);

public:
    void reject() override;

private:
    QString stateKey() const;

    CommandFacets &m_context;
    // The value edits whose refusal was told, with the text told.
    QHash<const QLineEdit *, QString> m_told;
};
