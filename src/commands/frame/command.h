// What a document command is: its declaration (names, menu places, frame, parameters, run
// function), the context it runs on and the result it gives back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/param_values.h"
#include "commands/frame/stream.h"
#include "core/text_buffer.h"
#include "core/text_sink.h"

namespace trelvo2 {
struct Session;
}  // namespace trelvo2

namespace trelvo2::commands {

class ProgressPort;

// Steps of the frame around the rewrite; texts are UTF-8.
struct Frame {
  enum class Guard { None, NonEmptyText };
  Guard guard = Guard::None;  // NonEmptyText: an empty document ends the command before it asks
  bool busyCursor = false;
  bool wordWrapOff = false;             // word wrap off while the command works, restored after
  bool markChanged = false;             // `MarkChanged` once the command has run
  std::string_view captionMarker = {};  // appended to the window caption once it has run
};

// One item that runs the command, in the main menu or the editor's pop-up menu; where it
// stands is the menu outline's to say (menu_outline.h).
struct MenuPlace {
  std::string_view name;
  std::string_view caption;
  std::string_view hint;
  std::string_view shortcut = {};
};

struct ToolPlace {
  std::string_view name;
  std::string_view tooltip;
  std::string_view status;
};

enum class ParamKind {
  Integer,  // read with the typed-number rule
  Text,     // bytes as typed
  List,     // lines of a list file, or the items of the list dialog
  Choice,   // one of the declared choices
  Flag,     // on ("1") or off ("0" or empty); in the CLI the bare option turns it on
};

// How a front end asks for a parameter.
enum class Ask {
  InputBox,  // the one-line input box of its own, in declaration order
  Dialog,    // a field of the command's dialog, asked once with all its fields
  Never,     // not asked in the window, which takes its initial text; the CLI may give it
};

// What an integer parameter does with text that is no integer.
struct IntegerRule {
  bool hasFallback = false;  // false: the command ends with "'%s' は整数ではありません"
  int fallback = 0;
  std::string_view prefix = {};  // read in front of the typed text: "$" reads it as hexadecimal
};

// The initial text of a parameter (Shift_JIS bytes), possibly taken from the document, and what
// --list says of it.
struct Initial {
  std::function<std::string(const TextBuffer&)> text;
  std::string_view help;
};

struct ParamDecl {
  std::string_view name;  // the CLI option, without "--"
  ParamKind kind;
  Ask ask;
  std::string_view caption = {};  // of its input box; for a dialog field, unused
  std::string_view prompt = {};   // of its input box, or the dialog field's label
  Initial initial = {};
  IntegerRule integer = {};
  std::vector<std::string_view> choices = {};
  std::string_view help = {};
};

enum class DialogKind {
  Fields,
  Column,
  List,
  Replace,  // the find and replace texts with their histories
};

struct DialogDecl {
  DialogKind kind;
  std::string_view caption;
  // Column: a label alone in the first row, the fields following in the rows after it.
  std::string_view fieldlessLabel = {};
};

// What a finished command shows.
enum class MessageKind {
  None,
  Information,  // the information box "情報"
  Plain,        // a box titled with the application title
};

struct CommandResult {
  enum class Status {
    Ran,
    Skipped,    // the guard found nothing to do
    Cancelled,  // the user cancelled a question
  };
  Status status = Status::Ran;
  std::string message;  // UTF-8; shown in a box by the window, on standard error by the CLI
  MessageKind messageKind = MessageKind::None;
  bool changed = false;  // the document's bytes were written
};

struct CommandContext {
  TextBuffer& doc;
  Session& session;
  const ParamValues& params;
  ProgressPort& progress;
  const std::string& settingsFile;  // empty where there is none; loaded by a command that reads it
  TextSink* output = nullptr;       // where the end result may go in pieces (text_sink.h)
};

using RunFn = CommandResult (*)(CommandContext&);

struct CommandDecl {
  std::string_view name = {};  // stable CLI name
  // The handler's original name (`Mtrim1Click`), kept as data: the window runs the row itself.
  std::string_view handler = {};
  std::vector<MenuPlace> mainItems = {};
  std::vector<MenuPlace> popupItems = {};
  std::optional<ToolPlace> tool = {};
  Frame frame = {};
  std::vector<ParamDecl> params = {};
  std::optional<DialogDecl> dialog = {};
  RunFn run = nullptr;
  StreamDecl stream = {};  // whether and how it runs over a text in pieces (stream.h)
};

}  // namespace trelvo2::commands
