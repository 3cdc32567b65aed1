/*
 * Turns a command's parameter answers into typed values. askParams walks the declarations in order
 * and asks each InputBox or Never parameter alone. At the first remaining parameter, it asks every
 * Dialog field together in one group. Each answer is read by readParam according to its kind and
 * stored under the parameter's name. A cancel at any group returns nothing, and the values read up
 * to that point are dropped.
 */
#include "commands/frame/params.h"

#include "core/cp932.h"
#include "core/error.h"
#include "core/int_text.h"
#include "core/line_list.h"

namespace trelvo2::commands {

ParamValues::Value readParam(const ParamDecl& param, const std::string& text) {
  switch (param.kind) {
    case ParamKind::Integer: {
      // The declared prefix goes in front of the typed text before it is parsed.
      const std::string read = std::string(param.integer.prefix) + text;
      // With a fallback declared, the defaulting parse is used; otherwise the plain parse is used.
      if (param.integer.hasFallback) return strToIntDef(read, param.integer.fallback);
      return strToInt(read);
    }
    case ParamKind::Text:
      return text;
    case ParamKind::List:
      return splitLines(text);
    case ParamKind::Choice:
      // Choices are declared in UTF-8 and converted to Shift_JIS, the form the answers come in. An
      // exact match returns the answer as typed.
      for (std::string_view choice : param.choices) {
        if (cp932::fromUtf8(choice) == text) return text;
      }
      throw Error("'" + cp932::toUtf8(text) + "' は " + std::string(param.name) +
                  " に選べる値ではありません");
    case ParamKind::Flag:
      // An empty answer counts as off; only "0" and "1" are taken, so "yes" throws.
      if (text.empty() || text == "0") return 0;
      if (text == "1") return 1;
      throw Error("'" + cp932::toUtf8(text) + "' は " + std::string(param.name) +
                  " に選べる値ではありません");
  }
  // Reached only when kind holds a value outside the listed enumerators.
  throw Error("unknown parameter kind");
}

std::optional<ParamValues> askParams(const CommandDecl& command, const TextBuffer& doc,
                                     ParamSource& source) {
  ParamValues values;
  bool dialogAsked = false;
  // Sets values in place. It returns false on cancel and throws if the source gives a different
  // number of answers than it was asked.
  const auto askGroup = [&](std::vector<ParamRequest> group) {
    const std::optional<std::vector<std::string>> answers = source.ask(command, group);
    if (!answers) return false;
    if (answers->size() != group.size()) throw Error("wrong number of answers");
    for (std::size_t i = 0; i < group.size(); ++i) {
      values.set(group[i].decl->name, readParam(*group[i].decl, (*answers)[i]));
    }
    return true;
  };
  const auto requestOf = [&doc](const ParamDecl& param) {
    // The initial text comes from the declaration's callback applied to the document, or is empty
    // when there is none.
    return ParamRequest{&param, param.initial.text ? param.initial.text(doc) : std::string()};
  };
  for (const ParamDecl& param : command.params) {
    if (param.ask == Ask::InputBox || param.ask == Ask::Never) {
      if (!askGroup({requestOf(param)})) return std::nullopt;
    } else if (!dialogAsked) {
      dialogAsked = true;
      std::vector<ParamRequest> fields;
      for (const ParamDecl& field : command.params) {
        if (field.ask == Ask::Dialog) fields.push_back(requestOf(field));
      }
      if (!askGroup(std::move(fields))) return std::nullopt;
    }
  }
  return values;
}

}  // namespace trelvo2::commands
