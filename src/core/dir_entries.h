// The names in a folder, read through a handle that is closed however the walk ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trelvo2 {

// Calls visit with the name of each entry of folder ("." and ".." included) until it returns
// false; false when the folder cannot be read.
bool forEachDirEntry(const std::string& folder, const std::function<bool(std::string_view)>& visit);

}  // namespace trelvo2
