// A copy of the library with a few exports of its own, for driving the frames through
// real exports: a worksheet function that divides, a guarded procedure, a body that fails
// on its first attempts, the end operation directly and from a nested export, the use of
// an unregistered document, and a probe of the state that the global reset must keep.
#include "chamfer/approach/module_state.h"
#include "nc/planning/module_state.h"
#include "nc/writer/module_state.h"
#include "platform/abi/export_define.h"
#include "platform/abi/host_callbacks.h"
#include "platform/runtime/services.h"
#include "platform/value/arith.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace fixture {

using namespace hxk;

int g_guardedRuns = 0;
int g_attempts = 0;
int g_afterNested = 0;

Variant divideCell(double& a, double& b) { return Variant(divide(a, b)); }
double divideMember(double& a, double& b) { return divide(a, b); }
VbBool failingBoolean() { raise(kErrInvalidCall); }
void guardedCount() { ++g_guardedRuns; }
void failTwice() {
    ++g_attempts;
    if (g_attempts <= 2) raise(kErrInvalidCall);
}
void fillModuleState() {
    rt::moduleState<planning::NcProgramCreationState>().processNameTable.set({1, 0}, Variant("kept?"));
    rt::moduleState<planning::NcProgramCreationState>().endFaceText = "text";
    rt::moduleState<approach::RadialChamferModuleState>().radialToolCircles.redim({{1, 3}}, false);
}
void endRun() {
    fillModuleState();
    rt::endProgram();
}
// Fills module state, then asks the host (through callback 2) for an object whose
// creation runs the fixture's `endRun` export nested in this one.
void nestedEnd() {
    fillModuleState();
    shell::createObjectByName("Nested.End");
    ++g_afterNested;
}
Variant useMenuSheet() { return Variant(shell::document(shell::kWsMenu)); }
Variant askUser() { return Variant(rt::msgBox("続けますか?", rt::kYesNoQuestion, "確認")); }

// [guarded runs, attempts, after nested, lifecycle, string constants there, CR LF,
//  NUL length, null string is null, host application set, matrix lbound 1, ubound 1,
//  lbound 2, ubound 2, matrix (1,0), text, radial dims, macro names ubound]
Variant probe() noexcept {
    try {
        Array a = Array::dynamic(VarType::Variant, {{0, 16}});
        const auto& s = shell::stringConstants();
        auto& m = rt::moduleState<planning::NcProgramCreationState>().processNameTable;
        a.set({0}, Variant(g_guardedRuns));
        a.set({1}, Variant(g_attempts));
        a.set({2}, Variant(g_afterNested));
        a.set({3}, Variant(static_cast<std::int32_t>(shell::lifecycleState())));
        a.set({4}, Variant(s.has_value()));
        a.set({5}, s ? Variant(s->crLf) : Variant());
        a.set({6}, s ? Variant(static_cast<std::int32_t>(s->nulCharacter.size())) : Variant());
        a.set({7}, s ? Variant(s->nullString == nullptr) : Variant());
        a.set({8}, Variant(shell::hostApplication() != nullptr));
        if (m.dimensions() == 2) {
            a.set({9}, Variant(m.lbound(1)));
            a.set({10}, Variant(m.ubound(1)));
            a.set({11}, Variant(m.lbound(2)));
            a.set({12}, Variant(m.ubound(2)));
            a.set({13}, m(1, 0));
        }
        a.set({14}, Variant(rt::moduleState<planning::NcProgramCreationState>().endFaceText));
        a.set({15}, Variant(rt::moduleState<approach::RadialChamferModuleState>().radialToolCircles.dimensions()));
        auto& names = rt::moduleState<writer::NcMacroWriterState>().macroVariableNames;
        a.set({16}, names.dimensions() ? Variant(names.ubound(1)) : Variant());
        return Variant(a);
    } catch (...) {
        return Variant();
    }
}
void reset() noexcept { g_guardedRuns = g_attempts = g_afterNested = 0; }

}  // namespace fixture

HXK_FUNCTION(Function, fixture::divideCell, fxdivide, _fxdivide, 8, double*, double*)
HXK_DOUBLE_FUNCTION(ClassMember, fixture::divideMember, fxdividemember, _fxdividemember, 8, double*, double*)
HXK_BOOLEAN_FUNCTION(Function, fixture::failingBoolean, fxfailbool, _fxfailbool, 0)
HXK_PROCEDURE(Guarded, fixture::guardedCount, fxguarded, _fxguarded, 0)
HXK_PROCEDURE(Procedure, fixture::failTwice, fxfailtwice, _fxfailtwice, 0)
HXK_PROCEDURE(Procedure, fixture::endRun, fxend, _fxend, 0)
HXK_SECOND_EXPORT(void, fixture::endRun, fxendsecond, _fxendsecond, 0)
HXK_PROCEDURE(Procedure, fixture::nestedEnd, fxnested, _fxnested, 0)
HXK_FUNCTION(Function, fixture::useMenuSheet, fxmenu, _fxmenu, 0)
HXK_FUNCTION(Function, fixture::askUser, fxask, _fxask, 0)
HXK_ENTRY_FUNCTION(fixture::probe, fxprobe, _fxprobe, 0)
HXK_ENTRY(void, fixture::reset, fxreset, _fxreset, 0)
