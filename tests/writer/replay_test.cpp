// An independent check of the flank blocks: the test-side evaluator of the emitted macro
// forms (tests/support/nc_replay.h) replays a block's tooth loop with its own assignments
// and V(7) = 0, 1, 2, and every G01 endpoint must be its path point under
// the axis rules: X doubled in diameter, Y negated for the sign "＋", C plus the tooth's
// index angle V(7) * 360 / z.
#include <gtest/gtest.h>

#include "tests/support/nc_replay.h"
#include "tests/writer/writer_fixture.h"

namespace hxk::test {
namespace {

class Replay : public WriterFixture {
protected:
    // The feed endpoints of the tooth loop of `lines` for tooth V(7) = tooth.
    std::vector<NcPosition> replay(const std::vector<std::string>& lines, double teeth, double outside, int tooth) {
        NcEvaluator e;
        e.vars[500] = teeth;
        e.vars[510] = 360.0 / teeth;
        e.vars[501] = outside;
        e.vars[540] = 1;
        e.vars[504] = 20;
        e.vars[526] = 0;
        const NcToothLoop loop = replayToothLoop(lines, e, 512, tooth);
        EXPECT_TRUE(loop.entered);
        std::vector<NcPosition> feeds;
        for (const NcMotion& m : loop.motions)
            if (m.feed) feeds.push_back(m.at);
        return feeds;
    }
};

TEST_F(Replay, RadialBlockFeedEndpointsAreThePathPoints) {
    set("wsGearInput", "C5", Variant(36.0));
    set("wsGearInput", "C13", Variant(100.0));
    loadSettings();
    const std::vector<PathPoint> path = {{10, 1.5, 50, -2, 1, "L"},   {10.5, 1.25, 49.5, -2.5, 1, "L"},
                                         {11, 1, 49, -3, 1, "L"},     {11.25, 0.75, 48.75, -3.5, 1, "L"},
                                         {11.5, 0.5, 48.5, -3.75, 1, "L"}};
    setPath(path);
    setSummary(0, 25);
    TableRow row = {3, 1, "RADIAL", Variant("T1"), Variant("H1"), Variant("3000rpm"), Variant("300mm/min"),
                    Variant(5.0)};
    Block b = block("writeRadialChamferBlock", 1, processTable({row}));
    for (int tooth : {0, 1, 2}) {
        std::vector<NcPosition> feeds = replay(b.lines, 36, 100, tooth);
        ASSERT_EQ(feeds.size(), path.size()) << tooth;
        for (std::size_t k = 0; k < path.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(feeds[k].x, 2 * path[k].x, 1e-9);
            EXPECT_NEAR(feeds[k].y, -path[k].y, 1e-9);
            EXPECT_NEAR(feeds[k].c, path[k].c + tooth * 360.0 / 36, 1e-9);
            if (k > 0) { EXPECT_NEAR(feeds[k].z, path[k].z, 1e-9); }
        }
    }
}

TEST_F(Replay, AxialBlockFeedEndpointsAreThePathPointsOfBothFlanks) {
    set("wsGearInput", "C5", Variant(40.0));
    set("wsGearInput", "C13", Variant(100.0));
    set("wsNcSettings", "L19", Variant(false));
    loadSettings();
    // As the path joining gives it: a rapid row above the first point, then the points.
    const std::vector<PathPoint> path = {{0, 0.5, 50, -999999, 0, "L"},    {0, 0.5, 50, 5, 1, "L"},
                                         {0.5, 0.25, 49.5, 4, 1, "L"},
                                         {1, 0, 49, 3.5, 1, "L"},          {1, 0, 49, -999999, 0, "L"},
                                         {20, 0, 49, -999999, 0, "R"},     {20, 0.25, 49.25, 4.5, 1, "R"},
                                         {20.5, 0.5, 49.5, 3, 1, "R"}};
    setPath(path);
    setSummary(12, 25, 5, 4.5);
    TableRow row = {2, 5, "AXIAL", Variant("T1"), Variant("H1"), Variant("3000rpm"), Variant("300mm/min"),
                    Variant(12.5)};
    Block b = block("writeAxialChamferBlock", 1, processTable({row}));
    std::vector<PathPoint> fed;
    for (const PathPoint& p : path)
        if (p.motion == 1) fed.push_back(p);
    for (int tooth : {0, 3}) {
        std::vector<NcPosition> feeds = replay(b.lines, 40, 100, tooth);
        ASSERT_EQ(feeds.size(), fed.size()) << tooth;
        for (std::size_t k = 0; k < feeds.size(); ++k) {
            SCOPED_TRACE(k);
            const PathPoint& p = fed[k];
            EXPECT_NEAR(feeds[k].x, p.x, 1e-9);
            EXPECT_NEAR(feeds[k].y, -p.y, 1e-9);
            EXPECT_NEAR(feeds[k].z, p.z, 1e-9);
            EXPECT_NEAR(feeds[k].c, p.c + tooth * 360.0 / 40, 1e-9);
        }
    }
}

}  // namespace
}  // namespace hxk::test
