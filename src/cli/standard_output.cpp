#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/error.h"
#include "core/file_io.h"

namespace trelvo2::cli {
namespace {

void writeOut(std::string_view bytes) {
  if (!writeAll(STDOUT_FILENO, bytes)) {
    throw Error(std::string("cannot write standard output: ") + std::strerror(errno));
  }
}

}  // namespace

StandardOutput::StandardOutput(bool toUtf8) {
  if (toUtf8) utf8_.emplace(writeOut);
}

void StandardOutput::write(std::string_view bytes) {
  taken_ = true;
  if (utf8_) {
    utf8_->write(bytes);
  } else {
    writeOut(bytes);
  }
}

std::size_t StandardOutput::finish() {
  if (!utf8_) return 0;
  utf8_->finish();
  return utf8_->lost();
}

bool isStandardOutput(const std::optional<std::string>& path) {
  return !path || *path == "-" || *path == "/dev/stdout";
}

}  // namespace trelvo2::cli
