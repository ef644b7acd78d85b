// hxk: the command-line front end of the stand-in host. It opens the stand-in workbook,
// loads the library of this build from the front end's own folder (or --library PATH)
// and does one job:
//
//   hxk eval "=involute(0.349065850398866)"
//       puts the formula into a cell, which calls the library's worksheet function
//       through its export, and prints the cell's value as the cell shows it.
//
//   hxk job --jobs JOBS.db --settings SETTINGS.db --id N --out DIR [--cells FILE] [--yes] [--times]
//       loads saved job N, types the workbook's own cells of FILE (inputs that a job does
//       not carry), runs the processes it selects, creates its NC program and exports it
//       into DIR with the charts of every process it ran (job_flow.h); a job that fails
//       removes what it wrote there.
//
//   hxk sample --inputs FILE --jobs JOBS.db --settings SETTINGS.db [--end-mills FILE] [--cells FILE]
//              [--out DIR] [--yes] [--times]
//       makes both databases new (never over an existing file; a failed sample removes
//       what it made), types the inputs of FILE into the sheets, puts the end mills
//       of the --end-mills FILE into the tool blocks through the end-mill dialog (then types
//       the cells), runs the processes they select (with --out: creates and exports the NC
//       program with the charts into DIR) and saves the job (scripts/make-sample.sh,
//       scripts/bench.sh).
//
//   hxk chart --jobs JOBS.db --settings SETTINGS.db --id N [--cells FILE] [--yes] SHEET CHART FILE
//       the same up to the processes, then draws one chart (SHEET by code name, CHART
//       by name or number) into FILE, SVG when it ends in .svg, PNG when in .png.
//
//   hxk --help
//       says what each command does.
//
// A run ends at the first stage that fails or that the system refuses. Exit status: 0 done,
// 1 the job failed (its message on standard error), 2 usage (its cause on the line before
// the usage).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/host/range.h"
#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/loader.h"

namespace {

using namespace hxk;

constexpr const char* kUsage =
    "usage: hxk [--library PATH] eval \"=function(arguments)\"\n"
    "       hxk [--library PATH] job --jobs JOBS.db --settings SETTINGS.db --id N --out DIR [--cells FILE] [--yes]\n"
    "                                [--times]\n"
    "       hxk [--library PATH] sample --inputs FILE --jobs JOBS.db --settings SETTINGS.db [--end-mills FILE]\n"
    "                                [--cells FILE] [--out DIR] [--yes] [--times]\n"
    "       hxk [--library PATH] chart --jobs JOBS.db --settings SETTINGS.db --id N [--cells FILE] [--yes]\n"
    "                                SHEET CHART FILE\n";

constexpr const char* kHelp =
    "hxk: the command line of the stand-in host. It opens a new workbook, loads the library\n"
    "(the one beside hxk, or --library PATH) and does one of these:\n"
    "\n"
    "  eval \"=function(arguments)\"\n"
    "      puts the formula into a cell and prints the cell's value.\n"
    "  job --jobs JOBS.accdb --settings SETTINGS.accdb --id N --out DIR [--cells FILE] [--yes] [--times]\n"
    "      loads saved job N, types the workbook's own cells of FILE, runs every process the job\n"
    "      selects, creates its NC program and exports it into the folder DIR with a picture (SVG\n"
    "      and PNG) of each chart of the processes that ran. A job that fails leaves no file it wrote\n"
    "      into DIR.\n"
    "  sample --inputs FILE --jobs JOBS.accdb --settings SETTINGS.accdb [--end-mills FILE] [--cells FILE]\n"
    "         [--out DIR] [--yes] [--times]\n"
    "      makes two new databases (files that exist already are refused), types the inputs of FILE\n"
    "      into the sheets, applies the end mills of the --end-mills file, types the cells, runs the\n"
    "      processes (with --out also exports the NC program and charts into DIR) and saves the job\n"
    "      as job 1. A sample that fails leaves no database behind, nor any file it wrote into DIR.\n"
    "  chart --jobs JOBS.accdb --settings SETTINGS.accdb --id N [--cells FILE] [--yes] SHEET CHART FILE\n"
    "      as job up to the processes, then draws the chart CHART (its name or number) of the sheet\n"
    "      SHEET (its code name) into FILE, an .svg or a .png.\n"
    "\n"
    "  --cells FILE\n"
    "           the workbook's own cells, which a saved job does not carry (the radial approach's\n"
    "           display step, the deburring's fillet diameter); a line SHEET ADDRESS VALUE each,\n"
    "           as in the --inputs file (samples/INPUTS.md lists the cells).\n"
    "  --yes    answers yes to every question of the run that asks yes or no (and OK to one\n"
    "           that offers OK and cancel), such as whether to replace an NC file of the same\n"
    "           name; without it such a question is declined, named, and the run fails.\n"
    "  --times  prints each stage's time and the whole run's time and peak memory.\n"
    "\n"
    "Every message box of the run goes to standard error as the system wrote it; the run ends at\n"
    "the first message that refuses a stage. Exit status: 0 done, 1 the job failed (its cause on\n"
    "standard error), 2 a usage error.\n";

// The options of `job`, `chart` and `sample`; what is wrong with them, empty when nothing.
std::string parseJob(const std::vector<std::string>& args, bool chart, cli::JobOptions& o) {
    std::vector<std::string> rest;
    bool haveId = false;
    const bool sample = args[0] == "sample";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        const auto missing = [&] { return a + " needs a value"; };
        if (a == "--yes") {
            o.yes = true;
        } else if (a == "--times") {
            o.times = true;
        } else if (a == "--jobs") {
            if (!value(o.jobs)) return missing();
        } else if (a == "--settings") {
            if (!value(o.settings)) return missing();
        } else if (a == "--inputs" && sample) {
            if (!value(o.inputs)) return missing();
        } else if (a == "--cells") {
            if (!value(o.cells)) return missing();
        } else if (a == "--end-mills" && sample) {
            if (!value(o.endMills)) return missing();
        } else if (a == "--out" && !chart) {
            if (!value(o.out)) return missing();
        } else if (a == "--id" && !sample) {
            std::string text;
            if (!value(text)) return missing();
            char* end = nullptr;
            errno = 0;
            const long id = std::strtol(text.c_str(), &end, 10);
            const bool whole = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) && *end == '\0';
            if (!whole || errno == ERANGE || id <= 0 || id > 2147483647L)
                return "--id takes the ID of a saved job, a whole number from 1 to 2147483647; \"" + text +
                       "\" is " + (whole ? "out of that range" : "not a whole number");
            o.id = id;
            haveId = true;
        } else if (!a.empty() && a[0] == '-') {
            return "the " + args[0] + " command has no option " + a;
        } else {
            rest.push_back(a);
        }
    }
    if (o.jobs.empty()) return "--jobs names no job database";
    if (o.settings.empty()) return "--settings names no settings database";
    if (sample) {
        if (o.inputs.empty()) return "--inputs names no inputs file";
        if (!rest.empty()) return "the sample command takes no argument " + rest[0];
        return {};
    }
    if (!haveId) return "--id names no saved job";
    if (!chart) {
        if (o.out.empty()) return "--out names no output folder";
        if (!rest.empty()) return "the job command takes no argument " + rest[0];
        return {};
    }
    if (rest.size() != 3) return "the chart command takes SHEET CHART FILE";
    o.chartSheet = rest[0];
    o.chartName = rest[1];
    o.chartFile = rest[2];
    const auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return o.chartFile.size() > e.size() && o.chartFile.compare(o.chartFile.size() - e.size(), e.size(), e) == 0;
    };
    if (!endsWith(".svg") && !endsWith(".png"))
        return "the chart file " + o.chartFile + " ends neither in .svg nor in .png";
    return {};
}

std::string ownFolder() {
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string path(buf.data(), static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// A cell's value as the cell shows it: numbers as the host writes them, error values by name.
std::string shown(const Variant& v) {
    if (v.isError()) {
        switch (v.errorCode()) {
            case kErrorValue: return "#VALUE!";
            case kErrorNA: return "#N/A";
            case 2007: return "#DIV/0!";
            case 2029: return "#NAME?";
            default: return "#ERROR " + std::to_string(v.errorCode());
        }
    }
    if (v.isBoolean()) return v.booleanValue() ? "TRUE" : "FALSE";
    return toText(v);
}

int eval(const std::string& libraryPath, const std::string& formula) {
    if (const std::string fault = cli::cannotLoad(libraryPath); !fault.empty()) {
        std::fprintf(stderr, "hxk: %s\n", fault.c_str());
        return 1;
    }
    char cwd[4096];
    Ref<standin::Application> app = makeObject<standin::Application>(getcwd(cwd, sizeof cwd) ? cwd : ".");
    app->dialogs().onFailure = [](const std::string& m) { std::fprintf(stderr, "hxk: %s\n", m.c_str()); };
    standin::Library lib(*app, libraryPath);
    if (!lib.started()) {
        std::fprintf(stderr, "hxk: the library did not start (SetThisWorkbook answered %d)\n", lib.startResult());
        return 1;
    }
    // A cell of a sheet that no procedure uses, so that no event runs.
    Ref<host::Range> cell = app->sheet("wsUnreferencedA").Cells(1, 1);
    cell->setFormula(formula);
    std::printf("%s\n", shown(cell->Value()).c_str());
    return app->dialogs().failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string library = ownFolder() + "/" + standin::libraryFileName();
    if (args.size() >= 2 && args[0] == "--library") {
        library = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::fputs(kHelp, stdout);
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool job = !args.empty() && (args[0] == "job" || args[0] == "chart" || args[0] == "sample");
    cli::JobOptions options;
    options.library = library;
    std::string wrong;
    if (job)
        wrong = parseJob(args, args[0] == "chart", options);
    else if (args.empty())
        wrong = "no command given (hxk --help tells what each does)";
    else if (args[0] != "eval")
        wrong = "there is no command " + args[0] + " (hxk --help tells what each does)";
    else if (args.size() != 2 || args[1].empty() || args[1][0] != '=')
        wrong = "eval takes one formula that begins with =";
    if (!wrong.empty()) {
        std::fprintf(stderr, "hxk: %s\n", wrong.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        if (job) {
            const auto start = std::chrono::steady_clock::now();
            int status;
            if (args[0] == "sample") {
                cli::JobSession session(options);
                status = session.makeSample();
            } else {
                status = cli::runJob(options);
            }
            if (options.times) {
                // The whole run and its peak resident memory (kB), for the benchmark.
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(stderr, "hxk: whole run %.3f ms, peak memory %ld kB\n", ms, usage.ru_maxrss);
            }
            return status;
        }
        return eval(library, args[1]);
    } catch (const RuntimeError& e) {
        std::fprintf(stderr, "hxk: runtime error %d %s\n", e.number(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hxk: %s\n", e.what());
    } catch (const EndProgram&) {
        std::fprintf(stderr, "hxk: the library ended the run\n");
    }
    return 1;
}
