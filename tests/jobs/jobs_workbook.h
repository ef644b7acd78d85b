// The job data store's end-to-end tests share this: the workbook of the database tests
// (the library of this build on the stand-in host, a job database named in K27 of the
// menu sheet) with the saved-jobs table made by the library, a current job of distinct
// values in every cell of the job record, and short ways to save, read the stored rows and
// see what the user was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/jobs/job_cells.h"
#include "tests/settings/settings_workbook.h"

namespace hxk::test {

// A cell value and the item text that collecting must make of it.
struct ItemValue {
    Variant value;
    std::string text;
};

inline const std::vector<ItemValue>& itemValues() {
    static const std::vector<ItemValue> v = {
        {Variant(0.1 + 0.2), "0.30000000000000004"},
        {Variant(1.0 / 3.0), "0.3333333333333333"},
        {Variant(1e-300), "1e-300"},
        {Variant(true), "True"},
        {Variant(), ""},
        {Variant(false), "False"},
        {Variant(-2.5), "-2.5"},
    };
    return v;
}

class JobsWorkbook : public SettingsWorkbook {
protected:
    void SetUp() override {
        SettingsWorkbook::SetUp();
        run("createDataTable");
        app->dialogs().log.clear();
    }

    // Every cell of the job record: the header texts, the gear numbers, and in every list
    // cell k a text of its own or one of the item values in turn. Answers the expected
    // text of each list, by column.
    std::map<std::string, std::string> fillJob(const std::string& tag = "a") {
        app->setEnableEvents(false);  // the sheets' own change handling is not under test
        for (const char* s : {"wsStoredData", "wsGearInput", "wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB",
                              "wsSemitopGeneration", "wsNcProgram"})
            sheet(s).Unprotect();
        for (const JobSingle& s : jobSingles()) {
            if (std::string(s.sheet) == "wsStoredData" && std::string(s.cell) <= "C4") continue;
            range(s.sheet, s.cell)->setValue(Variant(std::string(s.column) + "-" + tag));
        }
        range("wsStoredData", "C2")->setValue(Variant());
        const double gear[] = {31, 0.1 + 0.2, 1.0 / 3.0, 1e-300};
        for (int i = 0; i < 4; ++i) range("wsGearInput", "C" + std::to_string(5 + i))->setValue(Variant(gear[i]));
        std::map<std::string, std::string> expected;
        int k = 0;
        for (const JobList& l : jobLists()) {
            std::string text;
            for (std::size_t i = 0; i < l.cells.size(); ++i, ++k) {
                ItemValue v = k % 2 ? itemValues()[static_cast<std::size_t>(k / 2) % itemValues().size()]
                                    : ItemValue{Variant(tag + std::to_string(k) + "項目"), tag + std::to_string(k) + "項目"};
                range(l.sheet, l.cells[i])->setValue(v.value);
                if (i) text += ",";
                text += v.text;
            }
            expected[l.column] = text;
        }
        app->setEnableEvents(true);
        return expected;
    }

    // Writes a cell as the user types it, whatever protection the library left.
    void put(const char* codeName, const char* address, const Variant& value) {
        sheet(codeName).Unprotect();
        range(codeName, address)->setValue(value);
    }

    // Saves through the export that runs the save itself; answers the flag it left.
    std::int16_t save() {
        std::vector<Variant> args{Variant(std::int16_t{-1})};
        lib->call(HXK_BITS == 32 ? "_z1xdpjqa3v@4" : "v7y9sei56", args);
        return toInteger(args[0]);
    }

    // The stored row of that ID by column name, empty when there is none.
    std::map<std::string, Variant> storedRow(std::int32_t id) {
        Ref<standin::Connection> c = makeObject<standin::Connection>();
        c->Open(connectionString(jobDb));
        Ref<standin::Recordset> rs = makeObject<standin::Recordset>();
        rs->Open("SELECT * FROM ALL_DATA_HXK WHERE ID = ?;", Ref<host::Connection>(c.get()), {Variant(id)});
        std::map<std::string, Variant> row;
        if (!rs->Eof())
            for (std::int32_t i = 0; i < rs->Fields()->Count(); ++i)
                row[rs->Fields()->Item(Variant(i))->Name()] = rs->Fields()->Item(Variant(i))->Value();
        return row;
    }
    // Every stored row, each value described, to compare the file before and after.
    std::vector<std::string> allRows() {
        std::vector<std::string> out;
        for (const auto& row : rowsOf(jobDb, "SELECT * FROM ALL_DATA_HXK ORDER BY ID;")) {
            std::string line;
            for (const Variant& v : row) line += describe(v) + "|";
            out.push_back(line);
        }
        return out;
    }
    // ALL_DATA_HXK made anew as files made before keep it: its number and date columns
    // without checks, each write into them converted by a trigger, which another tool that
    // drops the triggers no longer runs.
    void makeOlderJobTable() {
        execute("DROP TABLE ALL_DATA_HXK;");
        std::string columns =
            "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"createdDate\" BLOB_DATETIME, \"updateTime\" BLOB_DATETIME";
        for (const char* c : {"productionNum", "customerName", "partName", "partNum", "comment"})
            columns += ", \"" + std::string(c) + "\" TEXT(254) COLLATE NOCASE CHECK (length(\"" + c + "\") <= 254)";
        for (const char* c : {"Z", "Mn", "Pa", "Beta"}) columns += ", \"" + std::string(c) + "\" BLOB_DOUBLE";
        columns += ", \"Machine\" TEXT(254) COLLATE NOCASE CHECK (length(\"Machine\") <= 254)";
        for (const JobList& l : jobLists()) columns += ", \"" + std::string(l.column) + "\" TEXT COLLATE NOCASE";
        addTableMadeBefore(jobDb, "ALL_DATA_HXK", columns,
                           {{"createdDate", "hxk_date"}, {"updateTime", "hxk_date"}, {"Z", "hxk_double"},
                            {"Mn", "hxk_double"}, {"Pa", "hxk_double"}, {"Beta", "hxk_double"}});
    }
    void execute(const std::string& sql, const host::Parameters& p = {}) {
        Ref<standin::Connection> c = makeObject<standin::Connection>();
        c->Open(connectionString(jobDb));
        c->Execute(sql, p);
        c->Close();
    }
};

}  // namespace hxk::test
