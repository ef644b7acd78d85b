// The stand-in's file system for the runtime's text output: the Windows paths the
// library builds ("C:\NC\O1234.nc") are mapped onto a folder of this machine (the root:
// "C:\NC\O1234.nc" becomes <root>/C/NC/O1234.nc, a path without a drive lies directly
// under the root), every operation is logged, and open or a write fails on demand.
//
// A file opened for output is written beside its target under a temporary name and takes
// the target's place only when it is closed complete; closed incomplete it is removed.
// A path with a ".." part, or one that is not valid on the host (an empty name, a
// character that Windows refuses in a name) fails with bad file name (52); a missing
// folder fails with path not found (76).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hxk::standin {

struct FileRecord {
    std::string operation;  // "exists", "open", "write", "close", "abandon"
    std::string path;       // the path the library gave
    std::string mapped;     // where it lies on this machine
};

class Files {
public:
    explicit Files(std::filesystem::path root = std::filesystem::temp_directory_path() / "hxk-standin-files");

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    // Where a Windows path lies on this machine; nullopt when it cannot be mapped.
    std::optional<std::filesystem::path> mapped(const std::string& windowsPath) const;

    // Faults on demand: the next open fails with that error; the write of line k (from 1,
    // counted over the next file opened) fails with that error.
    void failNextOpen(std::int32_t error) { openFault_ = error; }
    void failWrite(std::int32_t line, std::int32_t error) { writeFault_ = {line, error}; }

    // The operations, each answering 0 or the runtime error number.
    std::int32_t exists(const std::string& path, bool& exists);
    std::int32_t open(const std::string& path, std::int32_t& fileNumber);
    std::int32_t write(std::int32_t fileNumber, const std::string& bytes);
    std::int32_t close(std::int32_t fileNumber, bool complete);

    // Files open now.
    std::size_t openCount() const { return open_.size(); }
    std::vector<FileRecord> log;

private:
    struct OpenFile {
        std::string path;
        std::filesystem::path target;
        std::filesystem::path temporary;
        std::ofstream stream;
        std::int32_t lines = 0;
    };
    void record(const std::string& operation, const std::string& path, const std::filesystem::path& mapped);

    std::filesystem::path root_;
    std::map<std::int32_t, std::unique_ptr<OpenFile>> open_;
    std::int32_t nextNumber_ = 1;
    std::int32_t openFault_ = 0;
    std::optional<std::pair<std::int32_t, std::int32_t>> writeFault_;
};

}  // namespace hxk::standin
