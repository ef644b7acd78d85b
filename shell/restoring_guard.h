// The restoring guard: puts back what a procedure switched on the host (screen updating,
// event handling, the calculation mode, the protection of sheets) on every way out of the
// procedure: its normal end, a runtime error that the export's trap catches, and the end
// of the run (the end operation unwinds through it before the global reset).
//
// Without it a procedure that fails between switching event handling off and on again
// leaves events off for good, and every sheet handler of the workbook stops unseen; a
// sheet it unprotected stays open to the user's edits.
//
// Use: make one guard at the top of the procedure and switch through it, in the
// procedure's own order:
//
//     RestoringGuard guard;
//     guard.screenUpdatingOff();
//     guard.unprotect(gearSheet);
//     guard.eventsOff();
//     ...                          // the work; may raise or end the run
//     guard.screenUpdatingOn();    // the procedure's own closing steps, in its order
//     guard.protect(gearSheet);
//     guard.eventsOn();
//
// Each "off" (and `unprotect`, `calculationManual`) remembers the state it found, the
// first time only; the matching "on" (`protect`, `calculationAutomatic`) is the
// procedure's own closing step: it switches as told and leaves nothing to put back. What
// is still switched when the guard goes out of scope is put back as it was found: sheets
// first (the last unprotected first), then the calculation mode, event handling and last
// screen updating. Guards nest: an inner one puts back what the outer had switched, and
// the outer one then puts back the state from before both.
//
// The guard never raises from its destructor: a host call that fails while putting back is
// skipped and the remaining ones still run. The switching members are ordinary host calls
// and raise as those do. A guard holds references to the application and the sheets it
// unprotected until it is destroyed; keep it on the stack of one procedure.
#pragma once

#include <vector>

#include "platform/host/application.h"
#include "platform/host/worksheet.h"
#include "shell/startup.h"

namespace hxk::shell {

class RestoringGuard {
public:
    // On the library's host application; raises object not set (91) before start-up.
    RestoringGuard() : RestoringGuard(application()) {}
    explicit RestoringGuard(Ref<host::Application> app);
    ~RestoringGuard();
    RestoringGuard(const RestoringGuard&) = delete;
    RestoringGuard& operator=(const RestoringGuard&) = delete;

    void screenUpdatingOff();
    void screenUpdatingOn();
    void eventsOff();
    void eventsOn();
    // Manual: kXlCalculationManual; automatic: kXlCalculationAutomatic (which recalculates).
    void calculationManual();
    void calculationAutomatic();
    // Unprotects the sheet; a sheet that was protected is protected again on the way out,
    // with `options` (no password, as every sheet of the workbook).
    void unprotect(host::Worksheet& sheet, const host::ProtectOptions& options = {});
    // Protects the sheet as the procedure's own step; it is no longer put back.
    void protect(host::Worksheet& sheet, const host::ProtectOptions& options = {});

private:
    // A switch and the state it was found in; `held` while there is something to put back.
    struct Saved {
        bool held = false;
        bool value = false;
    };
    struct SavedSheet {
        Ref<host::Worksheet> sheet;
        bool wasProtected;
        host::ProtectOptions options;
    };

    Ref<host::Application> app_;
    Saved screenUpdating_;
    Saved events_;
    bool calculationHeld_ = false;
    std::int32_t calculation_ = 0;
    std::vector<SavedSheet> sheets_;
};

}  // namespace hxk::shell
