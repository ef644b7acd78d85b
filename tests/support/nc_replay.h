// An independent reader of the NC macro programs the writer emits, for the tests that
// replay them: a small evaluator of the macro forms (assignments "#n=...", [ ] expressions
// with + - * /, ABS[...], #n references) and of modal G00/G01 motion lines, the replay of
// one process block's tooth loop as the control runs it for one tooth, and the run of a
// whole program through its labels and jumps. It knows nothing of
// the writer: its results are what a control would do with the text (mm and degrees, as the
// words say).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hxk::test {

class NcEvaluator {
public:
    // The macro variables by number; reading one that no line and no caller set fails the test.
    std::map<int, double> vars;

    // The value of one expression, all of `text`.
    double eval(const std::string& text);
    // Runs one NC line: an assignment, or motion words; answers the words moved (address
    // letter and value). `feed` is the modal motion: G01 sets it, G00 clears it. Comments,
    // program numbers, labels, jumps, calls and optional stops move nothing.
    std::map<char, double> run(const std::string& line, bool& feed);

private:
    double sum();
    double product();
    double unary();
    char at() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    std::string s_;
    std::size_t p_ = 0;
};

// Where the tool is, in the program's axis words (X as the program gives it, radius or diameter).
struct NcPosition {
    double x = 0, y = 0, z = 0, c = 0;
};

// The axis addresses of a program, in the order X, Y, Z, C.
struct NcAxisLetters {
    char x = 'X', y = 'Y', z = 'Z', c = 'C';
};

// One line that moved the tool: its modal motion, where the tool is afterwards, the line.
struct NcMotion {
    bool feed;
    NcPosition at;
    std::string line;
};

struct NcToothLoop {
    NcPosition entry;                  // where the tool stands when the loop's exit test passes
    std::vector<NcMotion> motions;     // every line of the loop that moved the tool, in order
    bool entered = false;              // false when the block has no exit test of `toothVariable`
};

// Runs a block's lines in order with `e`: the lines before the loop as they stand; the
// sequence-decision call "(TOOTH_PROCESS_SEQUENCE_DECISION)" chooses tooth `tooth` (sets
// variable `toothVariable`), the exit test "IF[#<toothVariable>EQ-1]" is passed, and the loop
// body runs once, up to its jump back.
NcToothLoop replayToothLoop(const std::vector<std::string>& block, NcEvaluator& e, int toothVariable, double tooth,
                            const NcAxisLetters& axes = {});

// A whole program run as the control runs it, from its first line to "M30": labels ("N<k>"
// lines), jumps ("GOTO<k>", "IF[<a><op><b>]GOTO<k>", op EQ NE GT GE LT LE) that search the
// label forward from the jump and then from the top as a control does, "IF[...]THEN" with
// its assignment, and every other line through the evaluator. Each call of the
// sequence-decision subprogram "(TOOTH_PROCESS_SEQUENCE_DECISION)" sets variable
// `toothVariable` to the next of `teeth` and, after the last, to -1 (the next call starts
// the teeth again).
struct NcProgramRun {
    std::vector<int> labels;          // the labels passed, in the order run
    bool ended = false;               // "M30" reached
    std::vector<std::string> faults;  // a label written twice, a jump to no label, no end within the step bound
};
NcProgramRun runProgram(const std::vector<std::string>& lines, NcEvaluator& e, int toothVariable,
                        const std::vector<double>& teeth);

}  // namespace hxk::test
