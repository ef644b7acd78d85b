// The section stepping dialog.
#include "sheets/process/section_step_form.h"

#include "chamfer/approach/radial_chamfer.h"
#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "sheets/process/form_record.h"
#include "shell/startup.h"

namespace hxk::process {

namespace {

struct SectionSheet {
    const char* codeName;
    std::int32_t code;
    const char* positionCell;
    void (*draw)();
};

// Each sheet's section routine reads the position from its cell: the cell is written first.
constexpr SectionSheet kSectionSheets[] = {
    {"wsChamferX", shell::kWsChamferX, "R4", &approach::radial::drawRadialChamferSection},
    {"wsChamferBall", shell::kWsChamferBall, "S4", &ball_semitop::side_chamfer::drawBallChamferSection},
};

void stepSection(Object* form, double sign) {
    FormView<SectionStepFields> v = formView<SectionStepFields>(form);
    SectionStepFields& f = v.fields;
    f.step = toDouble(v.form.Controls("TextBox1")->Value());
    f.sheetCodeName = shell::application()->ActiveSheet()->CodeName();
    for (const SectionSheet& s : kSectionSheets) {
        if (f.sheetCodeName != s.codeName) continue;
        Ref<host::Range> cell = shell::document<host::Worksheet>(s.code).Range(s.positionCell);
        f.position = toDouble(cell->Value());
        cell->setValue(Variant(f.position + sign * f.step));
        s.draw();
        return;
    }
}

}  // namespace

void stepSectionPlus(Object* form) { stepSection(form, 1.0); }
void stepSectionMinus(Object* form) { stepSection(form, -1.0); }

void SectionStepFormInitialize(Object* form) { createFormRecord<SectionStepFields>(form, shell::kSectionStepForm); }
void SectionStepFormTerminate(Object* form) { releaseFormRecord(form, shell::kSectionStepForm); }

}  // namespace hxk::process
