// A main window with scripted prompts, and helpers to drive its actions and read its panels.
#pragma once

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/window/main_window.h"
#include "app/window/status_panels.h"
#include "scripted_prompts.h"
#include "view/editor_view.h"

namespace trelvo2::app {

struct FormFixture {
  ScriptedPrompts prompts;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir>
      settingsDir;  // each test's windows have a settings file of their own

  QString settingsFile() const { return settingsDir->filePath(QStringLiteral("trelvo2.ini")); }
  void create() {
    settingsDir = std::make_unique<QTemporaryDir>();
    open();
  }
  // A new window on the same settings file, as the next run of the program.
  void reopen() {
    form.reset();
    open();
  }
  void open() {
    prompts = ScriptedPrompts();
    form = std::make_unique<TForm1>(prompts, settingsFile());
    form->show();
  }
  void destroy() { form.reset(); }

  TextBuffer& doc() { return form->Document(); }
  Session& session() { return form->session(); }
  // Paths as the session keeps them (the file system's bytes) and as the tests write them.
  static QString path(const std::string& local) { return QFile::decodeName(local.c_str()); }
  static std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }
  QAction* action(const char* name) {
    auto* a = form->findChild<QAction*>(QString::fromUtf8(name));
    if (!a) qFatal("no action %s", name);
    return a;
  }
  void trigger(const char* name) { action(name)->trigger(); }
  QString panel(int i) { return form->panels().text(i); }
  // The document's bytes, shown as a byte array so that failures print them.
  QByteArray text() { return QByteArray::fromStdString(doc().Text()); }
  void setText(const QByteArray& bytes) {
    doc().SetText(bytes.toStdString());
    doc().SetModified(false);
  }
  // An edit as the user's typing makes it: the whole text replaced, the modified flag set.
  void edit(const QByteArray& bytes) {
    doc().UserReplace(0, doc().GetTextLen(), bytes.toStdString());
  }
  void openEditMenu() { emit form->findChild<QMenu*>(QStringLiteral("Medit1"))->aboutToShow(); }
};

}  // namespace trelvo2::app
