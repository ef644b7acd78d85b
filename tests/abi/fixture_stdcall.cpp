// A small shared library on which the test of hxk_elf_export_names runs the export-name
// step: two procedures with placeholder stdcall names ("_name$N", N = bytes of arguments
// in the 32-bit build), one plain name, and data symbols whose names come close to a
// placeholder but are not one, so the step must leave them as they are.
#include <cstdint>

#include "platform/abi/variant_abi.h"  // HXK_STDCALL

#define HXK_FIXTURE_EXPORT __attribute__((visibility("default")))

extern "C" {

// "_fxinc7@4": adds 1 to *value.
HXK_FIXTURE_EXPORT void HXK_STDCALL fixtureIncrement(std::int32_t* value) __asm__("_fxinc7" "$" "4");
void HXK_STDCALL fixtureIncrement(std::int32_t* value) { ++*value; }

// "_FxScale@8": 2.5 x + 1.
HXK_FIXTURE_EXPORT double HXK_STDCALL fixtureScale(double x) __asm__("_FxScale" "$" "8");
double HXK_STDCALL fixtureScale(double x) { return 2.5 * x + 1.0; }

// A plain C name, the same in both builds: 7 a - b.
HXK_FIXTURE_EXPORT std::int32_t hxk_fixture_plain(std::int32_t a, std::int32_t b);
std::int32_t hxk_fixture_plain(std::int32_t a, std::int32_t b) { return 7 * a - b; }

// Near misses: each holds its own number so that the test sees which one it found.
HXK_FIXTURE_EXPORT extern const std::int32_t fixtureNearMiss1 __asm__("_fx_near" "$" "4");
HXK_FIXTURE_EXPORT extern const std::int32_t fixtureNearMiss2 __asm__("fxnear" "$" "4");
HXK_FIXTURE_EXPORT extern const std::int32_t fixtureNearMiss3 __asm__("_fxnear" "$" "4x");
HXK_FIXTURE_EXPORT extern const std::int32_t fixtureNearMiss4 __asm__("_fxnear" "$");
const std::int32_t fixtureNearMiss1 = 1;
const std::int32_t fixtureNearMiss2 = 2;
const std::int32_t fixtureNearMiss3 = 3;
const std::int32_t fixtureNearMiss4 = 4;

}  // extern "C"
