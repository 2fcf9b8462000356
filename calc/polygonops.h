#pragma once
// The boolean operations between areas ("Klip", "Fælles", "Ikke Fælles",
// "Samlet", calc/polygonopsgeos.h): between two picked objects
// (poly_opr_clipper) and between all objects of two codes
// (polygonOperationer, the work of TPolygonFrm1). The results are always
// new objects at the tail of the point list (calc/polygonopsrings.h); the
// source objects stay. A closed result is one area of all result rings,
// each closed by its first vertex again (digit 6, the last 8); an open
// subject (a line) gives the pieces of the line, each a line of its own.
//
// Refusals go to the error window: "Der er ikke udpeget en flade/linje (1)",
// "Der er ikke udpeget en flade (2)", "Ingen polygoner". The caller takes
// the undo step and redraws. GUI thread only.

#include "calc/polygonopsgeos.h"

#include <QString>

namespace platform {
class WorkProgress;
}
struct punkttype;

// The operation of the object beginning at first1 (an area, or a line) with
// the area beginning at first2; the results get the object code kode. The
// integer frame is centred on the first object's vertices. The number of
// points made.
int poly_opr_clipper(punkttype *first1, punkttype *first2, const QString &kode, PolygonOperation operation);

// What TPolygonFrm1 asks for.
struct PolygonGroupsRequest {
    QString kode1;        // "Kode for 1. gruppe"
    QString kode2;        // "Kode for 2. gruppe"
    QString newKode;      // "Kode for nye objekter"
    bool merge = false;        // "Flet resultat"
    bool keepCodes = false;    // "Bevar koder"
    bool useSelected = false;  // "Benyt valgte": group 1 is the selected vertices
    PolygonOperation operation = PolygonOperation::Klip;
};

// Group 1 (the vertices of object code kode1, or the selected ones) with
// group 2 (those of kode2): merged, all of group 1 against all of group 2 in
// one operation; otherwise each object of group 1 against each area of
// group 2, in list order. The results take a new group number (the highest
// in use plus one; aktGrp is 0 afterwards) and the new code, or with
// keepCodes the code of their group-1 object. The number of points made.
// With a progress, the merged operation (and a pair of many vertices) runs
// aside while the window shows the share done, the pairs count one step
// for each object of group 1, and a stop asked stops GEOS at once
// (GeosStop): polygonOpsStopped, the document as it was.
inline constexpr int polygonOpsStopped = -1;
int polygonOperationer(const PolygonGroupsRequest &request, platform::WorkProgress *progress = nullptr);
