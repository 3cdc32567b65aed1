#include "app/window/prompt_params.h"

#include "app/platform/sjis_qstring.h"
#include "core/int_text.h"

namespace trelvo2::app {
namespace {

// Each field goes back as the bytes it was offered as far as the user left it unedited.
std::vector<std::string> allToSjis(const QStringList& texts,
                                   std::span<const commands::ParamRequest> offered) {
  std::vector<std::string> bytes;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    bytes.push_back(keptSjis(texts[i], k < offered.size() ? offered[k].initial : std::string()));
  }
  return bytes;
}

}  // namespace

// The fields fill the dialog's rows in order, after a first row that is a label alone when the
// command has one; a value that is no number shows as the field's own first value.
std::optional<std::vector<std::string>> PromptParams::askColumnDialog(
    const commands::DialogDecl& dialog, std::span<const commands::ParamRequest> group) {
  ColumnDialogRequest request;
  request.caption = fromUtf8(dialog.caption);
  std::size_t next = 0;
  if (!dialog.fieldlessLabel.empty()) {
    request.firstLabel = fromUtf8(dialog.fieldlessLabel);
    request.firstField = false;
  } else if (next < group.size()) {
    request.firstLabel = fromUtf8(group[next].decl->prompt);
    request.first = parseInt(group[next++].initial).value_or(request.first);
  }
  request.secondRow = next < group.size();
  if (request.secondRow) {
    request.secondLabel = fromUtf8(group[next].decl->prompt);
    request.second = parseInt(group[next].initial).value_or(request.second);
  }
  const std::optional<QStringList> typed = prompts_.columnDialog(request);
  if (!typed) return std::nullopt;
  return allToSjis(*typed, {});
}

std::optional<std::vector<std::string>> PromptParams::ask(
    const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) {
  if (group.size() == 1 && group.front().decl->ask == commands::Ask::InputBox) {
    const commands::ParamDecl& param = *group.front().decl;
    const std::optional<QString> typed = prompts_.inputBox(
        fromUtf8(param.caption), fromUtf8(param.prompt), fromSjis(group.front().initial));
    if (!typed) return std::nullopt;
    return std::vector<std::string>{keptSjis(*typed, group.front().initial)};
  }
  if (group.size() == 1 && group.front().decl->ask == commands::Ask::Never) {
    return std::vector<std::string>{group.front().initial};
  }
  if (command.dialog && command.dialog->kind == commands::DialogKind::Column) {
    return askColumnDialog(*command.dialog, group);
  }
  if (command.dialog && command.dialog->kind == commands::DialogKind::List) {
    return askList(command, group.front());
  }
  if (command.dialog && command.dialog->kind == commands::DialogKind::Replace) {
    return askReplaceTexts(command, group);
  }
  FieldsRequest request;
  request.caption = command.dialog ? fromUtf8(command.dialog->caption) : QString();
  for (const commands::ParamRequest& field : group) {
    request.labels << fromUtf8(field.decl->prompt);
    request.initial << fromSjis(field.initial);
  }
  const std::optional<QStringList> typed = prompts_.fields(request);
  if (!typed) return std::nullopt;
  return allToSjis(*typed, group);
}

// The find field offers the first field's initial text (the selection) when there is one; a
// flag after the two texts makes it the regular-expression form, its box ticked as offered.
std::optional<std::vector<std::string>> PromptParams::askReplaceTexts(
    const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) {
  ReplaceTextsRequest request;
  request.caption = fromUtf8(command.dialog->caption);
  if (!group.empty()) request.find = QByteArray::fromStdString(group.front().initial);
  if (group.size() > 2 && group[2].decl->kind == commands::ParamKind::Flag) {
    request.fold = group[2].initial != "0" && !group[2].initial.empty();
  }
  request.settingsFile = listHost_.settingsFile;
  request.reportError = listHost_.reportError;
  const std::optional<QList<QByteArray>> texts = prompts_.replaceTextsDialog(request);
  if (!texts) return std::nullopt;
  std::vector<std::string> bytes;
  for (const QByteArray& text : *texts) bytes.push_back(text.toStdString());
  return bytes;
}

// The phrases go back joined with CR LF, the way their parameter reads a list.
std::optional<std::vector<std::string>> PromptParams::askList(
    const commands::CommandDecl& command, const commands::ParamRequest& request) {
  ListDialogRequest dialog;
  dialog.caption = fromUtf8(command.dialog->caption);
  dialog.edit = QByteArray::fromStdString(request.initial);
  dialog.settingsFile = listHost_.settingsFile;
  dialog.reportError = listHost_.reportError;
  const std::optional<QList<QByteArray>> items = prompts_.listDialog(dialog);
  if (listHost_.closed) listHost_.closed();
  if (!items) return std::nullopt;
  std::string joined;
  for (const QByteArray& item : *items) joined.append(item.toStdString()).append("\r\n");
  return std::vector<std::string>{std::move(joined)};
}

}  // namespace trelvo2::app
