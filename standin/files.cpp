// The stand-in's file system: Windows paths mapped under a root folder.
#include "standin/files.h"

#include <system_error>

#include "platform/value/errors.h"

namespace hxk::standin {

namespace fs = std::filesystem;

namespace {

bool refusedInName(unsigned char c) {
    return c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '|' || c == '?' ||
           c == '*';
}

bool isDrive(const std::string& part) {
    return part.size() == 2 && part[1] == ':' &&
           ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

std::vector<std::string> splitAtBackslash(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace

Files::Files(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> Files::mapped(const std::string& windowsPath) const {
    std::vector<std::string> parts = splitAtBackslash(windowsPath);
    fs::path out = root_;
    std::size_t first = 0;
    if (!parts.empty() && isDrive(parts[0])) {
        out /= parts[0].substr(0, 1);
        first = 1;
    }
    bool any = false;
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) continue;
        if (part == "..") return std::nullopt;
        for (unsigned char c : part)
            if (refusedInName(c)) return std::nullopt;
        if (part == ".") continue;
        out /= part;
        any = true;
    }
    if (!any) return std::nullopt;
    return out;
}

void Files::record(const std::string& operation, const std::string& path, const fs::path& mapped) {
    log.push_back({operation, path, mapped.string()});
}

std::int32_t Files::exists(const std::string& path, bool& exists) {
    exists = false;
    std::optional<fs::path> target = mapped(path);
    record("exists", path, target ? *target : fs::path());
    if (!target) return 0;
    std::error_code ec;
    exists = fs::is_regular_file(*target, ec);
    return 0;
}

std::int32_t Files::open(const std::string& path, std::int32_t& fileNumber) {
    fileNumber = 0;
    std::optional<fs::path> target = mapped(path);
    record("open", path, target ? *target : fs::path());
    if (openFault_ != 0) {
        std::int32_t error = openFault_;
        openFault_ = 0;
        return error;
    }
    if (!target) return kErrBadFileName;
    std::error_code ec;
    if (!fs::is_directory(target->parent_path(), ec)) return kErrPathNotFound;
    if (fs::is_directory(*target, ec)) return kErrFileAccess;
    auto file = std::make_unique<OpenFile>();
    file->path = path;
    file->target = *target;
    file->temporary = target->parent_path() / ("~" + target->filename().string() + ".part");
    file->stream.open(file->temporary, std::ios::binary | std::ios::trunc);
    if (!file->stream) return kErrPermissionDenied;
    fileNumber = nextNumber_++;
    open_[fileNumber] = std::move(file);
    return 0;
}

std::int32_t Files::write(std::int32_t fileNumber, const std::string& bytes) {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) return kErrBadFileName;
    OpenFile& file = *it->second;
    ++file.lines;
    record("write", file.path, file.target);
    if (writeFault_ && writeFault_->first == file.lines) {
        std::int32_t error = writeFault_->second;
        writeFault_.reset();
        return error;
    }
    file.stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.stream ? 0 : kErrDiskFull;
}

std::int32_t Files::close(std::int32_t fileNumber, bool complete) {
    auto it = open_.find(fileNumber);
    if (it == open_.end()) return kErrBadFileName;
    std::unique_ptr<OpenFile> file = std::move(it->second);
    open_.erase(it);
    record(complete ? "close" : "abandon", file->path, file->target);
    file->stream.close();
    std::error_code ec;
    if (!complete || file->stream.fail()) {
        fs::remove(file->temporary, ec);
        return complete ? kErrDiskFull : 0;
    }
    fs::rename(file->temporary, file->target, ec);
    if (ec) {
        fs::remove(file->temporary, ec);
        return kErrPermissionDenied;
    }
    return 0;
}

}  // namespace hxk::standin
