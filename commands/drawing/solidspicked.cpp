// The solids from picked points (state 12): "Kasse (3 pkt)" (26) and
// "Pyramide (3 pkt)" (27) take two corners of the base and a pick at the
// height; "Kugle (4 pkt)" (28) four points on a sphere, which give its
// centre as a lone point; "Tilfældige punkter i kasse (3 pkt)" (29) three
// picks spanning a box that "Antal punkter" random points fill. After each
// object the picks start again, until Esc or "&Afbryd"; each object is one
// undo step and one new group.

#include "commands/drawing/solids.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "engine/longwork.h"
#include "engine/spacegeometry.h"
#include "engine/undo.h"
#include "platform/progress.h"

#include <array>
#include <chrono>
#include <memory>

namespace {


struct PickedSolid {
    int subState;
    const char *item;
    const char *name;
    int pickCount;
    const char *prompts[4];  // before picks 1 to 4
    const char *again;       // before pick 1 of the next object
};

const PickedSolid pickedSolids[] = {
    {pickSub::solidBox, "Kasse3pkt1", "Kasse (3 pkt)", 3,
     {"Udpeg 1 punkt på base", "Udpeg 2. punkt på base", "Udpeg punkt (højde)", nullptr},
     "Udpeg 1. punkt på base"},
    {pickSub::solidPyramid, "Pyramide3pkt1", "Pyramide (3 pkt)", 3,
     {"Udpeg 1. punkt på base", "Udpeg 2. punkt på base", "Udpeg punkt (højde)", nullptr},
     "Udpeg 1. punkt på base"},
    {pickSub::solidSphere, "Kugle4pkt1", "Kugle (4 pkt)", 4,
     {"Udpeg 1. punkt på kugle", "Udpeg 2. punkt på kugle", "Udpeg 3. punkt på kugle", "Udpeg 4. punkt på kugle"},
     "Udpeg 1. punkt på kugle"},
    {pickSub::randomPoints, "Tilfldigepunkter1", "Tilfældige punkter i kasse (3 pkt)", 3,
     {"Udpeg 1 punkt på base", "Udpeg 2. punkt på base", "Udpeg punkt (højde)", nullptr},
     "Udpeg 1. punkt på base"},
};

// Makes the object of the picks; false when it made nothing.
bool makePickedSolid(WindowChrome &chrome, int subState, const std::array<XYZType, 4> &p)
{
    const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y, dz = p[2].z - p[0].z;
    switch (subState) {
    case pickSub::solidBox:
        appendSolidFaces(boxFaces(p[0], dx, dy, dz, true));
        return true;
    case pickSub::solidPyramid:
        appendSolidFaces(pyramidFaces(p[0], dx, dy, dz));
        return true;
    case pickSub::solidSphere: {
        XYZType centre;
        double radius = 0;
        if (!sphere4Pkt(p[0], p[1], p[2], p[3], centre, radius)) {
            err_win(QStringLiteral("The points dont define a sphere!"));
            return false;
        }
        appendSolidPoints({centre});
        return true;
    }
    default: {
        const std::optional<int> answer =
            inputWholeNumber(QStringLiteral("Antal punkter"), 100, NumberRange::wholeFrom(1, maxPointsPerCommand));
        if (!answer)
            return false;
        const int count = *answer;
        std::mt19937_64 random(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        const std::vector<XYZType> points = randomPointsInBox(p[0], p[1], p[2], count, random);
        // Stopped half-way, the document is as it was.
        DocumentRollback rollback;
        platform::WorkProgress progress(QStringLiteral("Tilfældige punkter i kasse"),
                                        QStringLiteral("Danner punkter ..."), count, chrome.dialogParent());
        if (appendSolidPoints(points, &progress) && progress.finish())
            return true;
        rollback.restore();
        return false;
    }
    }
}

}  // namespace

void registerSolidsPicked(CommandContext &context)
{
    for (const PickedSolid &solid : pickedSolids) {
        auto picks = std::make_shared<PickSequence>();
        auto positions = std::make_shared<std::array<XYZType, 4>>();
        CommandRow row;
        row.state = pickState;
        row.subState = solid.subState;
        row.name = QString::fromUtf8(solid.name);
        row.prompt = QString::fromUtf8(solid.prompts[0]);
        row.refusal = Refusal::ActiveCode;
        row.writesProtocol = true;
        row.undo = UndoStep::EachClick;
        row.popup = MapPopup::PopupMenu2;
        row.cursor = 2;
        row.picks = picks;
        row.leftClick = [&context, &solid, picks, positions](const MapEvent &click) {
            const int k = picks->next() - 1;
            (*positions)[std::size_t(k)] = solidsPickPosition(context, click, false);
            if (k + 1 < solid.pickCount) {
                picks->advance();
                context.prompt(QString::fromUtf8(solid.prompts[k + 1]));
                return;
            }
            picks->restart();
            if (makePickedSolid(context, solid.subState, *positions)) {
                keepUndoStep();
                context.redrawMap();
            }
            context.prompt(QString::fromUtf8(solid.again));
        };
        context.commandTable().add(std::move(row));
        context.connectMenuItem(QLatin1String(solid.item), [&context, &solid] {
            context.startCommand(pickState, solid.subState);
        });
    }
}
