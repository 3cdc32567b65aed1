// The typed parameter values a command runs with, by parameter name.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trelvo2::commands {

class ParamValues {
 public:
  using Value = std::variant<int, std::string, std::vector<std::string>>;

  void set(std::string_view name, Value value) { values_[std::string(name)] = std::move(value); }
  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  // Throw std::out_of_range or std::bad_variant_access for a name the command did not declare
  // with that kind: a fault in the command, not in what the user typed.
  int integer(std::string_view name) const { return std::get<int>(at(name)); }
  const std::string& text(std::string_view name) const { return std::get<std::string>(at(name)); }
  const std::vector<std::string>& list(std::string_view name) const {
    return std::get<std::vector<std::string>>(at(name));
  }

 private:
  const Value& at(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) throw std::out_of_range("no parameter " + std::string(name));
    return it->second;
  }
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace trelvo2::commands
