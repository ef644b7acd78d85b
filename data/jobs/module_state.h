// Module-level state of the job data store modules, as start-up, shut-down
// and the global reset see it. The modules themselves fill it in as they are built.
#pragma once

#include <cstdint>

#include "data/jobs/job_record.h"
#include "platform/runtime/module_state.h"
#include "platform/value/variant.h"

namespace hxk::jobs {

// The two list modules: the row selection's abort flag (a 16-bit Boolean) and two
// further 16-bit variables that no procedure uses.
struct TqzDataListModuleState {
    std::int16_t abortFlag = 0;
    std::int16_t spare1 = 0;
    std::int16_t spare2 = 0;
    void empty() { rt::emptyVariables(abortFlag, spare1, spare2); }
};
extern const rt::ModuleEntry kTqzDataListModuleEntry;

struct JobDataListModuleState {
    std::int16_t abortFlag = 0;
    std::int16_t spare1 = 0;
    std::int16_t spare2 = 0;
    void empty() { rt::emptyVariables(abortFlag, spare1, spare2); }
};
extern const rt::ModuleEntry kJobDataListModuleEntry;

// The save module: the record values of the current job, as the last collection left them.
struct JobDataSaveModuleState {
    JobRecordValues record;
    void empty() {
        for (Variant& v : record) v.clear();
    }
};
extern const rt::ModuleEntry kJobDataSaveModuleEntry;

}  // namespace hxk::jobs
