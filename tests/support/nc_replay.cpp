// The evaluator of the NC macro forms and the tooth-loop replay (see nc_replay.h). Any text
// it cannot read is a test failure naming the text, never a crash.
#include "tests/support/nc_replay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace hxk::test {

double NcEvaluator::eval(const std::string& text) {
    s_ = text;
    p_ = 0;
    double v = sum();
    EXPECT_EQ(p_, s_.size()) << "unread: " << s_.substr(p_) << " in " << text;
    return v;
}

std::map<char, double> NcEvaluator::run(const std::string& line, bool& feed) {
    std::map<char, double> moved;
    const std::string l = line.substr(0, line.find('('));
    if (l.empty()) return moved;
    if (l[0] == '#') {
        const std::size_t eq = l.find('=');
        if (eq == std::string::npos) {
            ADD_FAILURE() << "an assignment without =: " << line;
            return moved;
        }
        vars[std::atoi(l.c_str() + 1)] = eval(l.substr(eq + 1));
        return moved;
    }
    if (l.rfind("IF", 0) == 0 || l.rfind("GOTO", 0) == 0 || l.rfind("M98", 0) == 0 || l.rfind("G65", 0) == 0 ||
        l[0] == 'N' || l[0] == 'O' || l[0] == '/' || l[0] == 'M')
        return moved;
    std::size_t i = 0;
    while (i < l.size()) {
        const char letter = l[i++];
        if (!std::isalpha(static_cast<unsigned char>(letter))) {
            ADD_FAILURE() << "no address letter at " << l.substr(i - 1) << " in " << line;
            return moved;
        }
        const std::size_t start = i;
        if (i < l.size() && l[i] == '[') {
            int depth = 0;
            do {
                if (l[i] == '[') ++depth;
                if (l[i] == ']') --depth;
                ++i;
            } while (depth > 0 && i < l.size());
        } else {
            while (i < l.size() && (std::isdigit(static_cast<unsigned char>(l[i])) || l[i] == '.' || l[i] == '-')) ++i;
        }
        const double value = eval(l.substr(start, i - start));
        if (letter == 'G') feed = value == 1;
        else if (letter != 'F') moved[letter] = value;
    }
    return moved;
}

double NcEvaluator::sum() {
    double v = product();
    while (at() == '+' || at() == '-') {
        const char op = s_[p_++];
        const double r = product();
        v = op == '+' ? v + r : v - r;
    }
    return v;
}

double NcEvaluator::product() {
    double v = unary();
    while (at() == '*' || at() == '/') {
        const char op = s_[p_++];
        const double r = unary();
        v = op == '*' ? v * r : v / r;
    }
    return v;
}

double NcEvaluator::unary() {
    if (at() == '-') {
        ++p_;
        return -unary();
    }
    if (at() == '+') {
        ++p_;
        return unary();
    }
    if (s_.compare(p_, 4, "ABS[") == 0) {
        p_ += 3;
        return std::fabs(unary());
    }
    if (at() == '[') {
        ++p_;
        const double v = sum();
        EXPECT_EQ(at(), ']') << "in " << s_;
        if (at() == ']') ++p_;
        return v;
    }
    if (at() == '#') {
        ++p_;
        char* end = nullptr;
        const long k = std::strtol(s_.c_str() + p_, &end, 10);
        const std::size_t n = static_cast<std::size_t>(end - (s_.c_str() + p_));
        EXPECT_GT(n, 0u) << "a # without a number in " << s_;
        p_ += n;
        const auto found = vars.find(static_cast<int>(k));
        EXPECT_TRUE(found != vars.end()) << "#" << k << " never assigned";
        return found != vars.end() ? found->second : 0;
    }
    char* end = nullptr;
    const double v = std::strtod(s_.c_str() + p_, &end);
    const std::size_t n = static_cast<std::size_t>(end - (s_.c_str() + p_));
    EXPECT_GT(n, 0u) << "no number at " << s_.substr(p_) << " in " << s_;
    p_ += n;
    return v;
}

NcToothLoop replayToothLoop(const std::vector<std::string>& block, NcEvaluator& e, int toothVariable, double tooth,
                            const NcAxisLetters& axes) {
    NcToothLoop loop;
    const std::string exitTest = "IF[#" + std::to_string(toothVariable) + "EQ-1]";
    NcPosition at;
    bool feed = false;
    for (const std::string& line : block) {
        if (line.find("(TOOTH_PROCESS_SEQUENCE_DECISION)") != std::string::npos) {
            e.vars[toothVariable] = tooth;
            continue;
        }
        if (line.rfind(exitTest, 0) == 0) {
            loop.entered = true;
            loop.entry = at;
            continue;
        }
        if (loop.entered && line.rfind("GOTO", 0) == 0) break;
        const std::map<char, double> moved = e.run(line, feed);
        for (const auto& [letter, value] : moved) {
            if (letter == axes.x) at.x = value;
            else if (letter == axes.y) at.y = value;
            else if (letter == axes.z) at.z = value;
            else if (letter == axes.c) at.c = value;
            else ADD_FAILURE() << "a word of no axis: " << letter << " in " << line;
        }
        if (loop.entered && !moved.empty()) loop.motions.push_back({feed, at, line});
    }
    return loop;
}

namespace {

// The label of a line "N<k>" (digits only after the N), else -1.
int labelOf(const std::string& line) {
    if (line.size() < 2 || line[0] != 'N') return -1;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return -1;
    return std::atoi(line.c_str() + 1);
}

// The value of the condition "<a><op><b>" of an IF.
bool holds(const std::string& condition, NcEvaluator& e, const std::string& line) {
    static const char* const ops[] = {"EQ", "NE", "GE", "GT", "LE", "LT"};
    for (const char* op : ops) {
        const std::size_t at = condition.find(op);
        if (at == std::string::npos) continue;
        const double a = e.eval(condition.substr(0, at)), b = e.eval(condition.substr(at + 2));
        const std::string o = op;
        return o == "EQ" ? a == b : o == "NE" ? a != b : o == "GE" ? a >= b : o == "GT" ? a > b : o == "LE" ? a <= b : a < b;
    }
    ADD_FAILURE() << "no comparison in " << line;
    return false;
}

}  // namespace

NcProgramRun runProgram(const std::vector<std::string>& lines, NcEvaluator& e, int toothVariable,
                        const std::vector<double>& teeth) {
    NcProgramRun run;
    std::map<int, std::size_t> firstLineOf;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const int label = labelOf(lines[j]);
        if (label < 0) continue;
        if (!firstLineOf.emplace(label, j).second)
            run.faults.push_back("N" + std::to_string(label) + " stands on line " + std::to_string(firstLineOf[label] + 1) +
                                 " and again on line " + std::to_string(j + 1));
    }
    // Where a jump from line `from` to `label` lands: searched forward, then from the top.
    auto landing = [&](std::size_t from, int label, std::size_t& to) {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::size_t j = (from + 1 + k) % lines.size();
            if (labelOf(lines[j]) == label) {
                to = j;
                return true;
            }
        }
        run.faults.push_back("GOTO" + std::to_string(label) + " on line " + std::to_string(from + 1) + " finds no label");
        return false;
    };
    constexpr std::size_t kStepBound = 1000000;
    std::size_t nextTooth = 0;
    bool feed = false;
    std::size_t j = 0;
    for (std::size_t steps = 0; j < lines.size(); ++steps) {
        if (steps == kStepBound) {
            run.faults.push_back("no M30 within " + std::to_string(kStepBound) + " lines run");
            return run;
        }
        const std::string& line = lines[j];
        std::string jump;
        if (line.rfind("IF[", 0) == 0) {
            // The condition ends at the bracket that closes "IF[".
            std::size_t end = 3;
            for (int depth = 1; end < line.size() && depth > 0; ++end) depth += line[end] == '[' ? 1 : line[end] == ']' ? -1 : 0;
            const bool yes = holds(line.substr(3, end - 4), e, line);
            const std::string rest = line.substr(end);
            if (rest.rfind("GOTO", 0) == 0) {
                if (yes) jump = rest.substr(4);
            } else if (rest.rfind("THEN", 0) == 0) {
                if (yes) e.run(rest.substr(4), feed);
            } else {
                ADD_FAILURE() << "an IF of neither GOTO nor THEN: " << line;
            }
        } else if (line.rfind("GOTO", 0) == 0) {
            jump = line.substr(4);
        } else if (const int label = labelOf(line); label >= 0) {
            run.labels.push_back(label);
        } else if (line.find("(TOOTH_PROCESS_SEQUENCE_DECISION)") != std::string::npos) {
            e.vars[toothVariable] = nextTooth < teeth.size() ? teeth[nextTooth] : -1;
            nextTooth = nextTooth < teeth.size() ? nextTooth + 1 : 0;
        } else if (line.rfind("M30", 0) == 0) {
            run.ended = true;
            return run;
        } else {
            e.run(line, feed);
        }
        if (jump.empty()) {
            ++j;
            continue;
        }
        if (!landing(j, std::atoi(jump.c_str()), j)) return run;
    }
    run.faults.push_back("the program ends without M30");
    return run;
}

}  // namespace hxk::test
