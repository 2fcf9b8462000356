#pragma once
// "Nyt Punkt" (TaddPktFrm): a new point from two given points and two
// measured values, for three constructions:
//
//   command  name                      first value      second value
//   701      "Cirkelskæring"           "Afst." from 1   "Afst." from 2
//   702      "Ortogonal konstruktion"  "Fodp." (foot)   "Perp." (offset)
//   703      "Polær konstruktion"      "Afstand:"       "Vinkel:" from the base
//
// The base line runs from given point 1 to given point 2. The given points
// come from picks on the map (the point pick of the command, newPointPicks;
// "Udpeg linje" picks a segment, newPointLinePick) or from typed numbers or
// coordinates. "&Udpeg" picks the new point: its position gives
// the two values (the inverse construction), which compute the point again.
// The point is computed whenever a value changes and on "&Beregn", marked
// on the map, and "&Gem" appends it after the last point (one undo step
// named by the command) and writes the protocol block.
//
// The window is made once and keeps its values between uses; each starter
// shows it again for its command (start). GUI thread only.

#include "windows/constructionwindow.h"

#include <array>
#include <optional>

// The picks the window hands to the map (CommandFrame::startPick): the
// point picks of commands 701, 702 and 703 (the given points and the new
// point), and the segment of "Udpeg linje".
inline constexpr std::array<const char *, 3> newPointPicks = {"NewPointCircleCrossing", "NewPointOrthogonal",
                                                              "NewPointPolar"};
inline constexpr const char *newPointLinePick = "NewPointLine";

class QLabel;
class QLineEdit;
class QPushButton;

class TaddPktFrm : public TConstructionWindow {
    Q_OBJECT
public:
    explicit TaddPktFrm(CommandFacets &context, QWidget *parent = nullptr);

    // The starter of command 701, 702 or 703: the window shown for it, the
    // new point's number and code proposed, the pick of given point 1 begun.
    void start(int command);
    int command() const { return m_command; }
    // The point pick of the command (newPointPicks).
    const char *pointPick() const;
    // Which pick comes next on the map: 1 or 2 (the given points), 3 (the
    // new point), 0 none.
    int pickStep() const { return m_pickStep; }

    // --- What the picks of the map hand to the window ---
    // A pick at an internal position (height z); snapped: the point the
    // click snapped to, or nullptr.
    void pointPicked(QPointF at, double z, const punkttype *snapped);
    // "Udpeg linje": the two vertices of the picked segment as the given
    // points, then the pick of the new point.
    void linePicked(const punkttype &first, const punkttype &second);
    // The mouse over the map while the new point is picked: the two values
    // of that position.
    void followMouse(QPointF at);

    // Writes an internal position into row 1, 2 (given points) or 3 (the
    // new point).
    void UpdateXYZ(int index, double x, double y, double z);

    // The handlers of the buttons.
    void SpeedButton1Click();     // "Udpeg punkt" of point 1
    void SpeedButton2Click();     // "Udpeg punkt" of point 2
    void PngSpeedButton1Click();  // "Udpeg linje"
    void Button3Click();          // "&Udpeg": the pick of the new point
    void BeregnClick();           // "&Beregn"
    void Button1Click();          // "&Gem"

    PointRow P1, P2, Pn;
    QLineEdit *P1AEdit;
    QLineEdit *P2AEdit;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *PnKodEdit;
    QPushButton *PngSpeedButton1;
    QPushButton *PngSpeedButton2;
    QPushButton *PngSpeedButton3;
    QPushButton *Button1;  // "&Gem"
    QPushButton *Button2;  // "&Luk"
    QPushButton *Button3;  // "&Udpeg"
    QPushButton *Button4;  // "&Beregn"

protected:
    void closeSteps() override;

private:
    // The point computed from the two values, on every change. A value that
    // is no number the field takes, or values that give no point, clear the
    // point shown before. What is told: nothing while a value is typed;
    // as a value is left, that value alone when the user has typed in it
    // (he goes to the other value to mend the pair); on Enter, the values
    // the user has typed in and the one Enter was pressed in (enteredBy),
    // so that a field not reached yet is no mistake; on "&Beregn" every
    // value. Values that give no point together are told on Enter and by
    // "&Beregn" only, naming both, with the keyboard in the one the user
    // typed in last.
    enum class Tell { Nothing, Left, Entered, All };
    void P1AEditChange();
    void computeNewPoint(Tell tell, const QLineEdit *enteredBy = nullptr);
    // The value Enter was pressed in, until the edit's finish that follows.
    const QLineEdit *m_enteredBy = nullptr;
    // A typed number of given point 1 or 2 (index), or of the new point (3).
    void lookUpNumber(int index);
    void inverseValues(QPointF p);
    void writeValues(double first, double second);
    void startGivenPick(int step);
    void writeProtocol() const;
    const PointRow &row(int index) const;

    int m_command = 701;
    int m_pickStep = 0;
    QString m_oprind;
    // The position that chooses between two circle intersections: the last
    // pick, or the point whose number was typed.
    QPointF m_near;
    // The point the pick of the new point snapped to (for the protocol).
    struct SnappedPoint {
        QString pktnr;
        double x = 0, y = 0, z = undefReal;
    };
    std::optional<SnappedPoint> m_snapped;
};
