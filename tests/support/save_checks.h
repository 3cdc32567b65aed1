// What the save tests share: the owners they give files, the names left in a folder after a
// write and the message of a file that could not be created.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace trelvo2::testing_support {

// Owners the tests give files and become: nobody, and ids no account has.
constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 1234;
constexpr gid_t kOtherGroup = 4321;

// The names in folder, sorted, so that debris left by a save shows in a comparison.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string createErrorOf(const std::filesystem::path& path, int err) {
  return "ファイル \"" + path.string() + "\" を作成できません。" + std::strerror(err);
}

}  // namespace trelvo2::testing_support
