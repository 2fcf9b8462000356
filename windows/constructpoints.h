#pragma once
// "Konstruktions-punkter" (TKonsPktForm): seven constructions on two lines,
// line 1 from point 1 to point 2 and line 2 from point 3 to point 4:
//
//   801  "Skæring: linie/linie"          intersection of the lines, each moved
//                                        parallel by its distance; "&Gem" adds it
//   802  "Forlæng til skæring 1"         the same; "&Gem" moves an end of line 1
//   803  "Forlæng til skæring 2"         ... of line 1 and of line 2 onto it
//   804  "Vinkel mellem 2 linier"        the angle between the lines and the
//                                        difference of their slopes
//   810  "Hjørne Afskæring: Cirkelbue"   "&Gem" rounds the corner by an arc
//   811  "Hjørne Afskæring: Linie"       "&Gem" cuts the corner by a line
//   812  "Fremskæring"                   forward intersection from two stations,
//                                        each with a sighting point and an angle
//
// The points are picked singly on the map (konsPointPick, the pick buttons
// "Udpeg punkt"), as segments (konsLinePicks, "Udpeg linje"), typed
// as numbers (looked up when the edit is left) or typed as coordinates. A
// point taken from an existing point keeps that point record, which the
// extensions and corner cuts change ("&Gem", constructpointssave.cpp); a
// record that is no longer in the point list is never used.
//
// A coordinate, distance or angle the field cannot take is told by the
// field's name and range as it is left or entered (the number-field
// watch), and again, marked red, when "&Beregn" or "&Gem" would compute
// with it; nothing is computed with it. GUI thread only.

#include "calc/constructionmath.h"
#include "windows/constructionwindow.h"

#include <array>
#include <optional>

// The picks the window hands to the map (CommandFrame::startPick): a
// single point, and the segment of line 1 and of line 2.
inline constexpr const char *konsPointPick = "ConstructionPoint";
inline constexpr std::array<const char *, 2> konsLinePicks = {"ConstructionLine1", "ConstructionLine2"};

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TKonsPktForm : public TConstructionWindow {
    Q_OBJECT
public:
    explicit TKonsPktForm(CommandFacets &context, QWidget *parent = nullptr);

    // The starter of the command (801 to 804, 810 to 812): the window in the
    // command's mode, shown, and the first pick begun.
    void start(int command);
    int command() const { return m_command; }
    // The point (1 to 4) that a pick of konsPointPick fills.
    int pickStep() const { return m_pickStep; }

    // --- What the picks of the map hand to the window ---
    // A single point at an internal position (height z); snapped: the point
    // the click snapped to, or nullptr. The pick stays on the same point.
    void pointPicked(QPointF at, double z, punkttype *snapped);
    // The segment of line 1 or 2: its vertices as the line's points; line 1
    // then asks for line 2, line 2 computes.
    void linePicked(int line, punkttype &first, punkttype &second);

    // Writes an internal position into point row 1 to 4 or the new point (5).
    void UpdateXYZ(int index, double x, double y, double z);

    void PointButtonClick(int index);  // "Udpeg punkt" of point 1 to 4
    void L1UdpegClick();               // "Udpeg linje" of line 1
    void L2UdpegClick();               // ... of line 2
    void Button3Click();               // "&Beregn"
    void Button1Click();               // "&Gem" (constructpointssave.cpp)

    std::array<PointRow, 4> P;  // points 1 to 4 at index 0 to 3
    PointRow Pn;
    QLineEdit *PnKodEdit;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
    QLabel *Label5, *Label6, *Label7, *Label8;
    QLineEdit *paralEdit1, *paralEdit2, *VinkelEdit1, *Edit8;
    QCheckBox *CheckBox1;  // "Modif. objekt"
    QCheckBox *CheckBox2;  // "Gem korteste segment" of line 1
    QCheckBox *CheckBox3;  // ... of line 2
    QPushButton *PngSpeedButton1, *PngSpeedButton4;  // "Udpeg linje"
    std::array<QPushButton *, 4> PointButton{};      // "Udpeg punkt" (PngSpeedButton2, 3, 5, 6)
    QPushButton *Button1;  // "&Gem"
    QPushButton *Button2;  // "&Luk"
    QPushButton *Button3;  // "&Beregn"

protected:
    void closeSteps() override;

private:
    // A point as it was last taken from a pick or a number: its exact
    // position, the texts it was shown with, and its point record.
    struct TakenPoint {
        double x = 0, y = 0, z = undefReal;
        QString xText, yText;
        punkttype *link = nullptr;
        unsigned generation = 0;
    };
    // A point as the window holds it now.
    struct GivenPoint {
        XYZType at;
        punkttype *link = nullptr;  // the record, when still in the list
    };

    void applyMode();
    void lookUpNumber(int index);
    void takePoint(int index, double x, double y, double z, punkttype *link);
    // The rows (and markers) of the points whose records "&Gem" changed.
    void retakeRecords(const std::array<GivenPoint, 4> &points);
    // The four points read from their edits (a typed change wins over the
    // taken position); none after a field that is not a number (marked and
    // named) or a check that failed (its message shown).
    std::optional<std::array<GivenPoint, 4>> readGivenPoints();
    bool refuseCoinciding(const std::array<GivenPoint, 4> &points) const;
    // The parallel distance of line 1 or 2 ("Parallelafstand 1"), or the
    // angle at station 1 or 2 of the forward intersection ("Vinkel 1").
    NumberField lineValueField(int line) const;
    // The value under the new point: the angle between the lines, the
    // radius or the length of a corner cut.
    NumberField cornerValueField() const;
    // A value field: empty reads as 0; none when it holds a text the field
    // cannot take (marked and named).
    std::optional<double> readValue(const NumberField &field);
    void proposeNewPoint();
    void showResult(QPointF at);
    void computeIntersection(const std::array<GivenPoint, 4> &points);
    void computeAngle(const std::array<GivenPoint, 4> &points);
    void computeForward(const std::array<GivenPoint, 4> &points);
    void writePointLines(const std::array<GivenPoint, 4> &points, bool withParallels) const;

    // --- "&Gem" ---
    void saveNewPoint(const std::array<GivenPoint, 4> &points);
    void saveExtension(const std::array<GivenPoint, 4> &points);
    void saveCornerCut(const std::array<GivenPoint, 4> &points);

    int m_command = 801;
    int m_pickStep = 1;
    std::array<std::optional<TakenPoint>, 4> m_taken;
    // The lines as the last computation used them (moved parallel for 801
    // to 803); the extensions move their ends.
    std::optional<std::array<LineEnds, 2>> m_lines;
};
