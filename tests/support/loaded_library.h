// The library of this build loaded by the stand-in host, for end-to-end tests of a
// subsystem's exports: calls by body or export name, instances of the library's classes
// made the way the workbook makes them (the host's object, then the class's construct
// entry), and the message boxes the user saw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/host/form.h"
#include "standin/application.h"
#include "standin/loader.h"
#include "tests/support/export_name.h"

namespace hxk::test {

class LoadedLibrary : public ::testing::Test {
protected:
    LoadedLibrary() : app(makeObject<standin::Application>("/tmp/hxk-exports-test")) {
        app->dialogs().onFailure = [](const std::string& message) { ADD_FAILURE() << message; };
        lib = std::make_unique<standin::Library>(*app, HXK_LIBRARY);
    }
    ~LoadedLibrary() override { lib.reset(); }

    // A new instance of class `classNumber` with its record made by `construct`.
    Variant newInstance(std::int16_t classNumber, const char* construct) {
        Variant object(ObjectRef(app->newInstance(classNumber)));
        lib->call(construct, {object});
        return object;
    }

    Variant call(const std::string& name, std::vector<Variant> args = {}) { return lib->call(name, args); }

    Ref<standin::Application> app;
    std::unique_ptr<standin::Library> lib;
};

}  // namespace hxk::test
