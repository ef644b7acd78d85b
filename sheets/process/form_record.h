// The state record of a form instance: the form's own fields, created by the form's
// Initialize export and released by its Terminate export, kept in the instance's record
// slot in between; and the single-instance rule that those two handlers apply.
//
// A form export receives the form itself; a bare body exported without a frame receives
// the form's record in place of the form. Either way `formView` gives the form and its
// fields. The record points back to its form without holding it: the form holds the record,
// so the record lives exactly as long as the form keeps it.
#pragma once

#include <cstdint>

#include "platform/host/form.h"
#include "shell/document_registry.h"

namespace hxk::process {

template <class Fields>
class FormRecord final : public Object {
public:
    explicit FormRecord(host::Form* form) : form(form) {}
    host::Form* const form;
    Fields fields{};
};

template <class Fields>
struct FormView {
    host::Form& form;
    Fields& fields;
};

// The form and fields behind what an export received. Raises object not set for Nothing,
// for an object that is neither a form nor a record of Fields, and for a form without its
// record (a form that was never initialised, or one already terminated).
template <class Fields>
FormView<Fields> formView(Object* formOrRecord) {
    if (auto* record = dynamic_cast<FormRecord<Fields>*>(formOrRecord)) return {*record->form, record->fields};
    if (auto* form = dynamic_cast<host::Form*>(formOrRecord))
        if (auto* record = dynamic_cast<FormRecord<Fields>*>(form->instanceRecord())) return {*form, record->fields};
    raise(kErrObjectNotSet);
}

// The Initialize handler's first steps: a new record with every field zero or empty (it
// replaces one the form had), then the form becomes its class's single instance if none is
// held.
template <class Fields>
FormView<Fields> createFormRecord(Object* object, std::int16_t classNumber) {
    auto* form = dynamic_cast<host::Form*>(object);
    if (!form) raise(kErrObjectNotSet);
    Ref<FormRecord<Fields>> record = makeObject<FormRecord<Fields>>(form);
    form->setInstanceRecord(record.get());
    shell::holdSingleInstance(classNumber, form);
    return {*form, record->fields};
}

// The Terminate handler: the form stops being the single instance when it is, and its
// record is released with what its fields hold.
inline void releaseFormRecord(Object* object, std::int16_t classNumber) {
    auto* form = dynamic_cast<host::Form*>(object);
    if (!form) raise(kErrObjectNotSet);
    form->setInstanceRecord(nullptr);
    shell::dropSingleInstance(classNumber, form);  // may drop the last reference: last
}

// The single instance of a form class as a form (created on first use; not shown).
inline Ref<host::Form> singleInstance(std::int16_t classNumber) {
    return host::as<host::Form>(shell::defaultInstance(classNumber));
}

}  // namespace hxk::process
