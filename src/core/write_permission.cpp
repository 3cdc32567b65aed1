/*
 * Refuses a save over an existing file whose facts mark it read-only, by throwing the create error
 * with the permission-denied reason.
 */
#include "core/write_permission.h"

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/file_facts.h"

namespace trelvo2 {

void requireWritableTarget(const std::string& path) {
  const auto facts = fileFacts(path);
  if (facts && facts->readOnly) {
    throw Error("ファイル \"" + path + "\" を作成できません。" + std::strerror(EACCES));
  }
}

}  // namespace trelvo2
