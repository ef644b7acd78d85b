// The path display dialog (PathDisplayForm, class number 6, caption "パスの表示/非表示"):
// four buttons that hide or show one kind of radial-approach tool path of both flanks on
// the charts of wsChamferX, whichever sheet is active. Button k is decided by series 8 + k
// of "グラフ 1" (the left flank's path); it sets that series and 12 + k (the right flank's)
// there, and for k = 1 and 2 also the sections' series 8 + k and 10 + k of "グラフ 2". A
// caption says what the next click does: "非表示" while the path is shown, "表示" while it
// is hidden.
#pragma once

#include <cstdint>

#include "platform/value/object.h"

namespace hxk::process {

struct PathDisplayFields {};

// The captions of CommandButton1 to CommandButton4 from series 9 to 12 of "グラフ 1".
void refreshPathButtons(Object* form);
// Button k (1 to 4): flips its series by series 8 + k, leaves wsChamferX protected and
// refreshes the captions.
void togglePathSeries(Object* form, std::int32_t k);
template <std::int32_t K>
void togglePathSeriesButton(Object* form) {
    togglePathSeries(form, K);
}

void PathDisplayFormInitialize(Object* form);
void PathDisplayFormTerminate(Object* form);

}  // namespace hxk::process
