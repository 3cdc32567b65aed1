#include "commands/frame/stream_runs.h"

#include "commands/frame/progress.h"
#include "core/session.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCrLf = "\r\n";

class OwnRun : public PieceRun {
 public:
  OwnRun(const CommandDecl& command, const ParamValues& values)
      : command_(command), values_(values) {}
  void piece(std::string_view in, std::string& out) override {
    doc_.run(command_, values_, in, out);
  }
  CommandResult finish(std::string&) override { return {}; }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  PieceDocument doc_;
};

// The result of the line before and the lines after it starts with that line as it was, then
// the break after it, unless the command took that break away with the lines after it (the last
// line of a text without a final break goes with the break before it). So each piece's result
// holds back its final break, which the next piece's result gives again, or not.
class LineBeforeRun : public PieceRun {
 public:
  LineBeforeRun(const CommandDecl& command, const ParamValues& values)
      : command_(command), values_(values) {}

  void piece(std::string_view in, std::string& out) override {
    const std::size_t start = out.size();
    std::size_t lineBefore = 0;
    text_.clear();
    if (started_) {
      lineBefore = before_.size();
      text_.append(before_).append(kCrLf);
    }
    started_ = true;
    text_.append(in);
    doc_.run(command_, values_, text_);
    out.append(std::string_view(text_).substr(lineBefore));
    heldBreak_ = std::string_view(out).substr(start).ends_with(kCrLf);
    if (heldBreak_) out.resize(out.size() - kCrLf.size());
    // The piece ends after a CR LF, unless it is the last: its last line stands before that.
    const std::string_view lines = in.substr(0, in.size() - kCrLf.size());
    const std::size_t lastStart = lines.rfind(kCrLf);
    before_.assign(lastStart == std::string_view::npos ? lines : lines.substr(lastStart + 2));
  }
  CommandResult finish(std::string& out) override {
    if (heldBreak_) out.append(kCrLf);
    return {};
  }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  bool started_ = false;
  bool heldBreak_ = false;
  std::string before_;
  std::string text_;  // the line before and the piece, then their result
  PieceDocument doc_;
};

class LineGroupsRun : public PieceRun {
 public:
  LineGroupsRun(const CommandDecl& command, const ParamValues& values, std::size_t lines)
      : command_(command), values_(values), lines_(lines) {}

  void piece(std::string_view in, std::string& out) override {
    held_.append(in);
    std::size_t end = 0;
    std::size_t groupEnd = 0;
    for (std::size_t count = 1;; ++count) {
      const std::size_t at = held_.find(kCrLf, end);
      if (at == std::string::npos) break;
      end = at + kCrLf.size();
      if (count % lines_ == 0) groupEnd = end;
    }
    if (groupEnd == 0) return;
    doc_.run(command_, values_, std::string_view(held_).substr(0, groupEnd), out);
    held_.erase(0, groupEnd);
  }
  CommandResult finish(std::string& out) override {
    if (!held_.empty()) doc_.run(command_, values_, held_, out);
    return {};
  }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  std::size_t lines_;
  std::string held_;
  PieceDocument doc_;
};

class SummingRun : public PieceRun {
 public:
  SummingRun(std::function<std::size_t(TextBuffer&)> rewrite,
             std::function<CommandResult(std::size_t)> result)
      : rewrite_(std::move(rewrite)), result_(std::move(result)) {}
  void piece(std::string_view in, std::string& out) override {
    sum_ += doc_.rewrite(in, out, rewrite_);
  }
  CommandResult finish(std::string&) override { return result_(sum_); }

 private:
  std::function<std::size_t(TextBuffer&)> rewrite_;
  std::function<CommandResult(std::size_t)> result_;
  std::size_t sum_ = 0;
  PieceDocument doc_;
};

CommandResult runIn(TextBuffer& doc, const CommandDecl& command, const ParamValues& values) {
  Session session;
  SilentProgress progress;
  const std::string settingsFile;
  CommandContext context{doc, session, values, progress, settingsFile};
  return command.run(context);
}

}  // namespace

CommandResult runOnText(const CommandDecl& command, const ParamValues& values,
                        std::string_view text, std::string& out) {
  TextBuffer doc;
  doc.SetText(std::string(text));
  CommandResult result = runIn(doc, command, values);
  out.append(doc.Text());
  return result;
}

template <class Change>
auto PieceDocument::inDocument(std::string& text, Change&& change) {
  doc_.SetText(std::move(text));
  auto given = change(doc_);
  text.clear();
  doc_.RewriteInPlace(TextBuffer::Rewrite::WholeText,
                      [&text](std::string& result) { text.swap(result); });
  return given;
}

template <class Change>
auto PieceDocument::onCopy(std::string_view text, std::string& out, Change&& change) {
  if (out.empty()) {
    out.assign(text);
    return inDocument(out, change);
  }
  spare_.assign(text);
  auto given = inDocument(spare_, change);
  out.append(spare_);
  return given;
}

CommandResult PieceDocument::run(const CommandDecl& command, const ParamValues& values,
                                 std::string& text) {
  return inDocument(text, [&](TextBuffer& doc) { return runIn(doc, command, values); });
}

CommandResult PieceDocument::run(const CommandDecl& command, const ParamValues& values,
                                 std::string_view text, std::string& out) {
  return onCopy(text, out, [&](TextBuffer& doc) { return runIn(doc, command, values); });
}

std::size_t PieceDocument::rewrite(std::string_view text, std::string& out,
                                   const std::function<std::size_t(TextBuffer&)>& change) {
  return onCopy(text, out, change);
}

std::unique_ptr<PieceRun> startPieceRun(const CommandDecl& command, const ParamValues& values,
                                        std::optional<std::size_t> lines) {
  const StreamDecl& stream = command.stream;
  switch (stream.kindFor(values)) {
    case StreamDecl::Kind::Whole:
      return nullptr;
    case StreamDecl::Kind::Lines:
    case StreamDecl::Kind::Pieces:
      return std::make_unique<OwnRun>(command, values);
    case StreamDecl::Kind::Carried:
      return stream.start(command, values);
    case StreamDecl::Kind::Counted:
      return lines ? stream.counted(command, values, *lines) : nullptr;
  }
  return nullptr;
}

std::unique_ptr<PieceRun> lineBeforeRun(const CommandDecl& command, const ParamValues& values) {
  return std::make_unique<LineBeforeRun>(command, values);
}

std::unique_ptr<PieceRun> lineGroupsRun(const CommandDecl& command, const ParamValues& values,
                                        std::size_t lines) {
  return std::make_unique<LineGroupsRun>(command, values, lines);
}

std::size_t countBreaks(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(kCrLf, at)) != std::string_view::npos; at += 2) {
    ++count;
  }
  return count;
}

std::unique_ptr<PieceRun> summingRun(std::function<std::size_t(TextBuffer&)> rewrite,
                                     std::function<CommandResult(std::size_t)> result) {
  return std::make_unique<SummingRun>(std::move(rewrite), std::move(result));
}

}  // namespace trelvo2::commands
