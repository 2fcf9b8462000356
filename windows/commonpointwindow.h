#pragma once
// The tool window "Transformation" (TtransFrm): the grid of the pairs of
// common points of the common-point transformation
// (calc/commonpointtransform.h), with the buttons that collect the pairs,
// compute the transformation and apply it to the selection.
//
// Pairs come from three sources: showing the window fills a row for every
// selected point that has an unselected namesake (the selected one is the
// local point); "&Udpeg" lets the user pick the current row's local or
// system point on the map; typing a point number in column 1 or 5 fetches
// that point. A number cell is red while its number names no point.
//
// The window is made once by the main window, is not modal and stays above
// it; the grid and the last computation survive closing. What it needs of
// the main window comes through the command frame (the pick of one point
// for the window, the command connected as commonPointPickCommand; after
// "&OK" moved the selection, redrawWhenIdle) and the map
// view (the redraw, the point marker). The pairs are drawn on the shown map picture
// (render/previews.h) and vanish with the next redraw.
//
// Opened from the picture manager the window is in picture mode: "&OK"
// places the current background picture instead of moving the selection
// (calc/commonpointtransform.h, applyCommonPointToPicture).

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

// The command that "&Udpeg" runs (CommandFrame::runMenuItem): the pick of
// one point for the window.
inline constexpr const char *commonPointPickCommand = "TransformationPick";

class CommandFrame;
class MapView;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
struct punkttype;

// A point of a pair drawn on the map: its internal position and number.
struct CommonPointMark {
    double x = 0.0, y = 0.0;
    QString label;
    bool systemSide = false;  // drawn red; local points blue
};

class TtransFrm : public QDialog {
    Q_OBJECT
public:
    // The sides of a row: the local point (columns 0 to 4) and the system
    // point (columns 5 to 11); the value is the side's number column.
    static constexpr int localSide = 1;
    static constexpr int systemSide = 5;

    TtransFrm(CommandFrame &frame, MapView &map, QWidget *parent = nullptr);

    QTableWidget *StringGrid1;
    QLineEdit *Edit1;  // "Middelfejl"
    QLineEdit *Edit2;  // "Skalering"
    QLineEdit *Edit3;  // "Antal punkter"
    QCheckBox *MfakCheckBox;   // "Skalering=1.0"
    QCheckBox *D3CheckBox;     // "3D"
    QCheckBox *AffinCheckBox;  // "Affin"
    QPushButton *Button3;      // "&Beregn"
    QPushButton *Button4;      // "&Slet alle"
    QPushButton *UdpegButton;  // "&Udpeg"
    QPushButton *Button5;      // "Benyt &ikke"
    QPushButton *Button1;      // "&OK"
    QPushButton *Button2;      // "&Luk"
    QMenu *PopupMenu1;         // the grid's menu

    // Grid cells by the row numbers 1 to 999 of the pairs.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Whether the side's number cell names an existing point.
    bool found(int row, int side) const;

    // Picture mode: "&OK" places the current picture (set by the picture
    // manager's opener, cleared by the selection's).
    void setPictureMode(bool on);
    bool pictureMode() const { return m_pictureMode; }

    // The row and side the next pick fills.
    int currentRow() const { return m_row; }
    int currentSide() const { return m_side; }
    // Makes a cell the grid's current one (row 1 to 999).
    void setCurrentCell(int row, int column);

    // Writes an internal position into one side of a row, in the project's
    // axis order, and draws the pairs.
    void UpdateXYZ(int side, int row, double x, double y, double z);
    // A pick on the map for the current row and side: the hit point's
    // number, or with no point the row number followed by "S" (local) or
    // "T" (system); then the position (x, y, z).
    void pointPicked(const punkttype *hit, double x, double y, double z);

    // The marks of every used row whose coordinates are numbers.
    std::vector<CommonPointMark> marks() const;

    // The handlers of the buttons, check boxes and menu items.
    void P3UdpegClick();       // "&Udpeg": the main window picks
    void Button3Click();       // "&Beregn"
    void Button1Click();       // "&OK"
    void Button4Click();       // "&Slet alle"
    void Button5Click();       // "Benyt &ikke": toggles the row's "*"
    void Button2Click();       // "&Luk"
    void Vis1Click();          // "&Vis alle"
    void Panorrtil1Click();    // "Panorér til"
    void Slet1Click();         // "&Slet": the current row emptied
    void D3CheckBoxClick();

protected:
    // Fills the pairs of namesakes among the shown points (FormShow).
    void showEvent(QShowEvent *event) override;

private:
    void setHeadings();
    void fillNamesakes();
    void setFound(int row, int side, bool value);
    void typedNumber(int row, int column);
    // Takes the current row and side from the grid's current cell.
    void takeCurrentCell();

    CommandFrame &m_frame;
    MapView &m_map;
    std::vector<std::array<bool, 2>> m_found;
    int m_row = 1;
    int m_side = localSide;
    bool m_writing = false;  // cells written by the window, not typed
    bool m_pictureMode = false;
};
