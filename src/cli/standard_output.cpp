/*
 * Written bytes go straight to put_, or through an SjisToUtf8Stream that also ends in put_. finish
 * closes that stream and returns what it lost, and taken_ records any write at all.
 */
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

StandardOutput::StandardOutput(bool toUtf8) : StandardOutput(toUtf8, writeOut) {}

StandardOutput::StandardOutput(bool toUtf8, std::function<void(std::string_view)> put)
    : put_(std::move(put)) {
  // Built from the member put_, because the parameter put has already been moved into it.
  if (toUtf8) utf8_.emplace(put_);
}

void StandardOutput::write(std::string_view bytes) {
  taken_ = true;
  if (utf8_) {
    utf8_->write(bytes);
  } else {
    put_(bytes);
  }
}

std::size_t StandardOutput::finish() {
  // With no conversion nothing can be lost, so the count is zero.
  if (!utf8_) return 0;
  utf8_->finish();
  return utf8_->lost();
}

bool isStandardOutput(const std::optional<std::string>& path) {
  return !path || *path == "-" || *path == "/dev/stdout";
}

}  // namespace trelvo2::cli
