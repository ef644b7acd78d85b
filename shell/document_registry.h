// The registry of the workbook's documents by type code, the host callbacks, and the
// small binding entries around them.
//
// The workbook hands in its documents (codes 2 to 40, thirty of them) and the callbacks
// 1 to 7 before or after start-up, in any order; a later registration under a code
// replaces the earlier one. Neither shut-down nor the global reset clears them. A slot
// holds the workbook's reference without taking one of its own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/abi/host_callbacks.h"
#include "platform/value/variant.h"

namespace hxk::shell {

// Document type codes.
enum DocumentCode : std::int32_t {
    kThisWorkbook = 2,
    kWsChamferZ = 3,
    kWsMainNcProgram = 4,
    kWsNcSettings = 6,
    kWsUnreferencedA = 7,
    kWsAuxiliaryA = 8,
    kWsAuxiliaryB = 9,
    kWsGearInput = 10,
    kWsProfileData = 11,
    kWsHobData = 12,
    kWsInputHelper = 13,
    kWsThicknessConversion = 14,
    kWsUnreferencedB = 19,
    kWsMenu = 20,
    kWsSemitopGeneration = 21,
    kWsSemitopTable = 22,
    kWsSemitopCoords = 23,
    kWsStoredData = 24,
    kWsChamferX = 25,
    kWsChamferXData = 26,
    kWsChamferXCoords = 28,
    kWsChamferZCoords = 30,
    kWsChamferZData = 31,
    kWsChamferB = 32,
    kWsChamferBCoords = 33,
    kWsChamferBData = 34,
    kWsNcProgram = 35,
    kWsChamferBall = 38,
    kWsChamferBallCoords = 39,
    kWsChamferBallData = 40,
};

// Class numbers of callback 5.
enum ClassNumber : std::int16_t {
    kEndMillRegistryForm = 0,
    kChartRangeForm = 1,
    kCalendarForm = 2,
    kStockAllowanceForm = 3,
    kHobProfileForm = 4,
    kSectionStepForm = 5,
    kPathDisplayForm = 6,
    kOutputSettingsForm = 7,
    kDatabaseSetupForm = 8,
    kAxialPathForm = 9,
    kDbCatalog = 10,
    kDbCatalogTable = 11,
    kInvoluteGearClass = 12,
    kHobModelClass = 13,
    kToolShapeClass = 14,
    kCutterTipClass = 15,
};

bool isDocumentCode(std::int32_t code) noexcept;

// The registered document; raises object not set (91) for a code never registered.
Object* document(std::int32_t code);
// The document as a host interface (e.g. document<host::Worksheet>(kWsMenu)); raises 91
// when unregistered and type mismatch when it is not that kind of object.
template <class T>
T& document(std::int32_t code) {
    T* typed = dynamic_cast<T*>(document(code));
    if (!typed) raise(kErrTypeMismatch);
    return *typed;
}

// The exported binding entries.
std::int32_t registerDocument(std::int32_t code, abi::ObjectAbi document) noexcept;
std::int32_t registerHostCallback(std::int32_t code, abi::AnyCallback callback) noexcept;
std::int32_t forwardHostValue(std::int32_t code, abi::VariantByVal value) noexcept;
std::int16_t resolveFlagThroughHooks(std::int16_t* flag) noexcept;
// The folder of the loaded runtime library with its trailing separator, or Empty.
Variant runtimeFolder();

// A new automation object by its programmatic identifier, through callback 2; a failure
// of the host is the host's error, raised here.
Variant createObjectByName(const std::string& progId, const std::string& server = std::string());
// A new instance of a form or class through callback 5 (one reference, now the caller's).
ObjectRef newInstance(std::int16_t classNumber);
// The single instance of a form, created through callback 5 on first use and kept for the
// rest of the run.
ObjectRef defaultInstance(std::int16_t classNumber);
// The single-instance rule of the forms' Initialize and Terminate handlers: `form` becomes
// the single instance of its class when none is held; it stops being it (the reference is
// dropped) when it is the one held.
void holdSingleInstance(std::int16_t classNumber, Object* form);
void dropSingleInstance(std::int16_t classNumber, Object* form);
// Hands a form to the host's close request (callback 3).
void requestFormClose(Object* form);
// One debug line to the host (callback 6).
void debugLine(const std::string& line);
// Drops the single instances of the forms (shut-down).
void releaseDefaultInstances();

}  // namespace hxk::shell
