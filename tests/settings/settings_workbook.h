// The tool and equipment databases' end-to-end tests share this: the library of this
// build loaded by the stand-in host, a settings database (with the ENDMIL table a user's
// file brings) and a job database in a folder of their own, named in K24 and K27 of the
// menu sheet, the runtime errors that reached an export's frame, and short ways to read
// the files, the forms and what the user was shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime_abi.h"
#include "standin/form.h"
#include "standin/loader.h"
#include "tests/standin/database_fixture.h"
#include "tests/standin/standin_test_support.h"

namespace hxk::test {

class SettingsWorkbook : public StandinTest {
protected:
    void SetUp() override {
        standin::databaseFaults() = {};
        settingsDb = files.newDatabase("settings.accdb");
        jobDb = files.newDatabase("jobs.accdb");
        addEndMillTable(settingsDb);
        range("wsMenu", "K24")->setValue(Variant(settingsDb));
        range("wsMenu", "K27")->setValue(Variant(jobDb));
        lib = std::make_unique<standin::Library>(*app, HXK_LIBRARY);
        ASSERT_TRUE(lib->started());
        lib->hostControl()->setDisposition(&recordError, this);
    }
    void TearDown() override {
        lib.reset();
        standin::databaseFaults() = {};
    }

    static std::int32_t HXK_STDCALL recordError(std::int32_t number, void* self) {
        auto* t = static_cast<SettingsWorkbook*>(self);
        // Asked twice for one error: recorded once.
        if (t->askedTwice_) t->askedTwice_ = false;
        else {
            t->errors.push_back(number);
            t->askedTwice_ = true;
        }
        return 1;
    }

    void run(const std::string& name, std::vector<Variant> args = {}) { lib->call(name, args); }
    Variant call(const std::string& name, std::vector<Variant> args = {}) { return lib->call(name, args); }

    // Rows of a query on a database file, each a vector of values.
    std::vector<std::vector<Variant>> rowsOf(const std::string& path, const std::string& sql,
                                             const host::Parameters& p = {}) {
        Ref<standin::Connection> c = makeObject<standin::Connection>();
        c->Open(connectionString(path));
        Ref<standin::Recordset> rs = makeObject<standin::Recordset>();
        rs->Open(sql, Ref<host::Connection>(c.get()), p);
        std::vector<std::vector<Variant>> out;
        for (; !rs->Eof(); rs->MoveNext()) {
            std::vector<Variant> row;
            for (std::int32_t i = 0; i < rs->Fields()->Count(); ++i) row.push_back(rs->Fields()->Item(Variant(i))->Value());
            out.push_back(row);
        }
        return out;
    }
    std::size_t countOf(const std::string& path, const std::string& table) { return rowsOf(path, "SELECT * FROM " + table + ";").size(); }

    // What the message boxes showed, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& p : app->dialogs().log)
            if (p.kind == "MsgBox") shown.push_back(p.prompt);
        return shown;
    }

    TempFiles files;
    std::string settingsDb, jobDb;
    std::unique_ptr<standin::Library> lib;
    std::vector<std::int32_t> errors;  // the runtime errors that reached an export's frame

private:
    bool askedTwice_ = false;
};

inline Variant vbTrue() { return Variant(static_cast<std::int16_t>(-1)); }
inline Variant vbFalse() { return Variant(static_cast<std::int16_t>(0)); }

}  // namespace hxk::test
