/*
 * Reads and writes recipes: text whose first line must equal a fixed header and whose later lines
 * each name a command followed by --NAME or --NAME=VALUE options. parseRecipe drops a UTF-8 BOM,
 * checks the header and hands each line holding a word to readStep. readStep looks the command up,
 * reads options through LineReader, turns values from UTF-8 into Shift_JIS and demands each
 * declared parameter exactly once. writeRecipe goes the other way, with formatValue writing
 * Shift_JIS back as UTF-8 and quoting or escaping whatever would not read back as the same bytes.
 * An error on a line is rethrown with the file name and line number in front.
 */
#include "commands/recipe/recipe_file.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "commands/frame/command_table.h"
#include "commands/frame/params.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/sjis.h"
#include "core/sjis_utf8.h"

namespace trelvo2::commands {
namespace {

// Skipped at the start of a recipe, so files saved with a BOM still match the header.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kWideBlank = "\xE3\x80\x80";  // U+3000, a blank to the eye
// Used both to write \x escapes and to read their digits back.
constexpr char kHex[] = "0123456789ABCDEF";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The UTF-8 of one Shift_JIS character unit, or nothing when the unit has no Unicode form
// that comes back as the same bytes (no mapping at all, or a character with two codes).
std::optional<std::string> unitAsUtf8(std::string_view unit) {
  const unsigned char first = static_cast<unsigned char>(unit.front());
  // Control bytes are always written as escapes, never as raw bytes.
  if (unit.size() == 1 && (first < 0x20 || first == 0x7F)) return std::nullopt;
  ConvertedText utf8 = sjisToUtf8(unit);
  // A unit is written as UTF-8 only if converting that UTF-8 back gives the same bytes. Otherwise
  // value() would read back different bytes.
  if (utf8.lost > 0 || cp932::fromUtf8(utf8.bytes) != unit) return std::nullopt;
  return std::move(utf8.bytes);
}

void appendEscapedByte(std::string& out, unsigned char b) {
  switch (b) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    default:
      // Any other byte becomes two uppercase hex digits; for example, 0x1B gives "\x1B".
      out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 0xF]);
  }
}

std::string formatValue(std::string_view sjis) {
  std::string body;
  // An empty value is written as "".
  bool needsQuotes = sjis.empty();
  for (std::size_t i = 0; i < sjis.size();) {
    const std::size_t len = sjis::charLength(sjis, i);
    const std::string_view unit = sjis.substr(i, len);
    i += len;
    if (const std::optional<std::string> utf8 = unitAsUtf8(unit)) {
      if (*utf8 == "\\" || *utf8 == "\"") body += '\\';
      if (*utf8 == " " || *utf8 == "#" || *utf8 == "\\" || *utf8 == "\"" || *utf8 == kWideBlank) {
        needsQuotes = true;
      }
      body += *utf8;
      continue;
    }
    // Escapes are read only inside quotes, so any escaped unit forces quotes.
    needsQuotes = true;
    for (const char b : unit) appendEscapedByte(body, static_cast<unsigned char>(b));
  }
  return needsQuotes ? "\"" + body + "\"" : body;
}

// Reads one line of a recipe; errors carry the reason only, the caller adds file and line.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  // The next word's start, or nothing at the end of the line or at a comment.
  bool nextWord() {
    while (at_ < line_.size() && isBlank(line_[at_])) ++at_;
    // A # starts a comment only at the start of a word.
    return at_ < line_.size() && line_[at_] != '#';
  }

  std::string plainWord() {
    const std::size_t start = at_;
    while (at_ < line_.size() && !isBlank(line_[at_])) ++at_;
    return std::string(line_.substr(start, at_ - start));
  }

  // "--NAME" or "--NAME=VALUE": the name, and the value as Shift_JIS when there is one.
  std::pair<std::string, std::optional<std::string>> option() {
    const std::size_t start = at_;
    while (at_ < line_.size() && !isBlank(line_[at_]) && line_[at_] != '=') ++at_;
    const std::string word(line_.substr(start, at_ - start));
    // Rejects a word without the "--" prefix, and "--" alone. The error quotes the whole word,
    // including any =VALUE part.
    if (word.rfind("--", 0) != 0 || word.size() == 2) {
      std::size_t end = at_;
      while (end < line_.size() && !isBlank(line_[end])) ++end;
      throw Error("'" + std::string(line_.substr(start, end - start)) +
                  "' はパラメータ (--名前=値) ではありません");
    }
    // With no '=', there is no value; readStep accepts this only for a flag and stores "1".
    if (at_ >= line_.size() || line_[at_] != '=') return {word.substr(2), std::nullopt};
    ++at_;
    return {word.substr(2), value()};
  }

 private:
  std::string value() {
    std::string bytes;
    std::string literal;  // UTF-8 waiting to be converted
    // Converts the waiting UTF-8 to Shift_JIS. It runs before each escape, so escaped bytes are
    // never converted and stay in order. For example, "a\x81" gives the converted 'a', then byte
    // 0x81 as it is.
    const auto flush = [&] {
      std::size_t lost = 0;
      bytes += cp932::fromUtf8(literal, lost);
      if (lost > 0) throw Error("値にシフトJISで表せない文字があります");
      literal.clear();
    };
    // Unquoted and quoted parts may alternate within one word: ab"c d"e reads as "abc de".
    while (at_ < line_.size() && !isBlank(line_[at_])) {
      if (line_[at_] != '"') {
        literal += line_[at_++];
        continue;
      }
      for (++at_;; ++at_) {
        if (at_ >= line_.size()) throw Error("値の \" が閉じていません");
        const char c = line_[at_];
        if (c == '"') break;
        if (c != '\\') {
          literal += c;
          continue;
        }
        flush();
        bytes += escaped();
      }
      // Steps past the closing quote.
      ++at_;
    }
    flush();
    return bytes;
  }

  // The byte of the escape whose backslash is at at_; at_ ends on its last character.
  char escaped() {
    // A backslash at the end of the line reads as '\0', which falls through to the default error.
    const char c = at_ + 1 < line_.size() ? line_[++at_] : '\0';
    switch (c) {
      case '\\':
      case '"':
        return c;
      case 't':
        return '\t';
      case 'r':
        return '\r';
      case 'n':
        return '\n';
      case 'x': {
        const auto digit = [](char h) -> int {
          const char* p = std::find(kHex, kHex + 16, static_cast<char>(std::toupper(h)));
          return p == kHex + 16 || h == '\0' ? -1 : static_cast<int>(p - kHex);
        };
        const int high = at_ + 1 < line_.size() ? digit(line_[at_ + 1]) : -1;
        const int low = at_ + 2 < line_.size() ? digit(line_[at_ + 2]) : -1;
        if (high < 0 || low < 0) throw Error("\\x の後に 16 進数 2 桁がありません");
        // Leaves at_ on the low digit; the loop's ++at_ then moves past it.
        at_ += 2;
        return static_cast<char>(high * 16 + low);
      }
      default:
        throw Error("値の中の \\" + std::string(1, c) + " は読めません");
    }
  }

  std::string_view line_;
  std::size_t at_ = 0;
};

RecipeStep readStep(LineReader& reader) {
  const std::string name = reader.plainWord();
  RecipeStep step;
  // A null result means no command has this name.
  step.command = findCommand(name);
  if (!step.command) throw Error("コマンド '" + name + "' はありません");
  while (reader.nextWord()) {
    // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
    auto option = reader.option();
    const std::string& param = option.first;
    auto& value = option.second;
    const auto& params = step.command->params;
    const auto decl = std::find_if(params.begin(), params.end(),
                                   [&](const ParamDecl& p) { return p.name == param; });
    if (decl == params.end()) {
      throw Error("コマンド " + name + " にパラメータ --" + param + " はありません");
    }
    if (!value && decl->kind != ParamKind::Flag) {
      throw Error("パラメータ --" + param + " に値がありません");
    }
    // A second occurrence of a name fails, even with the same value. readParam then reads the
    // stored text as its declaration requires.
    if (!step.values.emplace(param, value.value_or("1")).second) {
      throw Error("パラメータ --" + param + " が二度あります");
    }
    readParam(*decl, step.values[param]);
  }
  // Every declared parameter must be given, flags included.
  for (const ParamDecl& decl : step.command->params) {
    if (!step.values.count(std::string(decl.name))) {
      throw Error("コマンド " + name + " のパラメータ --" + std::string(decl.name) +
                  " がありません");
    }
  }
  return step;
}

}  // namespace

std::vector<RecipeStep> parseRecipe(std::string_view text, std::string_view fileName) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  std::vector<RecipeStep> steps;
  int number = 0;
  for (std::size_t at = 0; at < text.size() || number == 0;) {
    // When no '\n' is left, end becomes the text size, and at then passes the end, which ends the
    // loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Lines ending in CR LF and in LF read alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    try {
      if (number == 1) {
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        if (line != kRecipeHeader) {
          throw Error("1 行目は「" + std::string(kRecipeHeader) + "」でなければなりません");
        }
        continue;
      }
      LineReader reader(line);
      if (reader.nextWord()) {
        steps.push_back(readStep(reader));
        // The line number is kept on the step so later reports can point to it.
        steps.back().line = number;
      }
    } catch (const Error& e) {
      // The message reads as "file:number: reason".
      throw Error(std::string(fileName) + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return steps;
}

std::vector<RecipeStep> readRecipeFile(const std::string& path) {
  return parseRecipe(readWholeFile(path), path);
}

std::string writeRecipe(const std::vector<RecipeStep>& steps) {
  // Written with LF line ends only, which parseRecipe reads.
  std::string text = std::string(kRecipeHeader) + "\n";
  for (const RecipeStep& step : steps) {
    text += step.command->name;
    // Options follow the command's declared order, and a parameter with no stored value is left
    // out.
    for (const ParamDecl& param : step.command->params) {
      const auto value = step.values.find(std::string(param.name));
      if (value == step.values.end()) continue;
      text.append(" --").append(param.name).append("=").append(formatValue(value->second));
    }
    text += "\n";
  }
  return text;
}

}  // namespace trelvo2::commands
