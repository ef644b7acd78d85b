// Module-level state of the process sheets' modules, as start-up, shut-down and the global
// reset see it. The modules of wsChamferBall and wsChamferX keep their reference to the
// profile-data sheet (released at shut-down); that of wsChamferX also remembers which
// flank's pair of values W7:W8 show.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/module_state.h"
#include "platform/value/variant.h"

namespace hxk::process {

struct wsChamferBallState {
    ObjectRef profileData;
    void empty() { rt::emptyVariables(profileData); }
};
extern const rt::ModuleEntry kwsChamferBallEntry;

struct wsChamferXState {
    ObjectRef profileData;
    // "L" or "R": the flank whose pair W7:W8 hold; "" until a swap or an update has seen it.
    std::string shownPairFlank;
    void empty() { rt::emptyVariables(profileData, shownPairFlank); }
};
extern const rt::ModuleEntry kwsChamferXEntry;

}  // namespace hxk::process
