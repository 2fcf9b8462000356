#pragma once
// "Dan trekanter" (Dantrekanter1Click): the terrain model of the selected
// points as triangle objects of the point list. Objects of the break-line
// code bar triangle sides; closed objects of the boundary code (and of the
// break-line code) may bound the model. The triangles come from
// terrain/delaunay.h; they are written as the height look-up reads them
// (engine/terrainheight.h): three corners coded 1 and a copy of the first
// coded 8, all in one new group. GUI thread only.

#include "engine/pointnumbers.h"
#include "terrain/delaunay.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <future>
#include <optional>

class QWidget;

namespace platform {
class WorkProgress;
}

// The model's input from the selected points, in list order: every selected
// point (lone points and vertices alike) with the height it has, but for
// points without a defined x or y, which have no place in it; jitter
// moves each by the same random amount below 0.00005 in x and y ("Data i
// grid"). The barrier objects are the runs of consecutive selected vertices
// of one object whose object code equals boundaryCode or breakCode; an
// unselected vertex or the end of the object ends a run.
struct TinInput {
    std::vector<TinVertex> points;
    std::vector<TinBarrier> barriers;
};
TinInput collectTinInput(const QString &boundaryCode, const QString &breakCode, bool jitter);

// The default maximum side: twice the plane distance between the first two
// selected points with defined x and y, rounded; 0 with fewer.
double defaultMaxSide();

// The memory that the model of about this many points and its triangles'
// records (pointsPerTriangle each) will take, laid out on a thread of its
// own from the moment it is made, while the command's dialog waits for the
// user. Memory new to the program is slow the first time it is written:
// the system clears it, and under a virtual machine the host must first
// hand it back page by page (a second or more for each GB), while memory
// the program wrote before costs next to nothing. A million points take
// some 1.6 GB, and the texts of their records' numbers some 130 MB more.
// Room for more than a quarter of the machine's memory is not laid out.
// Where both are large, the model works in the front of the
// records' room, which is then all there is to lay out. Then, while the
// model is still being made, the same thread writes the numbers that the
// records will take (FollowingNumbers::makeAhead). What is not handed on
// goes back when it ends (a laying out still under way stops).
class TinRoomAhead {
public:
    TinRoomAhead(std::size_t points, std::size_t pointsPerTriangle);
    ~TinRoomAhead();
    TinRoomAhead(const TinRoomAhead &) = delete;
    TinRoomAhead &operator=(const TinRoomAhead &) = delete;

    // Waits until the laying out is done and the numbers are made.
    void wait();
    // Where the triangles' records will lie; null when no room is laid out
    // or once it is handed on.
    const void *recordRoom() const { return m_records.memory != nullptr ? m_roomStart : nullptr; }
    // The model's memory is the front of the records' room: the records
    // can take the room only once the model is done with it.
    bool workInRecordRoom() const { return m_workInRecordRoom; }
    // The model's memory, handed over (buildTin's workRoom) once the slice
    // of it being laid out is done: the rest is laid out as the model uses
    // it. Empty the second time.
    RecordBlock takeWorkRoom();
    // Puts the records' room where the next room made for that many point
    // records takes it (reservePktRecords), once the slice of it being
    // laid out is done: that room lays out the rest at once.
    void offerRecordRoom();
    // The numbers of the records, as many as the room holds, with those
    // made so far made ahead (the making stops, as does a laying out still
    // under way); null when none are made ahead, or when the last point is
    // another than it was.
    const FollowingNumbers *numbers();

private:
    void layOut();

    RecordBlock m_work, m_records;
    const void *m_roomStart = nullptr;  // the records' room, the work room in front of it included
    bool m_workInRecordRoom = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_workTaken{false}, m_recordsTaken{false};
    std::promise<void> m_workLaidOut, m_recordsLaidOut;
    std::shared_future<void> m_workReady, m_recordsReady;
    std::optional<FollowingNumbers> m_numbers;
    QString m_numberAfterLast;  // when m_numbers was made
    std::promise<void> m_numbersMade;
    std::shared_future<void> m_numbersReady;
    std::future<void> m_layingOut;  // the laying out, on a thread beside
};

// buildTin of the input on a thread of its own, while this one lays out
// the memory of the point records that writeTinTriangles will make for the
// triangles (a plane triangulation of n points has fewer than 2n), with
// pointsPerTriangle records each: so that writing them does not wait for
// the system to clear fresh memory page by page. With a room laid out
// ahead, the model and the records are made in it as far as it holds them
// (the records once the model is done, where it worked in their room).
// With a progress, its window stays alive while the model is made; a stop
// asked there, however late, comes back as a stopped model, and shows in
// the progress afterwards.
TinModel buildTinLayingOutRoom(const TinInput &input, const TinSettings &settings, std::size_t pointsPerTriangle,
                               platform::WorkProgress *progress = nullptr, TinRoomAhead *ahead = nullptr);

// Appends the model's triangles to the point list as triangle objects in
// triangleCode, each followed by a lone point at its centroid in
// centroidCode unless that is empty, numbered on from the last point. The
// group of new points becomes the highest group in use + 1 first. Gives
// the number of triangles written. With a progress, the triangles are
// written in rounds, each advancing it by the triangles written so far;
// once it says stop no further round is written (the caller puts back
// what was written). numbers, when given for at least as many points as
// are written, are those of the points (TinRoomAhead::numbers).
int writeTinTriangles(const TinModel &model, const QString &triangleCode, const QString &centroidCode,
                      platform::WorkProgress *progress = nullptr, const FollowingNumbers *numbers = nullptr);

// The most triangles one "Dan trekanter" makes: those of a million points,
// written as four or five records each (some 1.6 GB with the model, see
// TinRoomAhead). A plane triangulation of n points has at most 2n - 5
// triangles (mostTinTriangles), so a selection of more points than that
// allows is refused before the dialog, and a model that came out larger
// (break lines that cross add vertices) before its triangles are written.
inline constexpr qint64 maxTinTriangles = 2'000'000;
// 2n - 5 for n of three and more, else 0.
qint64 mostTinTriangles(qint64 points);
// The refusal of a selection of so many points under the limit, naming
// the count and the limit; empty where their triangles fit.
QString tinSelectionRefusal(qint64 points, qint64 limit = maxTinTriangles);

// The command: the dialog, the model and its triangles as one undo step
// "Dan trekanter" (kept only when triangles are written); its messages on
// the way. Both show their progress with "Afbryd": stopped, the document is
// as it was and no step is kept. Gives the number of triangles
// written: the point list changed when it is above 0 (the caller redraws).
// At most mostTriangles are made (tinSelectionRefusal).
int triangulateSelection(QWidget *parent, qint64 mostTriangles = maxTinTriangles);
