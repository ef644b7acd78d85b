// The message boxes a test's user saw: their prompts in order, taken from the stand-in's
// dialog log (which forgets them), so that each step of a test sees only its own.
#pragma once

#include <string>
#include <vector>

#include "standin/dialogs.h"

namespace hxk::test {

inline std::vector<std::string> takePrompts(standin::Dialogs& dialogs) {
    std::vector<std::string> out;
    for (const auto& r : dialogs.log)
        if (r.kind == "MsgBox") out.push_back(r.prompt);
    dialogs.log.clear();
    return out;
}

}  // namespace hxk::test
