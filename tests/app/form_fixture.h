// A main window with scripted prompts, and helpers to drive its actions and read its panels.
#pragma once

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/editor_view.h"
#include "app/form1.h"
#include "app/status_panels.h"
#include "scripted_prompts.h"

namespace trelvo2::app {

struct FormFixture {
  ScriptedPrompts prompts;
  std::unique_ptr<TForm1> form;
  QTemporaryDir settingsDir;  // each window reads and writes its own settings file

  QString settingsFile() const { return settingsDir.filePath(QStringLiteral("trelvo2.ini")); }
  void create() {
    prompts = ScriptedPrompts();
    form = std::make_unique<TForm1>(prompts, settingsFile());
    form->show();
  }
  void destroy() { form.reset(); }

  TextBuffer& doc() { return form->Document(); }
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
  void openEditMenu() { emit form->findChild<QMenu*>(QStringLiteral("Medit1"))->aboutToShow(); }
};

}  // namespace trelvo2::app
