// The restoring guard: what a procedure switched on the host, put back on every way out.
#include "shell/restoring_guard.h"

#include <algorithm>
#include <utility>

namespace hxk::shell {

namespace {
// One step of putting back; a failure of the host here must not stop the other steps, nor
// leave the destructor (it may run while an error or the end of the run unwinds).
template <class Step>
void putBack(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}
}  // namespace

RestoringGuard::RestoringGuard(Ref<host::Application> app) : app_(std::move(app)) {}

RestoringGuard::~RestoringGuard() {
    for (auto s = sheets_.rbegin(); s != sheets_.rend(); ++s)
        if (s->wasProtected) putBack([&] { s->sheet->Protect(s->options); });
    if (calculationHeld_) putBack([&] { app_->setCalculation(calculation_); });
    if (events_.held) putBack([&] { app_->setEnableEvents(events_.value); });
    if (screenUpdating_.held) putBack([&] { app_->setScreenUpdating(screenUpdating_.value); });
}

void RestoringGuard::screenUpdatingOff() {
    if (!screenUpdating_.held) screenUpdating_ = {true, app_->ScreenUpdating()};
    app_->setScreenUpdating(false);
}
void RestoringGuard::screenUpdatingOn() {
    app_->setScreenUpdating(true);
    screenUpdating_.held = false;
}

void RestoringGuard::eventsOff() {
    if (!events_.held) events_ = {true, app_->EnableEvents()};
    app_->setEnableEvents(false);
}
void RestoringGuard::eventsOn() {
    app_->setEnableEvents(true);
    events_.held = false;
}

void RestoringGuard::calculationManual() {
    if (!calculationHeld_) {
        calculation_ = app_->Calculation();
        calculationHeld_ = true;
    }
    app_->setCalculation(host::kXlCalculationManual);
}
void RestoringGuard::calculationAutomatic() {
    app_->setCalculation(host::kXlCalculationAutomatic);
    calculationHeld_ = false;
}

void RestoringGuard::unprotect(host::Worksheet& sheet, const host::ProtectOptions& options) {
    const bool known = std::any_of(sheets_.begin(), sheets_.end(),
                                   [&](const SavedSheet& s) { return s.sheet.get() == &sheet; });
    if (!known) sheets_.push_back({Ref<host::Worksheet>(&sheet), sheet.ProtectContents(), options});
    sheet.Unprotect();
}

void RestoringGuard::protect(host::Worksheet& sheet, const host::ProtectOptions& options) {
    sheet.Protect(options);
    sheets_.erase(std::remove_if(sheets_.begin(), sheets_.end(),
                                 [&](const SavedSheet& s) { return s.sheet.get() == &sheet; }),
                  sheets_.end());
}

}  // namespace hxk::shell
