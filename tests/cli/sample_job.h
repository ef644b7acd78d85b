// The sample job of samples/ for the tests that run it in their own process: a fresh folder
// for its databases and output, and the job options that type the sample's inputs in.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/job_flow.h"

namespace hxk::test {

// A new, empty folder with an "out" folder in it, for the running test of this process alone:
// both builds' tests, and other worktrees', run at the same time.
inline std::filesystem::path sampleFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         (prefix + "-" + std::to_string(HXK_BITS) + "-" + std::to_string(getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    return dir;
}

// The bytes of a file, empty when there is none.
inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The options of a run of the sample in `dir`: this build's library, the sample's inputs, its
// end mills and the workbook's own cells, new databases and the output folder.
inline cli::JobOptions sampleOptions(const std::filesystem::path& dir) {
    cli::JobOptions options;
    options.library = HXK_LIBRARY;
    options.inputs = HXK_SAMPLE_INPUTS;
    options.cells = HXK_SAMPLE_CELLS;
    options.endMills = HXK_SAMPLE_END_MILLS;
    options.settings = (dir / "settings.accdb").string();
    options.jobs = (dir / "jobs.accdb").string();
    options.out = (dir / "out").string();
    return options;
}

}  // namespace hxk::test
