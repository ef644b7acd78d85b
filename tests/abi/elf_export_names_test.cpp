// The export-name step of the 32-bit build (hxk_elf_export_names) on a fixture library
// that the build links with a SysV hash only and then fixes, in both builds: the
// decorated names are found and called, nothing else changes, a second run is a no-op,
// and the files the step cannot fix soundly are refused and left alone.
#include <dlfcn.h>
#include <elf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/abi/variant_abi.h"  // HXK_STDCALL

namespace hxk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

#if HXK_BITS == 32
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
using Dyn = Elf32_Dyn;
using Sym = Elf32_Sym;
#else
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
using Dyn = Elf64_Dyn;
using Sym = Elf64_Sym;
#endif

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class T>
T readAt(const Bytes& file, std::size_t offset) {
    T value;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

template <class T>
void writeAt(Bytes& file, std::size_t offset, const T& value) {
    std::memcpy(file.data() + offset, &value, sizeof(T));
}

// The file bytes [begin, end) of the section called `name` in an ELF file of this build's class.
struct Span {
    std::size_t begin = 0, end = 0;
    bool holds(std::size_t at) const { return at >= begin && at < end; }
};

Span sectionSpan(const Bytes& file, const std::string& name) {
    Ehdr ehdr = readAt<Ehdr>(file, 0);
    Shdr names = readAt<Shdr>(file, ehdr.e_shoff + ehdr.e_shstrndx * sizeof(Shdr));
    for (std::size_t i = 0; i < ehdr.e_shnum; ++i) {
        Shdr s = readAt<Shdr>(file, ehdr.e_shoff + i * sizeof(Shdr));
        if (name == reinterpret_cast<const char*>(file.data() + names.sh_offset + s.sh_name))
            return {static_cast<std::size_t>(s.sh_offset), static_cast<std::size_t>(s.sh_offset + s.sh_size)};
    }
    ADD_FAILURE() << "no section " << name;
    return {};
}

struct ToolRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string messages;
};

class ElfExportNames : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("hxk_elf_export_names_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of `source` in this test's folder, changed by `edit`.
    fs::path copyOf(const fs::path& source, const std::string& name,
                    const std::function<void(Bytes&)>& edit = nullptr) {
        Bytes bytes = readBytes(source);
        if (edit) edit(bytes);
        writeBytes(dir_ / name, bytes);
        return dir_ / name;
    }

    ToolRun runTool(const fs::path& file) {
        fs::path messages = dir_ / "messages.txt";
        std::string command = "'" HXK_EXPORT_NAMES_TOOL "' '" + file.string() + "' 2>'" + messages.string() + "'";
        int raw = std::system(command.c_str());
        ToolRun run;
        if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
        Bytes text = readBytes(messages);
        run.messages.assign(text.begin(), text.end());
        return run;
    }

    fs::path dir_;
};

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using Library = std::unique_ptr<void, LibraryCloser>;

Library openFixedFixture() {
    Library library(dlopen(HXK_FIXTURE_FIXED, RTLD_NOW | RTLD_LOCAL));
    EXPECT_TRUE(library) << dlerror();
    return library;
}

template <class Function>
Function find(const Library& library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library.get(), name));
}

using IncrementFn = void(HXK_STDCALL*)(std::int32_t*);
using ScaleFn = double(HXK_STDCALL*)(double);
using PlainFn = std::int32_t (*)(std::int32_t, std::int32_t);

TEST_F(ElfExportNames, DecoratedProceduresAreFoundAndCalled) {
    Library library = openFixedFixture();
    ASSERT_TRUE(library);
    auto increment = find<IncrementFn>(library, "_fxinc7@4");
    auto scale = find<ScaleFn>(library, "_FxScale@8");
    auto plain = find<PlainFn>(library, "hxk_fixture_plain");
    ASSERT_NE(increment, nullptr);
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(plain, nullptr);

    // Repeated calls: a caller and callee that disagree on who pops the arguments would
    // drift the stack pointer and break the later calls and this frame.
    std::int32_t counter = 41;
    for (int i = 0; i < 100; ++i) increment(&counter);
    EXPECT_EQ(counter, 141);
    struct Case { double x, expected; } cases[] = {{0.0, 1.0}, {2.0, 6.0}, {-0.4, 0.0}, {1e10, 2.5e10 + 1.0}};
    for (const Case& c : cases) EXPECT_EQ(scale(c.x), c.expected) << c.x;
    EXPECT_EQ(plain(3, 5), 16);
}

TEST_F(ElfExportNames, PlaceholdersAreGoneAndNearMissesKeepTheirNames) {
    Library library = openFixedFixture();
    ASSERT_TRUE(library);
    EXPECT_EQ(dlsym(library.get(), "_fxinc7$4"), nullptr);
    EXPECT_EQ(dlsym(library.get(), "_FxScale$8"), nullptr);

    struct Case { const char* name; const char* renamed; std::int32_t value; } cases[] = {
        {"_fx_near$4", "_fx_near@4", 1},   // underscore inside the name
        {"fxnear$4", "fxnear@4", 2},       // no leading underscore
        {"_fxnear$4x", "_fxnear@4x", 3},   // not only digits after the "$"
        {"_fxnear$", "_fxnear@", 4},       // no byte count
    };
    for (const Case& c : cases) {
        auto value = static_cast<const std::int32_t*>(dlsym(library.get(), c.name));
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(*value, c.value) << c.name;
        EXPECT_EQ(dlsym(library.get(), c.renamed), nullptr) << c.renamed;
    }
}

TEST_F(ElfExportNames, OnlyThePlaceholdersAndTheirHashEntriesChange) {
    Bytes before = readBytes(HXK_FIXTURE_UNFIXED);
    Bytes after = readBytes(HXK_FIXTURE_FIXED);
    ASSERT_EQ(before.size(), after.size());
    Span dynstr = sectionSpan(before, ".dynstr");
    Span hash = sectionSpan(before, ".hash");
    int renamedBytes = 0;
    bool hashChanged = false;
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (before[at] == after[at]) continue;
        if (dynstr.holds(at)) {
            EXPECT_EQ(before[at], '$') << at;
            EXPECT_EQ(after[at], '@') << at;
            ++renamedBytes;
        } else {
            EXPECT_TRUE(hash.holds(at)) << "byte " << at << " outside .dynstr and .hash changed";
            hashChanged = true;
        }
    }
    EXPECT_EQ(renamedBytes, 2);
    // The fixture's names are chosen so that a renamed symbol changes bucket; without the
    // relink the lookups of the test above would fail.
    EXPECT_TRUE(hashChanged);
}

TEST_F(ElfExportNames, RunningAgainChangesNothing) {
    fs::path file = copyOf(HXK_FIXTURE_UNFIXED, "fixture.so");
    ToolRun first = runTool(file);
    ASSERT_EQ(first.status, 0) << first.messages;
    Bytes once = readBytes(file);
    EXPECT_EQ(once, readBytes(HXK_FIXTURE_FIXED));

    ToolRun second = runTool(file);
    EXPECT_EQ(second.status, 0) << second.messages;
    EXPECT_EQ(readBytes(file), once);
}

// Moves the dynamic entry `tag` to another address.
std::function<void(Bytes&)> shiftDynamicEntry(Elf64_Sxword tag) {
    return [tag](Bytes& file) {
        Span dynamic = sectionSpan(file, ".dynamic");
        for (std::size_t at = dynamic.begin; at + sizeof(Dyn) <= dynamic.end; at += sizeof(Dyn)) {
            Dyn d = readAt<Dyn>(file, at);
            if (d.d_tag != tag) continue;
            d.d_un.d_ptr += 16;
            writeAt(file, at, d);
            return;
        }
        ADD_FAILURE() << "no dynamic entry " << tag;
    };
}

// Points the library's own name (DT_SONAME) into the placeholder's bytes, one byte in, as a
// linker that stores one string as the tail of another would: renaming the placeholder
// would then rename the other string too.
std::function<void(Bytes&)> shareTailWith(const std::string& placeholder) {
    return [placeholder](Bytes& file) {
        Span symbols = sectionSpan(file, ".dynsym"), strings = sectionSpan(file, ".dynstr");
        std::uint64_t placeholderName = 0;
        for (std::size_t at = symbols.begin; at + sizeof(Sym) <= symbols.end; at += sizeof(Sym)) {
            Sym sym = readAt<Sym>(file, at);
            if (placeholder == reinterpret_cast<const char*>(file.data() + strings.begin + sym.st_name))
                placeholderName = sym.st_name;
        }
        ASSERT_NE(placeholderName, 0u) << "no symbol " << placeholder;
        Span dynamic = sectionSpan(file, ".dynamic");
        for (std::size_t at = dynamic.begin; at + sizeof(Dyn) <= dynamic.end; at += sizeof(Dyn)) {
            Dyn d = readAt<Dyn>(file, at);
            if (d.d_tag != DT_SONAME) continue;
            d.d_un.d_val = placeholderName + 1;
            writeAt(file, at, d);
            return;
        }
        ADD_FAILURE() << "no DT_SONAME";
    };
}

TEST_F(ElfExportNames, RefusesWhatItCannotFixAndLeavesItAlone) {
    auto moveDynamicSegment = [](Bytes& file) {
        Ehdr ehdr = readAt<Ehdr>(file, 0);
        for (std::size_t i = 0; i < ehdr.e_phnum; ++i) {
            std::size_t at = ehdr.e_phoff + i * sizeof(Phdr);
            Phdr p = readAt<Phdr>(file, at);
            if (p.p_type != PT_DYNAMIC) continue;
            p.p_offset += sizeof(Dyn);
            p.p_vaddr += sizeof(Dyn);
            writeAt(file, at, p);
        }
    };
    struct Case {
        const char* what;
        fs::path source;
        std::function<void(Bytes&)> edit;
        const char* message;
    } cases[] = {
        {"GNU hash table", HXK_FIXTURE_GNU_HASH, nullptr, ".gnu.hash"},
        {"not ELF", HXK_FIXTURE_UNFIXED, [](Bytes& f) { f.assign(f.size(), 'x'); }, "not an ELF file"},
        {"big-endian", HXK_FIXTURE_UNFIXED, [](Bytes& f) { f[EI_DATA] = ELFDATA2MSB; }, "little-endian"},
        {"truncated", HXK_FIXTURE_UNFIXED, [](Bytes& f) { f.resize(sizeof(Ehdr) + 8); }, "outside the file"},
        {"PT_DYNAMIC elsewhere", HXK_FIXTURE_UNFIXED, moveDynamicSegment, "dynamic section is not where expected"},
        {"DT_STRTAB elsewhere", HXK_FIXTURE_UNFIXED, shiftDynamicEntry(DT_STRTAB), "DT_STRTAB"},
        {"DT_HASH elsewhere", HXK_FIXTURE_UNFIXED, shiftDynamicEntry(DT_HASH), "DT_HASH"},
        {"placeholder shared with another name", HXK_FIXTURE_UNFIXED, shareTailWith("_fxinc7$4"), "shares its bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = copyOf(c.source, "refused.so", c.edit);
        Bytes before = readBytes(file);
        ToolRun run = runTool(file);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
        EXPECT_EQ(readBytes(file), before);
    }
}

}  // namespace
}  // namespace hxk
