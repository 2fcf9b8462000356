#pragma once
// TVisObjF, "Vis": points as a two-level tree. Each point is an entry in
// bold, opened, whose six children hold its code, its two plane
// coordinates (in the axis order of the project), its height, its origin
// and its group, each with its name as hint. Choosing an entry marks its
// point on the map; "&Luk" ends the command and closes the window, and
// closing it takes the mark away. The tree holds copies of the points, so
// it never refers to a record that an undo or a new file freed.
//
// What it lists is chosen when it is filled (PointTree):
// - SelectedPoints: every selected point of the list, an entry that
//   starts an object followed by " (" its object number ")", the header
//   "Valgte punkter";
// - Object: the points of object curObjNr (counted over the drawn
//   points, engine/objectlists.h), each with a check box ticked when the
//   point is selected, the header "Objektnr: " n " (" the description of
//   its code ")".
// Label1 reads "Antal punkter: " and the number of entries. GUI thread only.

#include "core/records.h"

#include <QDialog>

#include <functional>
#include <vector>

// The points the tree lists.
enum class PointTree { SelectedPoints, Object };

class CommandFrame;
class MapView;
class QLabel;
class QPushButton;
class QTreeWidget;

class TVisObjF : public QDialog {
    Q_OBJECT
public:
    // The point chosen in the tree is marked on the map (marker 4), the
    // mark taken away when none is; "&Luk" ends the frame's command.
    TVisObjF(CommandFrame &frame, MapView &map, QWidget *parent = nullptr);

    // Fills the tree with those points.
    void UpdateTree(PointTree tree);

    QTreeWidget *VirtualStringTree1;
    QLabel *Label1;
    QPushButton *Button2;  // "&Luk"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addPoint(const punkttype &point, const QString &title, bool withCheckBox);
    void currentChanged();

    CommandFrame &m_frame;
    MapView &m_map;
    std::vector<punkttype> m_points;  // the copies behind the entries, in order
};
