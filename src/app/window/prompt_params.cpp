#include "app/window/prompt_params.h"

#include "app/platform/sjis_qstring.h"
#include "core/int_text.h"

namespace trelvo2::app {
namespace {

std::vector<std::string> allToSjis(const QStringList& texts) {
  std::vector<std::string> bytes;
  for (const QString& text : texts) bytes.push_back(toSjis(text));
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
  return allToSjis(*typed);
}

std::optional<std::vector<std::string>> PromptParams::ask(
    const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) {
  if (group.size() == 1 && group.front().decl->ask == commands::Ask::InputBox) {
    const commands::ParamDecl& param = *group.front().decl;
    const std::optional<QString> typed = prompts_.inputBox(
        fromUtf8(param.caption), fromUtf8(param.prompt), fromSjis(group.front().initial));
    if (!typed) return std::nullopt;
    return std::vector<std::string>{toSjis(*typed)};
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
  return allToSjis(*typed);
}

// The find field offers the first field's initial text (the selection) when there is one.
std::optional<std::vector<std::string>> PromptParams::askReplaceTexts(
    const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) {
  ReplaceTextsRequest request;
  request.caption = fromUtf8(command.dialog->caption);
  request.find = group.empty() ? QString() : fromSjis(group.front().initial);
  request.settingsFile = listHost_.settingsFile;
  request.reportError = listHost_.reportError;
  const std::optional<QStringList> typed = prompts_.replaceTextsDialog(request);
  if (!typed) return std::nullopt;
  return allToSjis(*typed);
}

// The phrases go back joined with CR LF, the way their parameter reads a list.
std::optional<std::vector<std::string>> PromptParams::askList(
    const commands::CommandDecl& command, const commands::ParamRequest& request) {
  ListDialogRequest dialog;
  dialog.caption = fromUtf8(command.dialog->caption);
  dialog.edit = fromSjis(request.initial);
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
