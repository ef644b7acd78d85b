// The folder browser of "Shell.Application".
#include "standin/shell.h"

#include "platform/value/convert.h"
#include "standin/dialogs.h"

namespace hxk::standin {

Ref<host::Folder> ShellApplication::BrowseForFolder(std::int32_t window, const std::string& title,
                                                    std::int32_t options, const Variant& root) {
    std::optional<std::string> path = dialogs_->browseForFolder(title, options, window, toText(root));
    if (!path) return nullptr;
    return makeObject<ShellFolder>(*path);
}

}  // namespace hxk::standin
