// HobModel: rack quantities and the validation of a hob entry, the hob tooth and its
// generating positions, and the diameters and chamfer it gives a gear, checked against
// worked values, against the rack's own geometry and against textbook generation.
#include "tools/hob_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/involute_gear.h"
#include "platform/value/errors.h"
#include "shell/program_constants.h"
#include "tests/tools/tool_test_support.h"

namespace hxk::tools {
namespace {

using test::atPrintedPrecision;
using test::checkPrompt;
using test::promptsOf;
using test::RecordingServices;
using test::tableRow;
using test::TablePoint;

const std::string kStop = "描画を中止します。";
double rad(double degrees) { return degrees * PI / 180; }

// The hob of the worked chamfer example: module 2, 20 degrees, chamfer blade of 35
// degrees from 3.8 above the tip, addendum 2.5, half-pitch thick, whole depth 4.5.
void worked(HobModel& h) {
    h.setModule(2);
    h.setPressureAngle(20);
    h.setChamferAngle(35);
    h.setChamferHeight(3.8);
    h.setAddendum(2.5);
    h.setToothThickness(PI);
    h.setWholeDepth(4.5);
    h.setTipRadius(0);
    h.setChamferFlag(Variant("あり"));
    h.setProtuberanceFlag(Variant("なし"));
}

// A standard hob of module m: addendum 1.25 m, half-pitch thick, whole depth 2.25 m, a
// tip radius of 0.2 m, no chamfer blade and no protuberance.
void standard(HobModel& h, double m, double pressureAngle = 20) {
    h.setModule(m);
    h.setPressureAngle(pressureAngle);
    h.setAddendum(1.25 * m);
    h.setToothThickness(PI * m / 2);
    h.setWholeDepth(2.25 * m);
    h.setTipRadius(0.2 * m);
    h.setChamferFlag(Variant("なし"));
    h.setProtuberanceFlag(Variant("なし"));
}

// A hob with protuberance: the standard hob of module 2 with 0.08 of protuberance at 10
// degrees ending 1.2 above the tip.
void withProtuberance(HobModel& h) {
    standard(h, 2);
    h.setProtuberanceFlag(Variant("あり"));
    h.setProtuberanceAmount(0.08);
    h.setProtuberanceAngle(10);
    h.setProtuberanceHeight(1.2);
}

Array outlineOf(HobModel& h, double step = 5) { return h.hobOutline(step).arrayValue(); }

// --- Data and validation ---------------------------------------------------------------

TEST(HobModelData, ANewInstance) {
    RecordingServices services;
    HobModel h;
    const double values[] = {h.Addendum(), h.WholeDepth(), h.PressureAngle(), h.ChamferAngle(),
                             h.ChamferHeight(), h.Module(), h.TipRadius(), h.ProtuberanceAmount(),
                             h.ProtuberanceAngle(), h.ProtuberanceHeight(), h.ToothThickness()};
    for (double v : values) EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(sameValue(h.ProtuberanceFlag(), Variant("")));
    EXPECT_TRUE(sameValue(h.ChamferFlag(), Variant("")));
    try {
        h.datumAddendum();
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrDivisionByZero);
    }
    EXPECT_EQ(h.validateHob(), kTrue);
    EXPECT_EQ(promptsOf(services), (std::vector<std::string>{"プロチュ角度が正しく有りません。", kStop}));
}

TEST(HobModelData, DerivedQuantitiesOfTheWorkedHob) {
    HobModel h;
    worked(h);
    EXPECT_EQ(h.halfPitch(), PI);
    EXPECT_EQ(h.datumAddendum(), 2.5);
    EXPECT_EQ(h.PressureAngleRad(), rad(20));
    EXPECT_EQ(h.ChamferAngleRad(), rad(35));
    EXPECT_EQ(h.protuberanceRise(), 0.0);
    EXPECT_EQ(h.tipRadiusHeight(), 0.0);
    const struct { const char* flag; double width; } lands[] = {
        {"なし", PI - 5 * std::tan(rad(20))}, {"", 0}, {"Nashi", 0}};
    for (const auto& c : lands) {
        h.setProtuberanceFlag(Variant(c.flag));
        EXPECT_NEAR(h.tipLandWidth(), c.width, 1e-15) << c.flag;
    }
}

// The rack the outline draws: the main flank passes through half the tooth thickness at
// the addendum, the tip land is tipLandWidth wide with sharp corners, the bottom land is
// centred half a pitch from the tooth, and the protuberance stands its amount off the
// main flank's line.
TEST(HobModelData, TheRackQuantitiesAreThoseOfTheOutline) {
    for (int kind = 0; kind < 2; ++kind) {
        HobModel h;
        if (kind == 0) worked(h); else withProtuberance(h);
        h.setTipRadius(0);
        const Array o = outlineOf(h);
        const double tip = -h.datumAddendum();
        const TablePoint main0 = tableRow(o, 2, 0), main1 = tableRow(o, 3, 0);
        const double atAddendum =
            main0.x + (tip + h.Addendum() - main0.y) * (main1.x - main0.x) / (main1.y - main0.y);
        EXPECT_NEAR(atAddendum, h.ToothThickness() / 2, 1e-14) << kind;
        EXPECT_NEAR(std::atan2(main0.x - main1.x, main0.y - main1.y), rad(20), 1e-14);
        const TablePoint corner = tableRow(o, 5, 0);
        EXPECT_NEAR(corner.y, tip, 1e-15);
        EXPECT_NEAR(2 * corner.x, h.tipLandWidth(), 1e-14) << kind;
        const TablePoint land0 = tableRow(o, 0, 0), land1 = tableRow(o, 1, 0);
        EXPECT_NEAR((land0.x + land1.x) / 2, h.halfPitch(), 1e-15);
        EXPECT_NEAR((land0.x - land1.x) / 2, h.toothBottomHalfWidth(), 1e-15);
        if (kind == 1) {
            // distance of the protuberance's lower end from the main flank's line
            const TablePoint p = tableRow(o, 4, 0);
            const double off = ((main0.x - main1.x) * (p.y - main1.y) - (main0.y - main1.y) * (p.x - main1.x)) /
                               std::hypot(main0.x - main1.x, main0.y - main1.y);
            EXPECT_NEAR(std::fabs(off), 0.08, 1e-14);
            const TablePoint p3 = tableRow(o, 3, 0);
            EXPECT_NEAR(std::atan2(p3.x - p.x, p3.y - p.y), rad(20 - 10), 1e-14);
            EXPECT_NEAR(p3.y - p.y, h.protuberanceRise(), 1e-15);
        }
    }
}

TEST(HobModelData, TheLargestTipRadiusClosesTheTipLand) {
    HobModel h;
    standard(h, 2);
    h.setTipRadius(h.maxTipRadius());
    const Array o = outlineOf(h);
    const std::int32_t tipRow = o.ubound(1) / 2;  // N + 6
    EXPECT_NEAR(tableRow(o, tipRow, 0).x, 0, 1e-14);
    EXPECT_NEAR(tableRow(o, tipRow, 0).y, -h.datumAddendum(), 1e-15);
}

TEST(HobModelData, ValidationReportsEveryFailedCheckInOrder) {
    const std::string bottom = checkPrompt("ホブの刃底が成立していません。", "刃丈や歯先面取りを見直してください。");
    const std::string angleSmall =
        checkPrompt("プロチュ角度が小さすぎます。", "プロチュ角度を大きくするかプロチュ量を減らしてください。");
    const std::string heightSmall =
        checkPrompt("プロチュ刃丈が小さすぎます。", "コンボボックスに示す最小値より大きな値を入力してください。");
    const std::string radius = checkPrompt("刃先Rが大きすぎます。", "刃先Rを見直して下さい。");
    const std::string blade = checkPrompt("面取り刃丈が全歯丈より大きいです。", "面取り刃丈か全歯丈を見直して下さい。");
    const std::string angle = "プロチュ角度が正しく有りません。";
    const struct {
        const char* what;
        std::function<void(HobModel&)> make;
        std::vector<std::string> prompts;
    } cases[] = {
        {"the worked hob", worked, {}},
        {"the standard hob", [](HobModel& h) { standard(h, 2); }, {}},
        {"with protuberance", withProtuberance, {}},
        {"protuberance angle above the pressure angle",
         [](HobModel& h) { withProtuberance(h); h.setProtuberanceAngle(20.5); }, {angle, kStop}},
        {"protuberance angle equal to the pressure angle",
         [](HobModel& h) { withProtuberance(h); h.setProtuberanceAngle(20); h.setProtuberanceHeight(2); }, {}},
        // an unknown flag is not switched off, and it leaves the hob no tip land
        {"an unknown protuberance flag",
         [](HobModel& h) { standard(h, 2); h.setProtuberanceFlag(Variant("x")); }, {angle, heightSmall, radius, kStop}},
        {"no bottom land", [](HobModel& h) { worked(h); h.setWholeDepth(9); h.setChamferHeight(3.8); }, {bottom, kStop}},
        {"blade below the tip corner",
         [](HobModel& h) { standard(h, 2); h.setChamferFlag(Variant("あり")); h.setChamferAngle(20); h.setChamferHeight(0.1); },
         {angleSmall, kStop}},
        {"protuberance ending too low", [](HobModel& h) { withProtuberance(h); h.setProtuberanceHeight(0.3); }, {heightSmall, kStop}},
        {"tip radius too large", [](HobModel& h) { standard(h, 2); h.setTipRadius(2); }, {radius, kStop}},
        {"blade above the whole depth", [](HobModel& h) { worked(h); h.setChamferHeight(4.6); }, {blade, kStop}},
        {"blade above the whole depth, unknown flag", [](HobModel& h) { worked(h); h.setChamferHeight(4.6); h.setChamferFlag(Variant("")); }, {}},
        {"several", [](HobModel& h) { withProtuberance(h); h.setProtuberanceHeight(0.3); h.setTipRadius(2); }, {heightSmall, radius, kStop}},
        {"blade below the tip corner and the protuberance, tip radius too large",
         [](HobModel& h) { withProtuberance(h); h.setChamferFlag(Variant("あり")); h.setChamferAngle(20);
                           h.setChamferHeight(1); h.setProtuberanceHeight(0.3); h.setTipRadius(2); },
         {angleSmall, heightSmall, radius, kStop}},
    };
    for (const auto& c : cases) {
        RecordingServices services;
        HobModel h;
        c.make(h);
        VbBool answer = kFalse;
        try {
            answer = h.validateHob();
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << c.what << ": error " << e.number();
        }
        std::vector<std::string> expected = c.prompts;
        EXPECT_EQ(promptsOf(services), expected) << c.what;
        EXPECT_EQ(answer, expected.empty() ? kFalse : kTrue) << c.what;
    }
}

// A protuberance angle of 0 leaves the protuberance flank parallel to the main flank: its
// rise divides by zero, after the angle's message.
TEST(HobModelData, AZeroProtuberanceAngleFailsOnTheRiseAfterItsMessage) {
    RecordingServices services;
    HobModel h;
    withProtuberance(h);
    h.setProtuberanceAngle(0);
    try {
        h.validateHob();
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrDivisionByZero);
    }
    EXPECT_EQ(promptsOf(services), std::vector<std::string>{"プロチュ角度が正しく有りません。"});
}

TEST(HobModelData, ValidationSwitchesOffWhatTheFlagsExclude) {
    RecordingServices services;
    HobModel h;
    worked(h);
    h.setTipRadius(0.3);
    h.setChamferFlag(Variant("なし"));
    h.setProtuberanceAmount(1);
    h.setProtuberanceAngle(50);
    h.setProtuberanceHeight(-3);
    EXPECT_EQ(h.validateHob(), kFalse);
    EXPECT_EQ(h.ChamferHeight(), 4.5);
    EXPECT_EQ(h.ChamferAngle(), 0.0);
    EXPECT_EQ(h.ProtuberanceAmount(), 0.0);
    EXPECT_EQ(h.ProtuberanceAngle(), 0.0);
    EXPECT_EQ(h.ProtuberanceHeight(), h.tipRadiusHeight());
    EXPECT_NEAR(h.toothBottomHalfWidth(), PI - 2 * std::tan(rad(20)) - PI / 2, 1e-15);
    EXPECT_TRUE(services.log.empty());
}

// --- Hob tooth and generation ---------------------------------------------------------------

TEST(HobGeneration, TipCornerPointsForTheArcStep) {
    const struct { double pressureAngle; int arcPoints; double lastArcAngle; } cases[] = {
        {20, 14, 90}, {14.5, 16, 94.5}, {30, 12, 90}};
    for (const auto& c : cases) {
        HobModel h;
        standard(h, 2, c.pressureAngle);
        const Array o = outlineOf(h);
        const int n = c.arcPoints;
        ASSERT_EQ(o.lbound(1), 0);
        ASSERT_EQ(o.ubound(1), 2 * n + 13) << c.pressureAngle;
        ASSERT_EQ(o.lbound(2), 0);
        // the corner arc: every point at the tip radius from its centre, the last one at
        // its angle, then the tip point on the tip line
        const double rho = h.TipRadius();
        const TablePoint junction = tableRow(o, 5, 0);
        const double cx = junction.x - rho * std::cos(rad(c.pressureAngle));
        const double cy = junction.y + rho * std::sin(rad(c.pressureAngle));
        for (int row = 5; row <= n + 6; ++row) {
            EXPECT_NEAR(std::hypot(tableRow(o, row, 0).x - cx, tableRow(o, row, 0).y - cy), rho, 1e-14) << row;
        }
        const TablePoint lastArc = tableRow(o, n + 5, 0);
        EXPECT_NEAR(std::atan2(cy - lastArc.y, lastArc.x - cx), rad(c.lastArcAngle), 1e-13);
        EXPECT_NEAR(cy - rho, -h.datumAddendum(), 1e-14);
        EXPECT_NEAR(tableRow(o, n + 6, 0).y, -h.datumAddendum(), 1e-14);
        EXPECT_NEAR(junction.y + h.datumAddendum(), h.tipRadiusHeight(), 1e-14);
        // the left half mirrors the right one
        for (int i = 0; i <= n + 6; ++i) {
            EXPECT_EQ(tableRow(o, n + 7 + i, 0).x, -tableRow(o, n + 6 - i, 0).x);
            EXPECT_EQ(tableRow(o, n + 7 + i, 0).y, tableRow(o, n + 6 - i, 0).y);
        }
    }
}

TEST(HobGeneration, SwitchedOffPartsCollapseTheirRows) {
    HobModel h;
    standard(h, 2);
    const Array o = outlineOf(h);
    for (int row : {2, 4, 5}) {
        const int same = row == 2 ? 1 : 3;
        EXPECT_NEAR(tableRow(o, row, 0).x, tableRow(o, same, 0).x, 1e-15) << row;
        EXPECT_NEAR(tableRow(o, row, 0).y, tableRow(o, same, 0).y, 1e-15) << row;
    }
}

TEST(HobGeneration, AnInvalidProtuberanceAngleEndsTheRun) {
    RecordingServices services;
    HobModel h;
    withProtuberance(h);
    h.setProtuberanceAngle(-1);
    double step = 5, helix = 0, shift = 0;
    EXPECT_THROW(h.hobOutlinePlaced(step, helix, shift), EndProgram);
    EXPECT_EQ(promptsOf(services),
              std::vector<std::string>{checkPrompt("プロチュ角度が正しく有りません。", kStop)});
}

TEST(HobGeneration, ThePlacedOutlineIsInTheTransverseSectionWithTheShift) {
    HobModel h;
    withProtuberance(h);
    const Array o = outlineOf(h);
    const struct { double helix, shift; } cases[] = {{0, 0}, {15, 0.3}, {-25, -0.2}};
    for (const auto& c : cases) {
        double step = 5, helix = c.helix, shift = c.shift;
        const Array placed = h.hobOutlinePlaced(step, helix, shift).arrayValue();
        ASSERT_EQ(placed.ubound(1), o.ubound(1));
        for (int i = 0; i <= o.ubound(1); ++i) {
            EXPECT_NEAR(tableRow(placed, i, 0).x, tableRow(o, i, 0).x / std::cos(rad(c.helix)), 1e-14);
            EXPECT_NEAR(tableRow(placed, i, 0).y, tableRow(o, i, 0).y + 2 * c.shift, 1e-14);
        }
    }
}

// The generated root circle of a standard hob and an unshifted gear is the textbook
// d - 2 * (hob addendum); a profile shift moves it out by 2 x m.
TEST(HobGeneration, TheGeneratedRootDiameterOfAStandardHob) {
    const struct { double m, z, helix, shift; } cases[] = {
        {2, 30, 0, 0}, {3, 17, 15, 0}, {1.25, 61, -22.5, 0}, {2, 30, 0, 0.4}, {4, 12, 30, -0.25}};
    for (const auto& c : cases) {
        HobModel h;
        standard(h, c.m);
        double z = c.z, helix = c.helix, shift = c.shift;
        const double d = c.z * c.m / std::cos(rad(c.helix));
        EXPECT_NEAR(h.generatedRootDiameter(z, helix, shift), d - 2 * 1.25 * c.m + 2 * c.shift * c.m, 1e-12);
    }
}

struct Generation {
    double z = 30, helix = 0, shift = 0, numerator = 1, denominator = 8, step = 5;
};

Array rolledOf(HobModel& h, Generation g) {
    return h.hobOutlineAtRoot(g.step, g.z, g.helix, g.shift, g.numerator, g.denominator).arrayValue();
}
Array envelopeOf(HobModel& h, Generation g) {
    return h.generatingEnvelope(g.step, g.z, g.helix, g.shift, g.numerator, g.denominator).arrayValue();
}

// Every generating position is the placed outline moved as a rigid body, rolled so that
// the rack's pitch line stays on the pitch circle; blocks are separated by Empty rows.
TEST(HobGeneration, TheGeneratingPositionsAreThePlacedToothRolledOnThePitchCircle) {
    HobModel h;
    standard(h, 2);
    Generation g;
    g.helix = 10;
    g.shift = 0.2;
    const Array placed = h.hobOutlinePlaced(g.step, g.helix, g.shift).arrayValue();
    const Array rolled = rolledOf(h, g);
    const std::int32_t rows = placed.ubound(1) + 1;
    ASSERT_EQ((rolled.ubound(1) + 2) % (rows + 1), 0);
    const std::int32_t blocks = (rolled.ubound(1) + 2) / (rows + 1);
    ASSERT_EQ(blocks % 2, 1);
    const double r = 30 * 2 / std::cos(rad(10)) / 2;
    for (std::int32_t j = 0; j < blocks; ++j) {
        const std::int32_t base = j * (rows + 1);
        if (j + 1 < blocks) {
            EXPECT_TRUE(rolled(base + rows, 0).isEmpty() && rolled(base + rows, 1).isEmpty());
        }
        for (std::int32_t i = 0; i + 1 < rows; ++i) {
            const TablePoint a = tableRow(rolled, base + i, 0), b = tableRow(rolled, base + i + 1, 0);
            const TablePoint pa = tableRow(placed, i, 0), pb = tableRow(placed, i + 1, 0);
            EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), std::hypot(pa.x - pb.x, pa.y - pb.y), 1e-12);
        }
        // the rack's pitch point, its origin on the pitch line, stays on the pitch circle
        const TablePoint a = tableRow(rolled, base, 0);
        const TablePoint pa = tableRow(placed, 0, 0);
        const double k = j - (blocks - 1) / 2;
        const double shiftAlong = k * r * (2 * PI / 30) / 8;
        const double phi = shiftAlong / r;
        const double ox = a.x - (pa.x * std::cos(phi) - pa.y * std::sin(phi));
        const double oy = a.y - (pa.x * std::sin(phi) + pa.y * std::cos(phi));
        EXPECT_NEAR(std::hypot(ox, oy), std::hypot(shiftAlong, r), 1e-11) << j;
    }
    // position 0 is the placed outline moved out by the pitch radius
    const std::int32_t middle = (blocks - 1) / 2 * (rows + 1);
    for (std::int32_t i = 0; i < rows; ++i) {
        EXPECT_NEAR(tableRow(rolled, middle + i, 0).x, tableRow(placed, i, 0).x, 1e-12);
        EXPECT_NEAR(tableRow(rolled, middle + i, 0).y, tableRow(placed, i, 0).y + r, 1e-12);
    }
}

// The envelope: from the neighbouring tooth's centre line at the bottom land's radius
// down to the space's centre line, mirrored after one Empty row; its flank is the
// involute of the base circle that the straight rack flank generates, and it bottoms
// out on the generated root circle.
TEST(HobGeneration, TheEnvelopeIsTheGeneratedToothSpace) {
    HobModel h;
    standard(h, 2);
    h.setTipRadius(0.2);
    Generation g;
    g.denominator = 40;
    const Array e = envelopeOf(h, g);
    ASSERT_EQ(e.lbound(1), 1);
    ASSERT_EQ(e.lbound(2), 1);
    ASSERT_EQ(e.ubound(1) % 2, 1);
    const std::int32_t traced = (e.ubound(1) - 1) / 2;
    const double rTop = 30 + (4.5 - 2.5);
    const TablePoint first = tableRow(e, 1, 1);
    EXPECT_NEAR(first.x, rTop * std::sin(PI / 30), 1e-13);
    EXPECT_NEAR(first.y, rTop * std::cos(PI / 30), 1e-13);
    EXPECT_NEAR(tableRow(e, 2, 1).x, first.x - 0.02, 1e-14);  // the step is a hundredth of the module
    const TablePoint last = tableRow(e, traced, 1);
    EXPECT_LT(last.x, 0.02);
    EXPECT_GE(last.x, 0);
    EXPECT_TRUE(e(traced + 1, 1).isEmpty() && e(traced + 1, 2).isEmpty());
    for (std::int32_t i = 1; i <= traced; ++i) {
        EXPECT_EQ(tableRow(e, traced + 1 + i, 1).x, -tableRow(e, i, 1).x);
        EXPECT_EQ(tableRow(e, traced + 1 + i, 1).y, tableRow(e, i, 1).y);
    }
    double z = 30, helix = 0, shift = 0;
    EXPECT_NEAR(std::hypot(last.x, last.y), h.generatedRootDiameter(z, helix, shift) / 2, 0.005);
    // on the flank between the form circle and the tip of the tooth the points keep
    // theta + inv(alpha(r)) constant: they lie on one involute of the base circle
    const double rb = 30 * std::cos(rad(20));
    const double rForm = h.formDiameter(z, helix, shift) / 2;
    std::vector<double> offsets;
    for (std::int32_t i = 1; i <= traced; ++i) {
        const TablePoint p = tableRow(e, i, 1);
        const double radius = std::hypot(p.x, p.y);
        if (radius < rForm + 0.2 || radius > rTop - 0.3) continue;
        const double a = std::acos(rb / radius);
        offsets.push_back(std::atan2(p.x, p.y) - (std::tan(a) - a));
    }
    ASSERT_GT(offsets.size(), 50u);
    for (double o : offsets) EXPECT_NEAR(o, offsets.front(), 2e-4);
    // and it is the involute of an unshifted gear's tooth: half the space on the base
    // circle is PI/z less half the tooth, whose half angle there is PI/(2z) + inv 20
    const double inv20 = std::tan(rad(20)) - rad(20);
    EXPECT_NEAR(offsets.front(), PI / 30 - (PI / 60 + inv20), 2e-4);
}

TEST(HobGeneration, TheEnvelopeStepFollowsTheModule) {
    const struct { double m; double step; } cases[] = {{2, 0.02}, {1.25, 0.012}, {0.1, 0.001}, {0.05, 0.0005}};
    for (const auto& c : cases) {
        HobModel h;
        standard(h, c.m);
        const Array e = envelopeOf(h, Generation{});
        EXPECT_NEAR(tableRow(e, 1, 1).x - tableRow(e, 2, 1).x, c.step, 1e-15) << c.m;
    }
}

// A module below a hundredth cuts the step down to 0, on which the trace would never
// advance: it steps by the hundredth uncut, and the tooth space is the one of a module of
// 0.5 scaled down, from the same number of points.
TEST(HobGeneration, AModuleBelowAHundredthStepsByItsHundredth) {
    HobModel small, scaled;
    standard(small, 0.005);
    standard(scaled, 0.5);
    const Array e = envelopeOf(small, Generation{});
    const Array f = envelopeOf(scaled, Generation{});
    EXPECT_NEAR(tableRow(e, 1, 1).x - tableRow(e, 2, 1).x, 0.00005, 1e-15);
    ASSERT_EQ(e.ubound(1), f.ubound(1));
    for (std::int32_t i = 1; i <= e.ubound(1); ++i) {
        if (e(i, 1).isEmpty()) continue;
        EXPECT_NEAR(tableRow(e, i, 1).x * 100, tableRow(f, i, 1).x, 1e-9) << i;
        EXPECT_NEAR(tableRow(e, i, 1).y * 100, tableRow(f, i, 1).y, 1e-9) << i;
    }
}

// Few teeth and a rolling step of a quarter pitch turn the hob far between its positions:
// their cuts leave ridges on the flank near the root. The trace goes over them and ends on
// the space's centre line at the generated root circle, and no traced point lies below
// that circle, which the hob's tip line rolls on.
TEST(HobGeneration, TheTraceOfFewTeethEndsOnTheRootCircle) {
    const struct { double z, m, pressureAngle, helix, shift, tipRadius; } cases[] = {
        {8, 1.5, 30, 0, 0.3, 0.1},  {7, 2, 30, 0, -0.5, 0.1},     {9, 12, 14.5, 30, -0.5, 0.2},
        {12, 0.5, 14.5, 0, -0.5, 0.1}, {17, 1.5, 30, 0, 0, 0.1}, {20, 1.5, 30, 15, -0.5, 0.1},
        {3, 2, 20, 0, 0, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        HobModel h;
        standard(h, c.m, c.pressureAngle);
        h.setTipRadius(c.tipRadius * c.m);
        ASSERT_EQ(h.validateHob(), kFalse);
        Generation g;
        g.z = c.z;
        g.helix = c.helix;
        g.shift = c.shift;
        g.denominator = 4;
        const Array e = envelopeOf(h, g);
        const std::int32_t traced = (e.ubound(1) - 1) / 2;
        const double r = c.z * c.m / std::cos(rad(c.helix)) / 2;
        const double rTop = r + c.shift * c.m + c.m;
        const TablePoint first = tableRow(e, 1, 1);
        EXPECT_NEAR(first.x, rTop * std::sin(PI / c.z), 1e-12);
        EXPECT_NEAR(first.y, rTop * std::cos(PI / c.z), 1e-12);
        const double step = std::floor(c.m * 10) / 1000;
        const TablePoint last = tableRow(e, traced, 1);
        EXPECT_GE(last.x, 0);
        EXPECT_LT(last.x, step);
        double z = c.z, helix = c.helix, shift = c.shift;
        const double rootRadius = h.generatedRootDiameter(z, helix, shift) / 2;
        EXPECT_NEAR(std::hypot(last.x, last.y), rootRadius, 1e-3 * c.m);
        for (std::int32_t i = 1; i <= traced; ++i) {
            const TablePoint p = tableRow(e, i, 1);
            EXPECT_GE(std::hypot(p.x, p.y), rootRadius - 1e-3 * c.m) << i;
        }
    }
}

// --- Generated diameters and the chamfer ---------------------------------------------------

TEST(HobChamfer, TheWorkedChamfer) {
    HobModel h;
    worked(h);
    double z = 30, helix = 0, shift = 0, wanted = 63.8;
    EXPECT_TRUE(atPrintedPrecision(h.chamferStartDiameter(z, helix, shift), "62.807"));
    const double height = h.hobSolveForDiameter(z, helix, shift, wanted);
    EXPECT_TRUE(atPrintedPrecision(height, "4.2215"));
    EXPECT_EQ(h.ChamferHeight(), 3.8);  // the hob itself is not changed
    h.setChamferHeight(height);
    EXPECT_NEAR(h.chamferStartDiameter(z, helix, shift), 63.8, 1e-6);
}

TEST(HobChamfer, TheChamferStartsHigherTheHigherTheBlade) {
    HobModel h;
    worked(h);
    double z = 30, helix = 0, shift = 0, previous = 0;
    for (double height = 2; height <= 4.2; height += 0.2) {
        h.setChamferHeight(height);
        const double start = h.chamferStartDiameter(z, helix, shift);
        EXPECT_GT(start, previous) << height;
        previous = start;
    }
}

// Below the chamfer start the chamfered tooth is the gear's own; above it the chamfer
// flank has cut it thinner. At the start both thicknesses agree.
TEST(HobChamfer, TheChamferedToothMeetsTheGearsToothAtTheChamferStart) {
    HobModel h;
    worked(h);
    double z = 30, helix = 0, shift = 0;
    geometry::InvoluteGear gear;
    gear.setTeethCount(30);
    gear.setNormalModule(2);
    gear.setNormalPressureAngle(20);
    gear.setThicknessMethod(Variant(geometry::kNormalShiftKind));
    double start = h.chamferStartDiameter(z, helix, shift);
    auto gearThickness = [&](double D) { return toDouble(gear.toothThicknessAngle(D)); };
    EXPECT_NEAR(h.chamferAmountAt(z, helix, shift, start), gearThickness(start), 1e-8);
    for (double D : {start + 0.2, start + 0.5, 64.0}) {
        EXPECT_LT(h.chamferAmountAt(z, helix, shift, D), gearThickness(D) - 1e-3) << D;
    }
}

// A flank point that the main flank generates lies on the involute: its polar angle less
// inv(alpha(D)) is the same at every diameter; at the pitch diameter the contact is the
// pitch point itself.
TEST(HobChamfer, TheMainFlankGeneratesTheInvolute) {
    HobModel h;
    worked(h);
    double a = rad(20), db = 60 * std::cos(rad(20)), d = 60, df = 55, w = PI + 2 * (3.8 - 2.5) * std::tan(rad(20));
    std::vector<double> offsets;
    for (double D = 57; D <= 64; D += 0.5) {
        double diameter = D;
        const double x = toDouble(h.generatedFlankPointX(diameter, a, db, d, df, w));
        const double alpha = std::acos(db / D);
        offsets.push_back(std::asin(x / (D / 2)) + (std::tan(alpha) - alpha));
    }
    for (double o : offsets) EXPECT_NEAR(o, offsets.front(), 1e-12);
}

TEST(HobChamfer, ProfilesThatDoNotCrossGiveTheMarker) {
    HobModel h;
    worked(h);
    double z = 30, helix = 0, shift = 0;
    h.setChamferAngle(10);  // steeper than the main flank: it never meets the involute
    EXPECT_EQ(h.chamferStartDiameter(z, helix, shift), 999999.0);
    h.setChamferAngle(35);
    h.setChamferHeight(4.4);  // the blade begins too near the bottom land
    EXPECT_EQ(h.chamferStartDiameter(z, helix, shift), 999999.0);
}

// The bisections end: where the tolerance on the crossing cannot be met (coordinates so
// large that neighbouring Doubles lie further apart), the chamfer start has the marker;
// a wanted diameter that no blade height reaches raises invalid procedure call.
TEST(HobChamfer, TheBisectionsEndWithTheirErrorPaths) {
    HobModel huge;
    worked(huge);
    const double m = 1e7;
    huge.setModule(m);
    huge.setAddendum(1.25 * m);
    huge.setToothThickness(PI * m / 2);
    huge.setWholeDepth(2.25 * m);
    huge.setChamferHeight(1.9 * m);
    double z = 30, helix = 0, shift = 0;
    EXPECT_EQ(huge.chamferStartDiameter(z, helix, shift), 999999.0);

    HobModel h;
    worked(h);
    h.setChamferAngle(10);
    double wanted = 62;
    try {
        h.hobSolveForDiameter(z, helix, shift, wanted);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrInvalidCall);
    }
}

TEST(HobChamfer, FormDiameterAndUndercut) {
    // The form circle: the point of the line of action at the radius where the rack's
    // straight flank begins, sqrt(rb^2 + (r sin a - (r - R) / sin a)^2) from the centre.
    const struct { const char* what; std::function<void(HobModel&)> make; double start; } hobs[] = {
        {"standard", [](HobModel& h) { standard(h, 2); }, 0.4 - 0.4 * std::sin(rad(20))},
        {"with protuberance", withProtuberance, 1.2},
    };
    for (const auto& c : hobs) {
        HobModel h;
        c.make(h);
        for (double shift : {0.0, 0.3}) {
            double z = 30, helix = 0, x = shift;
            const double r = 30, R = h.generatedRootDiameter(z, helix, x) / 2 + c.start;
            const double rb = r * std::cos(rad(20));
            const double along = r * std::sin(rad(20)) - (r - R) / std::sin(rad(20));
            EXPECT_NEAR(h.formDiameter(z, helix, x), 2 * std::sqrt(rb * rb + along * along), 1e-12) << c.what;
        }
    }
    // A rack whose straight flank begins one module below the pitch line undercuts an
    // unshifted 20 degree gear below 2 / sin^2 20 = 17.1 teeth.
    HobModel h;
    standard(h, 2);
    h.setTipRadius(0.5 / (1 - std::sin(rad(20))));  // the flank begins 0.5 = 0.25 m above the tip
    const struct { double z; const char* flag; } teeth[] = {{12, "あり"}, {17, "あり"}, {18, "なし"}, {40, "なし"}};
    for (const auto& c : teeth) {
        double z = c.z, helix = 0, shift = 0;
        EXPECT_TRUE(sameValue(h.undercutFlag(z, helix, shift), Variant(c.flag))) << c.z;
    }
}

}  // namespace
}  // namespace hxk::tools
