// The host application's object model as the library sees it: the conventions shared by
// every interface of platform/host/, their forward declarations, the host's constants
// that the library passes, and `as<T>`, the one way to reach an interface from an object.
//
// Conventions of every interface here:
//   - Member names are the host's own (`Value`, `Visible`, `Cells`, `ChartObjects`). A
//     property is read with `Name()` and written with `setName(value)`; a method keeps its
//     name (`Select()`, `Protect()`, `AddItem(item)`).
//   - Arguments and results are hxk::Variant where the host takes or gives more than one
//     kind, and plain types (bool, std::int32_t, double, std::string) where it never does.
//   - A returned Ref<> keeps its object alive for as long as it is held. A Range stays bound
//     to its cells, not to their values: a read through it later sees later writes.
//   - Every member may raise hxk::RuntimeError with the host's error number, which reaches
//     the caller's frame as a runtime error: 1004 when the application refuses (a locked
//     cell of a protected sheet, selecting a hidden sheet, an address it cannot read),
//     9 for an item a collection does not have (sheet name, chart name, series number,
//     a form's control name), 91 for Nothing where an object is needed, 438 for a member that this
//     kind of object does not have (AddItem of a check box), 13 and 5 for arguments of the
//     wrong kind or out of range.
//   - Events: writing a cell while the application's EnableEvents is on raises the
//     sheet's Change event, and setting a control's value raises its event, at once and
//     nested in the call that wrote; the event runs the library's export for it.
// Interfaces are abstract and header-only: the library links nothing of any host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value/errors.h"
#include "platform/value/object.h"
#include "platform/value/variant.h"

// Interfaces keep default visibility, so that their type information is one in the process
// whichever module made the object.
#define HXK_HOST_INTERFACE __attribute__((visibility("default")))

namespace hxk::host {

class Application;
class Window;
class WorksheetFunction;
class Workbook;
class Worksheet;
class Range;
class Interior;
class Font;
class Border;
class Hyperlinks;
class Hyperlink;
class ListObject;
class Sort;
class SortFields;
class ChartObject;
class Chart;
class Axis;
class Series;
class Control;
class Instance;
class Form;
class FileDialog;
class FileDialogSelectedItems;
class ShellApplication;
class Folder;
class FolderItems;
class FolderItem;
class Dictionary;

// Directions of Range::End.
inline constexpr std::int32_t kXlUp = -4162;
inline constexpr std::int32_t kXlDown = -4121;
inline constexpr std::int32_t kXlToLeft = -4159;
inline constexpr std::int32_t kXlToRight = -4161;
// Application::Calculation.
inline constexpr std::int32_t kXlCalculationManual = -4135;
inline constexpr std::int32_t kXlCalculationAutomatic = -4105;
// Worksheet::Visible.
inline constexpr std::int32_t kXlSheetVisible = -1;
inline constexpr std::int32_t kXlSheetHidden = 0;
inline constexpr std::int32_t kXlSheetVeryHidden = 2;
// Range::HorizontalAlignment.
inline constexpr std::int32_t kXlGeneral = 1;
inline constexpr std::int32_t kXlLeft = -4131;
inline constexpr std::int32_t kXlCenter = -4108;
inline constexpr std::int32_t kXlRight = -4152;
// "No colour, no pattern, no line" of Interior, Borders.
inline constexpr std::int32_t kXlNone = -4142;
// Borders: the line from the top left to the bottom right of each cell; a continuous line.
inline constexpr std::int32_t kXlDiagonalDown = 5;
inline constexpr std::int32_t kXlContinuous = 1;
// Chart::Axes.
inline constexpr std::int32_t kXlCategory = 1;
inline constexpr std::int32_t kXlValue = 2;
// Application::FileDialog: pick files to open.
inline constexpr std::int32_t kMsoFileDialogOpen = 1;
// Sort.
inline constexpr std::int32_t kXlAscending = 1;
inline constexpr std::int32_t kXlDescending = 2;
inline constexpr std::int32_t kXlYes = 1;
inline constexpr std::int32_t kXlNo = 2;

// The interface T of an object, as a late-bound call reaches it: Nothing raises 91, an
// object that is not a T raises 438.
template <class T>
Ref<T> as(Object* object) {
    if (!object) raise(kErrObjectNotSet);
    T* t = dynamic_cast<T*>(object);
    if (!t) raise(kErrNoSuchMember);
    return Ref<T>(t);
}

template <class T>
Ref<T> as(const ObjectRef& object) {
    return as<T>(object.get());
}

// The object in a Variant as T; a Variant that holds no object raises 424 (object required).
template <class T>
Ref<T> as(const Variant& value) {
    if (!value.isObject()) raise(kErrObjectRequired);
    return as<T>(value.objectValue().get());
}

}  // namespace hxk::host
