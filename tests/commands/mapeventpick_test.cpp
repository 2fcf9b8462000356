#include "commands/mapevent.h"

#include "core/records.h"
#include "params/tyxpar.h"
#include "support/guilayer.h"

#include <gtest/gtest.h>

namespace {

class MapEventPick : public qeltest::GuiLayerTest {};

// The height a pick takes and the snap's own height it keeps beside it, for
// a click whose snapper answers as given: the active height where the snap
// gives none, and no own height where nothing snapped.
TEST_F(MapEventPick, ThePickKeepsTheSnapsOwnHeightBesideTheHeightItTakes)
{
    defaultZ = 7.5;
    const struct {
        const char *name;
        bool snapped;
        std::optional<double> snapHeight;
        double z;
        std::optional<double> own;
    } cases[] = {
        {"nothing snapped", false, std::nullopt, 7.5, std::nullopt},
        {"a snap without a height", true, std::nullopt, 7.5, std::nullopt},
        {"a snap with a height", true, 12.25, 12.25, 12.25},
        {"a snap with the height 0", true, 0.0, 0.0, 0.0},
        {"a height with no snap", false, 3.0, 7.5, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MapEvent click;
        click.worldX = 100.0;
        click.worldY = 200.0;
        click.snapper = [&c] {
            SnapResult snap;
            snap.ok = c.snapped;
            snap.x = c.snapped ? 101.0 : 100.0;
            snap.y = 200.0;
            snap.z = c.snapHeight;
            return snap;
        };
        const MapPick pick = click.pick();
        EXPECT_EQ(pick.snapped, c.snapped);
        EXPECT_EQ(pick.x, c.snapped ? 101.0 : 100.0);
        EXPECT_EQ(pick.z, c.z);
        EXPECT_EQ(pick.snapZ, c.own);
    }
}

}  // namespace
