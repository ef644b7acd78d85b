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
//       into DIR with the charts of every process it ran (job_flow.h).
//
//   hxk sample --inputs FILE --jobs JOBS.db --settings SETTINGS.db [--end-mills FILE] [--cells FILE]
//              [--out DIR] [--yes] [--times]
//       makes both databases new, types the inputs of FILE into the sheets, puts the end mills
//       of the --end-mills FILE into the tool blocks through the end-mill dialog (then types
//       the cells), runs the processes they select (with --out: creates and exports the NC
//       program with the charts into DIR) and saves the job (scripts/make-sample.sh,
//       scripts/bench.sh).
//
//   hxk chart --jobs JOBS.db --settings SETTINGS.db --id N [--cells FILE] [--yes] SHEET CHART FILE
//       the same up to the processes, then draws one chart (SHEET by code name, CHART
//       by name or number) into FILE, SVG when it ends in .svg, PNG otherwise.
//
// Exit status: 0 done, 1 the job failed (its message on standard error), 2 usage.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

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

// The options of `job` and `chart`; false on a usage error.
bool parseJob(const std::vector<std::string>& args, bool chart, cli::JobOptions& o) {
    std::vector<std::string> rest;
    bool haveId = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--yes") {
            o.yes = true;
        } else if (a == "--times") {
            o.times = true;
        } else if (a == "--jobs") {
            if (!value(o.jobs)) return false;
        } else if (a == "--settings") {
            if (!value(o.settings)) return false;
        } else if (a == "--inputs") {
            if (!value(o.inputs)) return false;
        } else if (a == "--cells") {
            if (!value(o.cells)) return false;
        } else if (a == "--end-mills") {
            if (!value(o.endMills)) return false;
        } else if (a == "--out" && !chart) {
            if (!value(o.out)) return false;
        } else if (a == "--id") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            o.id = std::strtol(text.c_str(), &end, 10);
            if (*end != '\0' || o.id <= 0 || o.id > 2147483647L) return false;
            haveId = true;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            rest.push_back(a);
        }
    }
    if (o.jobs.empty() || o.settings.empty()) return false;
    if (args[0] == "sample") return rest.empty() && !o.inputs.empty() && !haveId;
    if (!haveId || !o.inputs.empty() || !o.endMills.empty()) return false;
    if (!chart) return rest.empty() && !o.out.empty();
    if (rest.size() != 3) return false;
    o.chartSheet = rest[0];
    o.chartName = rest[1];
    o.chartFile = rest[2];
    return true;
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
    const bool job = !args.empty() && (args[0] == "job" || args[0] == "chart" || args[0] == "sample");
    cli::JobOptions options;
    options.library = library;
    if (job ? !parseJob(args, args[0] == "chart", options)
            : (args.size() != 2 || args[0] != "eval" || args[1].empty() || args[1][0] != '=')) {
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
