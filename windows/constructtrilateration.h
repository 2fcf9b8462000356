#pragma once
// "Trilateration" (TaddPkt4Frm, caption "Nyt Punkt" until a starter names
// it): a new 3D point from its measured space distances to three given 3D
// points; a fourth given point chooses between the two mirror images
// (calc/constructionmath.h, trilaterate). Its distance must be a number but
// takes no part in the computation. A distance or coordinate the field
// cannot take is told by its name and range as it is left or entered. "&Beregn" says why it computes nothing:
// a given point that is missing or has no height, a distance that is no
// number, spheres that do not meet.
//
// The given points come from picks on the map (trilaterationPicks 1 to 4)
// or from typed numbers or coordinates; every given point needs a
// height. "&Udpeg" picks a position of the new point (the fifth), which
// fills the four distances; the surveyor types the measured ones and
// "&Beregn" computes. "&Gem" appends the point after the last point (one
// undo step "Trilateration") and writes the protocol block. GUI thread only.

#include "core/records.h"
#include "windows/constructionwindow.h"

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

// The picks the window hands to the map (CommandFrame::startPick): given
// point 1 to 4, then the new point, each filling its row.
inline constexpr std::array<const char *, 5> trilaterationPicks = {
    "TrilaterationPoint1", "TrilaterationPoint2", "TrilaterationPoint3", "TrilaterationPoint4",
    "TrilaterationNewPoint"};

class TaddPkt4Frm : public TConstructionWindow {
    Q_OBJECT
public:
    explicit TaddPkt4Frm(CommandFacets &context, QWidget *parent = nullptr);

    // The starter: the window shown, the new point's number and code
    // proposed, the pick of given point 1 begun.
    void start();
    // The row that the next pick fills: 1 to 4 the given points, 5 the new
    // point, 0 none.
    int pickStep() const { return m_pickStep; }

    // A pick at an internal position with its height; snapped: the point
    // record the snap returned (a point, or a line's vertex), or nullptr. A
    // given point is named by the record's number, else "P1"; the new point
    // keeps its proposed number unless the pick snapped.
    void pointPicked(QPointF at, double z, const punkttype *snapped);

    // Writes a number and an internal position into row 1 to 4 (given
    // points) or 5 (the new point).
    void UpdateXYZ(int index, const QString &number, double x, double y, double z);

    void SpeedButtonClick(int index);  // "Udpeg punkt" of given point 1 to 4
    void Button3Click();               // "&Udpeg": the pick of the new point
    void P1AEditChange();              // "&Beregn"
    void Button1Click();               // "&Gem"

    // The distance to given point 1 to 4 as "&Beregn" reads it.
    NumberField distanceField(int index) const;

    std::array<PointRow, 4> P;  // given points 1 to 4 at index 0 to 3
    std::array<QLineEdit *, 4> AEdit{};  // P1AEdit to P4AEdit: the distances
    PointRow Pn;
    QLineEdit *PnKodEdit;
    std::array<QPushButton *, 4> SpeedButton{};
    QPushButton *Button1;  // "&Gem"
    QPushButton *Button2;  // "&Luk"
    QPushButton *Button3;  // "&Udpeg"
    QPushButton *Button4;  // "&Beregn"

protected:
    void closeSteps() override;

private:
    const PointRow &row(int index) const { return index == 5 ? Pn : P[std::size_t(index - 1)]; }
    // Given point 1 to 4 in the internal frame; none, with the reason in the
    // error window naming the point, when it is missing, its coordinates
    // are not numbers or it has no height.
    std::optional<XYZType> readGiven(int index) const;
    void lookUpNumber(int index);
    void clearNewPoint();
    void writeProtocol() const;

    int m_pickStep = 0;
    QString m_oprind;
};
