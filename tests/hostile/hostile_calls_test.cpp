// Every export of the library called through its real export name with hostile
// arguments, as a careless macro or a user's odd cell could pass them: numbers at and
// past the Integer and Long bounds, NaN, infinities, subnormals; Variants of every kind
// (Null, texts long and broken, error values, dates, arrays of every shape, objects of
// the wrong class, Nothing).
//
// What each call must show: it returns (no signal, no sanitizer report, no hang past the
// bound), and the library is still usable after it: a known worksheet function still
// gives its known bits. Each export runs on a fresh stand-in workbook, opened as the host
// opens it, whose dialogs answer whatever they are asked.
//
// The rows are read from the export tables as data, so a subsystem's exports are covered
// as soon as its table lands. The stream of arguments is seeded per row: a failure
// repeats on every run and names the export and the arguments that broke it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/abi/export_invoke.h"
#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/loader.h"
#include "standin/range.h"
#include "standin/worksheet.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace hxk::test {
namespace {

// How long one call may take before it counts as a hang (the sanitizers slow a call down
// several times; nothing the library does for one call comes near this).
constexpr auto kHangBound = std::chrono::seconds(
#if defined(__SANITIZE_ADDRESS__)
    10
#else
    2
#endif
);
// Calls an export gets: an export without arguments repeats one call, so a few suffice.
constexpr int kCallsWithArguments = 200;
constexpr int kCallsWithoutArguments = 3;
// The rows are split into slices that ctest runs side by side.
constexpr int kSlices = 16;

// ---- What the call in progress is, for a hang or a crash report -------------------------

char g_current[4096];  // written before every call, read by the watchdog and the crash report

void setCurrent(const std::string& what) {
    std::size_t n = std::min(what.size(), sizeof g_current - 1);
    std::memcpy(g_current, what.data(), n);
    g_current[n] = '\0';
}

void reportCurrent(const char* why) {
    const char* head = "\nhostile call: ";
    (void)!write(2, head, std::strlen(head));
    (void)!write(2, why, std::strlen(why));
    (void)!write(2, " in ", 4);
    (void)!write(2, g_current, std::strlen(g_current));
    (void)!write(2, "\n", 1);
}

void onSignal(int signal) {
    reportCurrent(signal == SIGSEGV ? "SIGSEGV" : signal == SIGFPE ? "SIGFPE" : signal == SIGBUS ? "SIGBUS" : "SIGABRT");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() { reportCurrent("sanitizer report"); }
#endif

void installCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    for (int s : {SIGSEGV, SIGFPE, SIGBUS, SIGABRT}) std::signal(s, onSignal);
#endif
}

// Ends the process, naming the call, when a call outlasts the bound: a hang cannot be
// ended from inside, and a test that waits forever reports nothing.
class Watchdog {
public:
    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void arm() {
        std::lock_guard lock(mutex_);
        deadline_ = std::chrono::steady_clock::now() + kHangBound;
        armed_ = true;
    }
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            if (armed_ && std::chrono::steady_clock::now() > deadline_) {
                reportCurrent("hang past the bound");
                _exit(3);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool stop_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

// ---- The declared C types of a row --------------------------------------------------------

enum class CType { Double, DoubleRef, Int16Ref, Int32, Int32Ref, VariantAny, Object, ObjectRef, ArrayRef, Callback, Unknown };

CType typeOf(std::string_view t) {
    if (t == "double") return CType::Double;
    if (t == "double*") return CType::DoubleRef;
    if (t == "std::int16_t*") return CType::Int16Ref;
    if (t == "std::int32_t") return CType::Int32;
    if (t == "std::int32_t*") return CType::Int32Ref;
    if (t == "hxk::abi::VariantAbi*" || t == "hxk::abi::VariantByVal" || t == "const hxk::abi::VariantAbi*")
        return CType::VariantAny;
    if (t == "hxk::abi::ObjectAbi") return CType::Object;
    if (t == "hxk::abi::ObjectAbi*") return CType::ObjectRef;
    if (t == "hxk::abi::ArrayByRef") return CType::ArrayRef;
    if (t == "hxk::abi::AnyCallback") return CType::Callback;
    return CType::Unknown;
}

std::vector<std::string> splitTypes(const char* list) {
    std::vector<std::string> types;
    std::string current;
    for (const char* p = list; ; ++p) {
        if (*p == ',' || *p == '\0') {
            std::size_t b = current.find_first_not_of(' '), e = current.find_last_not_of(' ');
            if (b != std::string::npos) types.push_back(current.substr(b, e - b + 1));
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return types;
}

// ---- The hostile values --------------------------------------------------------------------

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const double kHostileDoubles[] = {
    0.0, -0.0, 1.0, -1.0, kNaN, kInf, -kInf, 1e308, -1e308, std::numeric_limits<double>::denorm_min(),
    32767.0, 32768.0, -32768.0, -32769.0, 32767.5, 2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0,
    0.5, 2.5, -2.5, 1e-9, 1e15, 4e6, 200.0, 201.0, 999999.0};
const std::int16_t kHostileIntegers[] = {0, 1, -1, 2, 3, 5, 8, 40, -32768, 32767};
const std::int32_t kHostileLongs[] = {0, 1, -1, 2, 40, 32767, 32768, -32769, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()};

class HostileArguments {
public:
    HostileArguments(standin::Application& app, std::uint64_t seed) : rng_(seed) {
        objects_.push_back(ObjectRef(&app));
        objects_.push_back(ObjectRef(&app.sheet("wsMenu")));
        objects_.push_back(ObjectRef(app.sheet("wsGearInput").Range("C5").get()));
        objects_.push_back(app.createObject("Scripting.Dictionary").objectValue());
        for (std::int16_t classNumber = 12; classNumber <= 15; ++classNumber)
            if (Ref<host::Instance> instance = app.newInstance(classNumber)) objects_.push_back(ObjectRef(instance.get()));
    }

    Variant next(CType type) {
        switch (type) {
            case CType::Double:
            case CType::DoubleRef: return Variant(aDouble());
            case CType::Int16Ref: return Variant(pick(kHostileIntegers, static_cast<std::int16_t>(uniform(-100, 100))));
            case CType::Int32:
            case CType::Int32Ref: return Variant(pick(kHostileLongs, static_cast<std::int32_t>(uniform(-100000, 100000))));
            case CType::Object:
            case CType::ObjectRef: return chance(4) ? Variant() : Variant(objects_[index(objects_.size())]);
            case CType::VariantAny: return aVariant();
            case CType::ArrayRef: return chance(5) ? Variant() : anArray();  // Empty: an array never dimensioned
            case CType::Callback:
            case CType::Unknown: return Variant();
        }
        return Variant();
    }

private:
    double aDouble() {
        if (!chance(3)) return kHostileDoubles[index(std::size(kHostileDoubles))];
        // Random magnitudes over the whole range that a cell can hold.
        double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-12, 12)(rng_));
        return chance(2) ? -magnitude : magnitude;
    }

    Variant aVariant() {
        switch (index(14)) {
            case 0: return Variant();
            case 1: return Variant::null();
            case 2: return Variant(aDouble());
            case 3: return Variant(pick(kHostileIntegers, std::int16_t{7}));
            case 4: return Variant(pick(kHostileLongs, std::int32_t{7}));
            case 5: return Variant(chance(2));
            case 6: return Variant::date(chance(2) ? aDouble() : 45000.5);
            case 7: return Variant::error(chance(2) ? kErrorValue : kErrorNA);
            case 8: return aText();
            case 9: return anArray();
            case 10: return Variant(objects_[index(objects_.size())]);
            case 11: return Variant(ObjectRef());  // Nothing
            case 12: return Variant(std::to_string(aDouble()));
            default: return Variant(pick(kHostileDoubles, 1.0));
        }
    }

    Variant aText() {
        static const char* const kTexts[] = {"", " ", "abc", "L", "R", "LR", "あり", "なし", "済", "OBD", "C-X",
                                             "\xff\xfe\x80\xc3", "\xe3\x81", "1,2,3", "'); DROP TABLE ENDMIL;--",
                                             "..\\..\\x", "%", "(", "-", "1e999", "&H7FFF"};
        std::size_t i = index(std::size(kTexts) + 1);
        if (i == std::size(kTexts)) return Variant(std::string(100000, chance(2) ? 'x' : '9'));
        return Variant(kTexts[i]);
    }

    Variant anArray() {
        std::int32_t base = chance(2) ? 0 : 1;
        switch (index(5)) {
            case 0: return Variant(Array::dynamic(VarType::Variant));
            case 1: return Variant(Array::emptyList(VarType::Variant));
            case 2: {
                Array a = Array::fixed(VarType::Variant, {{base, base + static_cast<std::int32_t>(index(5))}});
                for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i) a.ref({i}) = aScalar();
                return Variant(std::move(a));
            }
            case 3: {
                Array a = Array::fixed(VarType::Double, {{base, base + 2}});
                for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i) a.set({i}, Variant(aDouble()));
                return Variant(std::move(a));
            }
            default: {
                std::int32_t rows = static_cast<std::int32_t>(index(6)), columns = static_cast<std::int32_t>(index(5));
                Array a = Array::fixed(VarType::Variant, {{base, base + rows}, {base, base + columns}});
                for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i)
                    for (std::int32_t j = a.lbound(2); j <= a.ubound(2); ++j) a.ref({i, j}) = aScalar();
                return Variant(std::move(a));
            }
        }
    }

    Variant aScalar() {
        switch (index(5)) {
            case 0: return Variant();
            case 1: return Variant(aDouble());
            case 2: return aText();
            case 3: return Variant::error(kErrorValue);
            default: return Variant(chance(2));
        }
    }

    template <class T, std::size_t N>
    T pick(const T (&values)[N], T random) {
        return chance(4) ? random : values[index(N)];
    }
    bool chance(int oneIn) { return index(static_cast<std::size_t>(oneIn)) == 0; }
    std::size_t index(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::int64_t uniform(std::int64_t a, std::int64_t b) { return std::uniform_int_distribution<std::int64_t>(a, b)(rng_); }

    std::mt19937_64 rng_;
    std::vector<ObjectRef> objects_;
};

// A short readable form of an argument for a report: long texts cut, arrays by shape.
std::string shortForm(const Variant& v) {
    if (v.isString()) {
        const std::string& s = v.stringValue();
        std::string shown = s.size() > 24 ? s.substr(0, 24) + "...(" + std::to_string(s.size()) + " bytes)" : s;
        return "\"" + shown + "\"";
    }
    if (v.isArray()) {
        std::string shape = "Array(";
        for (const auto& b : v.arrayValue().bounds()) shape += std::to_string(b.lower) + " To " + std::to_string(b.upper) + ";";
        return shape + ")";
    }
    if (v.isObject()) return v.objectValue() ? "Object" : "Nothing";
    return describe(v);
}

std::string callText(const abi::ExportDescriptor& row, const std::vector<Variant>& args) {
    std::string text = std::string(row.name()) + " (" + row.body + ")(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + shortForm(args[i]);
    return text + ")";
}

// The known call that shows the library still works: its bits never change.
Variant knownCall(standin::Library& lib) { return lib.call("hxk::geometry::involuteCell", {0.35}); }

// ---- The driver ------------------------------------------------------------------------

struct RowResult {
    int calls = 0;
    std::string failure;  // empty when every call held
};

RowResult callRowWithHostileArguments(const abi::ExportDescriptor& row, std::uint64_t seed, Watchdog& watchdog) {
    RowResult result;
    std::vector<CType> types;
    for (const std::string& t : splitTypes(row.argumentTypes)) types.push_back(typeOf(t));
    for (CType t : types)
        if (t == CType::Unknown) {
            result.failure = std::string("argument type not known to the driver in ") + row.argumentTypes;
            return result;
        }

    Ref<standin::Application> app = makeObject<standin::Application>("/tmp/hxk-hostile-calls");
    // Whatever a dialog asks, the answers go round: OK, Yes, No, Cancel, Retry, Ignore.
    app->dialogs().answerUnscripted({1, 6, 7, 2, 4, 5, 3});
    standin::Library lib(*app, HXK_LIBRARY);
    try {
        app->open();
    } catch (...) {
    }
    Variant expected = knownCall(lib);
    HostileArguments source(*app, seed);

    int calls = types.empty() ? kCallsWithoutArguments : kCallsWithArguments;
    for (int i = 0; i < calls; ++i) {
        std::vector<Variant> args;
        for (CType t : types) args.push_back(source.next(t));
        std::string text = callText(row, args);
        setCurrent(text);
        watchdog.arm();
        try {
            lib.call(row.name(), args);
        } catch (const EndProgram&) {
            // The end of the run, passed on by the host: a frame's answer.
        } catch (const RuntimeError& e) {
            watchdog.disarm();
            result.failure = "the host side raised " + std::to_string(e.number()) + " (" + e.description() + ") for " + text;
            return result;
        }
        watchdog.disarm();
        ++result.calls;
        Variant after;
        try {
            after = knownCall(lib);
        } catch (...) {
        }
        if (!sameValue(after, expected)) {
            result.failure = "the library no longer gives its known result (" + describe(after) + ") after " + text;
            return result;
        }
        if (app->dialogs().log.size() > 1000) app->dialogs().log.clear();
    }
    return result;
}

class HostileCalls : public ::testing::TestWithParam<int> {};

TEST_P(HostileCalls, EveryExportOfTheSliceReturnsAndLeavesTheLibraryUsable) {
    installCrashReport();
    Watchdog watchdog;
    const std::vector<abi::ExportDescriptor>& rows = abi::allExports();
    int called = 0, inSlice = 0, calls = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < rows.size(); i += kSlices) {
        ++inSlice;
        RowResult r = callRowWithHostileArguments(rows[i], 0x9e3779b97f4a7c15ULL ^ i, watchdog);
        calls += r.calls;
        if (r.failure.empty()) ++called;
        else ADD_FAILURE() << rows[i].name() << " (" << rows[i].body << "): " << r.failure;
    }
    std::printf("slice %d: %d of %d export rows called, %d calls\n", GetParam(), called, inSlice, calls);
    EXPECT_EQ(called, inSlice);
}

INSTANTIATE_TEST_SUITE_P(Exports, HostileCalls, ::testing::Range(0, kSlices));

}  // namespace
}  // namespace hxk::test
