// A flank chamfer cutter keeps to the tooth space it works in, on the sample's gear: its own
// cutter computes, one typed several times too large is refused by its tip cell, and the
// largest tip that computes is the one whose section at the end face reaches the other
// flank of the space, measured against the involute drawn point by point.
#include <cmath>
#include <utility>
#include <vector>

#include "shell/program_constants.h"
#include "tests/approach/approach_workbook.h"

namespace hxk::test {
namespace {

const std::string kFlank = "hxk::approach::axial_flank::";
const std::string kRadial = "hxk::approach::radial::";
const std::string kStop = "\r\n計算を中止します。";

double rad(double deg) { return deg * PI / 180.0; }

class SpaceFit : public ApproachWorkbook {
protected:
    SpaceFit() {
        fillAxialInputs();
        fillRadialInputs();
        sampleGear(2.0, 15.0);
    }

    // The sample's gear (z 30, 20 degrees, no shift, the hob's addendum 1.25 mn) at the
    // module mn and helix beta, and its axial left-flank process and cutter (nose R 0.5, top
    // land 2, 30 degrees) with its lengths scaled to the module.
    void sampleGear(double mn, double beta) {
        const double d = 30.0 * mn / std::cos(rad(beta));
        put("wsGearInput", "C6", mn);
        put("wsGearInput", "C8", beta);
        put("wsGearInput", "C13", d + 2.0 * mn);
        put("wsGearInput", "S11", d - 2.5 * mn);
        put("wsChamferZ", "C3", std::string("RH"));
        put("wsChamferX", "C3", std::string("RH"));
        const double k = mn / 2.0;
        const std::pair<const char*, double> cells[] = {
            {"C19", 0.4 * k}, {"C20", 1.2 * k}, {"C21", 0.2 * k}, {"C22", 1.0 * k}, {"C24", 0.1 * k},
            {"C32", 0.5 * k}, {"C33", 2.0 * k}, {"C35", 5.0 * k},
        };
        for (auto [address, v] : cells) put("wsChamferZ", address, v);
        // The start diameter 62 at its place on the involute of the sample's gear.
        put("wsChamferZ", "C23", 62.0 * k);
        put("wsChamferX", "D18", 62.0 * k);
    }
    void computeLeft() { call(kFlank + "computeAxialFlankChamfer", {Variant(std::string("L"))}); }
    void computeRadialRight() {
        call(kRadial + "computeRadialChamfer", {Variant(std::string("R")), Variant(std::int16_t{0}), Variant(0.0)});
    }
    bool leftComputes() {
        call(kFlank + "clearAxialFlankResults", {Variant(std::string("L"))});
        computeLeft();
        return prompts().empty() && toText(cell("wsNcProgram", "H6")) == "済";
    }
};

TEST_F(SpaceFit, TheSamplesCutterComputesAndOneTypedTooLargeIsRefused) {
    computeLeft();
    ASSERT_EQ(prompts(), std::vector<std::string>{});
    // Nose R 3 and top land 6 for 0.5 and 2: at the start the cutter spans the whole space.
    put("wsChamferZ", "C32", 3.0);
    put("wsChamferZ", "C33", 6.0);
    computeLeft();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "wsChamferZ C33 の刃先幅は歯溝の反対側の歯面に届かない値を入力してください。" + kStop});
    EXPECT_EQ(toText(cell("wsNcProgram", "H6")), "済");  // the last result stays
}

TEST_F(SpaceFit, OnAModuleOfPointEightASampleSizedCutterReachesBelowTheRoot) {
    sampleGear(0.8, 15.0);
    computeLeft();
    ASSERT_EQ(prompts(), std::vector<std::string>{});
    put("wsChamferZ", "C32", 3.0);
    put("wsChamferZ", "C33", 4.0);
    computeLeft();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "wsChamferZ C33 の刃先幅は歯底円の内側に届かない値を入力してください。" + kStop});
}

// A taper ball several times the sample's R 1 refused by its tip radius, also where its
// edge's top would be wider than its shank.
TEST_F(SpaceFit, ATaperBallTooLargeForTheSpaceIsNamedByItsTipRadius) {
    computeRadialRight();
    ASSERT_EQ(prompts(), std::vector<std::string>{});
    for (double R : {3.0, 4.0}) {
        put("wsChamferX", "D31", R);
        computeRadialRight();
        EXPECT_EQ(prompts(), std::vector<std::string>{
                                 "wsChamferX D31 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。" + kStop})
            << R;
    }
}

// The sample's gear as a spur gear (the untilted tip's sections below the face then lie
// inside its section at the face, about the same axis): the tip widths on either side of the
// bound found by halving, the larger refused and the smaller computed, whose contact
// ellipses at the face (turned into the gear's frame) come up to the right flank of the
// space, the mirror of the chamfered left one, within the spacing of their points.
TEST_F(SpaceFit, TheLargestTipThatComputesTouchesTheOtherFlankAtTheFace) {
    sampleGear(2.0, 0.0);
    double fits = 2.0, refused = 8.0;
    ASSERT_TRUE(leftComputes());
    put("wsChamferZ", "C33", refused);
    ASSERT_FALSE(leftComputes());
    while (refused - fits > 1e-4) {
        const double w = (fits + refused) / 2.0;
        put("wsChamferZ", "C33", w);
        (leftComputes() ? fits : refused) = w;
    }
    put("wsChamferZ", "C33", refused);
    computeLeft();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "wsChamferZ C33 の刃先幅は歯溝の反対側の歯面に届かない値を入力してください。" + kStop});
    put("wsChamferZ", "C33", fits);
    ASSERT_TRUE(leftComputes());

    // The right flank of the space, point by point: base radius rb, half the space's angle on
    // the base circle h; the involute unwound by t from (rb sin h, rb cos h).
    const double rb = 30.0 * 2.0 * std::cos(rad(20.0)) / 2.0, ra = 32.0;
    const double h = (PI / 30.0 - 2.0 * (std::tan(rad(20.0)) - rad(20.0))) / 2.0;
    std::vector<std::pair<double, double>> flank;  // (radius, angle from the centre line)
    for (double t = 0; rb * std::sqrt(1 + t * t) <= ra + 0.1; t += 0.0005) {
        const double a = h + t;
        const double x = rb * (std::sin(a) - t * std::cos(a)), y = rb * (std::cos(a) + t * std::sin(a));
        flank.emplace_back(std::hypot(x, y), std::atan2(x, y));
    }
    // How far each ellipse point lies inside the tooth across the space, as an arc.
    double deepest = -1e9;
    for (std::int32_t r = 7; !cell("wsChamferZData", r, 11).isEmpty() || !cell("wsChamferZData", r + 1, 11).isEmpty();
         ++r) {
        if (cell("wsChamferZData", r, 11).isEmpty()) continue;
        const double x = number("wsChamferZData", r, 11), y = number("wsChamferZData", r, 12);
        const double radius = std::hypot(x, y);
        if (x <= 0 || radius < rb || radius > ra) continue;
        std::size_t k = 1;
        while (k + 1 < flank.size() && flank[k].first < radius) ++k;
        const auto [r0, a0] = flank[k - 1];
        const auto [r1, a1] = flank[k];
        const double angle = a0 + (a1 - a0) * (radius - r0) / (r1 - r0);
        deepest = std::max(deepest, (std::atan2(x, y) - angle) * radius);
    }
    // Within the 0.0005 mm the program writes, less what the 10 degrees between the points
    // of an ellipse of radius about 2 mm leave out.
    EXPECT_LE(deepest, 0.0005 + 1e-6);
    EXPECT_GE(deepest, -0.01);
}

}  // namespace
}  // namespace hxk::test
