// The fuzz targets' answer to every question a command asks: the same fuzzed text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/frame/params.h"

namespace trelvo2::fuzz {

class FuzzAnswers : public commands::ParamSource {
 public:
  explicit FuzzAnswers(std::string answer) : answer_(std::move(answer)) {}
  std::optional<std::vector<std::string>> ask(
      const commands::CommandDecl&, std::span<const commands::ParamRequest> group) override {
    return std::vector<std::string>(group.size(), answer_);
  }

 private:
  std::string answer_;
};

}  // namespace trelvo2::fuzz
