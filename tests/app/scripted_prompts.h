// Answers the editor's questions from queues and records what it asked and reported.
#pragma once

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

#include "app/dialogs/prompts.h"
#include "app/platform/local_path.h"
#include "core/cp932.h"

namespace trelvo2::app {

class ScriptedPrompts : public Prompts {
 public:
  std::deque<std::optional<QString>> inputs;  // input boxes and file dialogs
  std::deque<bool> answers;                   // yes/no questions
  std::deque<std::optional<FontChoice>> fonts;
  QList<QColor> fontColours;  // the colour each font dialog started from
  bool browserTakes = true;   // whether a browser opens the addresses handed to it
  std::deque<std::optional<QStringList>> fieldAnswers;  // dialogs of fields
  std::deque<std::optional<QList<QByteArray>>> lists;   // list dialogs
  QList<ListDialogRequest> listDialogs;                 // every list dialog, as it was asked for

  std::deque<std::optional<QStringList>> columnAnswers;  // column dialogs
  QList<ColumnDialogRequest> columnDialogs;              // every column dialog, as asked for

  std::deque<std::optional<FindDialogAnswer>> finds;          // find dialogs
  QList<FindDialogRequest> findDialogs;                       // every find dialog, as asked for
  std::deque<std::optional<QList<QByteArray>>> replaceTexts;  // replace-all dialogs
  QList<ReplaceTextsRequest> replaceTextsDialogs;  // every replace-all dialog, as asked for
  QList<ReplaceDialogRequest> replaceDialogs;      // every showing of the replace dialog

  QStringList asked;   // every question and box, "caption|prompt|initial" or the text
  QStringList errors;  // texts of the default error report
  QList<QUrl> urls;
  QList<FileDialogRequest> fileDialogs;  // every file dialog, as it was asked for
  QList<FileProperties> shown;           // file-properties dialogs
  int unexpected = 0;                    // questions with no scripted answer
  // Printer set-up dialogs: each answer may choose on the printer, and gives OK or Cancel.
  std::deque<std::function<bool(QPrinter&)>> printerSetups;
  QStringList printerSetupAccepts;  // the accept button's caption of each, empty: the dialog's
  std::deque<bool> printSettingsAnswers;           // print-settings dialogs: OK or Cancel
  QList<PrintSettingsRequest> printSettingsAsked;  // every print-settings dialog, as asked for

  std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                  const QString& initial) override {
    asked << caption + u'|' + prompt + u'|' + initial;
    return next(inputs, std::optional<QString>());
  }
  bool warningYesNo(const QString& text) override {
    asked << text;
    return next(answers, false);
  }
  void information(const QString& text) override { asked << QStringLiteral("情報|") + text; }
  void message(const QString& text) override { asked << text; }
  std::optional<QStringList> fields(const FieldsRequest& request) override {
    asked << request.caption + u'|' + request.labels.join(u',') + u'|' + request.initial.join(u',');
    return next(fieldAnswers, std::optional<QStringList>());
  }
  std::optional<QStringList> columnDialog(const ColumnDialogRequest& request) override {
    columnDialogs << request;
    return next(columnAnswers, std::optional<QStringList>());
  }
  std::optional<QList<QByteArray>> listDialog(const ListDialogRequest& request) override {
    listDialogs << request;
    asked << request.caption + u'|' +
                 QString::fromStdU16String(cp932::decode(request.edit.toStdString()));
    return next(lists, std::optional<QList<QByteArray>>());
  }
  void errorReport(const QString& text) override { errors << text; }
  std::optional<FindDialogAnswer> findDialog(const FindDialogRequest& request) override {
    findDialogs << request;
    return next(finds, std::optional<FindDialogAnswer>());
  }
  std::optional<QList<QByteArray>> replaceTextsDialog(const ReplaceTextsRequest& request) override {
    replaceTextsDialogs << request;
    return next(replaceTexts, std::optional<QList<QByteArray>>());
  }
  void showReplaceDialog(const ReplaceDialogRequest& request) override {
    replaceDialogs << request;
  }
  // A button of the replace dialog last shown, with the texts and options it holds then.
  void press(ReplaceButton button, const ReplaceDialogValues& values) {
    replaceDialogs.constLast().pressed(button, values);
  }
  std::optional<QString> openFileName(const FileDialogRequest& request) override {
    fileDialogs << request;
    return next(inputs, std::optional<QString>());
  }
  std::optional<QString> saveFileName(const FileDialogRequest& request) override {
    fileDialogs << request;
    return next(inputs, std::optional<QString>());
  }
  // The save dialog with encodings: the name from inputs, the encoding from saveEncodings, or
  // the one it started with when none is queued (the user left it).
  std::deque<int> saveEncodings;
  QList<int> startEncodings;     // the encoding each such dialog started with
  QStringList offeredEncodings;  // the encodings the last one offered
  std::optional<SaveAnswer> saveDocumentName(const FileDialogRequest& request,
                                             const QStringList& encodings, int encoding) override {
    fileDialogs << request;
    offeredEncodings = encodings;
    startEncodings << encoding;
    const std::optional<QString> name = next(inputs, std::optional<QString>());
    if (!name) return std::nullopt;
    const int chosen = saveEncodings.empty() ? encoding : saveEncodings.front();
    if (!saveEncodings.empty()) saveEncodings.pop_front();
    return SaveAnswer{*name, chosen};
  }
  // The open dialog answers from inputs too: each name as the user would pick or type it.
  std::optional<std::string> openDocumentPath(const FileDialogRequest& request) override {
    fileDialogs << request;
    const std::optional<QString> name = next(inputs, std::optional<QString>());
    if (!name) return std::nullopt;
    return localPath(*name);
  }
  void showFileProperties(const FileProperties& properties) override { shown << properties; }
  std::optional<FontChoice> chooseFont(const QFont&, const QColor& colour) override {
    fontColours << colour;
    return next(fonts, std::optional<FontChoice>());
  }
  bool openUrl(const QUrl& url) override {
    urls << url;
    return browserTakes;
  }
  bool printerSetup(QPrinter& printer, const QString& acceptCaption) override {
    asked << QStringLiteral("printer set-up");
    printerSetupAccepts << acceptCaption;
    const auto answer = next(printerSetups, std::function<bool(QPrinter&)>());
    return answer && answer(printer);
  }
  bool printSettings(const PrintSettingsRequest& request) override {
    printSettingsAsked << request;
    return next(printSettingsAnswers, false);
  }

 private:
  template <typename T>
  T next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) {
      ++unexpected;
      return fallback;
    }
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

}  // namespace trelvo2::app
