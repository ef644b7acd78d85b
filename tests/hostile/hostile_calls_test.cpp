// Every export of the library called through its real export name with hostile
// arguments, as a careless macro, a user's odd cell or any other caller of the C boundary
// could pass them: numbers at and past the Integer and Long bounds, NaN, infinities,
// subnormals; Variants of every kind (Null, texts long and broken, error values, dates,
// arrays of every shape, objects of the wrong class, Nothing); and what no Variant makes:
// a null address for a by-reference argument or for a Variant by value, a null result
// pointer, type tags the boundary does not define, texts and arrays with null payloads.
//
// What each call must show: it returns (no signal, no sanitizer report, no hang past the
// bound); the library is still usable after it (a known worksheet function still gives
// its known bits); and the workbook is at rest: screen updating, event handling and the
// calculation mode as before the call, and every sheet protected or not as before, unless
// changing that sheet's protection is the procedure's own job (kOwnProtectionChange).
//
// The calls run in four settings: each export on a fresh workbook, opened and protected as
// shipped; on the sample job loaded as the job command loads it; with the documents
// registered but before the start-up entry; and after the tear-down entry. The rows are
// read from the export tables as data, so a subsystem's exports are covered as soon as its
// table lands. The stream of arguments is seeded per row: a failure repeats on every run
// and names the export and the arguments that broke it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/job_flow.h"
#include "platform/abi/export_invoke.h"
#include "platform/value/convert.h"
#include "standin/layout.h"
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

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath() { reportCurrent("sanitizer report"); }
#else
void onSignal(int signal) {
    reportCurrent(signal == SIGSEGV ? "SIGSEGV" : signal == SIGFPE ? "SIGFPE" : signal == SIGBUS ? "SIGBUS" : "SIGABRT");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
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

    // The next argument of that C type: mostly a Variant, sometimes a form that only the C
    // boundary can be given (a null address, a Variant struct no Variant makes).
    abi::RawArgument nextRaw(CType type, bool byValueVariant) {
        const bool address = type == CType::DoubleRef || type == CType::Int16Ref || type == CType::Int32Ref ||
                             type == CType::ObjectRef || type == CType::ArrayRef ||
                             (type == CType::VariantAny && (HXK_BITS == 64 || !byValueVariant));
        if (address && chance(8)) return abi::RawArgument::nullAddress();
        if (type == CType::VariantAny && chance(6)) return abi::RawArgument::rawVariant(aRawVariant());
        return abi::RawArgument(next(type));
    }
    // A result pointer left null by the caller, now and then.
    bool nullResult() { return chance(6); }

    Variant next(CType type) {
        switch (type) {
            case CType::Double:
            case CType::DoubleRef: return Variant::handedIn(aDouble());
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
    // Tags the boundary does not define (Single, Currency, Decimal, Byte, a by-reference
    // double, beyond every tag), and texts, arrays and objects with a null payload. None
    // owns anything, so clearing one frees nothing.
    abi::VariantAbi aRawVariant() {
        static const std::uint16_t kTags[] = {4, 6, 14, 17, 0x4005, 0x400C, 0x0FFF, 0x7FFF, 0xFFFF,
                                              8, 0x200C, 0x2005, 0x2008, 9, 13, 0x6000};
        abi::VariantAbi v = abi::emptyAbi();
        v.vt = kTags[index(std::size(kTags))];
        v.record.first = nullptr;
        v.record.second = nullptr;
        return v;
    }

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
            case 2: return Variant::handedIn(aDouble());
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
            default: return Variant::handedIn(pick(kHostileDoubles, 1.0));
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
                for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i) a.set({i}, Variant::handedIn(aDouble()));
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
            case 1: return Variant::handedIn(aDouble());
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

std::string rawForm(const abi::RawArgument& a) {
    if (a.form == abi::RawArgument::Form::NullAddress) return "<null address>";
    if (a.form == abi::RawArgument::Form::RawVariant) return "<Variant tag " + std::to_string(a.raw.vt) + ", null payload>";
    return shortForm(a.value);
}

std::string callText(const abi::ExportDescriptor& row, const std::vector<abi::RawArgument>& args, bool nullResult) {
    std::string text = std::string(row.name()) + " (" + row.body + ")(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + rawForm(args[i]);
    return text + ")" + (nullResult ? " with a null result pointer" : "");
}

// The known call that shows the library still works: its bits never change.
Variant knownCall(standin::Library& lib) { return lib.call("hxk::geometry::involuteCell", {0.35}); }

// ---- The workbook at rest ------------------------------------------------------------------

// Procedures whose own job is to leave a sheet unprotected (every sheet is protected at
// rest, so that no procedure's closing protect counts as a change):
// - the profile-data sheet's unprotect member of three sheet modules leaves that sheet open
//   for the computations that write it;
// - the semi-top sheets' unprotect macro is one half of a pair that the semi-top run calls;
// - the NC program sheet's change handler leaves its sheet open, as the workbook has it;
// - the chart sheet's series-8 switch leaves its sheet open after either call.
bool changesProtectionByDesign(std::string_view body) {
    static const std::set<std::string_view> own = {
        "hxk::process::UnprotectProfileData<hxk::shell::kWsChamferX>",
        "hxk::process::UnprotectProfileData<hxk::shell::kWsChamferBall>",
        "hxk::input::unprotectGearProfileData",
        "hxk::ball_semitop::semitop::unprotectSemitopSheets",
        "hxk::process::ProgramSheetChange",
        "hxk::shell::ToggleSeries8",
    };
    return own.count(body) != 0;
}

// What a call must leave as it found it.
struct RestState {
    bool screenUpdating = true;
    bool events = true;
    std::int32_t calculation = 0;
    std::vector<std::pair<std::string, bool>> protection;  // every sheet, by code name

    static RestState of(standin::Application& app) {
        RestState r;
        r.screenUpdating = app.ScreenUpdating();
        r.events = app.EnableEvents();
        r.calculation = app.Calculation();
        for (const Ref<standin::Worksheet>& sheet : app.workbook().sheets())
            r.protection.emplace_back(sheet->CodeName(), sheet->ProtectContents());
        return r;
    }
    // What differs in `after`, empty when nothing does; protection only when checked.
    std::string differences(const RestState& after, bool protectionChecked) const {
        std::string d;
        if (after.screenUpdating != screenUpdating) d += " screen updating left " + std::string(after.screenUpdating ? "on" : "off") + ";";
        if (after.events != events) d += " event handling left " + std::string(after.events ? "on" : "off") + ";";
        if (after.calculation != calculation) d += " calculation mode left " + std::to_string(after.calculation) + ";";
        if (protectionChecked)
            for (std::size_t i = 0; i < protection.size() && i < after.protection.size(); ++i)
                if (protection[i].second != after.protection[i].second)
                    d += " " + protection[i].first + (after.protection[i].second ? " left protected;" : " left unprotected;");
        return d;
    }
};

// Puts the workbook back at rest after a call that did not, so that the next call is
// judged on its own.
void bringToRest(standin::Application& app, const RestState& rest) {
    app.setScreenUpdating(rest.screenUpdating);
    app.setEnableEvents(rest.events);
    app.setCalculation(rest.calculation);
    for (const auto& [codeName, wasProtected] : rest.protection) {
        standin::Worksheet& sheet = app.sheet(codeName);
        if (sheet.ProtectContents() == wasProtected) continue;
        if (wasProtected) sheet.Protect();
        else sheet.Unprotect();
    }
}

// ---- The settings the calls run in ---------------------------------------------------------

enum class Setting { FreshWorkbook, LoadedJob, BeforeStartUp, AfterTearDown };

struct SettingRule {
    Setting setting;
    const char* name;
    int callsWithArguments;     // an export without arguments repeats one call, so a few suffice
    int callsWithoutArguments;
    bool workbookPerRow;        // else one workbook for the whole slice
};

constexpr SettingRule kSettings[] = {
    {Setting::FreshWorkbook, "FreshWorkbook", 200, 3, true},
    {Setting::LoadedJob, "LoadedJob", 10, 1, false},
    {Setting::BeforeStartUp, "BeforeStartUp", 10, 1, false},
    {Setting::AfterTearDown, "AfterTearDown", 10, 1, false},
};

// The binding entries are the host's own steps into and out of a setting (registering the
// workbook's documents and callbacks, the start-up and the tear-down): on a workbook that
// the whole slice shares they would leave the setting, so there they are left out; each
// gets its hostile calls on a fresh workbook of its own.
bool bindsTheWorkbook(std::string_view body) {
    return body == "hxk::shell::SetThisWorkbook" || body == "hxk::shell::TearDown" ||
           body == "hxk::shell::registerDocument" || body == "hxk::shell::registerHostCallback";
}

namespace fs = std::filesystem;

// A workbook in its setting, with the library loaded as that setting has it.
class Workbench {
public:
    Workbench(Setting setting, int slice) {
        if (setting == Setting::LoadedJob) {
            openLoadedJob(slice);
        } else {
            app_ = makeObject<standin::Application>("/tmp/hxk-hostile-calls");
            standin::protectAsShipped(*app_);
            standin::protectAsShipped(*app_, standin::inputSheetProtectionRows());
            lib_ = std::make_unique<standin::Library>(*app_, HXK_LIBRARY, setting != Setting::BeforeStartUp);
            if (setting != Setting::BeforeStartUp) {
                try {
                    app_->open();
                } catch (...) {
                }
            }
            if (setting == Setting::AfterTearDown) lib_->call("TearDown");
        }
        // At rest every sheet is protected, as each procedure ends by protecting what it
        // opened; but the main NC program sheet, which the program is written into and
        // nothing protects.
        for (const Ref<standin::Worksheet>& sheet : app().workbook().sheets())
            if (!sheet->ProtectContents() && sheet->CodeName() != "wsMainNcProgram") sheet->Protect();
        // Whatever a dialog asks, the answers go round: OK, Yes, No, Cancel, Retry, Ignore.
        app().dialogs().answerUnscripted({1, 6, 7, 2, 4, 5, 3});
        app().setEnableEvents(true);
        app().setScreenUpdating(true);
    }
    ~Workbench() {
        session_.reset();
        lib_.reset();
        app_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    standin::Application& app() { return session_ ? session_->application() : *app_; }
    standin::Library& lib() { return session_ ? session_->library() : *lib_; }
    bool ready() const { return ready_; }

private:
    // The repository's sample job loaded as the job command loads it, from copies of the
    // sample databases (the calls may save, delete and import).
    void openLoadedJob(int slice) {
        folder_ = fs::temp_directory_path() / ("hxk-hostile-" + std::to_string(HXK_BITS) + "-" +
                                               std::to_string(getpid()) + "-" + std::to_string(slice));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "out");
        for (const char* f : {"jobs.accdb", "settings.accdb"})
            fs::copy_file(fs::path(HXK_SAMPLE_DIR) / f, folder_ / f);
        options_.library = HXK_LIBRARY;
        options_.jobs = (folder_ / "jobs.accdb").string();
        options_.settings = (folder_ / "settings.accdb").string();
        options_.out = (folder_ / "out").string();
        options_.cells = HXK_SAMPLE_CELLS;
        options_.id = 1;
        options_.yes = true;
        session_ = std::make_unique<cli::JobSession>(options_);
        ready_ = session_->open() && session_->pointDatabases() && session_->load() && session_->typeCells();
    }

    fs::path folder_;
    cli::JobOptions options_;
    std::unique_ptr<cli::JobSession> session_;
    Ref<standin::Application> app_;
    std::unique_ptr<standin::Library> lib_;
    bool ready_ = true;
};

// ---- The driver ------------------------------------------------------------------------

struct RowResult {
    int calls = 0;
    std::string failure;  // empty when every call held
};

RowResult callRowWithHostileArguments(const abi::ExportDescriptor& row, const SettingRule& rule, Workbench& bench,
                                      std::uint64_t seed, Watchdog& watchdog) {
    RowResult result;
    std::vector<CType> types;
    std::vector<std::string> spelled = splitTypes(row.argumentTypes);
    for (const std::string& t : spelled) types.push_back(typeOf(t));
    for (CType t : types)
        if (t == CType::Unknown) {
            result.failure = std::string("argument type not known to the driver in ") + row.argumentTypes;
            return result;
        }
    void* symbol = bench.lib().symbol(row.name());
    if (!symbol) {
        result.failure = "not exported";
        return result;
    }
    standin::Application& app = bench.app();
    Variant expected = knownCall(bench.lib());
    HostileArguments source(app, seed);
    const bool protectionChecked = !changesProtectionByDesign(row.body);

    int calls = types.empty() ? rule.callsWithoutArguments : rule.callsWithArguments;
    for (int i = 0; i < calls; ++i) {
        std::vector<abi::RawArgument> args;
        for (std::size_t k = 0; k < types.size(); ++k)
            args.push_back(source.nextRaw(types[k], spelled[k] == "hxk::abi::VariantByVal"));
        const bool nullResult = source.nullResult();
        std::string text = callText(row, args, nullResult);
        setCurrent(text);
        const RestState before = RestState::of(app);
        watchdog.arm();
        try {
            row.rawInvoke(symbol, args, nullResult);
            app.passOnPendingEnd();
        } catch (const EndProgram&) {
            // The end of the run, passed on by the host: a frame's answer.
        } catch (const RuntimeError& e) {
            watchdog.disarm();
            result.failure = "the host side raised " + std::to_string(e.number()) + " (" + e.description() + ") for " + text;
            return result;
        }
        watchdog.disarm();
        ++result.calls;
        const std::string unrest = before.differences(RestState::of(app), protectionChecked);
        if (!unrest.empty()) {
            result.failure = "the workbook is not at rest after " + text + ":" + unrest;
            bringToRest(app, before);
            return result;
        }
        Variant after;
        try {
            after = knownCall(bench.lib());
        } catch (...) {
        }
        if (!sameValue(after, expected)) {
            result.failure = "the library no longer gives its known result (" + describe(after) + ") after " + text;
            return result;
        }
        if (app.dialogs().log.size() > 1000) app.dialogs().log.clear();
    }
    return result;
}

class HostileCalls : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(HostileCalls, EveryExportOfTheSliceReturnsAndLeavesTheWorkbookAtRest) {
    installCrashReport();
    Watchdog watchdog;
    const SettingRule& rule = kSettings[std::get<0>(GetParam())];
    const int slice = std::get<1>(GetParam());
    const std::vector<abi::ExportDescriptor>& rows = abi::allExports();
    std::unique_ptr<Workbench> shared;
    if (!rule.workbookPerRow) {
        shared = std::make_unique<Workbench>(rule.setting, slice);
        ASSERT_TRUE(shared->ready()) << "the sample job did not load";
    }
    int called = 0, inSlice = 0, calls = 0;
    for (std::size_t i = static_cast<std::size_t>(slice); i < rows.size(); i += kSlices) {
        if (shared && bindsTheWorkbook(rows[i].body)) continue;
        ++inSlice;
        std::unique_ptr<Workbench> own;
        if (rule.workbookPerRow) own = std::make_unique<Workbench>(rule.setting, slice);
        RowResult r = callRowWithHostileArguments(rows[i], rule, own ? *own : *shared,
                                                  0x9e3779b97f4a7c15ULL ^ i ^ (std::uint64_t(rule.setting) << 32), watchdog);
        calls += r.calls;
        if (r.failure.empty()) ++called;
        else ADD_FAILURE() << rule.name << ": " << rows[i].name() << " (" << rows[i].body << "): " << r.failure;
    }
    std::printf("%s slice %d: %d of %d export rows called, %d calls\n", rule.name, slice, called, inSlice, calls);
    EXPECT_EQ(called, inSlice);
}

INSTANTIATE_TEST_SUITE_P(Exports, HostileCalls,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kSettings))),
                                            ::testing::Range(0, kSlices)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(kSettings[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace hxk::test
