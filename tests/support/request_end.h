// How a request ended: the runtime error that ended it in the library's error trap (as
// the host's error disposition is asked about it), and the workbook left at rest.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "standin/application.h"
#include "standin/loader.h"
#include "standin/worksheet.h"

namespace hxk::test {

class TrappedErrors {
public:
    explicit TrappedErrors(standin::Library& lib) { lib.hostControl()->setDisposition(&record, this); }
    // The first error since the last take (0: none), and forgets them all.
    std::int32_t take() {
        const std::int32_t first = numbers_.empty() ? 0 : numbers_.front();
        numbers_.clear();
        return first;
    }

private:
    static std::int32_t HXK_STDCALL record(std::int32_t number, void* self) {
        static_cast<TrappedErrors*>(self)->numbers_.push_back(number);
        return 1;  // end the request, as the runtime does by default
    }
    std::vector<std::int32_t> numbers_;
};

// At rest: screen updating and event handling on, and each of the sheets protected.
inline void expectAtRest(standin::Application& app, std::initializer_list<const char*> protectedSheets) {
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_TRUE(app.EnableEvents());
    for (const char* s : protectedSheets) EXPECT_TRUE(app.sheet(s).ProtectContents()) << s;
}

}  // namespace hxk::test
