// The shared steps of the solids: the new group of faces or points.

#include "commands/drawing/solids.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/groups.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

namespace {

// Runs add with the active group at the highest in use + 1, then 0.
template <typename Add>
void inNewSolidsGroup(Add add)
{
    int highest = 0;
    maxGroup(highest);
    // With 7 as the highest group in use, everything add creates goes into group 8.
    aktGrp = highest + 1;
    add();
    // Reached also when add stops early, since a return inside the lambda leaves only the lambda.
    aktGrp = 0;
}

}  // namespace

void appendSolidFaces(const std::vector<SolidFace> &faces)
{
    inNewSolidsGroup([&faces] {
        for (const SolidFace &f : faces) {
            // Only faces of three or four corners are drawn; other sizes are skipped without a
            // message.
            if (f.size() == 3)
                addTriangle(f[0].x, f[0].y, f[0].z, f[1].x, f[1].y, f[1].z, f[2].x, f[2].y, f[2].z);
            else if (f.size() == 4)
                addQuad(f[0].x, f[0].y, f[0].z, f[1].x, f[1].y, f[1].z, f[2].x, f[2].y, f[2].z, f[3].x, f[3].y,
                        f[3].z, true);
        }
    });
}

bool appendSolidPoints(const std::vector<XYZType> &points, platform::WorkProgress *progress)
{
    bool complete = true;
    inNewSolidsGroup([&points, progress, &complete] {
        qint64 made = 0;
        for (const XYZType &p : points) {
            addPkt(p.x, p.y, p.z, QStringLiteral("0"), QStringLiteral("-"));
            // The point is added before the progress is asked, so a stop at the third call leaves
            // three points in the list. Without a progress object the loop runs to the end.
            if (progress && !progress->advance(++made)) {
                complete = false;
                return;
            }
        }
    });
    return complete;
}
