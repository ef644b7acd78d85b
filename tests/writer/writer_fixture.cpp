// Test exports of the writer's fixture library: they put a row's path and path summary
// into the writer's state as the path analysis would, and read the state back, so that a
// block writer can be driven through its own export.
#include "nc/writer/module_state.h"
#include "platform/abi/export_define.h"
#include "platform/host/dictionary.h"
#include "shell/document_registry.h"

namespace fixture {

using namespace hxk;

void setWriterPath(Array& path) { writer::writerState().processPath = path; }

void setWriterSummary(double theta, double minR, double zMaxL, double zMaxR) {
    Variant made = shell::createObjectByName("Scripting.Dictionary");
    host::Dictionary& d = *host::as<host::Dictionary>(made.objectValue().get());
    d.Add(Variant("theta"), Variant(theta));
    d.Add(Variant("minR"), Variant(minR));
    d.Add(Variant("zMaxL"), Variant(zMaxL));
    d.Add(Variant("zMaxR"), Variant(zMaxR));
    writer::writerState().pathSummary = made.objectValue();
}

void setWriterRadius(double minRadius) { writer::writerState().minRadius = minRadius; }

// toolTilt, minRadius, zMaxLeft, zMaxRight, axisSignY, axisSignZ, axisSignC,
// pointCheckFailed, leadValue, xInDiameter, V(0), V(30).
Variant writerValues() {
    const writer::NcMacroWriterState& s = writer::writerState();
    Array a = Array::dynamic(VarType::Variant, {{0, 11}});
    a.set({0}, Variant(s.toolTilt));
    a.set({1}, Variant(s.minRadius));
    a.set({2}, Variant(s.zMaxLeft));
    a.set({3}, Variant(s.zMaxRight));
    a.set({4}, Variant(s.axisSignY));
    a.set({5}, Variant(s.axisSignZ));
    a.set({6}, Variant(s.axisSignC));
    a.set({7}, Variant(s.pointCheckFailed));
    a.set({8}, s.leadValue);
    a.set({9}, Variant(s.xInDiameter));
    a.set({10}, s.macroVariableNames({0}));
    a.set({11}, s.macroVariableNames({30}));
    return Variant(a);
}

}  // namespace fixture

HXK_PROCEDURE(Procedure, fixture::setWriterPath, fxwpath, _fxwpath, 4, hxk::abi::ArrayByRef)
HXK_PROCEDURE(Procedure, fixture::setWriterSummary, fxwsummary, _fxwsummary, 32, double, double, double, double)
HXK_PROCEDURE(Procedure, fixture::setWriterRadius, fxwradius, _fxwradius, 8, double)
HXK_FUNCTION(Procedure, fixture::writerValues, fxwvalues, _fxwvalues, 0)
