// An independent check of the flank blocks: a small evaluator of the emitted macro forms
// (assignments, [ ] expressions, ABS, modal G00/G01) replays a block's tooth loop with its
// own assignments and V(7) = 0, 1, 2, and every G01 endpoint must be its path point under
// the axis rules: X doubled in diameter, Y negated for the sign "＋", C plus the tooth's
// index angle V(7) * 360 / z.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>

#include "tests/writer/writer_fixture.h"

namespace hxk::test {
namespace {

class Evaluator {
public:
    std::map<int, double> vars;

    double eval(const std::string& text) {
        s_ = text;
        p_ = 0;
        double v = sum();
        EXPECT_EQ(p_, s_.size()) << "unread: " << s_.substr(p_);
        return v;
    }

    // Runs one NC line: an assignment, or motion words; answers the words moved.
    std::map<char, double> run(const std::string& line, bool& feed) {
        std::map<char, double> moved;
        std::string l = line.substr(0, line.find('('));
        if (l.empty()) return moved;
        if (l[0] == '#') {
            std::size_t eq = l.find('=');
            vars[std::stoi(l.substr(1, eq - 1))] = eval(l.substr(eq + 1));
            return moved;
        }
        if (l.rfind("IF", 0) == 0 || l.rfind("GOTO", 0) == 0 || l.rfind("M98", 0) == 0 || l.rfind("G65", 0) == 0 ||
            l[0] == 'N' || l[0] == '/' || l[0] == 'M')
            return moved;
        std::size_t i = 0;
        while (i < l.size()) {
            char letter = l[i++];
            std::size_t start = i;
            if (l[i] == '[') {
                int depth = 0;
                do {
                    if (l[i] == '[') ++depth;
                    if (l[i] == ']') --depth;
                    ++i;
                } while (depth > 0);
            } else {
                while (i < l.size() && (std::isdigit(static_cast<unsigned char>(l[i])) || l[i] == '.' || l[i] == '-')) ++i;
            }
            double value = eval(l.substr(start, i - start));
            if (letter == 'G') feed = value == 1;
            else if (letter != 'F') moved[letter] = value;
        }
        return moved;
    }

private:
    double sum() {
        double v = product();
        while (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) {
            char op = s_[p_++];
            double r = product();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }
    double product() {
        double v = unary();
        while (p_ < s_.size() && (s_[p_] == '*' || s_[p_] == '/')) {
            char op = s_[p_++];
            double r = unary();
            v = op == '*' ? v * r : v / r;
        }
        return v;
    }
    double unary() {
        if (s_[p_] == '-') {
            ++p_;
            return -unary();
        }
        if (s_[p_] == '+') {
            ++p_;
            return unary();
        }
        if (s_.compare(p_, 4, "ABS[") == 0) {
            p_ += 3;
            return std::fabs(unary());
        }
        if (s_[p_] == '[') {
            ++p_;
            double v = sum();
            EXPECT_EQ(s_[p_], ']');
            ++p_;
            return v;
        }
        if (s_[p_] == '#') {
            ++p_;
            std::size_t n = 0;
            int k = std::stoi(s_.substr(p_), &n);
            p_ += n;
            EXPECT_TRUE(vars.count(k)) << "#" << k << " never assigned";
            return vars[k];
        }
        std::size_t n = 0;
        double v = std::stod(s_.substr(p_), &n);
        p_ += n;
        return v;
    }
    std::string s_;
    std::size_t p_ = 0;
};

struct Endpoint {
    double x, y, z, c;
};

class Replay : public WriterFixture {
protected:
    // The feed endpoints of the tooth loop of `lines` for tooth V(7) = tooth.
    std::vector<Endpoint> replay(const std::vector<std::string>& lines, double teeth, double outside, int tooth) {
        Evaluator e;
        e.vars[500] = teeth;
        e.vars[510] = 360.0 / teeth;
        e.vars[501] = outside;
        e.vars[540] = 1;
        e.vars[504] = 20;
        e.vars[526] = 0;
        std::map<char, double> at = {{'X', 0}, {'Y', 0}, {'Z', 0}, {'C', 0}};
        std::vector<Endpoint> feeds;
        bool feed = false, inLoop = false;
        for (const std::string& line : lines) {
            if (line.rfind("IF[#512EQ-1]", 0) == 0) {
                e.vars[512] = tooth;
                inLoop = true;
                continue;
            }
            if (inLoop && line.rfind("GOTO", 0) == 0) break;
            if (line.rfind("#513=", 0) == 0) e.vars[512] = tooth;
            std::map<char, double> moved = e.run(line, feed);
            for (const auto& [letter, value] : moved) at[letter] = value;
            if (inLoop && feed && !moved.empty()) feeds.push_back({at['X'], at['Y'], at['Z'], at['C']});
        }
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
        std::vector<Endpoint> feeds = replay(b.lines, 36, 100, tooth);
        ASSERT_EQ(feeds.size(), path.size()) << tooth;
        for (std::size_t k = 0; k < path.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(feeds[k].x, 2 * path[k].x, 1e-9);
            EXPECT_NEAR(feeds[k].y, -path[k].y, 1e-9);
            EXPECT_NEAR(feeds[k].c, path[k].c + tooth * 360.0 / 36, 1e-9);
            if (k > 0) EXPECT_NEAR(feeds[k].z, path[k].z, 1e-9);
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
        std::vector<Endpoint> feeds = replay(b.lines, 40, 100, tooth);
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
