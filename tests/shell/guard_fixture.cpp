// A copy of the library with exports of its own that switch the host through a restoring
// guard and then leave in each way a procedure can: its normal end, a runtime error, the
// end of the run, after its own closing steps, and with a guard nested in another.
#include "platform/abi/export_define.h"
#include "platform/runtime/services.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace fixture {

using namespace hxk;

int g_eventsAfterInner = 0;
int g_gearProtectedAfterInner = 0;

host::Worksheet& gearSheet() { return shell::document<host::Worksheet>(shell::kWsGearInput); }
host::Worksheet& dataSheet() { return shell::document<host::Worksheet>(shell::kWsProfileData); }

void switchAll(shell::RestoringGuard& guard) {
    guard.screenUpdatingOff();
    guard.unprotect(gearSheet());
    guard.unprotect(dataSheet());
    guard.eventsOff();
    guard.calculationManual();
    // Switching twice keeps the state found the first time.
    guard.eventsOff();
    guard.unprotect(gearSheet());
}

void leave() {
    shell::RestoringGuard guard;
    switchAll(guard);
}
void fail() {
    shell::RestoringGuard guard;
    switchAll(guard);
    raise(kErrTypeMismatch);
}
void endRun() {
    shell::RestoringGuard guard;
    switchAll(guard);
    rt::endProgram();
}
// Closes as the procedure's own steps say, then fails: what it settled stays settled.
void settleThenFail() {
    shell::RestoringGuard guard;
    switchAll(guard);
    guard.screenUpdatingOn();
    guard.protect(gearSheet());
    guard.eventsOn();
    guard.calculationAutomatic();
    raise(kErrTypeMismatch);
}
// An inner guard puts back what the outer one had switched; the outer then what was before.
void nested() {
    shell::RestoringGuard outer;
    outer.eventsOff();
    outer.unprotect(gearSheet());
    try {
        shell::RestoringGuard inner;
        inner.eventsOff();
        inner.unprotect(gearSheet());
        raise(kErrTypeMismatch);
    } catch (const RuntimeError&) {
        g_eventsAfterInner = shell::application()->EnableEvents() ? 1 : 0;
        g_gearProtectedAfterInner = gearSheet().ProtectContents() ? 1 : 0;
    }
}

// [events after the inner guard, gear sheet protected after the inner guard]
Variant probe() noexcept {
    try {
        Array a = Array::fixed(VarType::Variant, {{0, 1}});
        a.set({0}, Variant(g_eventsAfterInner));
        a.set({1}, Variant(g_gearProtectedAfterInner));
        return Variant(std::move(a));
    } catch (...) {
        return Variant();
    }
}

}  // namespace fixture

HXK_PROCEDURE(Procedure, fixture::leave, fxrgleave, _fxrgleave, 0)
HXK_PROCEDURE(Procedure, fixture::fail, fxrgfail, _fxrgfail, 0)
HXK_PROCEDURE(Procedure, fixture::endRun, fxrgend, _fxrgend, 0)
HXK_PROCEDURE(Procedure, fixture::settleThenFail, fxrgsettle, _fxrgsettle, 0)
HXK_PROCEDURE(Procedure, fixture::nested, fxrgnested, _fxrgnested, 0)
HXK_ENTRY_FUNCTION(fixture::probe, fxrgprobe, _fxrgprobe, 0)
